/*
 * Runs a dialog that gives the cells of a month grid their pictures, shown as thumbnails.
 * loadimages() copies the project's rows into twelve month lists kept in props(), pick() changes a
 * list, and save() writes all lists back. Month changes and redraws read the lists through entry()
 * and reuse images decoded earlier, which are kept by path. The constructor therefore dimensions
 * the lists and filters the picture table before it loads them, and loads them before it shows a
 * month.
 */
#include "specialdates/editdaypics.h"
#include "calendar/monthgrid.h"
#include "designer/designercommands.h"
#include "platform/core/paths.h"
#include "platform/core/picturefile.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/padding.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace calendra::specialdates {

namespace {

// Cells are numbered from 1, so cells_ holds 38 entries and leaves index 0 null. The count also
// fixes which `di_img` fields are read and written, 1 to 37.
constexpr int kPictures = 37;
constexpr int kThumbnail = 240; // pixels: a cell never decodes a photo at full size
const QString kDayImages = QStringLiteral("cdayimages");
const char* const kLists[] = {"janimages", "febimages", "marimages", "aprimages", "mayimages", "junimages",
                              "julimages", "augimages", "sepimages", "octimages", "novimages", "decimages"};

// `month` must be 1 to 12: 1 gives `janimages`, 12 gives `decimages`. loadimages() and save() skip
// rows with other months before calling this, and pick() and loadthumbnails() ask monthShown()
// first.
QString listName(int month) {
    return QString::fromLatin1(kLists[month - 1]);
}

QImage readThumbnail(const QString& stored) {
    QString path = stored.trimmed();
    // Stored paths may use backslashes; they are turned into forward slashes before the path is
    // resolved.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return {};
    const QString file = Paths::resolve(path);
    const QSize size = pictureSize(file);
    if (!size.isValid())
        return {}; // missing, not a picture or too large: the cell stays empty
    // Only a picture over 240 on a side is scaled: 4000 x 3000 is read as 240 x 180. One of 200 x
    // 100 keeps its size, since scaled() alone would enlarge it to 240 x 120.
    return readPicture(file, size.width() > kThumbnail || size.height() > kThumbnail
                                 ? size.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio)
                                 : size);
}

} // namespace

PictureCell::PictureCell(QWidget* parent) : QAbstractButton(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(40, 30);
    setCursor(Qt::PointingHandCursor);
}

// The path is kept even when the image is null, so a cell can name a file that could not be read
// while hasPicture() is false.
void PictureCell::setPicture(const QString& path, const QImage& image) {
    path_ = path;
    image_ = image;
    update();
}

void PictureCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (image_.isNull())
        return;
    // The image is fitted and centred: 240 x 180 in a cell of 100 x 100 becomes 100 x 75, drawn 12
    // pixels from the top. Images smaller than the cell are enlarged.
    const QSize fit = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image_);
}

