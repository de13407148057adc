// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A point on the earth as the model takes it.

namespace tarvelo {

struct Position {
    float latitude;   // degrees, north positive
    float longitude;  // degrees, west positive, east negative
};

}  // namespace tarvelo
