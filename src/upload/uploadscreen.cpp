/*
 * Shows the upload window and runs one transfer through an UploadJob. The constructor builds the
 * widgets the profile asks for, and the first show event queues startTransfer(), which checks the
 * order number and the server setting before it creates the job. The job's signals colour the
 * progress boxes, and its end leads to finish(), as does a check that fails. Optional widgets stay
 * null when the profile leaves them out, so they are tested before use. Closing goes through
 * stop(), which cancels the job and waits for it.
 */
#include "upload/uploadscreen.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace calendra::upload {

const QColor UploadScreen::kOrange{255, 128, 0};
const QColor UploadScreen::kWaiting{225, 225, 225};

namespace {

const QString kConfirm = QStringLiteral(
    "We will send you a confirmation email stating we have received your calendar project and also "
    "state the approximate date it should be completed.");
// The settings key that remembers that the warning about an unencrypted password was shown.
const QString kCleartextWarned = QStringLiteral("upload/cleartextwarned");

// Labels that belong to a later stage are created hidden and shown when it comes. `lay` may be
// null for a label that is placed by other means, as the failure text is.
QLabel* text(QWidget* parent, QBoxLayout* lay, const QString& name, const QString& caption,
             bool shown = true) {
    return ui::makeLabel(parent, name, caption, {.layout = lay, .wordWrap = true, .hidden = !shown});
}

QIcon picture(const QString& name) {
    return QIcon(QDir(Paths::sources()).filePath(QStringLiteral("images/") + name));
}

} // namespace

UploadScreen::UploadScreen(UploadProfile profile, const QString& calname, const QString& ssemail,
                           QWidget* parent, db::DataSession* callerSession)
    : ui::Screen(profile.form, parent, callerSession), profile_(std::move(profile)) {
    props().set(QStringLiteral("calname"), calname);
    props().set(QStringLiteral("ssemail"), ssemail);
    setWindowTitle(QStringLiteral("Uploading Calendar"));
    // build() must not need plan(), which is pure virtual and has no override to call while this
    // constructor runs. The plan is first asked for when the transfer starts.
    build();
}

UploadScreen::~UploadScreen() {
    // The job is stopped while the widgets and members its signals reach still exist.
    stop();
}

