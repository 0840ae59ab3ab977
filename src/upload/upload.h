#pragma once
#include "upload/uploadscreen.h"

namespace calendra::upload {

// The CD-case calendar's upload screen: twelve month files, a progress box per month, "Cancel".
class upload : public UploadScreen {
    Q_OBJECT
  public:
    upload(const QString& calname, const QString& ssemail, QWidget* parent = nullptr,
           db::DataSession* callerSession = nullptr);

  protected:
    QList<UploadFile> plan(const QString& orderNumber, const QString& project) override;
};

} // namespace calendra::upload
