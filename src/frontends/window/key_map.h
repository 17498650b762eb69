// The window's keyboard: what a key press means (a named key for the game,
// the window's own commands, or nothing because its character comes as
// text), and typed text in code page 437. Plain code on SDL's key codes, so
// that it is tested without a window.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/key.h"

namespace gourd::window {

struct KeyAction {
  enum class Type : std::uint8_t {
    none,        // nothing, or a character that arrives as text
    key,         // `key` goes to the game
    fullscreen,  // Alt+Enter or F11: the window toggles desktop fullscreen
    saveFrame,   // F12: the frame shown is saved as a PNG
    mute,        // F10: the sound is muted, or unmuted
  };
  Type type = Type::none;
  Key key;
  friend constexpr bool operator==(const KeyAction&, const KeyAction&) = default;
};

// A key press with the modifiers held; `repeat` when it is the key's own
// repetition while held, which the window's commands ignore.
KeyAction actionOf(SDL_Keycode key, std::uint16_t modifiers, bool repeat);

// Each character of typed UTF-8 text as a key, or nothing for one that code
// page 437 lacks (or bytes that are no UTF-8): the window refuses it with a
// beep.
std::vector<std::optional<Key>> keysOfText(std::string_view utf8);

}  // namespace gourd::window
