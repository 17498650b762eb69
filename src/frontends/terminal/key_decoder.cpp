// The key decoder: a small parser over the held bytes, with the sequences of
// the usual terminals in tables.
#include "frontends/terminal/key_decoder.h"

#include <array>
#include <optional>

#include "core/cp437.h"
#include "core/utf8.h"

namespace gourd::terminal {

namespace {

using Kind = Key::Kind;

constexpr char kEsc = '\x1b';

struct Parsed {
  std::size_t length = 0;  // 0: incomplete, wait for more bytes
  std::optional<KeyEvent> event;
  // A sequence too long to hold: the rest of it is to be skipped.
  SkippedPart cutOff = SkippedPart::none;
};

constexpr KeyEvent pressed(Kind kind) { return {KeyEvent::Type::key, Key::named(kind)}; }
constexpr KeyEvent refused() { return {KeyEvent::Type::refused, {}}; }

// A cursor key and what it becomes with Ctrl held.
struct CursorKey {
  char final;
  Kind plain;
  Kind withCtrl;
  bool ss3Only;  // ESC [ c and ESC [ d mean other things
};

// Final letters of ESC [ ... and ESC O ... that name keys of the line editor.
// rxvt sends Ctrl+Right and Ctrl+Left as ESC O c and ESC O d.
// ESC O M is Enter on the keypad.
constexpr std::array<CursorKey, 7> kCursorKeys = {{
    {'C', Kind::right, Kind::ctrlRight, false},
    {'D', Kind::left, Kind::ctrlLeft, false},
    {'H', Kind::home, Kind::home, false},
    {'F', Kind::end, Kind::ctrlEnd, false},
    {'c', Kind::ctrlRight, Kind::ctrlRight, true},
    {'d', Kind::ctrlLeft, Kind::ctrlLeft, true},
    {'M', Kind::enter, Kind::enter, true},
}};

// ESC [ n ~ keys: 1 and 7 Home, 4 and 8 End (screen, tmux, the Linux
// console and rxvt), 2 Insert, 3 Delete.
struct TildeKey {
  int number;
  Kind plain;
  Kind withCtrl;
};

constexpr std::array<TildeKey, 6> kTildeKeys = {{
    {1, Kind::home, Kind::home},
    {7, Kind::home, Kind::home},
    {4, Kind::end, Kind::ctrlEnd},
    {8, Kind::end, Kind::ctrlEnd},
    {2, Kind::insert, Kind::insert},
    {3, Kind::del, Kind::del},
}};

// The start and end markers of bracketed paste carry no key.
constexpr int kPasteStart = 200;
constexpr int kPasteEnd = 201;
// rxvt marks Ctrl with ^ and Shift with $ in place of ~.
constexpr char kRxvtCtrlTilde = '^';

// Single control bytes.
struct ControlKey {
  char byte;
  KeyEvent event;
};

constexpr std::array<ControlKey, 7> kControlKeys = {{
    {'\r', pressed(Kind::enter)},
    {'\n', pressed(Kind::enter)},
    {'\t', pressed(Kind::tab)},
    {'\x7f', pressed(Kind::backspace)},
    {'\b', pressed(Kind::backspace)},
    {'\x03', pressed(Kind::ctrlC)},
    {'\x1a', {KeyEvent::Type::suspend, {}}},
}};

constexpr bool isParameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
constexpr bool isIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
constexpr bool isFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// The numbers of a parameter string "1;5": the first and the modifier.
struct Parameters {
  int first = 0;
  int modifier = 1;
};

Parameters readParameters(std::string_view text) {
  Parameters p;
  int* target = &p.first;
  int value = 0;
  bool any = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (value < 100000) value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';' && target == &p.first) {
      *target = value;
      target = &p.modifier;
      value = 0;
      any = false;
    } else {
      break;
    }
  }
  if (any) *target = value;
  return p;
}

// xterm's modifier parameter is 1 plus a bit mask: 1 Shift, 2 Alt, 4 Ctrl.
// tmux with some settings sends a lone modifier, as in ESC [ 5 D.
bool ctrlHeld(const Parameters& p, bool lone) {
  const int modifier = lone ? p.first : p.modifier;
  return modifier > 1 && ((modifier - 1) & 4) != 0;
}

KeyEvent cursorKey(char final, bool csi, const Parameters& p, bool lone) {
  for (const CursorKey& k : kCursorKeys)
    if (k.final == final && !(csi && k.ss3Only)) return pressed(ctrlHeld(p, lone) ? k.withCtrl : k.plain);
  return pressed(Kind::other);
}

std::optional<KeyEvent> tildeKey(const Parameters& p, bool ctrl) {
  if (p.first == kPasteStart || p.first == kPasteEnd) return std::nullopt;
  for (const TildeKey& k : kTildeKeys)
    if (k.number == p.first) return pressed(ctrl || ctrlHeld(p, false) ? k.withCtrl : k.plain);
  return pressed(Kind::other);
}

