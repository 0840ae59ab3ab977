/*
 * Computes the moments of equinoxes, solstices, new moons and full moons, and turns such a moment
 * into a calendar date. seasonJde and moonPhaseJde both start from a polynomial for the mean
 * moment and shift it by sums of periodic terms. Their results go to utcDate, which calls
 * utcJulianDay to take off the deltaTSeconds estimate and then picks the day. firstLunation gives
 * an index from which moonPhaseJde can be counted upwards. No state is kept between calls.
 */
#include "calendar/astronomy.h"
#include <cmath>

namespace calendra::calendar::astronomy {

namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double degrees) {
    return degrees * kPi / 180.0;
}
double sinDeg(double degrees) {
    return std::sin(rad(degrees));
}
double cosDeg(double degrees) {
    return std::cos(rad(degrees));
}

// One term a * cos(b + c * t): a is in units of 0.00001 day, b in degrees, c in degrees per Julian
// century. The largest, 485, shifts a season by about seven minutes at most.
struct SeasonTerm {
    double a, b, c;
};
// Periodic terms of the seasons (Meeus table 27.C).
const SeasonTerm kSeasonTerms[] = {
    {485, 324.96, 1934.136}, {203, 337.23, 32964.467}, {199, 342.08, 20.186},   {182, 27.85, 445267.112},
    {156, 73.14, 45036.886}, {136, 171.52, 22518.443}, {77, 222.54, 65928.934}, {74, 296.72, 3034.906},
    {70, 243.58, 9037.513},  {58, 119.81, 33718.147},  {52, 297.17, 150.678},   {50, 21.02, 2281.226},
    {45, 247.54, 29929.562}, {44, 325.15, 31555.956},  {29, 60.93, 4443.417},   {18, 155.12, 67555.328},
    {17, 288.79, 4562.452},  {16, 198.04, 62894.029},  {14, 199.76, 31436.921}, {12, 95.39, 14577.848},
    {12, 287.11, 31931.756}, {12, 320.81, 34777.259},  {9, 227.73, 1222.114},   {8, 15.45, 16859.074},
};

} // namespace

double seasonJde(int year, Season season) {
    // y counts millennia from 2000: 2024 gives 0.024, and the March polynomial then yields about
    // 2460389.627, which lies on 20 March 2024.
    const double y = (year - 2000) / 1000.0;
    const double y2 = y * y, y3 = y2 * y, y4 = y3 * y;
    double jde0 = 0;
    switch (season) {
    case Season::MarchEquinox:
        jde0 = 2451623.80984 + 365242.37404 * y + 0.05169 * y2 - 0.00411 * y3 - 0.00057 * y4;
        break;
    case Season::JuneSolstice:
        jde0 = 2451716.56767 + 365241.62603 * y + 0.00325 * y2 + 0.00888 * y3 - 0.00030 * y4;
        break;
    case Season::SeptemberEquinox:
        jde0 = 2451810.21715 + 365242.01767 * y - 0.11575 * y2 + 0.00337 * y3 + 0.00078 * y4;
        break;
    case Season::DecemberSolstice:
        jde0 = 2451900.05952 + 365242.74049 * y - 0.06223 * y2 - 0.00823 * y3 + 0.00032 * y4;
        break;
    }
    // Centuries are counted from jde0 rather than from the year, so the periodic terms are
    // evaluated close to the season itself.
    const double t = (jde0 - 2451545.0) / 36525.0;
    const double w = 35999.373 * t - 2.47;
    const double dl = 1 + 0.0334 * cosDeg(w) + 0.0007 * cosDeg(2 * w);
    double s = 0;
    for (const SeasonTerm& term : kSeasonTerms)
        s += term.a * cosDeg(term.b + term.c * t);
    return jde0 + 0.00001 * s / dl;
}

long firstLunation(int year) {
    // floor also rounds down before 2000, where a plain cast would round towards zero and start
    // later. For 2024, 24 * 12.3685 = 296.84 becomes 295, a new moon in mid-November 2023, so
    // counting up from there misses no phase of the year.
    return long(std::floor((year - 2000) * 12.3685)) - 1;
}

