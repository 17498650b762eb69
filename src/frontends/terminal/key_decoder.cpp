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
constexpr char kBell = '\a';
constexpr char kStringEnd = '\\';  // ESC \ ends a control string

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

// Final letters of ESC [ ... and ESC O ... that name keys: those of the
// line editor, and the keys it has no use for (arrows up and down, the
// keypad's middle key, F1 to F4, Shift+Tab), which still end a key wait.
// rxvt sends Ctrl+Right and Ctrl+Left as ESC O c and ESC O d.
// ESC O M is Enter on the keypad.
constexpr std::array<CursorKey, 15> kCursorKeys = {{
    {'C', Kind::right, Kind::ctrlRight, false},
    {'D', Kind::left, Kind::ctrlLeft, false},
    {'H', Kind::home, Kind::home, false},
    {'F', Kind::end, Kind::ctrlEnd, false},
    {'c', Kind::ctrlRight, Kind::ctrlRight, true},
    {'d', Kind::ctrlLeft, Kind::ctrlLeft, true},
    {'M', Kind::enter, Kind::enter, true},
    {'A', Kind::other, Kind::other, false},
    {'B', Kind::other, Kind::other, false},
    {'E', Kind::other, Kind::other, false},
    {'G', Kind::other, Kind::other, false},
    {'P', Kind::other, Kind::other, false},
    {'Q', Kind::other, Kind::other, false},
    {'R', Kind::other, Kind::other, false},
    {'S', Kind::other, Kind::other, false},
}};

// The keypad in keypad transmit mode, which the game sets where the
// terminal has it: ESC O and a letter for each character key.
struct KeypadKey {
  char final;
  char typed;
};

constexpr std::array<KeypadKey, 17> kKeypadKeys = {{
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
    {'n', '.'},
    {'l', ','},
    {'k', '+'},
    {'m', '-'},
    {'j', '*'},
    {'o', '/'},
    {'X', '='},
}};

// Shift+Tab, from the terminal as ESC [ Z.
constexpr char kBackTab = 'Z';

// ESC [ n ~ keys: 1 and 7 Home, 4 and 8 End (screen, tmux, the Linux
// console and rxvt), 2 Insert, 3 Delete; then the keys the line editor has
// no use for: Page Up and Down, F1 to F20, Help and Menu.
struct TildeKey {
  int number;
  Kind plain;
  Kind withCtrl;
};

constexpr std::array<TildeKey, 28> kTildeKeys = {{
    {1, Kind::home, Kind::home},    {7, Kind::home, Kind::home},     {4, Kind::end, Kind::ctrlEnd},
    {8, Kind::end, Kind::ctrlEnd},  {2, Kind::insert, Kind::insert}, {3, Kind::del, Kind::del},
    {5, Kind::other, Kind::other},  {6, Kind::other, Kind::other},   {11, Kind::other, Kind::other},
    {12, Kind::other, Kind::other}, {13, Kind::other, Kind::other},  {14, Kind::other, Kind::other},
    {15, Kind::other, Kind::other}, {17, Kind::other, Kind::other},  {18, Kind::other, Kind::other},
    {19, Kind::other, Kind::other}, {20, Kind::other, Kind::other},  {21, Kind::other, Kind::other},
    {23, Kind::other, Kind::other}, {24, Kind::other, Kind::other},  {25, Kind::other, Kind::other},
    {26, Kind::other, Kind::other}, {28, Kind::other, Kind::other},  {29, Kind::other, Kind::other},
    {31, Kind::other, Kind::other}, {32, Kind::other, Kind::other},  {33, Kind::other, Kind::other},
    {34, Kind::other, Kind::other},
}};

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

// xterm's modifier parameter is 1 plus a bit mask: 1 Shift, 2 Alt, 4 Ctrl,
// 8 Meta. tmux with some settings sends a lone modifier, as in ESC [ 5 D.
constexpr int kAltBits = 2 | 8;
constexpr int kCtrlBit = 4;

int modifierBits(const Parameters& p, bool lone) {
  const int modifier = lone ? p.first : p.modifier;
  return modifier > 1 ? modifier - 1 : 0;
}

