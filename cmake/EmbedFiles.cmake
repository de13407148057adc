# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a C++ source that defines tarvelo::server::pageAssets()
# with the bytes of each file in FILES (a list separated by '|'), so that
# the page is part of the program. Run as `cmake -DOUTPUT=... -DFILES=...
# -P EmbedFiles.cmake` whenever one of the files changes.
string(REPLACE "|" ";" files "${FILES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char kFile${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${name}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Generated from the files under src/app/server/page by cmake/EmbedFiles.cmake.
#include \"app/server/page_assets.hpp\"

namespace tarvelo::server {
namespace {
${arrays}
const PageAsset kAssets[] = {
${entries}};
}  // namespace

std::span<const PageAsset> pageAssets() { return kAssets; }

}  // namespace tarvelo::server
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
