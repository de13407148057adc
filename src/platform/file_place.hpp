// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one spelling of the place a path names, so that two names of one file
// can be told apart from two files: "x.png", "./x.png", a link to it and a
// link to it that dangles because the file is not there yet all name the
// same place.

#include <optional>
#include <string>

namespace tarvelo::platform {

// The absolute path that path names once every symbolic link in it is
// followed, the last component's included, as opening it to write would
// follow them: a link that dangles gives the place it points at, which the
// write would create. From the first part that is not there, the rest is
// taken as written. Nothing, with errno set, when the links go round or a
// part of the path cannot be looked at.
std::optional<std::string> resolvedPlace(const std::string& path);

}  // namespace tarvelo::platform
