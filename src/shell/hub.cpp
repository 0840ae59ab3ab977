#include "shell/hub.h"
#include "kinds/registry.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/report/jpegcodec.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/widgets.h"
#include "shell/megapack.h"
#include "shell/openproject.h"
#include "shell/projects.h"
#include "shell/schema.h"
#include "shell/settings.h"
#include "shell/snewcalendar.h"
#include "shell/weblinks.h"
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace calendra::shell {

namespace {

// A label that acts on a click (card pictures and notice labels).
class ClickLabel : public QLabel {
  public:
    ClickLabel(QWidget* parent, std::function<void()> action) : QLabel(parent), action_(std::move(action)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            ui::runGuarded(action_);
        QLabel::mouseReleaseEvent(e);
    }

  private:
    std::function<void()> action_;
};

// A product card: white with a 1-pixel #d4cbbb border rounded at 8 pixels. Painted here as a
// style sheet would paint it (the background filling the rounded outline, each straight edge a
// 1-pixel bar, each corner two 45-degree arcs) without the sheet's cost for every control inside
// the card when it is built, polished and drawn.
class Card : public QFrame {
  public:
    Card() {
        setContentsMargins(1, 1, 1, 1);
        // The controls inside take the application's window colour rather than the hub's, as
        // under a style sheet (the GO button's outline is drawn from it).
        const QPalette app = QApplication::palette();
        QPalette pal = palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setBrush(group, QPalette::Window, app.brush(group, QPalette::Window));
        setPalette(pal);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        constexpr qreal r = 8;         // corner radius
        constexpr qreal half = 0.5;    // half the border's width
        constexpr qreal d = 2 * r - 1; // a corner arc's circle
        const QColor border(0xd4, 0xcb, 0xbb);
        const QRectF box(rect());
        const qreal x = box.x(), y = box.y(), x2 = box.x() + box.width(), y2 = box.y() + box.height();

        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.moveTo(x + r, y + half);
        outline.lineTo(x2 - r, y + half);
        outline.arcTo(x2 - half - d, y + half, d, d, 90, -90);
        outline.lineTo(x2 - half, y2 - r);
        outline.arcTo(x2 - half - d, y2 - half - d, d, d, 0, -90);
        outline.lineTo(x + r, y2 - half);
        outline.arcTo(x + half, y2 - half - d, d, d, 270, -90);
        outline.lineTo(x + half, y + r);
        outline.arcTo(x + half, y + half, d, d, 180, -90);
        outline.closeSubpath();
        p.fillPath(outline, Qt::white);

        p.setPen(Qt::NoPen);
        p.setBrush(border);
        p.drawRect(QRectF(x + r, y, x2 - x - 2 * r, 1));
        p.drawRect(QRectF(x + r, y2 - 1, x2 - x - 2 * r, 1));
        p.drawRect(QRectF(x, y + r, 1, y2 - y - 2 * r));
        p.drawRect(QRectF(x2 - 1, y + r, 1, y2 - y - 2 * r));
        QPen pen(border, 1);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF topLeft(x + half, y + half, d, d), topRight(x2 - 2 * r + half, y + half, d, d);
        const QRectF bottomLeft(x + half, y2 - 2 * r + half, d, d);
        const QRectF bottomRight(x2 - 2 * r + half, y2 - 2 * r + half, d, d);
        p.drawArc(topLeft, 135 * 16, -45 * 16);
        p.drawArc(topRight, 45 * 16, 45 * 16);
        p.drawArc(bottomLeft, 225 * 16, 45 * 16);
        p.drawArc(bottomRight, 315 * 16, -45 * 16);
        p.drawArc(topLeft, 135 * 16, 45 * 16);
        p.drawArc(bottomLeft, 225 * 16, -45 * 16);
        p.drawArc(topRight, 45 * 16, -45 * 16);
        p.drawArc(bottomRight, 315 * 16, 45 * 16);
    }
};

// A card's coloured text: the label's palette and font, which draw as a style sheet's colour and
// underline do at a fraction of its cost when the widget is polished.
void setTextColor(QLabel* label, const QColor& color, bool underline = false) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    if (underline) {
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    }
}

std::function<void()> fontConfigurationWait;

// The pictures decoded ahead for the hub being built; they stand in for the files meanwhile.
QHash<QString, QImage> decodedAhead;

QPixmap pixmap(const QString& relative) {
    const auto it = decodedAhead.constFind(relative);
    return it != decodedAhead.constEnd() ? QPixmap::fromImage(*it) : QPixmap(Paths::resolve(relative));
}

QIcon picture(const QString& relative) {
    return decodedAhead.contains(relative) ? QIcon(pixmap(relative)) : QIcon(Paths::resolve(relative));
}

// A command of the hub's top bar: a 40-pixel picture, 52 pixels tall.
QPushButton* hubButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                       const QString& pic) {
    ui::Look look{.tip = tip};
    if (!pic.isEmpty()) {
        look.picture = picture(pic);
        look.pictureSize = QSize(40, 40);
    }
    auto* b = ui::makeButton(parent, name, caption, look);
    b->setMinimumHeight(52);
    return b;
}