void UploadScreen::build() {
    auto* lay = new QVBoxLayout(this);
    ui::makeLabel(this, QStringLiteral("heading"), QStringLiteral("Uploading Calendar Project"),
                  {.layout = lay, .wordWrap = true, .font = ui::FontLook{.scale = 1.5, .bold = true}});
    text(this, lay, QStringLiteral("confirmText"), kConfirm);

    auto* emailRow = new QHBoxLayout;
    emailRow->addWidget(new QLabel(QStringLiteral("Your Email:"), this));
    email_ = new ui::stext(this);
    email_->setObjectName(QStringLiteral("emailBox"));
    db::Cursor& packrat = emailSession_.use(QStringLiteral("packrat"));
    // The email comes from the first record; an empty table leaves the box blank.
    packrat.goTop();
    email_->setText(packrat.eof() ? QString() : packrat.value(QStringLiteral("email")).toString().trimmed());
    on(email_, &QLineEdit::editingFinished, [this] { storeEmail(); });
    emailRow->addWidget(email_, 1);
    lay->addLayout(emailRow);

    auto* middle = new QHBoxLayout;
    auto* pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("picture"));
    pic->setPixmap(picture(profile_.picture).pixmap(96, 96));
    middle->addWidget(pic);
    auto* texts = new QVBoxLayout;
    wait_ = text(this, texts, QStringLiteral("waitText"), profile_.waitText);
    // Without a month line no boxes are made, and colour() then finds nothing to paint.
    if (!profile_.monthLine.isEmpty()) {
        text(this, texts, QStringLiteral("monthLine"), profile_.monthLine);
        auto* row = new QHBoxLayout;
        for (int b = profile_.firstBox; b <= profile_.lastBox; ++b) {
            auto* box = new QFrame(this);
            box->setObjectName(QStringLiteral("progressBox%1").arg(b));
            box->setFrameShape(QFrame::Box);
            box->setFixedSize(28, 18);
            // A plain frame does not paint its background by itself; without this the palette
            // colour set below would not show.
            box->setAutoFillBackground(true);
            QPalette p = box->palette();
            p.setColor(QPalette::Window, kWaiting);
            box->setPalette(p);
            row->addWidget(box);
            boxes_.insert(b, box);
        }
        row->addStretch();
        texts->addLayout(row);
    }
    if (profile_.verifying)
        verifying_ = text(this, texts, QStringLiteral("verifyingText"),
                          QStringLiteral("Verifying file upload"), false);
    if (profile_.finishedText)
        finished_ =
            text(this, texts, QStringLiteral("finishedText"), QStringLiteral("Upload Finished"), false);
    thanks_ = text(this, texts, QStringLiteral("thanksText"), profile_.thanks, false);
    if (profile_.statusNote)
        status_ = text(this, texts, QStringLiteral("statusNote"),
                       QStringLiteral("Statuses are updated usually twice a day."), false);
    changed_ = text(this, texts, QStringLiteral("changedText"), {}, false);
    // A failure shows in full; a long one (a line per file) scrolls within what the screen holds.
    failed_ = text(this, nullptr, QStringLiteral("failedText"), {}, false);
    failed_->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0);"));
    failed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    failed_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    failedScroll_ = new QScrollArea(this);
    failedScroll_->setObjectName(QStringLiteral("failedScroll"));
    failedScroll_->setFrameShape(QFrame::NoFrame);
    // The label follows the viewport's width, so its lines wrap there and scrolling is needed in
    // the vertical direction alone.
    failedScroll_->setWidgetResizable(true);
    failedScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    failedScroll_->setWidget(failed_);
    failedScroll_->hide();
    texts->addWidget(failedScroll_);
    if (profile_.shape) {
        shape_ = new QFrame(this);
        shape_->setObjectName(QStringLiteral("finishShape"));
        shape_->setFrameShape(QFrame::HLine);
        shape_->setLineWidth(3);
        shape_->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
        shape_->hide();
        texts->addWidget(shape_);
    }
    middle->addLayout(texts, 1);
    lay->addLayout(middle);

    addCalendarTypes(this, lay);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = ui::makeButton(this, QStringLiteral("closeButton"), QStringLiteral("Close"));
    on(close, &QPushButton::clicked, [this] { reject(); });
    buttons->addWidget(close);
    if (profile_.cancel) {
        auto* cancel = ui::makeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
        // Cancel stops a transfer under way without asking: that is what it is for.
        on(cancel, &QPushButton::clicked, [this] {
            // stop() waits for the thread to end, so the window closes only after the transfer
            // has.
            stop();
            QDialog::reject();
        });
        buttons->addWidget(cancel);
    }
    lay->addLayout(buttons);
}

void UploadScreen::addCalendarTypes(QWidget* parent, QBoxLayout* lay) {
    auto* group = new QGroupBox(QStringLiteral("  Select Calendar Type  "), parent);
    group->setObjectName(QStringLiteral("calendarType"));
    auto* gl = new QHBoxLayout(group);
    auto* choice = new QButtonGroup(group);
    const QStringList options{QStringLiteral(" Wall"), QStringLiteral("CD Case"), QStringLiteral("Mini Wall"),
                              QStringLiteral("Annual"), QStringLiteral("Desk")};
    for (int i = 0; i < options.size(); ++i) {
        auto* o = new QRadioButton(options[i], group);
        o->setObjectName(QStringLiteral("calendarType%1").arg(i + 1));
        o->setChecked(i == 0);
        // The button's id is its place in `options`, which the handler below uses as an index.
        choice->addButton(o, i);
        gl->addWidget(o);
    }
    lay->addWidget(group);
    // These buttons would send fixed file names that no order writes; they show as the screen
    // always had them, but only the automatic transfer sends.
    auto* row = new QHBoxLayout;
    QList<QPushButton*> uploads;
    const QStringList names{QStringLiteral("uploadWall"), QStringLiteral("uploadCdCase"),
                            QStringLiteral("uploadAnnual")};
    const QStringList captions{QStringLiteral("  Upload Wall Calendar"),
                               QStringLiteral("  Upload CD Case Calendar"),
                               QStringLiteral("  Upload Annual Calendar")};
    for (int i = 0; i < 3; ++i) {
        auto* b = ui::makeButton(parent, names[i], captions[i],
                                 {.picture = picture(QStringLiteral("satelite.gif"))});
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("Not used: your order's files are sent automatically when this window "
                                     "opens."));
        row->addWidget(b);
        uploads << b;
    }
    lay->addLayout(row);
    // Option -> button shown: Wall, CD Case, none (Mini Wall), Annual, none (Desk).
    on(choice, &QButtonGroup::idToggled, [uploads](int id, bool on) {
        // A change of choice signals twice, once for the button going off and once for the one
        // going on. Only the second sets what is shown.
        if (!on)
            return;
        // Annual has id 3, which maps to 2, the third upload button. Mini Wall has id 2 and maps
        // to -1, which equals no index, so all three are hidden.
        const int shown[] = {0, 1, -1, 2, -1};
        for (int i = 0; i < 3; ++i)
            uploads[i]->setVisible(shown[id] == i);
    });
}

