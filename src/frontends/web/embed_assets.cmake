# Writes a C++ source holding the page's files as byte arrays, with the table
# findAsset() reads; each is served under its own name, index.html as "/".
# Run at build time:
#   cmake -DOUT=assets_data.cpp -DFILES="/path/index.html;/path/page.js;..." -P embed_assets.cmake
set(types_html "text/html; charset=utf-8")
set(types_js "text/javascript; charset=utf-8")
set(types_css "text/css; charset=utf-8")
set(types_png "image/png")
set(types_wasm "application/wasm")
set(arrays "")
set(entries "")
set(index 0)
foreach(source IN LISTS FILES)
  file(READ "${source}" hex HEX)
  get_filename_component(file "${source}" NAME)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(LENGTH "${hex}" hexLength)
  math(EXPR length "${hexLength} / 2")
  get_filename_component(ext "${file}" LAST_EXT)
  string(SUBSTRING "${ext}" 1 -1 ext)
  set(type "${types_${ext}}")
  if(file STREQUAL "index.html")
    set(path "/")
  else()
    set(path "/${file}")
  endif()
  string(APPEND arrays "constexpr char kAsset${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${path}\", \"${type}\", {kAsset${index}, ${length}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from the page's files by embed_assets.cmake: do not edit.
#include <array>

#include \"frontends/web/assets.h\"

namespace gourd::web {

namespace {

${arrays}
constexpr std::array<Asset, ${index}> kAssets = {{
${entries}}};

}  // namespace

std::optional<Asset> findAsset(std::string_view path) {
  for (const Asset& asset : kAssets)
    if (asset.path == path) return asset;
  return std::nullopt;
}

}  // namespace gourd::web
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
