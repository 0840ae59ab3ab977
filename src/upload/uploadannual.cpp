/*
 * Sets up the shared upload screen for the annual calendar: the profile fixes its texts and
 * options, and plan names the files to send.
 */
#include "upload/uploadannual.h"

namespace calendra::upload {

namespace {

UploadProfile annualProfile() {
    UploadProfile p;
    p.form = QStringLiteral("uploadannual");
    p.waitText = QStringLiteral("Please Wait.  May Take Several Minutes.");
    // The box range and month line are left at the profile's defaults, since there are no months
    // to show.
    p.waitStays = false;
    p.statusNote = true;
    p.shape = true;
    p.thanks =
        QStringLiteral("Thank you for uploading your calendar file.  Please note that you will receive an "
                       "email from us within 24 business hours confirming we have received your file.  If "
                       "your file is missing, you will be notified via email.");
    p.picture = QStringLiteral("satelite.gif");
    return p;
}

} // namespace

// The base is built before this class exists, so the profile comes from a free function, not from
// an override.
AnnualUploadScreen::AnnualUploadScreen(const QString& calname, const QString& ssemail, QWidget* parent,
                                       db::DataSession* callerSession)
    : UploadScreen(annualProfile(), calname, ssemail, parent, callerSession) {}

QList<UploadFile> AnnualUploadScreen::plan(const QString& orderNumber, const QString& project) {
    return annualFiles(orderNumber, project);
}

} // namespace calendra::upload
