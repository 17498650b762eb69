// Strict UTF-8 for text that comes from outside: shortest forms only, no
// surrogates, nothing above U+10FFFF; anything else is refused whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gourd::web {

std::optional<std::u32string> decodeUtf8(std::string_view bytes);

}  // namespace gourd::web
