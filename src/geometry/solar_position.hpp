// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the sun stands at a UTC instant, for the maps: the subsolar point and
// the sun's elevation anywhere, which draw the day and night line and the
// twilight band. This is the standard low-precision solar position (mean
// elements of the Earth's orbit, equation of centre, apparent longitude,
// obliquity), good to about 0.01 degree for centuries either side of 2000, in
// double precision. It is a separate calculation from the model's own sun,
// which belongs to the prediction and is not replaced by this one.
//
// Points are GeoPoints: longitude east positive (great_circle.hpp).

#include "geometry/great_circle.hpp"

namespace tarvelo {

// A UTC instant to the minute, Gregorian calendar. The date must exist.
struct UtcInstant {
    int year;
    int month;   // 1 to 12
    int day;     // 1 to the month's length
    int hour;    // 0 to 23
    int minute;  // 0 to 59
};

struct SolarPosition {
    double declinationDegrees;     // the subsolar latitude
    double equationOfTimeMinutes;  // apparent minus mean solar time
};

// Julian centuries from 2000 January 1, 12:00, the time argument of the
// orbital elements. UTC stands in for dynamical time: their difference of about
// a minute moves the sun by less than 0.001 degree.
double julianCenturiesSinceJ2000(const UtcInstant& instant);

SolarPosition solarPositionAt(const UtcInstant& instant);

// The point where the sun is overhead; longitude in [-180, 180).
GeoPoint subsolarPoint(const UtcInstant& instant);

// Geometric elevation of the sun's centre above the horizon at a point, in
// degrees from -90 to 90, without refraction: 90 less the angle from the
// subsolar point.
double sunElevationDegrees(const UtcInstant& instant, GeoPoint point);

enum class Daylight { day, civilTwilight, night };

// Day with the sun above the horizon, civil twilight down to 6 degrees below
// it (both ends included), night below that.
Daylight daylightFor(double sunElevationDegrees);

}  // namespace tarvelo
