// Parsing key scripts.
#include "record/key_script.h"

#include <array>
#include <cmath>

#include "core/cp437.h"
#include "core/printable.h"
#include "core/std_gaps.h"
#include "core/utf8.h"

namespace gourd {

namespace {

// Reads key-script text into key presses and waits, and writes a single key back as script text.
// Both directions share one table of brace names, so a key written by name is read back as the
// same key. The parser goes through the bytes once, trying braces, then carriage returns, then one
// UTF-8 character looked up in code page 437. The first token it can't read ends the parse, and no
// items are returned.
struct NamedKey {
  std::string_view name;
  Key key;
};

using K = Key::Kind;
constexpr std::array<NamedKey, 16> kNamedKeys = {{
    {"Enter", Key::named(K::enter)},
    {"Esc", Key::named(K::escape)},
    {"Tab", Key::named(K::tab)},
    {"Bksp", Key::named(K::backspace)},
    {"Del", Key::named(K::del)},
    {"Ins", Key::named(K::insert)},
    {"Home", Key::named(K::home)},
    {"End", Key::named(K::end)},
    {"Left", Key::named(K::left)},
    {"Right", Key::named(K::right)},
    {"Ctrl-Left", Key::named(K::ctrlLeft)},
    {"Ctrl-Right", Key::named(K::ctrlRight)},
    {"Ctrl-End", Key::named(K::ctrlEnd)},
    {"Ctrl-C", Key::named(K::ctrlC)},
    {"Space", Key::character(' ')},
    {"Other", Key::named(K::other)},
}};

std::optional<double> parseSeconds(std::string_view text) {
  const std::optional<double> value = parseDouble(text);
  // Zero is a valid wait; infinity, NaN and negative numbers are not.
  if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::string keyScriptText(Key key) {
  // The names are tried before the character code, so a blank comes out as {Space}.
  for (const NamedKey& named : kNamedKeys)
    if (named.key == key) return "{" + std::string(named.name) + "}";
  // A single opening brace would start a name, so it is doubled; a closing one stands for itself
  // outside a name.
  if (key.code == '{') return "{{";
  std::string text;
  appendUtf8(text, key.code);
  return text;
}

std::optional<std::vector<ScriptItem>> parseKeyScript(std::string_view utf8, KeyScriptError* error) {
  std::vector<ScriptItem> items;
  auto fail = [&](std::size_t at, std::string message) -> std::optional<std::vector<ScriptItem>> {
    if (error) *error = {at, std::move(message)};
    return std::nullopt;
  };
  for (std::size_t at = 0; at < utf8.size();) {
    // Kept because `at` moves past a braced token before its name is checked, while errors point
    // at its opening brace.
    const std::size_t start = at;
    if (utf8[at] == '{') {
      // Tested before the search for a closing brace: {{Enter} is seven character presses, not a
      // named key.
      if (at + 1 < utf8.size() && utf8[at + 1] == '{') {
        items.push_back(ScriptItem::press(Key::character('{')));
        at += 2;
        continue;
      }
      const std::size_t close = utf8.find('}', at);
      if (close == std::string_view::npos) return fail(start, "an opening brace without its closing one");
      // For {wait 1.5} at offset 0, close is 9 and the name is the 8 bytes between; the seconds
      // start at its byte 5.
      const std::string_view name = utf8.substr(at + 1, close - at - 1);
      at = close + 1;
      if (name.starts_with("wait ")) {
        const auto seconds = parseSeconds(name.substr(5));
        if (!seconds) return fail(start, "{wait S} needs a number of seconds, not " + excerptInQuotes(name.substr(5)));
        items.push_back(ScriptItem::pause(*seconds));
        continue;
      }
      bool found = false;
      for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) {
          items.push_back(ScriptItem::press(named.key));
          found = true;
          break;
        }
      }
      if (!found) return fail(start, "no key is named " + excerptInQuotes("{" + std::string(name) + "}"));
      continue;
    }
    if (utf8[at] == '\r') {
      // A carriage return and the newline after it make one Enter, not two.
      at += (at + 1 < utf8.size() && utf8[at + 1] == '\n') ? 2 : 1;
      items.push_back(ScriptItem::press(Key::named(K::enter)));
      continue;
    }
    const Utf8Char u = decodeUtf8(utf8, at);
    if (u.status != Utf8Char::Status::complete) return fail(start, "the text is not valid UTF-8");
    at += u.length;
    if (u.c == '\n') {
      items.push_back(ScriptItem::press(Key::named(K::enter)));
    } else if (u.c == '\t') {
      items.push_back(ScriptItem::press(Key::named(K::tab)));
    } else if (const auto code = cp437FromUnicode(u.c)) {
      items.push_back(ScriptItem::press(Key::character(*code)));
    } else {
      return fail(start, "a character that code page 437 does not have");
    }
  }
  // Empty text gives an empty list, which is not an error.
  return items;
}

}  // namespace gourd
