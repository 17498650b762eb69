// Parsing key scripts.
#include "record/key_script.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/cp437.h"

namespace gourd {

namespace {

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

// Decodes one UTF-8 character; nullopt for a malformed sequence.
std::optional<char32_t> decode(std::string_view s, std::size_t& at) {
  const auto b0 = static_cast<unsigned char>(s[at]);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    c = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra]) return std::nullopt;  // an overlong form
  at += static_cast<std::size_t>(extra) + 1;
  return c;
}

std::optional<double> parseSeconds(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::string keyScriptText(Key key) {
  for (const NamedKey& named : kNamedKeys)
    if (named.key == key) return "{" + std::string(named.name) + "}";
  if (key.code == '{') return "{{";
  std::string text;
  appendUtf8(text, key.code);
  return text;
}

std::optional<std::vector<ScriptItem>> parseKeyScript(std::string_view s, KeyScriptError* error) {
  std::vector<ScriptItem> items;
  auto fail = [&](std::size_t at, std::string message) -> std::optional<std::vector<ScriptItem>> {
    if (error) *error = {at, std::move(message)};
    return std::nullopt;
  };
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t start = at;
    if (s[at] == '{') {
      if (at + 1 < s.size() && s[at + 1] == '{') {
        items.push_back(ScriptItem::press(Key::character('{')));
        at += 2;
        continue;
      }
      const std::size_t close = s.find('}', at);
      if (close == std::string_view::npos) return fail(start, "an opening brace without its closing one");
      const std::string_view name = s.substr(at + 1, close - at - 1);
      at = close + 1;
      if (name.starts_with("wait ")) {
        const auto seconds = parseSeconds(name.substr(5));
        if (!seconds) return fail(start, "{wait S} needs a number of seconds, not \"" + std::string(name.substr(5)) + "\"");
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
      if (!found) return fail(start, "no key is named {" + std::string(name) + "}");
      continue;
    }
    if (s[at] == '\r') {
      at += (at + 1 < s.size() && s[at + 1] == '\n') ? 2 : 1;
      items.push_back(ScriptItem::press(Key::named(K::enter)));
      continue;
    }
    const auto c = decode(s, at);
    if (!c) return fail(start, "the text is not valid UTF-8");
    if (*c == '\n') {
      items.push_back(ScriptItem::press(Key::named(K::enter)));
    } else if (*c == '\t') {
      items.push_back(ScriptItem::press(Key::named(K::tab)));
    } else if (const auto code = cp437FromUnicode(*c)) {
      items.push_back(ScriptItem::press(Key::character(*code)));
    } else {
      return fail(start, "a character that code page 437 does not have");
    }
  }
  return items;
}

}  // namespace gourd
