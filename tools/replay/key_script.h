// Key scripts of the replay tool: UTF-8 text in which every character is a
// key press, a newline is Enter, and braces name other keys or a wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless/headless_platform.h"

namespace gourd {

struct KeyScriptError {
  std::size_t offset = 0;  // byte offset of the bad token
  std::string message;
};

// The script's items, or the first error.
std::optional<std::vector<ScriptItem>> parseKeyScript(std::string_view utf8, KeyScriptError* error = nullptr);

}  // namespace gourd
