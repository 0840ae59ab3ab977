/*
 * Ties the argument types of three screens to functions that open them; the two day editors run
 * modally and hand back the result of execModal(), the date sets screen gives 0.
 */
#include "specialdates/registration.h"
#include "platform/ui/screenargs.h"
#include "specialdates/datesets.h"
#include "specialdates/editdates.h"
#include "specialdates/editdaypics.h"

namespace calendra::specialdates {

namespace {

// An absent page or year becomes 0, which MonthGridScreen takes as no month and the current year.
template <class Editor> int modal(QWidget* parent, const ui::DayEditorArgs& a) {
    Editor editor(a.calname, a.page.value_or(0), a.year.value_or(0), parent);
    return editor.execModal();
}

} // namespace

void registerScreens() {
    ui::registerScreen<ui::DateEditorArgs>([](QWidget* parent, const ui::DayEditorArgs& a, db::DataSession*) {
        return modal<DayTextEditor>(parent, a);
    });
    ui::registerScreen<ui::DayPictureEditorArgs>(
        [](QWidget* parent, const ui::DayEditorArgs& a, db::DataSession*) {
            return modal<DayPictureEditor>(parent, a);
        });
    ui::registerScreen<ui::DateSetsArgs>([](QWidget* parent, const ui::DateSetsArgs& a, db::DataSession*) {
        openDateSets(parent, a.calname);
        return 0;
    });
}

} // namespace calendra::specialdates
