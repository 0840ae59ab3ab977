#pragma once
#include "ordering/ordernames.h"
#include "platform/ui/screenargs.h"
#include "printing/printdialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace calendra::ordering {

// The order screen "Order Calendar": the printing service's pricing page, the order number,
// and "  Send For Printing", which writes the project's order PDF files, checks the photos and
// hands over to the kind's upload screen (uploadwall, upload, uploadannual).
class OrderScreen : public printing::RunScreen {
    Q_OBJECT
  public:
    // The designer's opening values (ui::OrderScreenArgs).
    explicit OrderScreen(const ui::OrderScreenArgs& args, QWidget* parent = nullptr);

    // Registers the screen with the designers' dialog openers under "upload2".
    static void registerOpener();

    OrderKind kind() const { return kind_; }
    QChar datesStyle() const;    // 'A' Designer, 'B' Standard, 'C' Family Planner
    void setDatesStyle(QChar s); // as a click on the style button

    // The kind's "  Send For Printing".
    void sendForPrinting();
    // The order files; false when a page could not be written (the user has been told which).
    bool generatewallcalendar();
    bool generatecdcalendar();
    bool generateannualcalendar();

    // The layouts of the order files written since opening, in order.
    const QStringList& layoutsWritten() const { return layoutsWritten_; }

    // The order-number box's text written to packrat.email (each time the focus leaves the box).
    void storeOrderNumber();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void buildControls();
    void openWebPage(const QString& page);
    bool writeAnnualPage(bool annualOrder);
    bool orderPage(const QString& layout, const QString& pageFile, printing::PageRun run);
    printing::PageRun orderRun(bool restyle, bool embedFonts) const;
    void startFiles(OrderKind kind, int count);
    // The kind's photo check: sets imagesAreOk and, when it fails, says why.
    bool checkImages(OrderKind kind);
    QString startMonthName();

    OrderKind kind_ = OrderKind::Wall;
    QButtonGroup* styles_ = nullptr;
    QLineEdit* orderBox_ = nullptr;
    QLabel* wait_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool sending_ = false;
    QStringList layoutsWritten_;
};

} // namespace calendra::ordering
