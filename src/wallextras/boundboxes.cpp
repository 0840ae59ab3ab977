/*
 * Keeps text boxes and the fields of one table row in step. line() and edit() create a box and
 * pass it to bind(), which limits its length, watches it for focus changes and fills it; from then
 * on commit() takes the text back to the row. The row is looked up through row_ for each fill or
 * write rather than remembered, so the cursor may move in between.
 */
#include "wallextras/boundboxes.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/padding.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include <QDir>
#include <QEvent>
#include <QFileInfo>

namespace calendra::wallextras {

QString picturePath(const QString& file) {
    const QDir sources(Paths::sources());
    const QString path = sources.filePath(file);
    // The 7 is the length of "images/": "images/print.jpg" becomes "images/wall/print.jpg". That
    // path is returned without a check that it exists.
    if (!QFileInfo::exists(path) && file.startsWith(QLatin1String("images/")))
        return sources.filePath(QStringLiteral("images/wall/") + file.mid(7));
    return path;
}

QString shown(const QString& value) {
    return db::unpadded(value);
}

BoundBoxes::BoundBoxes(RowFinder row, QObject* parent) : QObject(parent), row_(std::move(row)) {}

QLineEdit* BoundBoxes::line(const QString& field, QWidget* parent) {
    auto* b = new ui::stext(parent);
    bind(b, field);
    return b;
}

QPlainTextEdit* BoundBoxes::edit(const QString& field, QWidget* parent) {
    auto* b = new ui::sedit(parent);
    bind(b, field);
    // bind() has just appended this box, so last() is its entry. Cutting the text fires
    // textChanged once more; that nested call finds the text short enough and stops.
    const int width = boxes_.last().width;
    if (width > 0) // the field's width caps the text, as a one-line box's maximum length does
        connect(b, &QPlainTextEdit::textChanged, this, ui::guarded([b, width] {
                    const QString t = b->toPlainText();
                    if (t.size() > width)
                        b->setPlainText(t.left(width));
                }));
    return b;
}

void BoundBoxes::bind(QWidget* box, const QString& field) {
    box->setObjectName(field);
    // Stays 0, meaning no limit, when there is no cursor or the field is not of type Char.
    int width = 0;
    if (db::Cursor* c = row_())
        for (const auto& f : c->fields())
            if (f.name == field && f.type == db::FieldType::Char)
                width = f.width;
    if (auto* l = qobject_cast<QLineEdit*>(box); l && width > 0)
        l->setMaxLength(width);
    box->installEventFilter(this);
    boxes_.append({box, field, width});
    if (db::Cursor* c = row_(); c && !c->eof()) {
        const QString v = shown(c->value(field).toString());
        if (auto* l = qobject_cast<QLineEdit*>(box))
            l->setText(v);
        else if (auto* e = qobject_cast<QPlainTextEdit*>(box))
            e->setPlainText(v);
    }
}

QString BoundBoxes::textOf(const Bound& b) {
    if (auto* l = qobject_cast<QLineEdit*>(b.box))
        return l->text();
    // bind() only receives boxes from line() and edit(), so one that is no QLineEdit is a
    // QPlainTextEdit.
    return static_cast<QPlainTextEdit*>(b.box)->toPlainText();
}

void BoundBoxes::refresh() {
    db::Cursor* c = row_();
    const bool row = c && !c->eof();
    for (const Bound& b : boxes_) {
        // Without a row the boxes are emptied.
        const QString v = row ? shown(c->value(b.field).toString()) : QString();
        if (auto* l = qobject_cast<QLineEdit*>(b.box))
            l->setText(v);
        else
            static_cast<QPlainTextEdit*>(b.box)->setPlainText(v);
    }
}

void BoundBoxes::commit(QWidget* box) {
    for (const Bound& b : boxes_) {
        if (b.box != box)
            continue;
        db::Cursor* c = row_();
        if (!c || c->eof())
            return;
        const QString text = textOf(b);
        // The stored value is compared without its padding: with "Oak" stored as "Oak   ", an
        // untouched box writes nothing.
        if (text != shown(c->value(b.field).toString()))
            c->replace(b.field, text);
        return;
    }
}

void BoundBoxes::commit() {
    for (const Bound& b : boxes_)
        commit(b.box);
}

bool BoundBoxes::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a box writes its field: a failed write is reported, and the event goes on.
    if (event->type() == QEvent::FocusOut)
        ui::runGuarded([&] { commit(static_cast<QWidget*>(watched)); });
    return QObject::eventFilter(watched, event);
}

} // namespace calendra::wallextras
