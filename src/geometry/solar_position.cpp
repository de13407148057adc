// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/solar_position.hpp"

#include <chrono>
#include <cmath>

namespace tarvelo {

namespace {

constexpr double kJulianDayOfUnixEpoch = 2440587.5;  // 1970 January 1, 0:00
constexpr double kJulianDayOfJ2000 = 2451545.0;      // 2000 January 1, 12:00
constexpr double kDaysPerJulianCentury = 36525.0;
constexpr double kMinutesPerDay = 1440.0;
constexpr double kCivilTwilightDepthDegrees = 6.0;

// In the notation of the formulas: T Julian centuries, L0 mean longitude,
// M mean anomaly, e eccentricity, C equation of centre, omega the longitude of
// the Moon's ascending node (for nutation and aberration), all angles in
// degrees unless named in radians.
double sinDegrees(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
double cosDegrees(double degrees) { return std::cos(degrees * kRadiansPerDegree); }

double meanLongitude(double t) { return std::fmod(280.46646 + (t * (36000.76983 + (t * 0.0003032))), 360.0); }

double meanAnomaly(double t) { return 357.52911 + (t * (35999.05029 - (0.0001537 * t))); }

double orbitEccentricity(double t) { return 0.016708634 - (t * (0.000042037 + (0.0000001267 * t))); }

double equationOfCentre(double t) {
    const double m = meanAnomaly(t);
    return (sinDegrees(m) * (1.914602 - (t * (0.004817 + (0.000014 * t))))) +
           (sinDegrees(2.0 * m) * (0.019993 - (0.000101 * t))) + (sinDegrees(3.0 * m) * 0.000289);
}

double lunarNodeLongitude(double t) { return 125.04 - (1934.136 * t); }

double apparentLongitude(double t) {
    const double trueLongitude = meanLongitude(t) + equationOfCentre(t);
    return trueLongitude - 0.00569 - (0.00478 * sinDegrees(lunarNodeLongitude(t)));
}

double meanObliquity(double t) {
    const double arcSeconds = 21.448 - (t * (46.8150 + (t * (0.00059 - (t * 0.001813)))));
    return 23.0 + ((26.0 + (arcSeconds / 60.0)) / 60.0);
}

double apparentObliquity(double t) { return meanObliquity(t) + (0.00256 * cosDegrees(lunarNodeLongitude(t))); }

double declination(double t) {
    return std::asin(sinDegrees(apparentObliquity(t)) * sinDegrees(apparentLongitude(t))) / kRadiansPerDegree;
}

double equationOfTimeMinutes(double t) {
    const double halfObliquityTangent = std::tan(apparentObliquity(t) * kRadiansPerDegree / 2.0);
    const double y = halfObliquityTangent * halfObliquityTangent;
    const double l0 = meanLongitude(t);
    const double m = meanAnomaly(t);
    const double e = orbitEccentricity(t);
    const double radians = (y * sinDegrees(2.0 * l0)) - (2.0 * e * sinDegrees(m)) +
                           (4.0 * e * y * sinDegrees(m) * cosDegrees(2.0 * l0)) - (0.5 * y * y * sinDegrees(4.0 * l0)) -
                           (1.25 * e * e * sinDegrees(2.0 * m));
    // One degree of hour angle is four minutes of time.
    return 4.0 * radians / kRadiansPerDegree;
}

int minutesOfDay(const UtcInstant& instant) { return (instant.hour * 60) + instant.minute; }

}  // namespace

double julianCenturiesSinceJ2000(const UtcInstant& instant) {
    using namespace std::chrono;
    const year_month_day date{year{instant.year}, month{static_cast<unsigned>(instant.month)},
                              day{static_cast<unsigned>(instant.day)}};
    const double daysSinceUnixEpoch = sys_days{date}.time_since_epoch().count();
    const double julianDay = kJulianDayOfUnixEpoch + daysSinceUnixEpoch + (minutesOfDay(instant) / kMinutesPerDay);
    return (julianDay - kJulianDayOfJ2000) / kDaysPerJulianCentury;
}

SolarPosition solarPositionAt(const UtcInstant& instant) {
    const double t = julianCenturiesSinceJ2000(instant);
    return {declination(t), equationOfTimeMinutes(t)};
}

GeoPoint subsolarPoint(const UtcInstant& instant) {
    const SolarPosition sun = solarPositionAt(instant);
    // Apparent noon is where the hour angle is 0: at Greenwich when UTC plus the
    // equation of time is 12:00, and 15 degrees west for each hour after that.
    const double apparentMinutesAtGreenwich = minutesOfDay(instant) + sun.equationOfTimeMinutes;
    return {sun.declinationDegrees, wrappedLongitude((kMinutesPerDay / 2.0 - apparentMinutesAtGreenwich) / 4.0)};
}

double sunElevationDegrees(const UtcInstant& instant, GeoPoint point) {
    return 90.0 - (angularDistance(subsolarPoint(instant), point) / kRadiansPerDegree);
}

Daylight daylightFor(double sunElevationDegrees) {
    if (sunElevationDegrees > 0.0) {
        return Daylight::day;
    }
    if (sunElevationDegrees >= -kCivilTwilightDepthDegrees) {
        return Daylight::civilTwilight;
    }
    return Daylight::night;
}

}  // namespace tarvelo
