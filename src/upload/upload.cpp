/*
 * Sets up the shared upload screen for twelve month files by handing it a filled profile and,
 * through plan, the list of files to send.
 */
#include "upload/upload.h"

namespace calendra::upload {

namespace {

UploadProfile cdProfile() {
    UploadProfile p;
    p.form = QStringLiteral("upload");
    p.waitText = QStringLiteral("Please Wait.  May Take Several Minutes.");
    p.monthLine = QStringLiteral("Jan   Feb  Mar   Apr   May  Jun   Jul   Aug   Sep  Oct   Nov   Dec");
    // The boxes run from 1 to 12 inclusive, in step with the month names in monthLine.
    p.firstBox = 1;
    p.lastBox = 12;
    p.statusNote = true;
    p.cancel = true;
    p.thanks =
        QStringLiteral("Thank you for uploading your calendar files.  Please note that you will receive an "
                       "email from us within 24 business hours confirming we have received your files.  If "
                       "any files are missing, you will be notified via email.");
    p.picture = QStringLiteral("satelite.gif");
    return p;
}

} // namespace

// The profile goes in as an argument because an override such as plan can't be reached while the
// base constructor runs.
upload::upload(const QString& calname, const QString& ssemail, QWidget* parent,
               db::DataSession* callerSession)
    : UploadScreen(cdProfile(), calname, ssemail, parent, callerSession) {}

QList<UploadFile> upload::plan(const QString& orderNumber, const QString& project) {
    return cdFiles(orderNumber, project);
}

} // namespace calendra::upload