double moonPhaseJde(long lunation, Phase phase) {
    // The half step selects the full moon that follows the new moon of the same index, so one
    // whole-number count serves both phases.
    const double k = lunation + (phase == Phase::Full ? 0.5 : 0.0);
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    // This is only the mean phase. The terms below can move it by more than half a day, enough to
    // change the date; for k = 0 the largest one adds about 0.15 day.
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
    const double mp = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
    const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
    const double om = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

    double c = 0;
    if (phase == Phase::New) {
        c = -0.40720 * sinDeg(mp) + 0.17241 * e * sinDeg(m) + 0.01608 * sinDeg(2 * mp) +
            0.01039 * sinDeg(2 * f) + 0.00739 * e * sinDeg(mp - m) - 0.00514 * e * sinDeg(mp + m) +
            0.00208 * e * e * sinDeg(2 * m);
    } else {
        c = -0.40614 * sinDeg(mp) + 0.17302 * e * sinDeg(m) + 0.01614 * sinDeg(2 * mp) +
            0.01043 * sinDeg(2 * f) + 0.00734 * e * sinDeg(mp - m) - 0.00515 * e * sinDeg(mp + m) +
            0.00209 * e * e * sinDeg(2 * m);
    }
    c += -0.00111 * sinDeg(mp - 2 * f) - 0.00057 * sinDeg(mp + 2 * f) + 0.00056 * e * sinDeg(2 * mp + m) -
         0.00042 * sinDeg(3 * mp) + 0.00042 * e * sinDeg(m + 2 * f) + 0.00038 * e * sinDeg(m - 2 * f) -
         0.00024 * e * sinDeg(2 * mp - m) - 0.00017 * sinDeg(om) - 0.00007 * sinDeg(mp + 2 * m) +
         0.00004 * sinDeg(2 * mp - 2 * f) + 0.00004 * sinDeg(3 * m) + 0.00003 * sinDeg(mp + m - 2 * f) +
         0.00003 * sinDeg(2 * mp + 2 * f) - 0.00003 * sinDeg(mp + m + 2 * f) +
         0.00003 * sinDeg(mp - m + 2 * f) - 0.00002 * sinDeg(mp - m - 2 * f) - 0.00002 * sinDeg(3 * mp + m) +
         0.00002 * sinDeg(4 * mp);
    jde += c;

    // Planetary arguments (Meeus, the additional corrections for all phases).
    const double a[14] = {299.77 + 0.107408 * k - 0.009173 * t2,
                          251.88 + 0.016321 * k,
                          251.83 + 26.651886 * k,
                          349.42 + 36.412478 * k,
                          84.66 + 18.206239 * k,
                          141.74 + 53.303771 * k,
                          207.14 + 2.453732 * k,
                          154.84 + 7.306860 * k,
                          34.52 + 27.261239 * k,
                          207.19 + 0.121824 * k,
                          291.34 + 1.844379 * k,
                          161.72 + 24.198154 * k,
                          239.56 + 25.513099 * k,
                          331.55 + 3.592518 * k};
    // Entry i is the amplitude in days for angle a[i], so the two arrays must keep the same order
    // and length. Together they amount to less than two minutes.
    const double coeff[14] = {0.000325, 0.000165, 0.000164, 0.000126, 0.000110, 0.000062, 0.000060,
                              0.000056, 0.000047, 0.000042, 0.000040, 0.000037, 0.000035, 0.000023};
    for (int i = 0; i < 14; ++i)
        jde += coeff[i] * sinDeg(a[i]);
    return jde;
}

double deltaTSeconds(int year) {
    // Mid-year stands for the whole year, so all moments of one year get the same correction:
    // about 74.2 seconds for 2024, where t is 24.5.
    const double y = year + 0.5;
    if (year < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t +
               0.00002373599 * t * t * t * t * t;
    }
    if (year < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (year < 2150) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u - 0.5628 * (2150 - y);
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
}

double utcJulianDay(double jde) {
    const int year = QDate::fromJulianDay(qint64(std::floor(jde + 0.5))).year();
    return jde - deltaTSeconds(year) / 86400.0;
}

QDate utcDate(double jde) {
    // Julian days change at noon but QDate's day numbers change at midnight, hence the added 0.5:
    // 2460310.5, the midnight that begins 1 January 2024, becomes day 2460311.
    return QDate::fromJulianDay(qint64(std::floor(utcJulianDay(jde) + 0.5)));
}

} // namespace calendra::calendar::astronomy