// A key with Alt held is no key of the game's: it is refused.
std::optional<KeyEvent> cursorKey(char final, bool csi, const Parameters& p, bool lone) {
  const int bits = modifierBits(p, lone);
  if ((bits & kAltBits) != 0) return refused();
  if (csi && final == kBackTab) return pressed(Kind::other);
  if (!csi)
    for (const KeypadKey& k : kKeypadKeys)
      if (k.final == final) return KeyEvent{KeyEvent::Type::key, Key::character(static_cast<std::uint8_t>(k.typed))};
  for (const CursorKey& k : kCursorKeys)
    if (k.final == final && !(csi && k.ss3Only)) return pressed((bits & kCtrlBit) != 0 ? k.withCtrl : k.plain);
  return refused();
}

KeyEvent tildeKey(const Parameters& p, bool ctrl) {
  const int bits = modifierBits(p, false);
  if ((bits & kAltBits) != 0) return refused();
  for (const TildeKey& k : kTildeKeys)
    if (k.number == p.first) return pressed(ctrl || (bits & kCtrlBit) != 0 ? k.withCtrl : k.plain);
  return refused();
}

// ESC [ or ESC O, then parameter and intermediate bytes, then a final byte.
// Whatever is no key the decoder knows is one refused key, however long.
Parsed parseSequence(std::string_view s, bool final) {
  const bool csi = s[1] == '[';
  std::size_t at = 2;
  // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
  if (csi && at < s.size() && s[at] == '[') {
    if (at + 1 >= s.size()) return final ? Parsed{s.size(), refused()} : Parsed{};
    const bool functionKey = s[at + 1] >= 'A' && s[at + 1] <= 'E';
    return {at + 2, functionKey ? pressed(Kind::other) : refused()};
  }
  while (at < s.size() && isParameter(static_cast<unsigned char>(s[at]))) ++at;
  const std::size_t parametersEnd = at;
  while (at < s.size() && isIntermediate(static_cast<unsigned char>(s[at]))) ++at;
  if (at >= s.size()) {
    if (final) return {s.size(), refused()};
    if (s.size() < KeyDecoder::kLongestSequence) return {};
    return {s.size(), refused(), parametersEnd < s.size() ? SkippedPart::intermediates : SkippedPart::parameters};
  }
  // Too long to be a key: one unknown key, however the bytes were split.
  if (at >= KeyDecoder::kLongestSequence) {
    const bool ends = isFinal(static_cast<unsigned char>(s[at])) || s[at] == kRxvtCtrlTilde;
    return {ends ? at + 1 : at, refused()};
  }
  const char last = s[at];
  if (!isFinal(static_cast<unsigned char>(last)) && last != kRxvtCtrlTilde) {
    // Broken off by a byte that belongs to no sequence: drop what came so far.
    return {at, refused()};
  }
  const std::string_view parameters = s.substr(2, parametersEnd - 2);
  const Parameters p = readParameters(parameters);
  const bool lone = parameters.find(';') == std::string_view::npos && !parameters.empty();
  if (csi && (last == '~' || last == kRxvtCtrlTilde)) return {at + 1, tildeKey(p, last == kRxvtCtrlTilde)};
  return {at + 1, cursorKey(last, csi, p, lone)};
}

// ESC ] (an operating system command, as pasted from a terminal's output),
// ESC P, ESC X, ESC ^ and ESC _: a string up to BEL or ESC \. It types
// nothing: one refused key. An ESC of anything else ends it and starts
// anew.
Parsed parseControlString(std::string_view s, bool final) {
  for (std::size_t at = 2; at < s.size(); ++at) {
    if (s[at] == kBell) return {at + 1, refused()};
    if (s[at] != kEsc) continue;
    if (at + 1 < s.size()) return {s[at + 1] == kStringEnd ? at + 2 : at, refused()};
    if (final) return {s.size(), refused()};
    if (s.size() < KeyDecoder::kLongestSequence) return {};
    return {at, refused(), SkippedPart::controlString};
  }
  if (final) return {s.size(), refused()};
  if (s.size() < KeyDecoder::kLongestSequence) return {};
  return {s.size(), refused(), SkippedPart::controlString};
}

bool startsControlString(char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }

