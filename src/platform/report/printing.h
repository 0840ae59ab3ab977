#pragma once
#include "platform/report/renderer.h"
#include <QDialog>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QWidget;

namespace calendra {
class Host;
}

namespace calendra::report {

// Sets the printer to the page size with zero margins, the layout owning the whole sheet.
void preparePrinter(QPrinter& printer, int widthTenThousandths, int heightTenThousandths);

// The preview window: the layout's pages as they will print, a "Print" button (object name
// `printbutton`) and a "Close" button (`closebutton`). Print either asks for the printer
// (printer-choice dialog through ui::prompter()) or prints to the default printer, then closes
// the window with Accepted; Close rejects. Shown through ui::prompter().exec(), so a test
// drives or skips it.
class PreviewWindow : public QDialog {
    Q_OBJECT
  public:
    PreviewWindow(const PreparedLayout& layout, Host& host, const RenderOptions& options, bool choosePrinter,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    QPrinter& printer() { return *printer_; } // the printer the pages go to
    QPrintPreviewWidget* previewWidget() const { return preview_; }
    bool printed() const { return printed_; }
    int pageCount() const { return pages_; }

    // The first error met while drawing (rethrown by the print calls once the window is closed).
    const std::exception_ptr& failure() const { return failure_; }
    // The pictures the printing could not show (their places printed empty).
    const std::vector<UnreadablePicture>& unreadable() const { return unreadable_; }

    void print(); // what the Print button does

    // The file the printer-choice dialog proposes should the user print to a file.
    void setPrintFile(const QString& file) { printFile_ = file; }

    // Picture decodes of the preview and the printing together (each photo once, unless the caller's
    // options bring a cache of their own).
    int pictureDecodes() const;

  private:
    void paint(QPrinter* printer);

    const PreparedLayout& layout_;
    Host& host_;
    RenderOptions options_;
    bool choose_;
    QString printFile_;
    std::unique_ptr<PictureCache> pictures_; // shared by the preview and the printing
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    bool printed_ = false;
    int pages_ = 0;
    std::exception_ptr failure_;
    std::vector<UnreadablePicture> unreadable_;
};

// Preview window, then (on Print) the printer-choice dialog, then the printer. Returns true
// when the pages went to a printer; false when the preview or the printer choice was cancelled.
// The photos the printing could not show are told (report::tellUnreadable) once it is done.
// Throws calendra::Error for a layout that cannot be drawn.
// `printFile`, when given, is the file the printer choice proposes for printing to a file.
bool printWithPreview(const Layout& layout, Host& host, QWidget* parent = nullptr,
                      const RenderOptions& options = {}, const QString& printFile = {});

// Preview window, then (on Print) the default printer without a printer choice.
bool previewToDefaultPrinter(const Layout& layout, Host& host, QWidget* parent = nullptr,
                             const RenderOptions& options = {});

} // namespace calendra::report
