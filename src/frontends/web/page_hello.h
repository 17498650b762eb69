// The hello record the game in the page sends first: made at build time by
// gourd-page-hello, which reads the font (tools/page-hello).
#pragma once

#include <string_view>

namespace gourd::web {

std::string_view pageHello();

}  // namespace gourd::web
