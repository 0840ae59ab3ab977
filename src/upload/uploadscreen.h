#pragma once
#include "platform/db/datasession.h"
#include "platform/ui/screen.h"
#include "upload/uploadjob.h"
#include <QColor>
#include <memory>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace calendra::upload {

// What sets the three upload screens apart.
struct UploadProfile {
    QString form;
    QString waitText;
    bool waitStays = true; // the wait text is still shown after the transfer
    QString monthLine;     // above the progress boxes; empty: no boxes
    int firstBox = 0, lastBox = -1;
    int finishBox = -1;        // a box coloured only at the finish (the wall's back cover)
    bool verifying = false;    // "Verifying file upload" from the second round on
    bool finishedText = false; // "Upload Finished"
    bool statusNote = false;
    bool shape = false;  // the decorative shape shown at the finish
    bool cancel = false; // a "Cancel" button beside "Close"
    QString thanks;
    QString picture;        // in sources/images
    bool listFirst = false; // the first round reads the server's listing before sending
};

// The shared upload screen: the texts and boxes of its profile, the "Your Email:" box bound to
// packrat.email, the calendar-type choice, and one transfer per opening, off the screen's thread.
class UploadScreen : public ui::Screen {
    Q_OBJECT
  public:
    UploadScreen(UploadProfile profile, const QString& calname, const QString& ssemail, QWidget* parent,
                 db::DataSession* callerSession);
    ~UploadScreen() override;

    QColor boxColor(int box) const;
    bool transferRunning() const;
    static const QColor kOrange;
    static const QColor kWaiting;

    void reject() override;

  protected:
    virtual QList<UploadFile> plan(const QString& orderNumber, const QString& project) = 0;
    void showEvent(QShowEvent* e) override;

  private:
    void build();
    void addCalendarTypes(QWidget* parent, QBoxLayout* lay);
    void startTransfer();
    void finish(bool ok, const QStringList& failures);
    // Makes the window tall enough for every line of its wrapped texts at its width.
    void fitTexts();
    void colour(int box);
    void storeEmail();
    void stop();

    UploadProfile profile_;
    db::DataSession emailSession_; // packrat for the "Your Email:" box
    std::unique_ptr<UploadJob> job_;
    bool started_ = false;
    QHash<int, QFrame*> boxes_;
    QLabel *wait_ = nullptr, *verifying_ = nullptr, *finished_ = nullptr, *thanks_ = nullptr,
           *status_ = nullptr, *changed_ = nullptr, *failed_ = nullptr;
    QFrame* shape_ = nullptr;
    QScrollArea* failedScroll_ = nullptr;
    QLineEdit* email_ = nullptr;
};

} // namespace calendra::upload
