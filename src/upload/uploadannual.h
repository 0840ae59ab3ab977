#pragma once
#include "upload/uploadscreen.h"

namespace calendra::upload {

// The annual calendar's upload screen: its one page, no progress boxes.
class AnnualUploadScreen : public UploadScreen {
    Q_OBJECT
  public:
    AnnualUploadScreen(const QString& calname, const QString& ssemail, QWidget* parent = nullptr,
                       db::DataSession* callerSession = nullptr);

  protected:
    QList<UploadFile> plan(const QString& orderNumber, const QString& project) override;
};

} // namespace calendra::upload
