#pragma once
#include "platform/core/propertybag.h"
#include "platform/db/datasession.h"
#include <QString>
#include <QVector>
#include <functional>

namespace calendra::designer {

// What one page of a designer holds: its photos, style code, theme name and caption.
enum class PageItem { Photo, Style, Theme, Caption };

// How a calendar kind keeps its pages: the table, its project and page key columns, the pages
// that load and save, the photo columns and which of style, theme and caption exist. The
// designer's named properties are given by `propertyName`; the store reads and writes them there.
struct PageKind {
    QString table;      // the kind's table (kinds::Kind::table)
    QString alias;      // cursor alias in the screen's session (default: table)
    QString nameField;  // project name column, e.g. "wl_calname"
    QString pageField;  // page key column, e.g. "wl_month"; empty: one row a project, page pages[0]
    QString tag;        // order tag while the designer is open ("" storage order)
    QVector<int> pages; // page numbers that load and save
    QString photoField; // photo column prefix: "wl_img" gives wl_img1 .. wl_imgN
    int photos = 9;
    QString styleField, themeField, captionField; // empty: the kind has no such item
    bool saveWritesBlanks = true;                 // false: a blank property leaves its column as it is
    bool photoBlanksKept = false;                 // true: a blank photo leaves its column as it is
    std::function<QString(int page, PageItem item, int n)> propertyName;
};

// The designer's working copy of a kind's pages. `loadpics`, `savepics` and the project
// restriction are written once here; the named properties are views onto the property bag.
class PageStore {
  public:
    PageStore(PageKind kind, PropertyBag& props, db::DataSession& session);

    const PageKind& kind() const { return kind_; }
    bool hasItem(PageItem item) const;
    QString propertyName(int page, PageItem item, int n = 0) const;

    // Every page property blank.
    void clearProperties();
    QString value(int page, PageItem item, int n = 0) const;
    void setValue(int page, PageItem item, const QString& v, int n = 0);
    QString photo(int page, int n) const { return value(page, PageItem::Photo, n); }
    void setPhoto(int page, int n, const QString& path) { setValue(page, PageItem::Photo, path, n); }

    // Opens the kind's table in the session, puts it in tag order and restricts it, for as long
    // as the designer is open, to the rows whose trimmed project name equals the trimmed `calname`.
    db::Cursor& open(const QString& calname);
    db::Cursor& cursor() const;
    QString calname() const { return calname_; }

    // Rows to properties: every project row of a known page sets that page's items; of two rows
    // for one page the later wins; a page without a row keeps its values.
    void load();
    // Properties to rows, in one transaction: every project row of a known page gets that page's
    // items. Pages without a row are not stored. Ends on the first row with the table selected.
    void save();
    // The first project row of `page` becomes current; false (and eof) when there is none.
    bool locatePage(int page);

  private:
    int pageOfCurrent() const; // the page of the cursor's row

    PageKind kind_;
    PropertyBag& props_;
    db::DataSession& session_;
    QString calname_;
};

// True when a project name as stored names the project `calname` (both trimmed, exact).
bool sameProject(const QString& stored, const QString& calname);

} // namespace calendra::designer
