/*
 * A window with a tab for the cover and each month, where the four corner texts, the font and the
 * text colour of a page are edited. The constructor copies the project's rows into properties
 * named by page and builds the tabs from them. Typing and colour changes stay in the properties
 * until save() writes them to the rows in one transaction; editFont() writes its row at once and
 * then updates the properties. pageRow() and save() move the same cursor, rows_, so code that
 * needs a certain row has to locate it first.
 */
#include "wallextras/narrative.h"
#include "designer/clicklabel.h"
#include "designer/pagestore.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include "themes/sgetfont.h"
#include "themes/themelogic.h"
#include "wall/wallkind.h"
#include "wallextras/boundboxes.h"
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calendra::wallextras {

namespace {
// The index is the page number, 0 for the cover and 1 to 12 for the months, the same as in
// wl_month. kTabs must keep this order too.
const char* const kPrefixes[] = {"cov", "jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kTabs[] = {"Cover", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul",   "Aug", "Sep", "Oct", "Nov", "Dec"};
// Entry n - 1 is the field of narrative n and of the box Edit n; loading and saving both rely on
// this order.
const char* const kCornerFields[] = {"wl_ultxt", "wl_urtxt", "wl_lltxt", "wl_lrtxt"};

int pageOf(const db::Record& r) {
    return qRound(r.number(QStringLiteral("wl_month")));
}
QString trimmed(const QVariant& v) {
    return v.toString().trimmed();
}
} // namespace

// Builds a property name: page 5 and "narrative2" give "maynarrative2", page 0 and "fname" give
// "covfname", but page 0 and "narrative2" stay "narrative2". The page indexes kPrefixes directly,
// so callers must pass 0 to 12.
QString narrative::recordName(int page, const QString& member) {
    if (page == 0 && member.startsWith(QLatin1String("narrative")))
        return member; // the cover's texts are narrative1 to narrative4
    return QLatin1String(kPrefixes[page]) + member;
}

QVariant narrative::rec(int page, const QString& member) const {
    return const_cast<narrative*>(this)->props().get(recordName(page, member));
}

void narrative::setRec(int page, const QString& member, const QVariant& v) {
    props().set(recordName(page, member), v);
}

narrative::narrative(const QString& calname, int page, db::DataSession* designerSession, QWidget* parent)
    : ui::Screen(QStringLiteral("narrative"), parent, designerSession) {
    setModal(false);
    setWindowTitle(QStringLiteral("Narrative Text for Wall Calendar"));
    props().set(QStringLiteral("calname"), calname);
    db_ = &session().database();
    rows_ = std::make_unique<db::Cursor>(*db_, wall::kindDescriptor().tableName(),
                                         QStringLiteral("narrativerows"));
    // The filter outlives this constructor, so it captures calname by value.
    rows_->setFilter([calname](const db::Record& r) {
        return designer::sameProject(r.value(QStringLiteral("wl_calname")).toString(), calname);
    });

    // Every record starts empty; a page without a row keeps it so.
    for (int p = 0; p <= 12; ++p) {
        for (int n = 1; n <= 4; ++n)
            setRec(p, QStringLiteral("narrative%1").arg(n), QString());
        setRec(p, QStringLiteral("fname"), QString());
        for (const char* m : {"fsize", "ftype", "captionr", "captiong", "captionb"})
            setRec(p, QLatin1String(m), 0);
        setRec(p, QStringLiteral("image1filelocation"), QString());
    }
    for (rows_->goTop(); !rows_->eof(); rows_->skip()) {
        const db::Record r = rows_->record();
        const int p = pageOf(r);
        // Rows for pages outside 0 to 12, such as the back cover's, are passed over, as the prefix
        // table has no entry for them. Should two rows share a page, the later one's values
        // remain.
        if (p < 0 || p > 12)
            continue;
        setRec(p, QStringLiteral("image1filelocation"), trimmed(r.value(QStringLiteral("wl_img1"))));
        for (int n = 1; n <= 4; ++n)
            setRec(p, QStringLiteral("narrative%1").arg(n),
                   r.value(QLatin1String(kCornerFields[n - 1])).toString());
        setRec(p, QStringLiteral("fname"), r.value(QStringLiteral("wl_fname")).toString());
        setRec(p, QStringLiteral("fsize"), r.number(QStringLiteral("wl_fsize")));
        setRec(p, QStringLiteral("ftype"), r.number(QStringLiteral("wl_ftype")));
        setRec(p, QStringLiteral("captionr"), r.number(QStringLiteral("wl_r")));
        setRec(p, QStringLiteral("captiong"), r.number(QStringLiteral("wl_g")));
        setRec(p, QStringLiteral("captionb"), r.number(QStringLiteral("wl_b")));
    }

    auto* root = new QVBoxLayout(this);
    auto* note = ui::makeLabel(
        this, QStringLiteral("Label1"),
        QStringLiteral(
            "Need to type in more text than a caption?  Narrative Text allows you to type in detailed "
            "descriptions of your photo.  Works only on wall calendar one image style."),
        {.wordWrap = true});
    root->addWidget(note);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Pageframe1"));
    // Tabs are added in page order, so a tab's index equals its page number, and boxes_ has the
    // same index. The object names count from 1: the cover is Page1 and May, page 5, is Page6.
    for (int p = 0; p <= 12; ++p) {
        auto* w = new QWidget(tabs_);
        w->setObjectName(QStringLiteral("Page%1").arg(p + 1));
        auto* g = new QGridLayout(w);
        auto* photo = new QLabel(w);
        photo->setObjectName(QStringLiteral("Image1"));
        photo->setFixedSize(300, 200);
        photo->setScaledContents(true);
        const QString path = rec(p, QStringLiteral("image1filelocation")).toString();
        // Without a path, or when the picture cannot be read, the label stays blank.
        if (!path.isEmpty()) {
            QImageReader reader(Paths::resolve(path));
            reader.setAutoTransform(true);
            // Read at twice the label's 300 by 200 rather than at full size, because the pictures
            // of all thirteen tabs are loaded here and held at once.
            reader.setScaledSize(QSize(600, 400));
            const QImage img = reader.read();
            if (!img.isNull())
                photo->setPixmap(QPixmap::fromImage(img));
        }
        QVector<QPlainTextEdit*> boxes;
        for (int n = 1; n <= 4; ++n) {
            auto* box = new ui::sedit(w);
            box->setObjectName(QStringLiteral("Edit%1").arg(n));
            // Filled before textChanged is connected, so showing the loaded text does not write it
            // back to the property.
            box->setPlainText(rec(p, QStringLiteral("narrative%1").arg(n)).toString());
            connect(box, &QPlainTextEdit::textChanged, this, ui::guarded([this, p, n, box] {
                        if (!filling_)
                            setRec(p, QStringLiteral("narrative%1").arg(n), box->toPlainText());
                    }));
            boxes.append(box);
        }
        // The corners as they print: upper left and right above the photo, lower ones below.
        g->addWidget(boxes[0], 0, 0);
        g->addWidget(boxes[1], 0, 1);
        g->addWidget(photo, 1, 0, 1, 2, Qt::AlignCenter);
        g->addWidget(boxes[2], 2, 0);
        g->addWidget(boxes[3], 2, 1);
        boxes_.append(boxes);
        tabs_->addTab(w, QLatin1String(kTabs[p]));
    }
    root->addWidget(tabs_);

    auto* fontRow = new QHBoxLayout;
    fontName_ = new ui::stext(this);
    fontName_->setObjectName(QStringLiteral("Text1"));
    fontName_->setReadOnly(true);
    fontRow->addWidget(fontName_);
    fontRow->addWidget(new ui::slabel(QStringLiteral("Size:"), this));
    fontSize_ = new ui::stext(this);
    fontSize_->setObjectName(QStringLiteral("Text2"));
    fontSize_->setReadOnly(true);
    fontSize_->setMaximumWidth(60);
    fontRow->addWidget(fontSize_);
    auto* editFont = ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Edit Font"));
    connect(editFont, &QPushButton::clicked, this, ui::guarded(this, &narrative::editFont));
    fontRow->addWidget(editFont);
    auto* swatch = new designer::ClickLabel(QStringLiteral("Shape1"), this);
    swatch->setFixedSize(40, 24);
    swatch->setAutoFillBackground(true);
    swatch->setFrameShape(QFrame::Box);
    connect(swatch, &designer::ClickLabel::clicked, this, ui::guarded(this, &narrative::chooseColor));
    swatch_ = swatch;
    fontRow->addWidget(swatch);
    fontRow->addStretch();
    auto* saveButton = ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral("  Save"),
                                      {.tip = QStringLiteral("Save Calendar Project"),
                                       .picture = QIcon(picturePath(QStringLiteral("images/save.jpg")))});
    connect(saveButton, &QPushButton::clicked, this, ui::guarded(this, &narrative::save));
    fontRow->addWidget(saveButton);
    auto* close = ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    fontRow->addWidget(close);
    root->addLayout(fontRow);

    // Comes after the widgets are built, as selectPage() uses the boxes, font fields and swatch.
    // The signal is connected last, so this first selection runs once. A page outside 1 to 12
    // opens the cover.
    selectPage(page >= 1 && page <= 12 ? page : 0);
    connect(tabs_, &QTabWidget::currentChanged, this, ui::guarded([this](int index) { selectPage(index); }));
}

