#pragma once
#include "designer/pagestore.h"
#include "designer/photoslot.h"
#include "platform/ui/screen.h"
#include <memory>

namespace calendra::designer {

// The modal screen of a calendar designer, with its own data session. Opening runs its steps
// as hooks in this order: record the designer in lastpick, narrow the kind's table to the
// project, set the opening values, load the pages, show the current style, fill the drop
// formats, and show the first page. Pages live in a PageStore; photo slots reach it here.
class DesignerForm : public ui::Screen, public PhotoSlotOwner {
    Q_OBJECT
  public:
    DesignerForm(const QString& formName, const QString& calname, QWidget* parent = nullptr);
    ~DesignerForm() override;

    QString calname() const;
    PageStore& store() const { return *store_; }

    // The file-type warning for `picextention`: a picture whose name does not end in JPG or BMP.
    void checkextention();

    // PhotoSlotOwner
    QString photoPath(int page, int number) const override;
    void setPhotoPath(int page, int number, const QString& path) override;
    const PropertyBag& slotFormats() const override;
    void pictureTypeCheck(const QString& path) override;

  protected:
    // Sets up the kind; call from the subclass constructor before runOpening().
    void setKind(PageKind kind);
    // Runs the opening steps below in order.
    void runOpening();

    virtual void recordLastPick();  // lastpick.sformname := the form name
    virtual void narrowTable();     // the kind's table restricted to the project
    virtual void openingValues() {} // e.g. today's month and year
    virtual void loadPages();       // store().load() and the slots
    virtual void showCurrentStyle() {}
    virtual void fillFormats(); // ClipboardFormats
    virtual void showFirstPage() {}

    // Escape does not close the designer (that would drop the unsaved pages), and Enter in a
    // box presses no button.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    std::unique_ptr<PageStore> store_;
};

} // namespace calendra::designer
