#pragma once
#include "designer/pageconfig.h"
#include "designer/pagestore.h"
#include "designer/photoslot.h"
#include "platform/ui/screen.h"
#include <QDate>
#include <QIcon>
#include <memory>
#include <optional>

namespace calendra::designer {

class PageFrame;
class PhotoPage;
class StylePicker;

// The modal screen of a calendar designer, with its own data session, run from data: the
// kind's PageKind (table, columns, property names), its PageSteps (when tabs save and reload),
// its PickerConfig rows and one PageConfig per photo page. The form owns the life cycle:
//
// - opening: record the designer in lastpick, narrow the kind's table to the project, set the
//   opening values, load the pages, show the current style, fill the drop formats, and show
//   the first page;
// - a page's activation (theme display), a tab click (style display), a style pick, the theme
//   "Edit" round trip, and `loadpics`, `savepics` and `loadonlypics`.
//
// Every step is virtual, so a kind overrides only where it differs; tabs that are no photo
// page (a back cover) reach `otherTabActivated` and `otherTabClicked`.
class DesignerForm : public ui::Screen, public PhotoSlotOwner {
    Q_OBJECT
  public:
    DesignerForm(const QString& formName, const QString& calname, QWidget* parent = nullptr);
    ~DesignerForm() override;

    QString calname() const;
    PageStore& store() const { return *store_; }
    const PageSteps& steps() const { return steps_; }

    // The file-type warning for `picextention`: a picture whose name does not end in JPG or BMP.
    void checkextention();

    // The designer's methods: rows to properties, slots and boxes; properties to rows;
    // properties to slots; `stylepick` shown on page `smonth` and kept as its style.
    virtual void loadpics();
    virtual void savepics();
    virtual void loadonlypics();
    virtual void displayappropriatemonth();

    // As the user's actions: a click on tab `index` (0-based), a style thumbnail, page
    // `page`'s theme "Edit".
    void clickTab(int index);
    virtual void pickStyle(const QString& code);
    virtual void editTheme(int page);

    // Screen parts, for the commands and for tests.
    PageFrame* pageFrame() const { return frame_; }
    // A photo page with its controls (made first when the page has not shown yet).
    PhotoPage* photoPage(int page) const;
    const QVector<PhotoPage*>& photoPages() const;
    StylePicker* picker(int index) const { return pickers_.value(index); }
    int tabOf(int page) const;      // the tab index of a photo page; -1 none
    int pageOfTab(int index) const; // the photo page on tab `index`; -1 none
    // The page on show: smonth with page tabs, else the designer's one page.
    int currentPage() const;

    // Form properties every designer keeps.
    int smonth() const;
    void setSmonth(int page);
    int startyear() const;
    QString prop(const QString& name) const;
    void setProp(const QString& name, const QVariant& v);

    // PhotoSlotOwner
    QString photoPath(int page, int number) const override;
    void setPhotoPath(int page, int number, const QString& path) override;
    const PropertyBag& slotFormats() const override;
    void pictureTypeCheck(const QString& path) override;
    QString savedPhotoPath(int page, int number) const override;

    // The date the designers take as today (tests pin it; a null date is the real today).
    static void setToday(const QDate& date);
    static QDate today();

  protected:
    // Sets up the kind; call from the subclass constructor before buildPages() and runOpening().
    void setKind(PageKind kind, PageSteps steps = {});
    // Adds a style picker (child of the form) with its thumbnails' pictures.
    StylePicker* addPicker(const PickerConfig& config, const std::function<QPixmap(const QString&)>& picture);
    // Builds the photo pages as tabs of `frame`, in order; without a frame a designer has one
    // page, placed on the form at `geometry`.
    void buildPages(const QVector<PageConfig>& pages, PageFrame* frame, const QRect& geometry = {});
    // Runs the opening steps below in order.
    void runOpening();
    // A photo page whether or not its controls are made yet (they are not made here).
    PhotoPage* pageAt(int page) const;
    // The photos of `page` as the project's row stores them, with the layout `layoutOf` gives
    // for its stored style (0: none), and its theme's border picture start decoding on other
    // threads, so the opening page paints as soon as possible. Called after setKind(); the
    // framework calls it itself when the opening page's picker is added, unless the kind did.
    void decodeStoredPage(const PageConfig& page, const std::function<int(const QString& style)>& layoutOf);
    // Runs when a photo page's controls have been made: the kind connects to its own controls
    // on the page here.
    virtual void pageBuilt(PhotoPage& page);

