#pragma once
#include "platform/ui/screen.h"
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QMainWindow;

namespace calendra::kinds {
struct Kind;
}

namespace calendra::shell {

struct HubDecode;

// The hub's pictures being decoded ahead (decodeHubPictures), by their names as hubPictures()
// gives them. Copies share one decoding.
class HubPictures {
  public:
    HubPictures() = default;
    explicit HubPictures(std::shared_ptr<HubDecode> decode) : decode_(std::move(decode)) {}
    bool valid() const { return decode_ != nullptr; }
    // Every picture decoded: the calling thread decodes those no thread has begun, then waits for
    // the rest. Throws what laying the pictures down threw.
    QHash<QString, QImage> get() const;

  private:
    std::shared_ptr<HubDecode> decode_;
};

// The project hub: the main screen inside the main window. It holds the chosen project
// (whichproject), opens projects, creates them, and opens the designers from the product cards.
class Hub : public QWidget, public ui::ScreenBase {
    Q_OBJECT
  public:
    explicit Hub(QMainWindow& window, const HubPictures& pictures = {});
    // Declares, makes where missing and opens the tables the hub's data session holds while it is
    // up. openhub does it at once; start-up does it right after the hub's first paint.
    void openTables();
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
    QWidget* buildCard(const kinds::Kind& kind);
    void closeTables();

    QMainWindow& window_;
    QString whichproject_;
    bool packit_ = false;
};

// True for the form names of the six designers, the names lastpick may hold.
bool isDesignerForm(const QString& form);

// Builds the hub into the main window as its central widget; object name picalendar2. With
// `tables` false its tables are left for Hub::openTables(); `pictures`, when given, stand
// in for the picture files.
QWidget* openhub(QMainWindow& w, bool tables = true, const HubPictures& pictures = {});

// The hub calls `wait` (when set) before it first measures text: the program sets it while a
// thread of its own reads the font configuration, so that Qt's font database, filled on first
// use, never reads it a second time on the main thread meanwhile. Empty to clear.
void setFontConfigurationWait(std::function<void()> wait);

// The pictures the hub shows, relative to the sources folder: start-up lays these down before
// the hub is built and the rest of the shipped files after its first paint.
QStringList hubPictures();

// Decodes the hub's pictures on a few threads of their own, for openhub, whose thread joins in
// with what is left when it gets there. `first`, when given, runs on one of those threads before
// (start-up lays the pictures down there); what it throws reaches openhub.
HubPictures decodeHubPictures(std::function<void()> first = {});

} // namespace calendra::shell