void UploadScreen::showEvent(QShowEvent* e) {
    ui::Screen::showEvent(e);
    fitTexts();
    // The transfer runs once per opening, not again each time the window becomes active.
    if (!started_) {
        started_ = true;
        // A zero timer lets the show event end first, so the checks, the warning and the transfer
        // start from the event loop. With `this` as context the call is dropped if the screen is
        // destroyed before then.
        QTimer::singleShot(0, this, ui::guarded(this, &UploadScreen::startTransfer));
    }
}

// Each early return reports its reason through finish() and leaves job_ null, which
// transferRunning() and stop() both allow for.
void UploadScreen::startTransfer() {
    const QString order = props().get(QStringLiteral("ssemail")).toString().trimmed();
    if (const QString problem = orderNumberProblem(order); !problem.isEmpty())
        return finish(false, {problem});
    net::FtpAccount account = net::FtpAccount::fromSettings();
    if (account.host.isEmpty())
        return finish(false,
                      {QStringLiteral("No upload server is set: the setting upload/host in calendra.ini "
                                      "names it.")});
    // Shown until the setting holds "true", which is written once the message has been answered,
    // so later uploads skip it.
    if (!account.requireTls && settings::value(kCleartextWarned) != u"true") {
        ui::prompter().message(
            this,
            QStringLiteral("The settings allow sending your upload password without "
                           "encryption (upload/requiretls is false). A server that offers no "
                           "TLS will receive it in the clear."),
            QMessageBox::Ok, QMessageBox::Warning);
        settings::setValue(kCleartextWarned, QStringLiteral("true"));
    }
    const QString project = props().get(QStringLiteral("calname")).toString();
    // The subclass's plan() decides which files are sent; the job gets its own list, and the
    // results are read back from files().
    job_ = std::make_unique<UploadJob>(account, order, plan(order, project), profile_.listFirst);
    // The handlers are connected before start(), so no signal of the job can come too early for
    // them.
    on(job_.get(), &UploadJob::passStarted, [this](int pass) {
        if (verifying_ && pass > 1)
            verifying_->show();
    });
    on(job_.get(), &UploadJob::boxDone, [this](int box, bool verified) {
        // A box whose files did not all arrive keeps the waiting colour and can still turn orange
        // in a later round. The finish box is left to the finished handler.
        if (verified && box != profile_.finishBox)
            colour(box);
    });
    on(job_.get(), &UploadJob::finished, [this] {
        // The thread must have ended before files() is read, since the job writes to those entries
        // while it runs.
        job_->wait();
        // The finish box shows that its files arrived; with no file of its own (a wall order
        // without a back cover) it shows that the upload as a whole did.
        const auto& files = job_->files();
        const bool own =
            std::any_of(files.begin(), files.end(), [this](auto& f) { return f.box == profile_.finishBox; });
        // With a back cover in the list, its box turns orange when that file arrived, even if a
        // month page failed. Without one, a single failed page leaves the box in the waiting
        // colour.
        if (profile_.finishBox >= 0 &&
            (own ? std::all_of(files.begin(), files.end(),
                               [this](auto& f) { return f.box != profile_.finishBox || f.verified; })
                 : job_->allVerified()))
            colour(profile_.finishBox);
        // This text also appears when other files failed. It is set before finish() so that the
        // window is fitted with it in place.
        if (const QStringList changed = job_->changed(); !changed.isEmpty()) {
            changed_->setText(
                QStringLiteral("Sent again because the file changed since it was last sent:\n") +
                changed.join(u'\n'));
            changed_->show();
        }
        finish(job_->allVerified(), job_->failures());
    });
    job_->start();
}

