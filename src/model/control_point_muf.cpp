// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/control_point_muf.hpp"

#include <cmath>
#include <cstdint>

#include "base/fault.hpp"
#include "geometry/angle_constants.hpp"
#include "model/signum.hpp"

// Notation: angles are radians and times UTC hours. "noon" is local noon at
// the control point; "rise" and "set" are the moments at which the sun
// crosses the twilight level; a "decay" is an exponent of e, never positive,
// so no exponential exceeds 1. "unwrapped" hours have had 24 added when they
// fall before the event they are counted from.
//
// Every line is single-precision arithmetic in the order written: brackets
// are evaluated first, and products and sums are never regrouped. Each
// regrouping changes the last bits of some MUFs; the reference paths of the
// tests hold every bit.

namespace tarvelo {

namespace {

// The date as days: every month counts as 30.4 days, and a fractional month
// or day is used as it is.
constexpr float kDaysPerMonth = 30.4f;

// Year angle per day, about 2 pi / 365.25.
constexpr float kYearAnglePerDay = 0.0172f;

// Year angle at day 0 of that count. It puts the angle at 0 on the December
// solstice, day 20.4 of the count (month 1, day 1 is day 31.4), and at pi
// half a year later, on the June solstice.
constexpr float kYearAngleAtDayZero = -0.35088f;

// The earth's axial tilt, the sun's largest declination (23.4 degrees).
constexpr float kAxialTilt = 0.409f;

// The equation of time, the sundial's lead on the clock: a yearly term of
// 0.13 hours and a half-yearly term 1.2 times as large.
constexpr float kEquationOfTimeHours = 0.13f;
constexpr float kEquationOfTimeHalfYearRatio = 1.2f;

// Local noon moves one hour later for every 15 degrees west: 24 / (2 pi).
constexpr float kHoursPerRadianOfLongitude = 3.82f;

// Sine of the sun's elevation at which the day begins and ends, about 15
// degrees below the horizon.
constexpr float kTwilightLevel = -0.26f;

// Added to the rise/set divisor to keep it positive at the poles; the value
// just below 0.001 is the one the model has always used.
constexpr float kPolarDivisorGuard = 0.0009999999f;

constexpr float kHoursPerRadianOfHourAngle = 7.639437f;  // 24/pi

// The time constant of the daytime rise, in hours: 9.7 under a zenith noon
// sun, falling steeply with the noon sun's height, never below 0.1.
constexpr float kTimeConstantAtZenith = 9.7f;
constexpr float kTimeConstantExponent = 9.600001f;
constexpr float kMinimumTimeConstant = 0.1f;

// After sunset the ionization decays with a time constant of 2 hours.
constexpr float kNightDecayPerHour = 0.5f;

// MUF = (1 + sunspots / 250) x sqrt(58 sqrt(ionization) + 6) x obliquity:
// 250 sunspots double it, and with no ionization it is sqrt(6) times the
// other factors.
constexpr float kSunspotsThatDoubleTheMuf = 250.0f;
constexpr float kIonizationWeight = 58.0f;
constexpr float kBackgroundMufSquare = 6.0f;

// A long day lowers the MUF by up to a tenth, over the last few hours
// before 24: 1 - 0.1 exp((dayLength - 24) / 3).
constexpr float kLongDayPenalty = 0.1f;
constexpr float kLongDayHours = 3.0f;

// The fault places: none of them is reached by a point on the globe, since
// the guards above keep every divisor positive and the ionization >= 0.
constexpr std::uint16_t kPlaceRiseSetDivisor = 1;
constexpr std::uint16_t kPlaceDayLengthRoot = 2;
constexpr std::uint16_t kPlaceDayLengthZero = 3;
constexpr std::uint16_t kPlaceIonizationRoot = 4;

[[noreturn]] void raiseModelFault(ErrorCode code, std::uint16_t place) {
    raiseFault(code, {fault_unit::model, place});
}

// Date and local noon.

float yearAngleOf(float month, float day) {
    const float days = (month * kDaysPerMonth) + day;
    return (days * kYearAnglePerDay) + kYearAngleAtDayZero;
}

float negDeclinationOf(float yearAngle) { return std::cos(yearAngle) * kAxialTilt; }

float equationOfTime(float yearAngle) {
    const float halfYearTerm = std::sin(yearAngle * 2.0f) * kEquationOfTimeHalfYearRatio;
    return (std::sin(yearAngle) + halfYearTerm) * kEquationOfTimeHours;
}

float localNoonAt(float longitude, float yearAngle) {
    return wrapLocalNoon(((longitude * kHoursPerRadianOfLongitude) + equationOfTime(yearAngle)) + 12.0f);
}

// Sunrise and sunset.

// Cosine of the sun's hour angle at the twilight level.
float riseSetRatioAt(float latitude, float negDeclination) {
    const float divisor = (std::cos(negDeclination) * std::cos(latitude)) + kPolarDivisorGuard;
    if (divisor == 0.0f) {
        raiseModelFault(ErrorCode::divisionByZero, kPlaceRiseSetDivisor);
    }
    return ((std::sin(negDeclination) * std::sin(latitude)) + kTwilightLevel) / divisor;
}

float timeConstantFor(float noonFactor) {
    const float timeConstant = std::pow(noonFactor, kTimeConstantExponent) * kTimeConstantAtZenith;
    return (timeConstant <= kMinimumTimeConstant) ? kMinimumTimeConstant : timeConstant;
}

// Ionization.

// The sun's day as the ionization sees it.
struct SunDay {
    float dayLength;
    float sunrise;
    float sunset;
    float noonFactor;    // |zenithCosine|
    float timeConstant;  // hours
    float decayRatio;    // pi x timeConstant / dayLength
    float dayDecay;      // -dayLength / timeConstant
};

SunDay sunDayOf(const ControlPointTrace& trace) {
    const float noonFactor = std::fabs(trace.zenithCosine);
    const float timeConstant = timeConstantFor(noonFactor);
    const float decayRatio = (kPi * timeConstant) / trace.dayLength;
    const float dayDecay = (-trace.dayLength) / timeConstant;
    return {trace.dayLength, trace.sunrise, trace.sunset, noonFactor, timeConstant, decayRatio, dayDecay};
}

float unwrapHour(float hour, float since) { return ((since - hour) > 0.0f) ? hour + 24.0f : hour; }

// The sunset value, exp(dayDecay) + 1 over decayRatio^2 + 1, decayed by
// exp(sinceSunset) and scaled by the noon sun. Evaluated left to right,
// noonFactor before decayRatio.
float ionizationAfterSunset(const SunDay& day, float sinceSunset) {
    const float atSunset = ((std::exp(day.dayDecay) + 1.0f) * std::exp(sinceSunset)) /
                           ((day.decayRatio * day.decayRatio) + 1.0f);
    return (atSunset * day.noonFactor) * day.decayRatio;
}

// The night's decay carried on from sunset to the next sunrise: 24 -
// dayLength hours, written as half the day less 12.
float nightFloorOf(const SunDay& day) {
    return ionizationAfterSunset(day, (day.dayLength * kNightDecayPerHour) - 12.0f);
}

// By day the ionization follows the sun's progress through the day (dayPhase
// 0 at sunrise, pi at sunset), lagging it by the time constant.
float daytimeIonization(const SunDay& day, float hour) {
    const float unwrappedHour = unwrapHour(hour, day.sunrise);
    const float dayPhase = ((unwrappedHour - day.sunrise) * kPi) / day.dayLength;
    const float riseDecay = (day.sunrise - unwrappedHour) / day.timeConstant;
    const float lag = (std::exp(riseDecay) - std::cos(dayPhase)) * day.decayRatio;
    return ((std::sin(dayPhase) + lag) / ((day.decayRatio * day.decayRatio) + 1.0f)) * day.noonFactor;
}

float nighttimeIonization(const SunDay& day, float hour) {
    const float setDecay = (day.sunset - unwrapHour(hour, day.sunset)) * kNightDecayPerHour;
    return ionizationAfterSunset(day, setDecay);
}

// Fills in the sun's day, the day or night and the ionization of a point
// whose noon sun rises above the twilight level.
void traceSunlitPoint(ControlPointTrace& trace, float latitude, float hour) {
    trace.riseSetRatio = riseSetRatioAt(latitude, trace.negDeclination);
    trace.dayLength = dayLengthFromRatio(trace.riseSetRatio);
    // With the noon sun above the twilight level the ratio stays below
    // about 0.999, so the day lasts at least about 0.34 hours.
    if (trace.dayLength == 0.0f) {
        raiseModelFault(ErrorCode::divisionByZero, kPlaceDayLengthZero);
    }
    trace.sunrise = sunriseHour(trace.localNoon, trace.dayLength);
    trace.sunset = sunsetHour(trace.localNoon, trace.dayLength);

    const SunDay day = sunDayOf(trace);
    trace.timeConstant = day.timeConstant;
    trace.daytime = isDaytime(hour, trace.sunrise, trace.sunset);
    if (trace.daytime) {
        // Before the morning rise has caught up, the night's decay is the floor.
        trace.nightFloor = nightFloorOf(day);
        const float ionization = daytimeIonization(day, hour);
        trace.ionization = (ionization < trace.nightFloor) ? trace.nightFloor : ionization;
    } else {
        trace.ionization = nighttimeIonization(day, hour);
    }
}

// The MUF.

// Products that overflow for sunspot numbers near the float limit give +inf,
// which the path's ceiling of 100 absorbs; every factor is positive, so no
// 0 x inf arises.
float mufFromIonization(float sunspotNumber, float ionization, float obliquity) {
    const float sunspotFactor = (sunspotNumber / kSunspotsThatDoubleTheMuf) + 1.0f;
    const float ionizationFactor = std::sqrt((std::sqrt(ionization) * kIonizationWeight) + kBackgroundMufSquare);
    return (sunspotFactor * ionizationFactor) * obliquity;
}

float dayLengthFactor(float dayLength) {
    return 1.0f - (std::exp((dayLength - 24.0f) / kLongDayHours) * kLongDayPenalty);
}

}  // namespace

float wrapLocalNoon(float localNoon) {
    // Once, and strictly above 24: a noon of exactly 24 stays 24.
    if (localNoon > 24.0f) {
        return localNoon - 24.0f;
    }
    return localNoon;
}

float dayLengthFromRatio(float riseSetRatio) {
    // At exactly -1 the quotient below is undefined; the day length tends
    // to 24 hours from either side, so the limit is taken.
    if (riseSetRatio == -1.0f) {
        return 24.0f;
    }
    // The absolute value keeps the root real where the sun never sets
    // (ratio below -1), which gives days of 18 to 24 hours.
    const float root = std::sqrt(std::fabs(1.0f - (riseSetRatio * riseSetRatio)));
    if (root == 0.0f) {
        raiseModelFault(ErrorCode::divisionByZero, kPlaceDayLengthRoot);
    }
    return 12.0f - (std::atan(riseSetRatio / root) * kHoursPerRadianOfHourAngle);
}

float sunriseHour(float localNoon, float dayLength) {
    const float rise = localNoon - (dayLength * 0.5f);
    return (rise >= 0.0f) ? rise : rise + 24.0f;
}

float sunsetHour(float localNoon, float dayLength) {
    // 24 comes off local noon before half the day is added, and only when
    // the sum is strictly past 24: a sunset summing to exactly 24 stays 24.
    const float half = dayLength * 0.5f;
    if (((half + localNoon) - 24.0f) > 0.0f) {
        return (localNoon - 24.0f) + half;
    }
    return localNoon + half;
}

bool isDaytime(float hour, float sunrise, float sunset) {
    // The sunrise and sunset hours themselves are night for a day within one
    // UTC date, but day for a day that spans 0 UTC.
    if (sunset >= sunrise) {
        return ((hour - sunrise) * (sunset - hour)) > 0.0f;
    }
    return ((hour - sunset) * (sunrise - hour)) <= 0.0f;
}

float obliquityFactor(const ModelPath& path) {
    // The elevation angle of one hop, 2.5 per radian of hop, clamped at pi/2
    // so that the sine stays in [0, 1] and its root is real.
    float g = (path.pathAngle * path.hopWeight) * 2.5f;
    if (g > kHalfPi) {
        g = kHalfPi;
    }
    const float s = std::sin(g);
    return ((std::sqrt(s) * s) * 2.5f) + 1.0f;
}

float hemisphereFactor(float txLatitude, float rxLatitude) {
    return ((1.0f - (signum(txLatitude) * signum(rxLatitude))) * 0.1f) + 1.0f;
}

float latitudeFactor(float latitude) {
    return 0.9f - (signum(std::fabs(std::sin(latitude)) - std::cos(latitude)) * 0.1f);
}

ControlPointTrace traceControlPoint(const PathMufInputs& inputs, const ModelPath& path, const ControlPoint& point,
                                    float hour) {
    ControlPointTrace trace{};
    trace.yearAngle = yearAngleOf(inputs.month, inputs.day);
    trace.negDeclination = negDeclinationOf(trace.yearAngle);
    trace.localNoon = localNoonAt(point.longitude, trace.yearAngle);
    trace.zenithCosine = std::cos(point.latitude + trace.negDeclination);
    trace.obliquityFactor = obliquityFactor(path);

    // A point whose noon sun stays below the twilight level has no day, no
    // ionization, and a day length of 0.
    trace.sunless = trace.zenithCosine <= kTwilightLevel;
    if (!trace.sunless) {
        traceSunlitPoint(trace, point.latitude, hour);
    }
    if (trace.ionization < 0.0f) {
        raiseModelFault(ErrorCode::illegalFunctionCall, kPlaceIonizationRoot);
    }

    float muf = mufFromIonization(inputs.sunspotNumber, trace.ionization, trace.obliquityFactor);
    muf = dayLengthFactor(trace.dayLength) * muf;
    muf = hemisphereFactor(inputs.txLatitude, inputs.rxLatitude) * muf;
    muf = latitudeFactor(point.latitude) * muf;
    trace.pointMuf = muf;
    return trace;
}

float computeControlPointMuf(const PathMufInputs& inputs, const ModelPath& path, const ControlPoint& point,
                             float hour) {
    return traceControlPoint(inputs, path, point, hour).pointMuf;
}

}  // namespace tarvelo
