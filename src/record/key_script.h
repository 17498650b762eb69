// Key scripts of the replay tool: UTF-8 text in which every character is a
// key press, a newline is Enter, and braces name other keys or a wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key.h"

namespace gourd {

// One item of a key script: a key press, or time passing before the next key.
struct ScriptItem {
  enum class Type { key, wait };
  Type type = Type::key;
  Key key;
  double seconds = 0;

  static ScriptItem press(Key k) { return {Type::key, k, 0}; }
  static ScriptItem pause(double s) { return {Type::wait, {}, s}; }
};

struct KeyScriptError {
  std::size_t offset = 0;  // byte offset of the bad token
  std::string message;
};

// One key as a script writes it: a named key in braces ({Space} too), any
// other character as itself. Code 0, which no keyboard types, has no text
// of its own: it is written as the blank it shows.
std::string keyScriptText(Key key);

// The script's items, or the first error.
std::optional<std::vector<ScriptItem>> parseKeyScript(std::string_view utf8, KeyScriptError* error = nullptr);

}  // namespace gourd