void UploadScreen::colour(int box) {
    // An unknown number, such as -1 for a file without a box, gives a null pointer and is ignored.
    if (QFrame* b = boxes_.value(box)) {
        QPalette p = b->palette();
        p.setColor(QPalette::Window, kOrange);
        b->setPalette(p);
    }
}

QColor UploadScreen::boxColor(int box) const {
    const QFrame* b = boxes_.value(box);
    // An invalid colour tells the caller that there is no such box.
    return b ? b->palette().color(QPalette::Window) : QColor();
}

bool UploadScreen::transferRunning() const {
    return job_ && job_->running();
}

// Brings the window to its final state, after a transfer or in place of one. `failures` is shown
// when `ok` is false and ignored otherwise.
void UploadScreen::finish(bool ok, const QStringList& failures) {
    if (verifying_)
        verifying_->hide();
    if (!profile_.waitStays)
        wait_->hide();
    // The finish texts promise that the files arrived: they show only when every one did.
    if (finished_)
        finished_->setVisible(ok);
    thanks_->setVisible(ok);
    if (status_)
        status_->setVisible(ok);
    if (shape_)
        shape_->setVisible(ok);
    failed_->setText(ok ? QString()
                        : QStringLiteral("The calendar did not reach the printing service:\n") +
                              failures.join(u'\n'));
    // The label was hidden explicitly when it was made, so showing the scroll area around it would
    // not be enough.
    failed_->setVisible(!ok);
    failedScroll_->setVisible(!ok);
    // The window grows to show the texts of the finish in full, up to the screen's height; what
    // does not fit then scrolls.
    layout()->activate();
    if (!ok) {
        const int text = failed_->heightForWidth(failedScroll_->viewport()->width());
        const int screenHeight = screen() ? screen()->availableGeometry().height() : 600;
        // The room is the screen's height less what the rest of the window takes. On a screen of
        // 1000 with a window of 500, of which the scroll area has 100, it is 600: a text of 900
        // gets 600 and scrolls, one of 80 gets 80.
        const int room = screenHeight - (frameGeometry().height() - failedScroll_->height());
        // At least four lines stay visible when the room is smaller than that, unless the text
        // itself is shorter.
        failedScroll_->setMinimumHeight(std::min(text, std::max(room, 4 * fontMetrics().lineSpacing())));
        layout()->activate();
    }
    fitTexts();
    if (auto* close = control<QPushButton>(QStringLiteral("closeButton")))
        close->setFocus();
}

void UploadScreen::fitTexts() {
    // A window does not grow by itself for texts that wrap or are shown after it was sized.
    QLayout* l = layout();
    if (!l)
        return;
    l->activate();
    // Wrapped labels need more height the narrower the window is, so the height is asked for at
    // the present width. The plain size hint serves a layout without such widgets.
    const int needed = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
    // The window grows but does not shrink here, so a larger size chosen by the user is kept.
    if (needed > height())
        resize(width(), needed);
}

void UploadScreen::storeEmail() {
    // Relies on build() having opened packrat in this session. The address lives in the first
    // record, which is appended when the table is empty.
    db::Cursor& packrat = emailSession_.at(QStringLiteral("packrat"));
    packrat.goTop();
    if (packrat.eof())
        packrat.append();
    // An unchanged address causes no write. The stored value is trimmed for the comparison, the
    // typed one is not.
    if (packrat.value(QStringLiteral("email")).toString().trimmed() != email_->text())
        packrat.replace(QStringLiteral("email"), email_->text());
}

// Cancelling comes before waiting, or the wait would last for the rest of the transfer. There is
// no job before the transfer starts or when a check stopped it, and the destructor calls this
// again after a normal close.
void UploadScreen::stop() {
    if (job_) {
        job_->cancel();
        job_->wait();
    }
}

void UploadScreen::reject() {
    ui::runGuarded([this] {
        // The email is stored before the question, so it is kept even when the answer is No and
        // the window stays open.
        storeEmail();
        // An answer other than Yes leaves both the transfer and the window as they are. When
        // nothing is running, no question is asked.
        if (transferRunning() &&
            ui::prompter().message(
                this, QStringLiteral("The upload is still running. Stop it and close this window?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) != QMessageBox::Yes)
            return;
        stop();
        QDialog::reject();
    });
}

} // namespace calendra::upload