narrative::~narrative() = default;

narrative* narrative::open(QWidget* owner, const QString& calname, int page, db::DataSession* session) {
    // When the owner already has a visible window, that one comes to the front as it is, and
    // calname and page are ignored. A hidden window does not count, since a closed one may still
    // wait for its deletion. Without an owner a new window is made each time.
    if (owner)
        for (narrative* open : owner->findChildren<narrative*>(QString(), Qt::FindDirectChildrenOnly))
            if (open->isVisible()) {
                open->raise();
                open->activateWindow();
                return open;
            }
    auto* d = new narrative(calname, page, session, owner);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // It closes with its designer; as a child it is also deleted with it.
    if (auto* designer = qobject_cast<QDialog*>(owner))
        connect(designer, &QDialog::finished, d, &QWidget::close);
    d->show();
    return d;
}

QPlainTextEdit* narrative::box(int page, int n) const {
    // value() gives an empty list or nullptr for an index out of range, so a wrong page or n
    // returns nullptr.
    return boxes_.value(page).value(n - 1);
}

db::Cursor* narrative::pageRow(int page) {
    // Moves rows_ itself, so the returned pointer stands on this page only until the next
    // pageRow() or save().
    const bool found = rows_->locate([page](const db::Record& r) { return pageOf(r) == page; });
    return found ? rows_.get() : nullptr;
}