// Tables the hub's data session holds open while it is up, with those of the kinds that say so.
const char* const kHubTables[] = {"packrat",  "phonenumbers", "cdata",  "days",      "months",
                                  "holidays", "thumbnail",    "cdates", "csettings", "lastpick"};

} // namespace

QStringList hubPictures() {
    QStringList pictures{QStringLiteral("icon.ico"), QStringLiteral("open.jpg"), QStringLiteral("new.jpg"),
                         QStringLiteral("images/tools.gif"), QStringLiteral("images/editbutton.jpg")};
    for (const kinds::Kind* k : kinds::all())
        pictures << k->hub.picture;
    return pictures;
}

namespace {

// One of the hub's pictures from its file: a JPEG straight through libjpeg, so that it waits for
// no image plugin; others through Qt. An icon file of several sizes is left for QIcon, which
// picks among them.
QImage decodePicture(const QString& relative) {
    const QString file = Paths::resolve(relative);
    if (relative.endsWith(QLatin1String(".jpg"))) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            if (const report::jpeg::Header header = report::jpeg::readHeader(bytes); header.readable)
                if (QImage image = report::jpeg::decodeScaled(bytes, header.size); !image.isNull())
                    return image;
        }
    }
    QImageReader reader(file);
    if (reader.imageCount() > 1 && relative.endsWith(QLatin1String(".ico")))
        return {};
    return reader.read();
}

} // namespace

// The decoding behind HubPictures: threads, and the thread that asks for the pictures, take the
// next picture not yet begun until none is left.
struct HubDecode {
    static constexpr int kThreads = 3;

    explicit HubDecode(std::function<void()> first) {
        std::promise<void> laid;
        laidDown = laid.get_future().share();
        threads.emplace_back([this, first = std::move(first), laid = std::move(laid)]() mutable {
            bool laidOk = false;
            try {
                if (first)
                    first();
                laid.set_value();
                laidOk = true;
            } catch (...) {
                laid.set_exception(std::current_exception());
            }
            if (laidOk) {
                work();
                waitAllDone();
            }
            // Then every image format plugin, which the menu bar's first icon makes Qt load to
            // ask them all. Loaded sooner, they would hold up the pictures read through Qt.
            QImageReader::supportedImageFormats();
        });
        for (int t = 1; t < kThreads; ++t)
            threads.emplace_back([this] {
                if (waitLaidDown())
                    work();
            });
    }
    ~HubDecode() {
        for (std::thread& t : threads)
            t.join();
    }

    bool waitLaidDown() {
        laidDown.wait();
        try {
            laidDown.get();
            return true;
        } catch (...) {
            return false;
        }
    }

    // Decodes the next pictures not begun, each in the format a pixmap keeps, so that making one
    // on the main thread is a copy.
    void work() {
        for (qsizetype i; (i = next++) < pictures.size();) {
            QImage image;
            try {
                image = decodePicture(pictures[i]);
                if (!image.isNull())
                    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
            } catch (...) {
                image = QImage(); // the hub reads that one from its file
            }
            const std::lock_guard lock(mutex);
            if (!image.isNull())
                decoded.insert(pictures[i], image);
            ++done;
            if (done == pictures.size())
                allDone.notify_all();
        }
    }

    QHash<QString, QImage> get() {
        laidDown.get();
        work();
        waitAllDone();
        const std::lock_guard lock(mutex);
        return decoded;
    }

    void waitAllDone() {
        std::unique_lock lock(mutex);
        allDone.wait(lock, [this] { return done == pictures.size(); });
    }

    // Those read through Qt's image readers first, which wait while the plugins load.
    const QStringList pictures = [] {
        QStringList all = hubPictures();
        std::stable_partition(all.begin(), all.end(),
                              [](const QString& p) { return !p.endsWith(QLatin1String(".jpg")); });
        return all;
    }();
    std::atomic<qsizetype> next = 0;
    std::shared_future<void> laidDown;
    std::mutex mutex;
    std::condition_variable allDone;
    qsizetype done = 0;
    QHash<QString, QImage> decoded;
    std::vector<std::thread> threads; // last: they use the rest
};

QHash<QString, QImage> HubPictures::get() const {
    return decode_ ? decode_->get() : QHash<QString, QImage>();
}

