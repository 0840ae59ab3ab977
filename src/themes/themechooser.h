#pragma once
#include "platform/ui/screen.h"
#include "themes/samplemonth.h"
#include "themes/themelogic.h"
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QRadioButton;

namespace calendra::themes {

// The theme chooser "Calendar Themes": lists the themes, paints the current one on a sample
// month, filters, favourites, colour picks, Add / Edit / Delete, and Apply, which writes the
// chosen theme's name into the theme column of the page's product row.
//
//   themes1 dlg(project, "wall", page, currentTheme, parent);
//   dlg.run();   // closes at once (returns Rejected) when the project has no such product row
//   // then read the product row's theme column again (dlg.appliedTheme() names what was written)
class ThemeChooser : public ui::Screen {
    Q_OBJECT
  public:
    ThemeChooser(const QString& scalname, const QString& sstylepick, double ssmonth,
                 const QString& sthemename, QWidget* parent = nullptr);
    ~ThemeChooser() override;
    // Registers the chooser under its form name, as the designers open it:
    // (project, kind word, page, current theme).
    static void registerOpener();

    // Runs the chooser modally; when opening found no product row it is never shown.
    int run();
    bool productFound() const { return productFound_; }
    // The theme name that Apply (or a double-click) wrote into the product row; empty when none.
    QString appliedTheme() const { return applied_; }

    // The chooser's operations, as its controls run them.
    void activate();    // re-select the remembered theme (while allowed) and repaint
    void repaintpage(); // paint the sample month from the current theme
    void apply();
    void edit();
    void add();
    void remove();            // "  Delete"
    void chooseItem(int row); // a click in the theme list
    void filterBy(const ThemeFilter& filter);
    void categoryClicked(int button); // 1..13 in the order of the "Theme Categories" buttons
    void colorClicked(int button);    // 1..15 in the order of the "Sort By Color" buttons
    void chipClicked(int button);     // the colour chip of colour button 1..15
    void pick(const SampleHit& hit);  // a click on the sample month
    void moreThemesOnline();

    db::Cursor& themes() const;
    db::Cursor* product() const { return product_; }
    SampleMonth* sample() const { return sample_; }
    QListWidget* themeList() const { return list_; }
    QStringList listedNames() const;
    int highlighted() const; // the highlighted list row, -1 for none

    static const QStringList& colorCaptions();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    void open();
    void reloadList();
    void syncHighlight();
    db::Record currentRecord() const;
    bool locateName(const QString& name);
    ThemeFilter categoryFilter(int button) const;

    bool productFound_ = false;
    const ProductKind* kind_ = nullptr;
    db::Cursor* product_ = nullptr;
    db::Cursor* wall_ = nullptr;
    QString applied_;
    QVector<qint64> recnos_;
    bool syncing_ = false;
    SampleMonth* sample_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* fav_ = nullptr;
    QCheckBox* nodistort_ = nullptr;
    QButtonGroup* categories_ = nullptr;
    QButtonGroup* colors_ = nullptr;
};

} // namespace calendra::themes
