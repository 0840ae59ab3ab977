#pragma once
#include "platform/db/datasession.h"
#include "platform/ui/screenargs.h"
#include <QString>

class QWidget;

namespace calendra::wall {

// The screens the wall designer opens, with the values they take. They go through
// ui::open, so the folder that builds the screen registers its opener under the form name, and
// until then a placeholder with the screen's caption and values runs.
int openWallPrintDialog(QWidget* parent, const ui::WallPrintArgs& args);
int openWallOrderScreen(QWidget* parent, const ui::OrderScreenArgs& args);
int openSponsorDialog(QWidget* parent, const QString& calname, int page, int year); // walldatestemplates
// The narrative editor does not block and works in the caller's data session.
void openNarrativeEditor(QWidget* parent, db::DataSession& session, const QString& calname, int page);
int openStartMonthDialog(QWidget* parent, const QString& calname, int page, int year); // startmonth
int openPhoneDirectory(QWidget* parent);                                               // phonenumbers
int openBackCoverText(QWidget* parent);                                                // backcovertext
int openBackCoverColumns(QWidget* parent);                                             // backcover3column

} // namespace calendra::wall
