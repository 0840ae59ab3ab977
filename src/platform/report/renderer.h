#pragma once
#include "platform/core/picturefile.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include <QImage>
#include <QSize>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace calendra {
class Host;
}

namespace calendra::report {

class PictureCache;

// A picture the run could not draw: its slot stays empty.
struct UnreadablePicture {
    int page = 0; // 1-based, within the run
    QString path;
    PictureFault fault = PictureFault::None;
};

struct RenderOptions {
    // The alias whose rows drive the detail band. Empty: the session's selected table. The
    // detail band prints once when neither names an open table.
    QString driver;
    // Only this page is drawn (1-based); 0 draws every page.
    int onlyPage = 0;
    // Decoded pictures shared between runs; a run keeps its own when null.
    PictureCache* pictures = nullptr;
    // Pictures are decoded at no more than this many dots per inch of their printed size
    // (and never above the device's resolution).
    double maxPictureDpi = 300;
    // When set, every picture that cannot be read is added here (once per page); the run goes on.
    std::vector<UnreadablePicture>* unreadable = nullptr;
};

// A layout with its expressions parsed once, ready to draw any number of times.
// Throws calendra::Error (naming the layout and the expression) on a syntax error.
class PreparedLayout {
  public:
    explicit PreparedLayout(Layout layout);
    const Layout& layout() const { return layout_; }
    const Expression& expr(int row) const { return exprs_[row]; }
    const Expression& picture(int row) const { return pics_[row]; }
    const Expression& printWhen(int row) const { return whens_[row]; } // empty: always prints

  private:
    Layout layout_;
    std::vector<Expression> exprs_;
    std::vector<Expression> pics_;
    std::vector<Expression> whens_;
};

struct PlannedItem;

// A text of a planned page as it prints, for checks of the printed page. Positions and sizes are
// in ten-thousandths of an inch from the sheet's corner.
struct PrintedText {
    int page = 0; // 1-based, among the pages planned to draw
    int row = 0;  // the layout's row
    QRectF box;   // the text's box (a stretching field's as grown)
    QString text; // as evaluated
    QString family;
    bool fixedPitch = false; // the face prints every letter the same width
    double pointSize = 0;
    std::vector<QRectF> lines; // each line that prints: its advance, ascent to descent
    double descent = 0;
    bool shortened = false; // lines left out or cut short, which an ellipsis shows
};

// A run's pages planned (expressions evaluated, objects placed) and the pictures of the pages to
// draw fetched from the cache, on the calling thread; drawn later with a painter on any thread,
// needing neither the host nor the cache. Copies share one plan, which is never changed.
class PlannedPages {
  public:
    PlannedPages();
    ~PlannedPages();
    PlannedPages(const PlannedPages&);
    PlannedPages& operator=(const PlannedPages&);
    PlannedPages(PlannedPages&&) noexcept;
    PlannedPages& operator=(PlannedPages&&) noexcept;

    int pageCount() const; // of the run, drawn or not (see onlyPage)
    // Draws the pages (newPage() between them on a paged device) with a painter whose device has
    // the metrics the run was planned for.
    void draw(QPainter& painter) const;
    // The texts of the pages planned to draw, laid out as draw() prints them.
    std::vector<PrintedText> texts() const;

    struct Data;

  private:
    friend PlannedPages plan(const PreparedLayout&, Host&, const QPaintDevice*, const RenderOptions&);
    std::shared_ptr<const Data> d_;
};

// Plans a run as render() would draw it on a device with the metrics of `metrics` (its dots per
// inch). Evaluation errors throw calendra::Error; the driving table keeps its row position.
PlannedPages plan(const PreparedLayout& layout, Host& host, const QPaintDevice* metrics,
                  const RenderOptions& options = {});

// Draws the layout's pages with the painter, whose device is a page of the layout's page size
// at any resolution, origin at the sheet's top-left corner (no margins). Page order: the title
// band, then on every page the page header, the detail band once per row of the driving table
// (a page ends when the next one does not fit above the page footer), the summary after the
// last row, the page footer at the foot of every page. Between pages a paged device (printer,
// PDF) gets newPage(). Returns the number of pages of the run (drawn or not, see onlyPage).
// Evaluation errors throw calendra::Error; the driving table keeps its row position.
int render(const PreparedLayout& layout, Host& host, QPainter& painter, const RenderOptions& options = {});
int render(const Layout& layout, Host& host, QPainter& painter, const RenderOptions& options = {});

// One page drawn into a white image that fits `box` (aspect kept): thumbnails and on-screen previews.
QImage renderImage(const Layout& layout, Host& host, QSize box, int page = 1,
                   const RenderOptions& options = {});

} // namespace calendra::report
