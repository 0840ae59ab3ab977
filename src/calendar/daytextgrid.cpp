#include "calendar/daytextgrid.h"
#include "calendar/monthgrid.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/db/padding.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include <QEvent>
#include <QGridLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace calendra::calendar {

namespace {} // namespace

DayTextGrid::DayTextGrid(Mode mode, QWidget* parent)
    : QTabWidget(parent), mode_(mode), days_(kCells + 1, nullptr), texts_(kCells + 1, nullptr),
      fields_(kCells + 1) {
    setObjectName(QStringLiteral("pageframe7"));
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("page1"));
    addTab(page, QString());
    tabBar()->hide();
    setDocumentMode(true);

    auto* grid = new QGridLayout(page);
    grid->setSpacing(2);
    for (int c = 1; c <= kCells; ++c) {
        auto* cell = new QWidget(page);
        auto* box = new QVBoxLayout(cell);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        auto* day = new ui::stext(cell);
        day->setObjectName(QStringLiteral("sday%1").arg(c));
        day->setReadOnly(true);
        day->setFocusPolicy(Qt::NoFocus);
        day->setText(QStringLiteral(" "));
        box->addWidget(day);
        days_[c] = day;
        if (mode == Mode::DayTexts) {
            auto* text = new ui::sedit(cell);
            text->setObjectName(QStringLiteral("sedit%1").arg(c));
            text->setTabChangesFocus(true);
            text->installEventFilter(this);
            QSizePolicy keep = text->sizePolicy(); // hidden edge cells keep their place in the grid
            keep.setRetainSizeWhenHidden(true);
            text->setSizePolicy(keep);
            box->addWidget(text, 1);
            texts_[c] = text;
        }
        grid->addWidget(cell, (c - 1) / 7, (c - 1) % 7);
    }
    for (int col = 0; col < 7; ++col)
        grid->setColumnStretch(col, 1);
}

ui::stext* DayTextGrid::dayBox(int cell) const {
    return cell >= 1 && cell <= kCells ? days_[cell] : nullptr;
}
ui::sedit* DayTextGrid::textBox(int cell) const {
    return cell >= 1 && cell <= kCells ? texts_[cell] : nullptr;
}
QString DayTextGrid::boundField(int cell) const {
    return cell >= 1 && cell <= kCells ? fields_[cell] : QString();
}

void DayTextGrid::paintcal(Host& host) {
    // A repaint without clearthecal first (the page activated again) writes what is still
    // pending before the boxes are filled anew.
    for (int c = 1; c <= kCells; ++c)
        commit(c);
    host_ = &host;
    int month = 0, year = 0;
    if (hostMonthYear(host, month, year)) {
        db::Cursor* cdata = mode_ == Mode::DayTexts ? &host.session().at(QStringLiteral("cdata")) : nullptr;
        boundRow_ = cdata && !cdata->eof() ? cdata->recno() : 0;
        const int w = firstWeekday(year, month);
        const int length = monthLength(year, month);
        for (int d = 1; d <= length; ++d) {
            const int c = w + d - 1;
            days_[c]->setText(QString::number(d));
            if (ui::sedit* text = texts_[c]) {
                fields_[c] = QStringLiteral("da%1").arg(d);
                const bool onRow = !cdata->eof() && cdata->hasField(fields_[c]);
                text->setPlainText(onRow ? db::unpadded(cdata->value(fields_[c]).toString()) : QString());
                text->document()->setModified(false);
                text->setReadOnly(!onRow);
                text->setVisible(true);
            }
        }
    }
    loadholidays(host, mode_ == Mode::DayTexts ? dayTextEditorGathering() : dayPictureEditorGathering());
    update();
}

void DayTextGrid::clearthecal() {
    for (int c = 1; c <= kCells; ++c) {
        days_[c]->setText(QStringLiteral(" "));
        if (texts_[c]) {
            commit(c);
            fields_[c].clear();
            // A detached box shows no text of the month painted before, and takes no typing
            // that would be written nowhere.
            texts_[c]->setPlainText(QString());
            texts_[c]->document()->setModified(false);
            texts_[c]->setReadOnly(true);
        }
    }
}

void DayTextGrid::clearedits() {
    for (int c = 1; c <= kCells; ++c)
        if (texts_[c] && (c <= 7 || c >= 31))
            texts_[c]->setVisible(false);
}

void DayTextGrid::commit(int cell) {
    ui::sedit* text = texts_[cell];
    if (!text || fields_[cell].isEmpty() || !host_ || !text->document()->isModified())
        return;
    db::Cursor* cdata = host_->session().cursor(QStringLiteral("cdata"));
    if (!cdata || boundRow_ == 0)
        return;
    // The text belongs to the row the box was bound on, even when the host has already moved
    // the table to the next month's row.
    const qint64 current = cdata->eof() ? 0 : cdata->recno();
    auto restore = [&] {
        if (current != 0) {
            cdata->go(current);
        } else {
            cdata->goBottom();
            cdata->skip();
        }
    };
    if (current != boundRow_ && !cdata->go(boundRow_)) {
        restore(); // the row is gone from the host's view: nothing to write it to
        return;
    }
    cdata->replace(fields_[cell], text->toPlainText());
    text->document()->setModified(false);
    if (current != boundRow_)
        restore();
}

bool DayTextGrid::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a cell writes its text to cdata: a failed write is reported, and the event goes on.
    if (event->type() == QEvent::FocusOut)
        ui::runGuarded([&] {
            for (int c = 1; c <= kCells; ++c)
                if (texts_[c] == watched) {
                    commit(c);
                    break;
                }
        });
    return QTabWidget::eventFilter(watched, event);
}

} // namespace calendra::calendar