DayPictureEditor::DayPictureEditor(const QString& name, int page, int year, QWidget* parent)
    : MonthGridScreen(QStringLiteral("editdaypics"), QStringLiteral("Edit Calendar Thumbnails"),
                      calendar::DayTextGrid::Mode::DayNumbers, parent),
      cells_(kPictures + 1, nullptr) {
    setSizeGripEnabled(true);
    for (int n = 1; n <= kPictures; ++n) {
        auto* cell = new PictureCell(this);
        cell->setObjectName(QStringLiteral("Image%1").arg(n));
        // The picture joins the layout that already holds the day box, and its stretch of 1 gives
        // it the remaining height or width of that layout.
        if (auto* box = qobject_cast<QBoxLayout*>(grid()->dayBox(n)->parentWidget()->layout()))
            box->addWidget(cell, 1);
        cells_[n] = cell;
        // `n` is captured by value, so each cell reports its own number.
        on(cell, &PictureCell::clicked, [this, n] { pick(n); });
    }
    if (auto* box = qobject_cast<QBoxLayout*>(grid()->dayBox(calendar::kCells)->parentWidget()->layout()))
        box->addStretch(1); // the last cell has no picture: its day box stays at the top
    sidePanel()->insertWidget(1,
                              new QLabel(QStringLiteral("If you change the year, you will need to reposition "
                                                        "your images."),
                                         this));
    sidePanel()->addWidget(new QLabel(QStringLiteral("Your Dates"), this));
    datesBox_ = new QPlainTextEdit(this);
    datesBox_->setObjectName(QStringLiteral("Edit2"));
    datesBox_->setReadOnly(true);
    sidePanel()->addWidget(datesBox_, 1);
    auto* save = ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("  Save"),
                                {.picture = imageIcon(QStringLiteral("save.jpg"))});
    auto* close = ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral("Close"));
    auto* link = ui::makeButton(this, QStringLiteral("Label10"),
                                QStringLiteral("Also Get Holiday and Event Pictures Online"));
    link->setFlat(true);
    link->setStyleSheet(QStringLiteral("color: #1a4fa0; text-decoration: underline;"));
    link->setCursor(Qt::PointingHandCursor);
    auto* folder = new QLabel(
        QStringLiteral(
            "Holiday Pictures are stored in your programfiles/calendra5/sources/dateimages folder."),
        this);
    folder->setWordWrap(true);
    for (QWidget* w : {static_cast<QWidget*>(save), static_cast<QWidget*>(close), static_cast<QWidget*>(link),
                       static_cast<QWidget*>(folder)})
        sidePanel()->addWidget(w);
    on(save, &QPushButton::clicked, [this] { this->save(); });
    // Close does not save: picks made since the last Save exist only in the lists and are dropped.
    on(close, &QPushButton::clicked, [this] { reject(); });
    on(link, &QPushButton::clicked, [this] { openPicturePage(); });
    resize(1150, 760);

    openOn(name, page, year);
    for (const char* t : {"cdata", "holidays", "dateset"})
        session().use(QString::fromLatin1(t));
    // Every list starts with 37 empty texts, so a month without a row in the table still reads as
    // empty cells.
    initializeimages();
    // The filter outlives the constructor, so it captures its own trimmed copy of the project
    // name.
    const QString project = name.trimmed();
    session().use(kDayImages).setFilter([project](const db::Record& r) {
        return r.text(QStringLiteral("di_calname")) == project;
    });
    loadimages();
    props().set(QStringLiteral("pickedmonthnumber"), page);
    showOpeningMonth(page);
    // Without a month there are no dates to list, so the property and the box are both emptied.
    if (!monthShown()) {
        props().set(QStringLiteral("mydates"), QString());
        datesBox_->clear();
    }
}

PictureCell* DayPictureEditor::cell(int n) const {
    return n >= 1 && n <= kPictures ? cells_[n] : nullptr;
}

QString DayPictureEditor::entry(int month, int n) {
    return props().at(listName(month), n).toString();
}

void DayPictureEditor::initializeimages() {
    for (int m = 1; m <= 12; ++m)
        props().dimension(listName(m), kPictures, 0, QString());
}

void DayPictureEditor::loadimages() {
    db::Cursor& rows = session().at(kDayImages);
    for (rows.goTop(); !rows.eof(); rows.skip()) {
        const int m = int(rows.value(QStringLiteral("di_month")).toDouble());
        // Other month numbers have no list and would index outside kLists. If two rows carry the
        // same month, the later one fills the list.
        if (m < 1 || m > 12)
            continue;
        for (int n = 1; n <= kPictures; ++n)
            props().setAt(listName(m), n,
                          db::unpadded(rows.value(QStringLiteral("di_img%1").arg(n)).toString()));
    }
}

// Each path is decoded once per dialog. A null result is kept too, so a file that could not be
// read is not tried again until the editor is reopened.
void DayPictureEditor::showCell(int n, const QString& path) {
    auto it = thumbnails_.constFind(path);
    if (it == thumbnails_.constEnd())
        it = thumbnails_.insert(path, readThumbnail(path));
    cells_[n]->setPicture(path, *it);
}

void DayPictureEditor::loadthumbnails() {
    if (!monthShown())
        return;
    for (int n = 1; n <= kPictures; ++n)
        showCell(n, entry(pickedMonth(), n));
}