void narrative::showColor(int page) {
    // The parts come from the properties, so a colour not yet saved shows as well. QColor is
    // invalid with a part outside 0 to 255, hence the clamping: 300 becomes 255 and -4 becomes 0.
    const QColor c(std::clamp(rec(page, QStringLiteral("captionr")).toInt(), 0, 255),
                   std::clamp(rec(page, QStringLiteral("captiong")).toInt(), 0, 255),
                   std::clamp(rec(page, QStringLiteral("captionb")).toInt(), 0, 255));
    for (QPlainTextEdit* b : boxes_[page]) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Text, c);
        b->setPalette(pal);
    }
    if (page == current_) {
        QPalette pal = swatch_->palette();
        pal.setColor(QPalette::Window, c);
        swatch_->setPalette(pal);
    }
}

void narrative::selectPage(int page) {
    if (page < 0 || page > 12)
        return;
    // Set before setCurrentIndex(), whose currentChanged signal calls this method again. The
    // nested call finds the tab already at the page and does not switch again, so the recursion
    // ends there.
    current_ = page;
    if (tabs_->currentIndex() != page)
        tabs_->setCurrentIndex(page);
    if (db::Cursor* row = pageRow(page)) {
        const QString name = row->text(QStringLiteral("wl_fname"));
        const double size = row->value(QStringLiteral("wl_fsize")).toDouble();
        const int code = qRound(row->value(QStringLiteral("wl_ftype")).toDouble());
        props().set(QStringLiteral("fname"), name);
        props().set(QStringLiteral("fsize"), size);
        fontName_->setText(name);
        fontSize_->setText(QString::number(size));
        for (QPlainTextEdit* b : boxes_[page]) {
            QFont f = b->font();
            if (!name.isEmpty())
                f.setFamily(name);
            if (size > 0)
                f.setPointSizeF(size);
            f.setBold(code == 1 || code == 3); // any other code: neither
            f.setItalic(code == 2 || code == 3);
            b->setFont(f);
        }
    }
    showColor(page);
    update();
}

