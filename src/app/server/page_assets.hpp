// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page, its style and its script, compiled into the program from the
// files under page/ when it is built, so that no request reads a file.

#include <span>
#include <string_view>

namespace tarvelo::server {

struct PageAsset {
    std::string_view name;  // the file's name under page/: index.html, page.js
    std::string_view bytes;
};

std::span<const PageAsset> pageAssets();

}  // namespace tarvelo::server