void DayPictureEditor::loadlistbox() {
    QString list;
    const int m = pickedMonth();
    const QString project = calname().trimmed();
    // The search runs on a cursor with its own alias, closed below, so the position of the `cdata`
    // cursor opened by the constructor is not used for it.
    db::Cursor& days = session().use(QStringLiteral("cdata"), QStringLiteral("editdaypics_days"));
    // Project and month are both tested here, since this cursor is given no filter. If no row
    // matches, the list stays empty and the box is cleared.
    if (days.locate([&](const db::Record& r) {
            return r.text(QStringLiteral("calname")) == project && int(r.number(QStringLiteral("mo"))) == m;
        }))
        for (int n = 1; n <= kPictures; ++n) {
            const QString text = days.value(QStringLiteral("da%1").arg(n)).toString();
            // Blank days are left out. Text in `da4` of month 7 becomes a line starting with "7/4
            // " and ending in a carriage return.
            if (!text.trimmed().isEmpty())
                list += QStringLiteral("%1/%2 ").arg(m).arg(n) + text + QChar(13);
        }
    session().close(QStringLiteral("editdaypics_days"));
    props().set(QStringLiteral("mydates"), list);
    // The property keeps the carriage returns; only the copy for the text box gets newlines.
    list.replace(QChar(13), QLatin1Char('\n'));
    datesBox_->setPlainText(list);
}

void DayPictureEditor::paint() {
    grid()->paintcal(*this);
    int month = 0, year = 0;
    // `startday` keeps its former value when the host gives no valid month and year.
    if (calendar::hostMonthYear(*this, month, year))
        props().set(QStringLiteral("startday"), calendar::firstWeekday(year, month));
}

void DayPictureEditor::monthSelected() {
    findstartyear();
    grid()->clearthecal();
    loadlistbox();
    paint();
    loadthumbnails();
    showLists();
}

// The same steps as monthSelected() without loadlistbox(): the date list depends on the project
// and month, not on the year.
void DayPictureEditor::monthRedrawn() {
    findstartyear();
    grid()->clearthecal();
    paint();
    loadthumbnails();
    showLists();
}

void DayPictureEditor::pick(int n) {
    const QString path = ui::prompter().picture(
        this, QString(), QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.tif *.tiff *.webp)"),
        QString());
    showCell(n, path);
    // An empty path is stored like any other and empties the entry. With no month shown, the cell
    // changes but no list keeps the pick.
    if (monthShown())
        props().setAt(listName(pickedMonth()), n, path);
}

void DayPictureEditor::save() {
    db::Cursor& rows = session().at(kDayImages);
    // Indexed by month number, so entry 0 is unused.
    bool stored[13] = {};
    session().database().transaction([&] {
        // The constructor's filter limits this loop to the project's rows. Rows are only replaced,
        // not added: with rows for months 1 to 11, the pictures of month 12 have nowhere to go and
        // the message below names that month. The transaction keeps a failure halfway from leaving
        // some months new and others old.
        for (rows.goTop(); !rows.eof(); rows.skip()) {
            const int m = int(rows.value(QStringLiteral("di_month")).toDouble());
            if (m < 1 || m > 12)
                continue;
            QHash<QString, QVariant> values;
            for (int n = 1; n <= kPictures; ++n)
                values.insert(QStringLiteral("di_img%1").arg(n), entry(m, n));
            rows.replace(values);
            stored[m] = true;
        }
    });
    QStringList missing;
    for (int m = 1; m <= 12; ++m)
        if (!stored[m])
            missing << calendar::englishMonthName(m);
    if (!missing.isEmpty())
        ui::prompter().message(
            this,
            QStringLiteral("The pictures of %1 were not saved: the project has no picture row "
                           "for that month.")
                .arg(missing.join(QStringLiteral(", "))),
            QMessageBox::Ok, QMessageBox::Warning);
}

void DayPictureEditor::openPicturePage() {
    designer::openWebPage(designer::printServiceUrl(QStringLiteral("/holidayeventpictures.htm")));
}

} // namespace calendra::specialdates