void narrative::editFont() {
    const int page = current_;
    db::Cursor* row = pageRow(page);
    if (!row)
        return; // a page without a row has nothing to store
    static const char* const letters[] = {"", "B", "I", "BI"};
    const int code = qRound(row->value(QStringLiteral("wl_ftype")).toDouble());
    const double size = row->value(QStringLiteral("wl_fsize")).toDouble();
    const QString name = row->text(QStringLiteral("wl_fname"));
    // A row with no name, size 0 and code 3 gives Arial, 10 and "BI"; a code outside 0 to 3 gives
    // no letters.
    themes::FontChoice preset{name.isEmpty() ? QStringLiteral("Arial") : name, size > 0 ? size : 10,
                              QLatin1String(code >= 0 && code <= 3 ? letters[code] : "")};
    const themes::FontChoice chosen = themes::sgetfont(this, preset).value_or(preset); // cancel: the preset
    props().set(QStringLiteral("cfontname"), chosen.name);
    props().set(QStringLiteral("nfontsize"), chosen.size);
    props().set(QStringLiteral("cfontstyle"), chosen.style);

    // Located again, because rows_ may have moved while the font window was open.
    row = pageRow(page);
    QHash<QString, QVariant> values{{QStringLiteral("wl_fname"), chosen.name.trimmed()},
                                    {QStringLiteral("wl_fsize"), chosen.size > 0 ? chosen.size : 10}};
    static const QHash<QString, int> codes{{"N", 0}, {"B", 1}, {"I", 2}, {"BI", 3}};
    if (const auto it = codes.constFind(chosen.style); it != codes.constEnd())
        values.insert(QStringLiteral("wl_ftype"), *it); // other letters keep the row's code
    row->replace(values);
    // Read back from the row, so the properties hold what was stored and a later save() does not
    // bring the old font back.
    setRec(page, QStringLiteral("fname"), row->value(QStringLiteral("wl_fname")).toString());
    setRec(page, QStringLiteral("fsize"), row->value(QStringLiteral("wl_fsize")).toDouble());
    setRec(page, QStringLiteral("ftype"), row->value(QStringLiteral("wl_ftype")).toDouble());
    selectPage(page);
}

void narrative::chooseColor() {
    const int c = ui::prompter().color(this, -1);
    if (c < 0)
        return;
    const themes::Rgb rgb = themes::splitColor(c);
    setRec(current_, QStringLiteral("captionr"), rgb.red);
    setRec(current_, QStringLiteral("captiong"), rgb.green);
    setRec(current_, QStringLiteral("captionb"), rgb.blue);
    showColor(current_);
}

void narrative::save() {
    // One transaction covers all the rows, so a failure part way does not leave some pages saved
    // and others not.
    db_->transaction([&] {
        // Walks the existing rows, not the thirteen pages: a page without a row is not given one.
        for (rows_->goTop(); !rows_->eof(); rows_->skip()) {
            const int p = pageOf(rows_->record());
            if (p < 0 || p > 12)
                continue; // the back cover is not touched
            QHash<QString, QVariant> values;
            // The reverse of the loading in the constructor, field by field; a field added there
            // has to be added here too. wl_img1 is loaded but not written.
            for (int n = 1; n <= 4; ++n)
                values.insert(QLatin1String(kCornerFields[n - 1]),
                              rec(p, QStringLiteral("narrative%1").arg(n)));
            values.insert(QStringLiteral("wl_fname"), rec(p, QStringLiteral("fname")));
            values.insert(QStringLiteral("wl_fsize"), rec(p, QStringLiteral("fsize")));
            values.insert(QStringLiteral("wl_ftype"), rec(p, QStringLiteral("ftype")));
            values.insert(QStringLiteral("wl_r"), rec(p, QStringLiteral("captionr")));
            values.insert(QStringLiteral("wl_g"), rec(p, QStringLiteral("captiong")));
            values.insert(QStringLiteral("wl_b"), rec(p, QStringLiteral("captionb")));
            // The values leave out wl_calname and wl_month, so a written row still passes the
            // filter and keeps its page while the loop goes on.
            rows_->replace(values);
        }
    });
}

} // namespace calendra::wallextras
