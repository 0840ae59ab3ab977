#pragma once
#include "upload/uploadscreen.h"

namespace calendra::upload {

// The wall calendar's upload screen: 26 files, up to three rounds, a progress box per page.
class WallUploadScreen : public UploadScreen {
    Q_OBJECT
  public:
    WallUploadScreen(const QString& ssmonth, bool includeAll, const QString& calname, const QString& ssemail,
                     QWidget* parent = nullptr, db::DataSession* callerSession = nullptr);

  protected:
    QList<UploadFile> plan(const QString& orderNumber, const QString& project) override;
};

} // namespace calendra::upload