// ESC [ or ESC O, then parameter and intermediate bytes, then a final byte.
Parsed parseSequence(std::string_view s, bool final) {
  const bool csi = s[1] == '[';
  std::size_t at = 2;
  // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
  if (csi && at < s.size() && s[at] == '[') {
    if (at + 1 >= s.size()) return final ? Parsed{s.size(), pressed(Kind::other)} : Parsed{};
    return {at + 2, pressed(Kind::other)};
  }
  while (at < s.size() && isParameter(static_cast<unsigned char>(s[at]))) ++at;
  const std::size_t parametersEnd = at;
  while (at < s.size() && isIntermediate(static_cast<unsigned char>(s[at]))) ++at;
  if (at >= s.size()) {
    if (final) return {s.size(), pressed(Kind::other)};
    if (s.size() < KeyDecoder::kLongestSequence) return {};
    return {s.size(), pressed(Kind::other),
            parametersEnd < s.size() ? SkippedPart::intermediates : SkippedPart::parameters};
  }
  // Too long to be a key: one unknown key, however the bytes were split.
  if (at >= KeyDecoder::kLongestSequence) {
    const bool ends = isFinal(static_cast<unsigned char>(s[at])) || s[at] == kRxvtCtrlTilde;
    return {ends ? at + 1 : at, pressed(Kind::other)};
  }
  const char last = s[at];
  if (!isFinal(static_cast<unsigned char>(last)) && last != kRxvtCtrlTilde) {
    // Broken off by a byte that belongs to no sequence: drop what came so far.
    return {at, pressed(Kind::other)};
  }
  const std::string_view parameters = s.substr(2, parametersEnd - 2);
  const Parameters p = readParameters(parameters);
  const bool lone = parameters.find(';') == std::string_view::npos && !parameters.empty();
  if (csi && (last == '~' || last == kRxvtCtrlTilde)) return {at + 1, tildeKey(p, last == kRxvtCtrlTilde)};
  return {at + 1, cursorKey(last, csi, p, lone)};
}

Parsed parseEscape(std::string_view s, bool final) {
  if (s.size() == 1) return final ? Parsed{1, pressed(Kind::escape)} : Parsed{};
  if (s[1] == '[' || s[1] == 'O') return parseSequence(s, final);
  // Esc followed by anything else (Alt+key, or Esc typed twice): the Esc key,
  // and what follows is read on its own.
  return {1, pressed(Kind::escape)};
}

Parsed parseUtf8(std::string_view s, bool final) {
  const Utf8Char u = decodeUtf8(s);
  switch (u.status) {
    case Utf8Char::Status::truncated: return final ? Parsed{s.size(), refused()} : Parsed{};
    case Utf8Char::Status::invalid: return {u.length, refused()};
    case Utf8Char::Status::complete: break;
  }
  const std::optional<std::uint8_t> code = cp437FromUnicode(u.c);
  if (!code) return {u.length, refused()};
  return {u.length, KeyEvent{KeyEvent::Type::key, Key::character(*code)}};
}

Parsed parseOne(std::string_view s, bool final) {
  const auto b = static_cast<unsigned char>(s[0]);
  if (s[0] == kEsc) return parseEscape(s, final);
  for (const ControlKey& k : kControlKeys)
    if (k.byte == s[0]) return {1, k.event};
  if (b < 0x20) return {1, pressed(Kind::other)};
  if (b < 0x7F) return {1, KeyEvent{KeyEvent::Type::key, Key::character(b)}};
  return parseUtf8(s, final);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyEvent>& out) {
  held_.append(bytes);
  decode(false, out);
}

void KeyDecoder::flush(std::vector<KeyEvent>& out) { decode(true, out); }

void KeyDecoder::decode(bool final, std::vector<KeyEvent>& out) {
  std::size_t at = 0;
  while (at < held_.size()) {
    if (skipping_ != SkippedPart::none) {
      const auto b = static_cast<unsigned char>(held_[at]);
      if (skipping_ == SkippedPart::parameters && isParameter(b)) {
        ++at;
        continue;
      }
      if (isIntermediate(b)) {
        skipping_ = SkippedPart::intermediates;
        ++at;
        continue;
      }
      skipping_ = SkippedPart::none;
      if (isFinal(b) || held_[at] == kRxvtCtrlTilde) {
        ++at;
        continue;
      }
    }
    const std::string_view rest = std::string_view(held_).substr(at);
    const Parsed parsed = parseOne(rest, final);
    if (parsed.length == 0) break;
    skipping_ = parsed.cutOff;
    // A pasted or typed CR LF is one line end, not two.
    const bool lineFeedAfterReturn = afterCarriageReturn_ && rest[0] == '\n';
    afterCarriageReturn_ = rest[0] == '\r';
    if (parsed.event && !lineFeedAfterReturn) out.push_back(*parsed.event);
    at += parsed.length;
  }
  held_.erase(0, at);
}

}  // namespace gourd::terminal
