// Fuzzes the replay tool's key-script parser with arbitrary bytes. A script
// either gives its items or an error inside the text; every key it gives is
// a real key, every wait a finite time; and a script written back from the
// items reads as the same items.
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp437.h"
#include "fuzz_check.h"
#include "record/key_script.h"

namespace {

using gourd::Key;
using gourd::ScriptItem;
using gourd::fuzz::require;
using K = Key::Kind;

struct KeyText {
  K kind;
  std::string_view text;
};

// How a script writes each named key; characters are written as themselves.
constexpr std::array<KeyText, 15> kKeyTexts = {{
    {K::enter, "\n"},
    {K::tab, "\t"},
    {K::escape, "{Esc}"},
    {K::backspace, "{Bksp}"},
    {K::del, "{Del}"},
    {K::insert, "{Ins}"},
    {K::home, "{Home}"},
    {K::end, "{End}"},
    {K::left, "{Left}"},
    {K::right, "{Right}"},
    {K::ctrlLeft, "{Ctrl-Left}"},
    {K::ctrlRight, "{Ctrl-Right}"},
    {K::ctrlEnd, "{Ctrl-End}"},
    {K::ctrlC, "{Ctrl-C}"},
    {K::other, "{Other}"},
}};

void writeKey(std::string& out, const Key& key) {
  if (key.kind == K::character) {
    require(key.code != 0, "no key types code 0, the blank that is not a blank");
    if (key.code == '{') {
      out += "{{";
    } else {
      gourd::appendUtf8(out, key.code);
    }
    return;
  }
  for (const KeyText& named : kKeyTexts) {
    if (named.kind == key.kind) {
      out += named.text;
      return;
    }
  }
  require(false, "every key of a script is one that a script can name");
}

std::string writeScript(const std::vector<ScriptItem>& items) {
  std::string out;
  for (const ScriptItem& item : items) {
    if (item.type == ScriptItem::Type::key) {
      writeKey(out, item.key);
      continue;
    }
    require(std::isfinite(item.seconds) && !(item.seconds < 0), "a wait is a finite time, not negative");
    char number[64];
    const auto written = std::to_chars(number, number + sizeof number, item.seconds);
    out += "{wait ";
    out.append(number, written.ptr);
    out += '}';
  }
  return out;
}

bool sameItems(const std::vector<ScriptItem>& a, const std::vector<ScriptItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || !(a[i].key == b[i].key) || a[i].seconds != b[i].seconds) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gourd::KeyScriptError error;
  const auto items = gourd::parseKeyScript(text, &error);
  if (!items) {
    require(error.offset < size, "an error points into the script");
    require(!error.message.empty(), "an error says what is wrong");
    return 0;
  }
  require(items->size() <= size, "at most one item a byte");
  const std::string again = writeScript(*items);
  const auto reread = gourd::parseKeyScript(again);
  require(reread.has_value(), "a written-back script parses");
  require(sameItems(*items, *reread), "a written-back script gives the same items");
  return 0;
}
