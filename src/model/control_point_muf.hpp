// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MUF at one control point for one UTC hour: the sun's declination from
// the date, local noon from the longitude, sunrise and sunset from the
// latitude, a relative ionization rising by day and decaying by night, and a
// MUF formula driven by the sunspot number, corrected by the path's obliquity
// and three factors.

#include "model/model_path.hpp"

namespace tarvelo {

float computeControlPointMuf(const PathMufInputs& inputs, const ModelPath& path, const ControlPoint& point, float hour);

// The intermediate values of one control-point evaluation. The sun values
// (riseSetRatio to timeConstant, daytime) are left 0 / false on a sunless
// point, where they are not computed.
struct ControlPointTrace {
    float yearAngle;       // radians
    float negDeclination;  // minus the sun's declination, radians
    float localNoon;       // UTC hours
    float zenithCosine;    // at local noon
    bool sunless;          // the noon sun stays 15 degrees or more below the horizon
    float riseSetRatio;
    float dayLength;  // hours
    float sunrise;    // UTC hours
    float sunset;
    float timeConstant;  // hours
    float obliquityFactor;
    bool daytime;
    float nightFloor;  // daytime only
    float ionization;
    float pointMuf;  // MHz
};
ControlPointTrace traceControlPoint(const PathMufInputs& inputs, const ModelPath& path, const ControlPoint& point,
                                    float hour);

// The separate rules of the evaluation, exposed for their edge cases.
float wrapLocalNoon(float localNoon);
float dayLengthFromRatio(float riseSetRatio);
float sunriseHour(float localNoon, float dayLength);
float sunsetHour(float localNoon, float dayLength);
bool isDaytime(float hour, float sunrise, float sunset);
float obliquityFactor(const ModelPath& path);
float hemisphereFactor(float txLatitude, float rxLatitude);
float latitudeFactor(float latitude);

}  // namespace tarvelo