HubPictures decodeHubPictures(std::function<void()> first) {
    return HubPictures(std::make_shared<HubDecode>(std::move(first)));
}

void setFontConfigurationWait(std::function<void()> wait) {
    fontConfigurationWait = std::move(wait);
}

bool isDesignerForm(const QString& form) {
    return kinds::byForm(form) != nullptr;
}

Hub::Hub(QMainWindow& window, const HubPictures& pictures)
    : QWidget(&window), ui::ScreenBase(QStringLiteral("picalendar2")), window_(window) {
    setObjectName(QStringLiteral("picalendar2"));
    struct Ahead {
        explicit Ahead(const HubPictures& pictures) {
            if (pictures.valid())
                decodedAhead = pictures.get();
        }
        ~Ahead() { decodedAhead.clear(); }
    } ahead(pictures);
    setWindowIcon(picture(QStringLiteral("icon.ico")));
    props().set(QStringLiteral("whichproject"), QString());
    props().set(QStringLiteral("packit"), false);

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf4, 0xf1, 0xea));
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);

    auto* bar = new QHBoxLayout;
    auto* open = hubButton(this, "cmdopen", " Open Project", "Open Calendar Project", "open.jpg");
    auto* create = hubButton(this, "cmdnew", " New Project", "Create New Calendar Project", "new.jpg");
    auto* sets = hubButton(this, "cmdsettings", " Settings", {}, "images/tools.gif");
    auto* maint = hubButton(this, "cmdmaintenance", "  Maintenance", {}, "images/tools.gif");
    auto* order = hubButton(this, "cmdorderstatus", "Check Order Status", "Check Order Status", {});
    for (auto* b : {open, create, sets, maint})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(order);
    outer->addLayout(bar);
    connect(open, &QPushButton::clicked, this, ui::guarded(this, &Hub::openProject));
    connect(create, &QPushButton::clicked, this, ui::guarded(this, &Hub::newProject));
    connect(sets, &QPushButton::clicked, this, ui::guarded(this, &Hub::openSettings));
    connect(maint, &QPushButton::clicked, this, ui::guarded(this, &Hub::maintenance));
    connect(order, &QPushButton::clicked, this, ui::guarded(this, &Hub::checkOrderStatus));

    auto* cards = new QWidget(this);
    auto* grid = new QGridLayout(cards);
    grid->setSpacing(14);
    for (const kinds::Kind* k : kinds::all())
        grid->addWidget(buildCard(*k), k->hub.row, k->hub.column);
    auto* scroll = new QScrollArea(this);
    // Resizable first: the cards then take the scroll area's size at layout time, and are not
    // sized once more to their own hint here.
    scroll->setWidgetResizable(true);
    if (fontConfigurationWait)
        fontConfigurationWait(); // the scroll area measures the cards' text now
    scroll->setWidget(cards);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setBackgroundRole(QPalette::Window);
    outer->addWidget(scroll, 1);
}

void Hub::openTables() {
    // The project tables are declared and made here too, so the hub never meets a missing one.
    registerTables();
    auto& db = session().database();
    for (const QString& t : projectTables())
        db.ensure(t);
    // The hub itself reads none of them: each reads its rows when a click first needs them.
    QStringList held;
    for (const char* t : kHubTables)
        held << QString::fromLatin1(t);
    for (const kinds::Kind* k : kinds::all())
        if (k->heldOpen)
            held << k->tableName();
    for (const QString& t : held)
        if (db.exists(t))
            session().use(t, {}, db::Cursor::Read::OnFirstUse);
}

