/*
 * Supplies what differs for a wall calendar upload: a profile of texts and progress boxes for the
 * shared upload screen, and the list of files. The constructor stores the start month as a
 * property, and plan() reads it back to order the files.
 */
#include "upload/uploadwall.h"

namespace calendra::upload {

namespace {

UploadProfile wallProfile(bool includeAll) {
    UploadProfile p;
    p.form = QStringLiteral("uploadwall");
    p.waitText =
        QStringLiteral("Please wait and do not run any other programs (including going on the internet) "
                       "unitl this process is completed.  This may take several minutes.");
    p.monthLine =
        QStringLiteral("Cov   Jan   Feb  Mar   Apr   May  Jun   Jul   Aug   Sep  Oct   Nov   Dec  Back");
    // Boxes 0 to 13 match the fourteen labels of monthLine: 0 is Cov, 1 to 12 are Jan to Dec and
    // 13 is Back.
    p.firstBox = 0;
    p.lastBox = 13;
    p.finishBox = 13;
    p.verifying = true;
    p.finishedText = true;
    p.shape = true;
    p.thanks =
        QStringLiteral("Thank you for uploading your calendar files.  Please note that you will receive an "
                       "email from us within 24 business hours confirming we have received your files.  If "
                       "any files are missing, you will be notified via email.");
    p.picture = QStringLiteral("satelite.jpg");
    p.listFirst = !includeAll;
    return p;
}

} // namespace

WallUploadScreen::WallUploadScreen(const QString& ssmonth, bool includeAll, const QString& calname,
                                   const QString& ssemail, QWidget* parent, db::DataSession* callerSession)
    : UploadScreen(wallProfile(includeAll), calname, ssemail, parent, callerSession) {
    // Trimmed here because plan() matches this text against month names.
    props().set(QStringLiteral("smonth"), ssmonth.trimmed());
    props().set(QStringLiteral("includeAll"), includeAll);
}

QList<UploadFile> WallUploadScreen::plan(const QString& orderNumber, const QString& project) {
    // A start month that is none of the English month names sorts as a January start.
    const int start = monthOfName(props().get(QStringLiteral("smonth")).toString());
    // A 0 from monthOfName() becomes 1; other results pass through unchanged.
    return wallFiles(orderNumber, project, start ? start : 1);
}

} // namespace calendra::upload
