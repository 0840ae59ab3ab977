#pragma once
#include "platform/ui/screen.h"
#include <QHash>

class QLineEdit;

namespace calendra::shell {

// Calendar Settings: the weekday names (full, three-letter, letters) and the month names.
// Edits stay in the boxes and are written to the one rows of days and months when the dialog
// closes, by CLOSE or by the close box.
class settings : public ui::Screen {
    Q_OBJECT
  public:
    explicit settings(QWidget* parent = nullptr);
    QLineEdit* box(const QString& field) const { return boxes_.value(field); }

  protected:
    void done(int r) override;

  private:
    QWidget* namesPage(const QString& table, const QStringList& labels, const QStringList& fields,
                       const QString& note);
    void save();
    QHash<QString, QLineEdit*> boxes_; // by field name
    QHash<QString, QString> tableOf_;  // field -> table
    QHash<QString, QString> shown_;    // field -> the text its box was filled with
    bool saved_ = false;
};

} // namespace calendra::shell