QWidget* Hub::buildCard(const kinds::Kind& kind) {
    const QString& key = kind.word;
    const QString& form = kind.form;
    const QString& goTip = kind.hub.goTip;
    auto* card = new Card;
    card->setObjectName(QStringLiteral("card") + key);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(14, 10, 14, 12);
    v->setSpacing(4);

    auto* titleLabel = ui::makeLabel(card, QStringLiteral("lbl") + key + QStringLiteral("title"),
                                     kind.hub.title, {.font = ui::FontLook{.morePoints = 4, .bold = true}});
    setTextColor(titleLabel, QColor(0x7a, 0x1f, 0x1f));
    titleLabel->setAlignment(Qt::AlignHCenter);
    v->addWidget(titleLabel);

    const QString noticeTitle = kind.hub.noticeTitle;
    auto* image = new ClickLabel(card, [this, form, noticeTitle] { openCard(form, noticeTitle); });
    image->setObjectName(QStringLiteral("img") + key);
    image->setPixmap(pixmap(kind.hub.picture));
    image->setAlignment(Qt::AlignCenter);
    image->setToolTip(goTip);
    v->addWidget(image);

    auto* desc =
        ui::makeLabel(card, QStringLiteral("lbl") + key + QStringLiteral("desc"), kind.hub.description);
    desc->setAlignment(Qt::AlignHCenter);
    auto* dims =
        ui::makeLabel(card, QStringLiteral("lbl") + key + QStringLiteral("dims"), kind.hub.dimensions);
    setTextColor(dims, QColor(0x66, 0x66, 0x66));
    dims->setAlignment(Qt::AlignHCenter);
    v->addWidget(desc);
    v->addWidget(dims);

    auto* bottom = new QHBoxLayout;
    auto* notices = new QVBoxLayout;
    notices->setSpacing(2);
    if (kind.hub.kit) {
        auto* k = new ClickLabel(card, [] { openMakerPage(QStringLiteral("calendarkits.htm")); });
        k->setObjectName(QStringLiteral("lbl") + key + QStringLiteral("kit"));
        k->setText(QStringLiteral("Calendar Kit Available"));
        setTextColor(k, QColor(0x1a, 0x55, 0xa8), true);
        notices->addWidget(k);
    }
    if (kind.hub.printService) {
        auto* p = new ClickLabel(card, [this] {
            ui::prompter().message(
                this,
                QStringLiteral("Print Service Available. Have us professionally print your "
                               "calendars and ship them to you."),
                QMessageBox::Ok, QMessageBox::Information, QStringLiteral("Calendar Printing Service"));
        });
        p->setObjectName(QStringLiteral("lbl") + key + QStringLiteral("print"));
        p->setText(QStringLiteral("Print Service Available"));
        setTextColor(p, QColor(0x1a, 0x7a, 0x3a), true);
        notices->addWidget(p);
    }
    notices->addStretch();
    bottom->addLayout(notices, 1);
    auto* go = ui::makeButton(card, QStringLiteral("cmd") + key, QStringLiteral("  GO"),
                              {.tip = goTip,
                               .picture = picture(QStringLiteral("images/editbutton.jpg")),
                               .pictureSize = QSize(24, 24)});
    go->setMinimumWidth(90);
    connect(go, &QPushButton::clicked, this, ui::guarded([this, form] { openCard(form); }));
    bottom->addWidget(go, 0, Qt::AlignRight | Qt::AlignBottom);
    v->addSpacing(4);
    v->addLayout(bottom);
    return card;
}

void Hub::openCard(const QString& form, const QString& title) {
    if (whichproject_.trimmed().isEmpty()) {
        ui::prompter().message(this, QStringLiteral("Please Open or Create a New project first."),
                               QMessageBox::Ok, QMessageBox::Warning, title);
        return;
    }
    openDesigner(form);
}

bool Hub::openDesigner(const QString& form) {
    // The designers register under their form names (app/screens.cpp); the hub waits for one.
    if (!isDesignerForm(form) || !ui::hasDialog(form))
        return false;
    ui::open(form, this, ui::DesignerArgs{whichproject_});
    return true;
}

void Hub::openProject() {
    // The dialog is offered whenever any project exists, whatever the earliest one is named.
    if (projectList(session()).isEmpty())
        return;
    QString chosen;
    {
        openproject d(this);
        d.execModal();
        chosen = d.returnValue();
    }
    whichproject_ = chosen;
    props().set(QStringLiteral("whichproject"), whichproject_);
    if (whichproject_.trimmed().isEmpty())
        return;
    openDesigner(lastDesigner(session(), whichproject_));
}

void Hub::newProject() {
    QString chosen;
    {
        NewProjectDialog d(this);
        d.execModal();
        chosen = d.returnValue();
    }
    whichproject_ = chosen;
    props().set(QStringLiteral("whichproject"), whichproject_);
}

void Hub::openSettings() {
    settings d(this);
    d.execModal();
}

void Hub::checkOrderStatus() {
    openPrintPage(QStringLiteral("orderlookup.htm"));
}

void Hub::closeTables() {
    session().closeAll();
}

void Hub::maintenance() {
    packit_ = true;
    props().set(QStringLiteral("packit"), true);
    // The hub closes and lets go of its tables, so the pass finds every table free.
    QMainWindow& w = window_;
    if (w.centralWidget() == this)
        w.takeCentralWidget();
    hide();
    closeTables();
    {
        megapack d(&w);
        d.execModal();
    }
    openhub(w);
    deleteLater();
}

QWidget* openhub(QMainWindow& w, bool tables, const HubPictures& pictures) {
    auto* hub = new Hub(w, pictures);
    if (tables)
        hub->openTables();
    if (QWidget* old = w.takeCentralWidget())
        old->deleteLater();
    w.setCentralWidget(hub);
    hub->show();
    return hub;
}

} // namespace calendra::shell