// Esc with a key typed as Alt+key, one refused key: a character (its whole
// UTF-8 form) or a control byte.
Parsed parseAltKey(std::string_view s, bool final) {
  if (static_cast<unsigned char>(s[1]) < 0x80) return {2, refused()};
  const Utf8Char u = decodeUtf8(s.substr(1));
  switch (u.status) {
    case Utf8Char::Status::truncated: return final ? Parsed{s.size(), refused()} : Parsed{};
    case Utf8Char::Status::invalid: return {2, refused()};
    case Utf8Char::Status::complete: break;
  }
  return {1 + u.length, refused()};
}

Parsed parseEscape(std::string_view s, bool final) {
  if (s.size() == 1) return final ? Parsed{1, pressed(Kind::escape)} : Parsed{};
  if (s[1] == '[' || s[1] == 'O') return parseSequence(s, final);
  if (startsControlString(s[1])) return parseControlString(s, final);
  if (s[1] != kEsc) return parseAltKey(s, final);
  // Esc typed twice is the Esc key twice, but rxvt sends Alt with a cursor
  // key as ESC and the key's sequence.
  if (s.size() == 2) return final ? Parsed{1, pressed(Kind::escape)} : Parsed{};
  if (s[2] != '[' && s[2] != 'O') return {1, pressed(Kind::escape)};
  const Parsed inner = parseSequence(s.substr(1), final);
  if (inner.length == 0) return {};
  return {1 + inner.length, refused(), inner.cutOff};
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

KeyDecoder::KeyDecoder(const std::vector<EntryKey>& entryKeys) {
  for (const EntryKey& k : entryKeys)
    if (k.sequence.size() >= 2 && k.sequence.size() <= kLongestSequence && k.sequence[0] == kEsc)
      entryKeys_.push_back(k);
}

std::optional<std::size_t> KeyDecoder::entryKeyAt(std::string_view s, bool final, Key::Kind& kind) const {
  std::size_t longest = 0;
  bool mayGrow = false;
  for (const EntryKey& k : entryKeys_) {
    if (s.starts_with(k.sequence) && k.sequence.size() > longest) {
      longest = k.sequence.size();
      kind = k.kind;
    }
    mayGrow = mayGrow || (s.size() < k.sequence.size() && k.sequence.starts_with(s));
  }
  if (mayGrow && !final) return std::nullopt;
  return longest;
}

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyEvent>& out) {
  held_.append(bytes);
  decode(false, out);
}

// Whatever was cut off is over once nothing more comes.
void KeyDecoder::flush(std::vector<KeyEvent>& out) {
  decode(true, out);
  skipping_ = SkippedPart::none;
}

// Skips what is left of a sequence cut off for its length, moving `at`.
// False while the held bytes cannot tell yet whether it ends (an ESC last).
bool KeyDecoder::skip(std::size_t& at, bool final) {
  while (at < held_.size() && skipping_ != SkippedPart::none) {
    const auto b = static_cast<unsigned char>(held_[at]);
    if (skipping_ == SkippedPart::controlString) {
      if (held_[at] == kBell) {
        skipping_ = SkippedPart::none;
        ++at;
      } else if (held_[at] != kEsc) {
        ++at;
      } else if (at + 1 < held_.size()) {
        skipping_ = SkippedPart::none;
        if (held_[at + 1] == kStringEnd) at += 2;
      } else if (final) {
        skipping_ = SkippedPart::none;
        ++at;
      } else {
        return false;
      }
      continue;
    }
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
    if (isFinal(b) || held_[at] == kRxvtCtrlTilde) ++at;
  }
  return true;
}

void KeyDecoder::decode(bool final, std::vector<KeyEvent>& out) {
  std::size_t at = 0;
  while (at < held_.size()) {
    if (!skip(at, final) || at >= held_.size()) break;
    const std::string_view rest = std::string_view(held_).substr(at);
    Parsed parsed;
    Key::Kind entryKind = Kind::other;
    const std::optional<std::size_t> entryLength = entryKeyAt(rest, final, entryKind);
    if (!entryLength) break;
    if (*entryLength > 0) {
      parsed = {*entryLength, pressed(entryKind)};
    } else {
      parsed = parseOne(rest, final);
    }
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
