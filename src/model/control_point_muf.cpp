#include "model/control_point_muf.hpp"

#include <cmath>
#include <cstdint>

#include "base/fault.hpp"
#include "geometry/angle_constants.hpp"
#include "model/signum.hpp"

namespace tarvelo {

namespace {

// Sine of the sun's elevation at which the day begins and ends, about 15
// degrees below the horizon.
constexpr float kTwilightLevel = -0.26f;

// Added to the rise/set divisor to keep it positive at the poles; the value
// just below 0.001 is the one the model has always used.
constexpr float kPolarDivisorGuard = 0.0009999999f;

constexpr float kHoursPerRadianOfHourAngle = 7.639437f;  // 24/pi
constexpr float kTimeConstantExponent = 9.600001f;
constexpr float kMinimumTimeConstant = 0.1f;

// The fault places: none of them is reached by a point on the globe, since
// the guards above keep every divisor positive and the ionization >= 0.
constexpr std::uint16_t kPlaceRiseSetDivisor = 1;
constexpr std::uint16_t kPlaceDayLengthRoot = 2;
constexpr std::uint16_t kPlaceDayLengthZero = 3;
constexpr std::uint16_t kPlaceIonizationRoot = 4;

[[noreturn]] void raiseModelFault(ErrorCode code, std::uint16_t place) {
    raiseFault(code, {fault_unit::model, place});
}

// Ionization after sunset: the sunset value, decaying with the given
// exponent. Evaluated left to right, noonFactor before decayRatio.
float ionizationAfterSunset(float dayDecay, float sinceSunsetExponent, float decayRatio, float noonFactor) {
    return ((((std::exp(dayDecay) + 1.0f) * std::exp(sinceSunsetExponent)) / ((decayRatio * decayRatio) + 1.0f)) *
            noonFactor) *
           decayRatio;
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
    if (((half + localNoon) + (-24.0f)) > 0.0f) {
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
    // The clamp at pi/2 keeps the sine in [0, 1], so its root is real.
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
    ControlPointTrace t{};
    t.yearAngle = (((inputs.month * 30.4f) + inputs.day) * 0.0172f) + (-0.35088f);
    t.negDeclination = std::cos(t.yearAngle) * 0.409f;
    const float equationOfTime = (std::sin(t.yearAngle) + (std::sin(t.yearAngle * 2.0f) * 1.2f)) * 0.13f;
    t.localNoon = wrapLocalNoon(((point.longitude * 3.82f) + equationOfTime) + 12.0f);
    t.zenithCosine = std::cos(point.latitude + t.negDeclination);
    t.obliquityFactor = obliquityFactor(path);
    t.sunless = t.zenithCosine <= kTwilightLevel;

    if (!t.sunless) {
        const float riseSetDivisor =
            (std::cos(t.negDeclination) * std::cos(point.latitude)) + kPolarDivisorGuard;
        if (riseSetDivisor == 0.0f) {
            raiseModelFault(ErrorCode::divisionByZero, kPlaceRiseSetDivisor);
        }
        t.riseSetRatio =
            ((std::sin(t.negDeclination) * std::sin(point.latitude)) + kTwilightLevel) / riseSetDivisor;
        t.dayLength = dayLengthFromRatio(t.riseSetRatio);
        // With the noon sun above the twilight level the ratio stays below
        // about 0.999, so the day lasts at least about 0.34 hours.
        if (t.dayLength == 0.0f) {
            raiseModelFault(ErrorCode::divisionByZero, kPlaceDayLengthZero);
        }
        t.sunrise = sunriseHour(t.localNoon, t.dayLength);
        t.sunset = sunsetHour(t.localNoon, t.dayLength);

        const float noonFactor = std::fabs(t.zenithCosine);
        t.timeConstant = std::pow(noonFactor, kTimeConstantExponent) * 9.7f;
        if (t.timeConstant <= kMinimumTimeConstant) {
            t.timeConstant = kMinimumTimeConstant;
        }
        const float decayRatio = (kPi * t.timeConstant) / t.dayLength;
        const float dayDecay = (-t.dayLength) / t.timeConstant;

        t.daytime = isDaytime(hour, t.sunrise, t.sunset);
        if (t.daytime) {
            const float unwrappedHour = ((t.sunrise - hour) > 0.0f) ? hour + 24.0f : hour;
            const float dayPhase = ((unwrappedHour - t.sunrise) * kPi) / t.dayLength;
            const float riseDecay = (t.sunrise - unwrappedHour) / t.timeConstant;
            t.ionization = ((std::sin(dayPhase) + ((std::exp(riseDecay) - std::cos(dayPhase)) * decayRatio)) /
                            ((decayRatio * decayRatio) + 1.0f)) *
                           noonFactor;
            // Before the morning rise has caught up, the night's decay
            // carried on to sunrise is the floor.
            t.nightFloor =
                ionizationAfterSunset(dayDecay, (t.dayLength * 0.5f) + (-12.0f), decayRatio, noonFactor);
            if (t.ionization < t.nightFloor) {
                t.ionization = t.nightFloor;
            }
        } else {
            const float unwrappedHour = ((t.sunset - hour) > 0.0f) ? hour + 24.0f : hour;
            // A time constant of 2 hours since sunset.
            const float setDecay = (t.sunset - unwrappedHour) * 0.5f;
            t.ionization = ionizationAfterSunset(dayDecay, setDecay, decayRatio, noonFactor);
        }
    }

    if (t.ionization < 0.0f) {
        raiseModelFault(ErrorCode::illegalFunctionCall, kPlaceIonizationRoot);
    }
    // Products that overflow for sunspot numbers near the float limit give
    // +inf, which the path's ceiling of 100 absorbs; every factor below is
    // positive, so no 0 * inf arises.
    float muf = (((inputs.sunspotNumber / 250.0f) + 1.0f) * std::sqrt((std::sqrt(t.ionization) * 58.0f) + 6.0f)) *
                t.obliquityFactor;
    muf = (1.0f - (std::exp((t.dayLength + (-24.0f)) / 3.0f) * 0.1f)) * muf;
    muf = hemisphereFactor(inputs.txLatitude, inputs.rxLatitude) * muf;
    muf = latitudeFactor(point.latitude) * muf;
    t.pointMuf = muf;
    return t;
}

float computeControlPointMuf(const PathMufInputs& inputs, const ModelPath& path, const ControlPoint& point,
                             float hour) {
    return traceControlPoint(inputs, path, point, hour).pointMuf;
}

}  // namespace tarvelo
