// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Great-circle range and bearing between two sites, and the arccosine that
// every angle recovered from a cosine goes through. Pure single-precision
// computations: no state, no output.

namespace tarvelo {

// Arccosine in radians of x, for x in [-1, 1] (callers clamp first). The ends
// are exact (0 and pi); inside, the result is 1.5708 - atan(x / sqrt(1 - x^2)),
// so it runs about 3.6e-6 rad above the true arccosine. An argument outside
// [-1, 1] (or NaN) is an illegal function call and raises the fatal fault.
float arcCosine(float x);

// Limits a computed cosine to [-1, 1]: rounding can push it just past an end.
float clampToUnit(float x);

// Cosine of the great-circle angle between two points given in radians,
// clamped to [-1, 1]. The range here and the path angle of the model share it.
float greatCircleCosine(float latitudeA, float longitudeA, float latitudeB, float longitudeB);

// Statute miles in half a great circle.
inline constexpr float kMilesPerPiRadians = 12427.38f;

struct RangeBearing {
    float rangeMiles;      // statute miles, 0 to about 12427.39 (twice that the long way)
    float bearingDegrees;  // clockwise from true north, 0 to 360 inclusive
    float rangeAngle;      // radians of great circle that the miles are scaled from
};

// Positions in degrees, north and west positive. Results are unrounded.
RangeBearing computeRangeBearing(float txLatitude, float txLongitude, float rxLatitude, float rxLongitude);

// The other way round the great circle: the rest of its turn, 2 pi less the
// range angle, and the opposite bearing, 180 degrees on and below 360.
RangeBearing longPath(const RangeBearing& shortPath);

}  // namespace tarvelo
