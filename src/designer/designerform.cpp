#include "designer/designerform.h"
#include "designer/lastpick.h"
#include "designer/clipboardformats.h"
#include "platform/ui/prompter.h"
#include <QKeyEvent>

namespace calendra::designer {

DesignerForm::DesignerForm(const QString& formName, const QString& calname, QWidget* parent)
    : ui::Screen(formName, parent) {
    props().set(QStringLiteral("calname"), calname);
    props().set(QStringLiteral("picextention"), QString());
}

DesignerForm::~DesignerForm() = default;

void DesignerForm::setKind(PageKind kind) {
    store_ = std::make_unique<PageStore>(std::move(kind), props(), session());
    store_->clearProperties();
}

void DesignerForm::runOpening() {
    recordLastPick();
    narrowTable();
    openingValues();
    loadPages();
    showCurrentStyle();
    fillFormats();
    showFirstPage();
}

void DesignerForm::recordLastPick() {
    designer::recordLastPick(session(), calname(), objectName());
}

void DesignerForm::narrowTable() {
    store_->open(calname());
}

void DesignerForm::loadPages() {
    store_->load();
}

void DesignerForm::fillFormats() {
    fillClipboardFormats(props());
}

void DesignerForm::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        ui::Screen::keyPressEvent(e);
    }
}

QString DesignerForm::calname() const {
    return const_cast<DesignerForm*>(this)->props().get(QStringLiteral("calname")).toString();
}

void DesignerForm::checkextention() {
    const QString ext = props().get(QStringLiteral("picextention")).toString().right(3).toUpper();
    if (ext == QLatin1String("JPG") || ext == QLatin1String("BMP"))
        return;
    ui::prompter().message(
        this,
        QStringLiteral("You are using an image other than .bmp or .jpg. These will not show "
                       "properly if you decide to use our print service."),
        QMessageBox::Ok, QMessageBox::Information, QStringLiteral("Image Type Caution"));
}

QString DesignerForm::photoPath(int page, int number) const {
    return store_->photo(page, number);
}

void DesignerForm::setPhotoPath(int page, int number, const QString& path) {
    store_->setPhoto(page, number, path);
}

const PropertyBag& DesignerForm::slotFormats() const {
    return const_cast<DesignerForm*>(this)->props();
}

void DesignerForm::pictureTypeCheck(const QString& path) {
    props().set(QStringLiteral("picextention"), path);
    checkextention();
}

} // namespace calendra::designer
