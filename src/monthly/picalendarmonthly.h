#pragma once
#include "designer/monthtabkind.h"
#include "platform/db/cursor.h"
#include <QSet>

class QComboBox;
class QLineEdit;

namespace calendra::monthly {

// The style picker as the designer builds it: its codes, their layout pages and thumbnails.
designer::PickerConfig monthlyPicker();

// The ten layouts a theme choice restyles, in the order they are rewritten (monthly4save,
// the layout of C3, is not among them).
QStringList themedLayouts();

// Restyles every layout of `names` from the theme row, all or none: each is read and restyled
// in memory, then the set is swapped in as one (report::swapLayouts), so that even a kill leaves
// every layout in one theme once the next start has run. Returns the empty text on success;
// otherwise the message to tell the user. `afterRename` as for report::swapLayouts.
QString restyleAll(const QStringList& names, const db::Record& theme,
                   const std::function<void(int)>& afterRename = {});

// The screens this folder opens by form name that no other folder registers: the theme editor
// `templateselector` with a theme row's record number and a preview picture, in the caller's session.
void registerScreens();

// The monthly calendar designer: twelve month tabs of five layout pages each, nine styles on
// four picker tabs, on the project's cmonthlyimages rows of months 1-12 (four photos and a
// style each, no theme and no caption; every save writes every field, blanks included). Its
// own are the month tabs' style display (blank
// shows as A1, a month without a row shows nothing), the family names, the theme list that
// restyles the monthly layouts themselves, and its commands.
class MonthlyDesigner : public designer::MonthTabDesigner {
    Q_OBJECT
  public:
    explicit MonthlyDesigner(const QString& calname, QWidget* parent = nullptr);

    QComboBox* themeList() const { return themes_; }
    QLineEdit* familyName(int n) const { return names_.value(n - 1); }

    void loadpics() override;
    void displayappropriatemonth() override;

    void previewPrint() override; // Command2: close an open date-set chooser, save, print dialog
    void editDates();             // Command11: the date-set chooser
    void chooseTheme(int index);  // Combo1: that theme row becomes current, then the restyle
    void editThemes();            // Command6: the theme editor on the current theme row
    void saveFamilyName(int n);   // Text2 .. Text5 left: days.name1 .. name4

  protected:
    void showCurrentStyle() override;
    void activatePage(int page) override; // the month tabs have no activation of their own
    void showPageStyle(int page, const QString& value) override;

  private:
    void buildScreen();
    void buildFamilyPage();
    void fillThemeList();
    void restyleLayouts();

    QComboBox* themes_ = nullptr;
    QVector<QLineEdit*> names_;
    QSet<int> withValue_; // months whose style property holds a value (a row was loaded or a style shown)
};

} // namespace calendra::monthly

// The hub and Open Project name the designer by its form name.
class picalendarmonthly : public calendra::monthly::MonthlyDesigner {
    Q_OBJECT
  public:
    using MonthlyDesigner::MonthlyDesigner;
};