    virtual void recordLastPick();   // lastpick.sformname := the form name
    virtual void narrowTable();      // the kind's table restricted to the project
    virtual void openingValues();    // smonth and startyear from today
    virtual void loadPages();        // loadpics()
    virtual void showCurrentStyle(); // stylepick := the stored style of page smonth, then shown
    virtual void fillFormats();      // ClipboardFormats
    virtual void showFirstPage();    // the tab handlers go live; page smonth is activated

    // Activation of a photo page: smonth (with page tabs), the saves the steps ask for, the theme looked up
    // and re-read from the page's row, the theme display and theme box; then pageActivated().
    virtual void activatePage(int page);
    // What a kind adds to the activation (titles, boxes of its own); `hasRow`: the page's row
    // was found and is current.
    virtual void pageActivated(PhotoPage& page, bool hasRow);
    // Click on a photo page's tab: the save, smonth, the page's picker shown, its stored style.
    virtual void tabClickHandling(int page);
    // The click's style display: the picker's match of `value` turns the page, else nothing.
    virtual void showPageStyle(int page, const QString& value);
    // Turns a page to the layout page of a style row.
    virtual void turnTo(int page, const StyleRow& row);
    // Tabs that hold no photo page.
    virtual void otherTabActivated(int index);
    virtual void otherTabClicked(int index);
    // The theme chooser for page `page` (through the form-name registry, "themes1").
    virtual int openThemeChooser(int page);
    // The theme boxes and caption boxes show their properties.
    void refreshBoxes();
    // The page's theme shown from a theme row.
    void displayTheme(int page, const ThemeLook& look);
    db::Cursor& themes() const; // csettings
    // The themes' current row (none at eof); the opening's theme while csettings is unread.
    std::optional<db::Record> currentTheme() const;
    // Opens csettings to be read on its first use: the opening page's theme is then looked up
    // by its name alone, and the cursor is put on that theme when it is first used.
    void openThemesOnFirstUse();
    // A stored picture path as a file name of this system.
    static QString resolvePicture(const QString& path);
    // The designers' window icon, read from its file once (reading it costs a good share of an opening).
    static QIcon designerIcon();
    // True while runOpening() runs: the rows and themes were just read, so nothing needs reading again.
    bool opening() const { return opening_; }

    // Escape does not close the designer (that would drop the unsaved pages), and Enter in a
    // box presses no button.
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    StylePicker* pickerOf(int page) const;
    void connectPage(PhotoPage& page);
    // The shown photos of `page` decode on other threads ahead of its paint.
    void decodeAhead(int page);
    // When the opening page uses picker `picker` and no decode ahead of it began: decodeStoredPage.
    void decodeOpeningAhead(int picker);
    void buildNextPage();
    // The photo pages paint after the form's other controls (when none of them lies over the
    // pages), so those are drawn while the opening page's photos finish decoding.
    void paintPagesLast();
    // The layout page a page's stored style shows when its tab is clicked (0: its current one).
    int layoutOnShow(int page) const;
    // At the opening, with csettings not read yet: the theme looked up among the rows whose
    // stored name holds `name`, trimmed; the cursor is put on it when first read.
    ThemeLook lookupOpeningTheme(const QString& name, ThemeMatch match);

    std::unique_ptr<PageStore> store_;
    PageSteps steps_;
    PageFrame* frame_ = nullptr;
    QVector<PhotoPage*> pages_;
    QVector<StylePicker*> pickers_;
    bool painted_ = false;
    bool opening_ = false;                   // runOpening() is running
    bool openingDecoding_ = false;           // the opening page's pictures are decoding ahead
    bool themesUnread_ = false;              // csettings opened to be read on first use, not used yet
    std::optional<db::Record> openingTheme_; // the opening's theme row, while csettings is unread
};

// A box shows its property without the blanks that pad a stored value to its field's width,
// so a value read back at full width still takes typing.
QString shownValue(const QString& value);

} // namespace calendra::designer
