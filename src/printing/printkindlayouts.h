#pragma once
#include "platform/report/layout.h"
#include <QString>
#include <QStringList>

namespace calendra::printing {

// Sheets of the smaller calendar kinds, in ten-thousandths of an inch.
inline constexpr int kLetterWidth = 85000, kLetterHeight = 110000;    // annual, mini wall, monthly
inline constexpr int kTabloidWidth = 110000, kTabloidHeight = 170000; // annual9
inline constexpr int kCdWidth = 47870, kCdHeight = 55370;             // CD-case cards
inline constexpr int kDeskWidth = 85000, kDeskHeight = 42500;         // desk month pages

// The lines of the annual phone list that annual7 prints.
inline constexpr int kPhoneLines = 27;

// The shipped layouts of the annual, CD-case, desk, mini wall and monthly calendars.
QStringList annualLayoutNames();   // annual1 .. annual9, annuala, annualb, printAlldates
QStringList cdLayoutNames();       // cdcalendar, cdcalendar1 .. 6 (no 4 twin), cdcalendarpdf ..
QStringList deskLayoutNames();     // deskcalendar, deskcover
QStringList miniwallLayoutNames(); // miniwall1 .. miniwall4
QStringList monthlyLayoutNames();  // monthly1 .. monthly9, monthly4save, familyplanit
QStringList kindLayoutNames();     // all of the above

// Builds one of kindLayoutNames() from the shared pieces (sheet and border, photo slots, month
// grids, sponsor block); throws calendra::Error for any other name.
report::Layout buildKindLayout(const QString& name);

} // namespace calendra::printing
