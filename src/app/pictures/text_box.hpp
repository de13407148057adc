// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The box that a text takes on a page, from its font's ascent to its
// descent, so that two texts whose boxes do not meet are read apart.

#include <string>

namespace tarvelo {

struct TextBox {
    std::string text;
    double left;
    double top;
    double right;
    double bottom;
};

inline bool boxesMeet(const TextBox& a, const TextBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool boxWithin(const TextBox& box, const TextBox& area) {
    return box.left >= area.left && box.top >= area.top && box.right <= area.right && box.bottom <= area.bottom;
}

}  // namespace tarvelo
