/*
 * Each function packs its values into the argument struct of one screen and passes it to ui::open,
 * so the struct's type decides which screen runs. The int results are handed back exactly as
 * ui::open gives them.
 */
#include "wall/walldialogs.h"
#include "designer/designercommands.h"

namespace calendra::wall {

int openWallPrintDialog(QWidget* parent, const ui::WallPrintArgs& args) {
    return ui::open(parent, args);
}

int openWallOrderScreen(QWidget* parent, const ui::OrderScreenArgs& args) {
    return ui::open(parent, args);
}

int openSponsorDialog(QWidget* parent, const QString& calname, int page, int year) {
    return ui::open(parent, ui::WallInfoArgs{{calname, page, year}});
}

// The session goes by address and the editor stays open after this returns, so the session must
// outlive it.
void openNarrativeEditor(QWidget* parent, db::DataSession& session, const QString& calname, int page) {
    ui::open(parent, ui::NarrativeArgs{calname, page}, &session, true);
}

int openStartMonthDialog(QWidget* parent, const QString& calname, int page, int year) {
    return ui::open(parent, ui::StartMonthArgs{{calname, page, year}});
}

int openPhoneDirectory(QWidget* parent) {
    return ui::open(parent, ui::PhoneDirectoryArgs{});
}

int openBackCoverText(QWidget* parent) {
    return ui::open(parent, ui::BackCoverTextArgs{});
}

int openBackCoverColumns(QWidget* parent) {
    return ui::open(parent, ui::BackCoverColumnsArgs{});
}

} // namespace calendra::wall
