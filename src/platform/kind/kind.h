#pragma once
#include "platform/db/field.h"
#include <QStringList>
#include <QVariantHash>

// What the program knows of one calendar kind, as plain data: its table, the columns the shell,
// themes, printing and ordering read, its forms and its hub card. Each kind declares one in its
// own folder; src/kinds/registry.cpp lists them (docs/adding-a-kind.md).
namespace calendra::kinds {

// Column widths the kinds' tables share.
constexpr int nameWidth = 30;     // project name, everywhere
constexpr int pathWidth = 1024;   // photo and picture file paths (deep folders are common)
constexpr int themeWidth = 40;    // name of a csettings row
constexpr int styleWidth = 10;    // style codes such as C1, M1A, A1
constexpr int captionWidth = 120; // photo captions

// Appends prefix+from .. prefix+to, each like `like`.
void addNumbered(QVector<db::Field>& fields, const QString& prefix, int from, int to, const db::Field& like);

// A table of one row a month (pages 0-13) named by it_calname and it_month: it_img1 .. it_imgN,
// it_style, and it_theme and it_caption when themed.
db::TableDef monthRowsTable(const QString& name, int photos, bool themed);

// The kind's card on the hub.
struct HubCard {
    int row, column;     // its place in the hub's grid
    QString title;       // "  Wall Calendar  "
    QString description; // "Create a 12-Month Wall Calendar"
    QString dimensions;  // "Dimensions  11\"x17\""
    QString picture;     // "images/wallcalendar.jpg", under the sources folder
    QString goTip;       // the picture's and the GO button's tip
    QString noticeTitle; // the title of "Please Open or Create..." from the picture
    bool kit;            // "Calendar Kit Available"
    bool printService;   // "Print Service Available"
};

// The rows a new project gets in the kind's table: one a page from firstPage to lastPage, or one
// row when the kind has no page column. The project's name goes into the name column, the
// default theme into the theme column, the start month's name and the start year into the
// kind's start columns.
struct NewRows {
    int firstPage = 0, lastPage = 13;
    QVariantHash values = {};          // every row
    QVariantHash firstPageValues = {}; // the first page's own values, over `values`
};

// How the order screen sends the kind; an empty caltype: the kind is not ordered.
struct OrderFacts {
    QString caltype = {};    // the order screen's third argument: "WALL", "CD", "ANNUAL"
    QString uploadForm = {}; // the upload screen that sends its files: "uploadwall"
};

// A style code and the layouts that print it.
struct StyleLayout {
    QString code;           // "A1"
    QString layout;         // "miniwall1"
    QString pdfLayout = {}; // the PDF run's, where it differs
};

// A kind's descriptor, written as one designated initializer: a fact without a default here
// that the initializer leaves out fails the build (-Wmissing-field-initializers under
// CALENDRA_WERROR); an empty text says the kind has none ("themeField = {}").
struct Kind {
    QString word;         // the hub card's key and the kind's own name: "wall"
    db::TableDef table;   // declared in the schema; its projectField names the project
    QString pageField;    // "wl_month"; empty: one row a project
    QString photoField;   // "wl_img": photo n is photoField + n
    int photos;           // photo columns a row has
    QString styleField;   // "wl_style"
    QString themeField;   // "wl_theme"; empty: the kind keeps no theme
    QString captionField; // "wl_caption"; empty: none
    QString form;         // the designer's form name: "picalendarwall"
    QString printForm;    // its print dialog's form name: "printwallcalendar"
    QString chooserWord;  // the theme chooser's word for the kind: "wall"; empty: none
    HubCard hub;
    NewRows newRows;
    QString startMonthField = {}; // "wl_stmonth": the calendar's first month; empty: none
    QString startYearField = {};  // "wl_styear"
    bool listsProjects = false;   // its table holds one row for every project there is
    bool packed = true;           // the maintenance pass packs and reindexes its table
    bool heldOpen = false;        // the hub's and the day-text editor's sessions hold its table
                                  // (the editor narrowed to the project's rows)
    OrderFacts order = {};
    QVector<StyleLayout> styles = {}; // the style codes the print dialog maps to layouts; empty: its own

    const QString& tableName() const { return table.name; }
    const QString& nameField() const { return table.projectField; }
    QString photo(int n) const { return photoField + QString::number(n); }
    // "CWALLIMAGES.WL_CAPTION": the caption column as layouts name it.
    QString layoutCaption() const;
    // The style of that code (trailing blanks ignored), else the first style; nullptr when none.
    const StyleLayout* style(const QString& code) const;
};

// What is wrong with a kind's descriptor: a missing fact, a column its table lacks. Empty: none.
QStringList problems(const Kind& kind);

} // namespace calendra::kinds
