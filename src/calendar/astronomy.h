#pragma once
#include <QDate>

namespace calendra::calendar::astronomy {

// Moments of the seasons and of the Moon's phases after Meeus, "Astronomical Algorithms"
// (2nd ed.): chapter 27 (equinoxes and solstices, periodic terms) and chapter 49 (phases of
// the Moon, with the planetary corrections). Results are Julian Ephemeris Days (dynamical
// time); utcDate converts them to the civil date in UTC with an estimate of Delta T.

enum class Season { MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice };
double seasonJde(int year, Season season); // valid for the years 1000 to 3000

enum class Phase { New, Full };
// The phase of lunation k (k = 0 near 2000-01-06; whole k for new moons, the phase picks
// k or k + 0.5).
double moonPhaseJde(long k, Phase phase);
long firstLunation(int year); // a lunation index a little before 1 January of year

double deltaTSeconds(int year);  // TT - UT (Espenak and Meeus polynomials)
QDate utcDate(double jde);       // civil date (UTC) of a moment in dynamical time
double utcJulianDay(double jde); // the same moment as a Julian Day in UT

} // namespace calendra::calendar::astronomy
