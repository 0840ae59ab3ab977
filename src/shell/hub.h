#pragma once
#include "platform/ui/screen.h"
#include <QWidget>

class QMainWindow;

namespace calendra::shell {

// The project hub: the main screen inside the main window. It holds the chosen project
// (whichproject), opens projects, creates them, and opens the designers from the product cards.
class picalendar2 : public QWidget, public ui::ScreenBase {
    Q_OBJECT
  public:
    explicit picalendar2(QMainWindow& window);
    void changed() override { update(); }

    QString whichproject() const { return whichproject_; }
    bool packit() const { return packit_; }

    void openProject();
    void newProject();
    void openSettings();
    void maintenance();
    void checkOrderStatus();
    // A product card's GO button or picture; `form` is the designer's form name.
    void openCard(const QString& form, const QString& title = QStringLiteral("Calendra"));
    // Opens the designer named `form` for the chosen project; false when the name is no designer.
    bool openDesigner(const QString& form);

  private:
    QWidget* buildCard(const QString& key, const QString& title, const QString& description,
                       const QString& dimensions, const QString& picture, const QString& goTip,
                       const QString& form, bool kit, bool printService);
    void closeTables();

    QMainWindow& window_;
    QString whichproject_;
    bool packit_ = false;
};

// True for the form names of the six designers, the names lastpick may hold.
bool isDesignerForm(const QString& form);

// Builds the hub into the main window as its central widget; object name picalendar2.
QWidget* openhub(QMainWindow& w);

} // namespace calendra::shell
