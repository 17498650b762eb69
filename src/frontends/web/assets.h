// The page and what it loads, built into the program: a request is answered
// from this table and nothing else, so no path from outside reaches a file.
#pragma once

#include <optional>
#include <string_view>

namespace gourd::web {

struct Asset {
  std::string_view path;  // as requested, "/" for the page
  std::string_view contentType;
  std::string_view body;
};

// The asset served at `path`, if there is one.
std::optional<Asset> findAsset(std::string_view path);

}  // namespace gourd::web
