// Key presses and typed text into the game's keys, by tables.
#include "frontends/window/key_map.h"

#include <algorithm>
#include <array>

#include "core/cp437.h"
#include "core/utf8.h"

namespace gourd::window {

namespace {

using Kind = Key::Kind;

struct NamedKey {
  SDL_Keycode code;
  Kind plain;
  Kind withCtrl;
};

constexpr std::array<NamedKey, 11> kNamedKeys = {{
    {SDLK_RETURN, Kind::enter, Kind::enter},
    {SDLK_KP_ENTER, Kind::enter, Kind::enter},
    {SDLK_BACKSPACE, Kind::backspace, Kind::backspace},
    {SDLK_TAB, Kind::tab, Kind::tab},
    {SDLK_ESCAPE, Kind::escape, Kind::escape},
    {SDLK_LEFT, Kind::left, Kind::ctrlLeft},
    {SDLK_RIGHT, Kind::right, Kind::ctrlRight},
    {SDLK_HOME, Kind::home, Kind::home},
    {SDLK_END, Kind::end, Kind::ctrlEnd},
    {SDLK_INSERT, Kind::insert, Kind::insert},
    {SDLK_DELETE, Kind::del, Kind::del},
}};

// The keypad without Num Lock is a second set of cursor keys; with it, its
// digits come as text.
constexpr std::array<NamedKey, 11> kKeypadKeys = {{
    {SDLK_KP_0, Kind::insert, Kind::insert},
    {SDLK_KP_1, Kind::end, Kind::ctrlEnd},
    {SDLK_KP_2, Kind::other, Kind::other},
    {SDLK_KP_3, Kind::other, Kind::other},
    {SDLK_KP_4, Kind::left, Kind::ctrlLeft},
    {SDLK_KP_5, Kind::other, Kind::other},
    {SDLK_KP_6, Kind::right, Kind::ctrlRight},
    {SDLK_KP_7, Kind::home, Kind::home},
    {SDLK_KP_8, Kind::other, Kind::other},
    {SDLK_KP_9, Kind::other, Kind::other},
    {SDLK_KP_PERIOD, Kind::del, Kind::del},
}};

// Keys that put nothing in the keyboard buffer on their own.
constexpr std::array<SDL_Keycode, 14> kSilentKeys = {
    SDLK_UNKNOWN, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL,    SDLK_RCTRL,        SDLK_LALT,       SDLK_RALT,
    SDLK_LGUI,    SDLK_RGUI,   SDLK_MODE,   SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK, SDLK_APPLICATION,
};

constexpr KeyAction pressed(Kind kind) { return {KeyAction::Type::key, Key::named(kind)}; }
constexpr KeyAction command(KeyAction::Type type, bool repeat) { return repeat ? KeyAction{} : KeyAction{type, {}}; }

template <std::size_t N>
const NamedKey* find(const std::array<NamedKey, N>& table, SDL_Keycode code) {
  const auto match = std::find_if(table.begin(), table.end(), [&](const NamedKey& k) { return k.code == code; });
  return match == table.end() ? nullptr : &*match;
}

// Keys of the keypad that are not cursor keys: their text says what they are.
bool isKeypad(SDL_Keycode code) { return code >= SDLK_KP_DIVIDE && code <= SDLK_KP_PERIOD; }

// Character keys carry their character as their code; the rest carry the
// scan code mark.
bool isCharacterKey(SDL_Keycode code) { return (code & SDLK_SCANCODE_MASK) == 0; }

}  // namespace

KeyAction actionOf(SDL_Keycode key, std::uint16_t modifiers, bool repeat) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) return command(KeyAction::Type::fullscreen, repeat);
  if (key == SDLK_F11) return command(KeyAction::Type::fullscreen, repeat);
  if (key == SDLK_F12) return command(KeyAction::Type::saveFrame, repeat);
  if (key == SDLK_F10) return command(KeyAction::Type::mute, repeat);
  if (const NamedKey* named = find(kNamedKeys, key)) return pressed(ctrl ? named->withCtrl : named->plain);
  if (ctrl && (key == SDLK_c || key == SDLK_PAUSE)) return pressed(Kind::ctrlC);
  if (std::find(kSilentKeys.begin(), kSilentKeys.end(), key) != kSilentKeys.end()) return {};
  if (isKeypad(key)) {
    const NamedKey* cursor = (modifiers & KMOD_NUM) ? nullptr : find(kKeypadKeys, key);
    return cursor ? pressed(ctrl ? cursor->withCtrl : cursor->plain) : KeyAction{};
  }
  // A character key types its character as text, except with Ctrl held,
  // when it is a control key that the game takes as any other key.
  if (isCharacterKey(key)) return ctrl ? pressed(Kind::other) : KeyAction{};
  return pressed(Kind::other);
}

std::vector<std::optional<Key>> keysOfText(std::string_view utf8) {
  std::vector<std::optional<Key>> keys;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = decodeUtf8(utf8, at);
    at += std::max<std::size_t>(c.length, 1);
    const std::optional<std::uint8_t> code =
        c.status == Utf8Char::Status::complete ? cp437FromUnicode(c.c) : std::nullopt;
    keys.push_back(code ? std::optional<Key>(Key::character(*code)) : std::nullopt);
  }
  return keys;
}

}  // namespace gourd::window
