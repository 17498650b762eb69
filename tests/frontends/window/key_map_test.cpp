// What key presses and typed text become: the game's named keys, the
// window's own commands (held keys do not repeat them), nothing for keys
// whose character comes as text, and code page 437 characters.
#include <gtest/gtest.h>

#include <ostream>

#include "frontends/window/key_map.h"

namespace gourd::window {
namespace {

using Kind = Key::Kind;
using Type = KeyAction::Type;

struct PressCase {
  const char* name;
  SDL_Keycode key;
  // SDL's KMOD bits; left and right Ctrl or Alt are separate bits, so the cases below try both
  // sides.
  std::uint16_t modifiers;
  // True for the further presses that come while a key is held down.
  bool repeat;
  // The key inside counts only for Type::key; the window's commands carry an empty one.
  KeyAction action;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// The expected action for a press that goes to the game as a named key.
constexpr KeyAction game(Kind kind) { return {Type::key, Key::named(kind)}; }
// A default action, expected where a press must have no effect.
constexpr KeyAction nothing{};

class KeyPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeyPresses, MeanWhatThePcKeyboardMeant) {
  const PressCase& c = GetParam();
  EXPECT_EQ(actionOf(c.key, c.modifiers, c.repeat), c.action);
}

// A press that also arrives as text must give nothing here, or its character would be typed twice:
// keypad 4 is text with Num Lock and the left arrow without it. Ctrl with a letter brings no text,
// so it counts as an unnamed key, except Ctrl+C, which has its own name. Alt turns Enter into the
// fullscreen command before it can reach the game. Holding repeats Backspace, but not F10, F11,
// F12 or Alt+Enter, which would otherwise act again and again.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPresses,
    ::testing::Values(PressCase{"Enter", SDLK_RETURN, KMOD_NONE, false, game(Kind::enter)},
                      PressCase{"KeypadEnter", SDLK_KP_ENTER, KMOD_NONE, false, game(Kind::enter)},
                      PressCase{"HeldBackspaceRepeats", SDLK_BACKSPACE, KMOD_NONE, true, game(Kind::backspace)},
                      PressCase{"Tab", SDLK_TAB, KMOD_SHIFT, false, game(Kind::tab)},
                      PressCase{"Escape", SDLK_ESCAPE, KMOD_NONE, false, game(Kind::escape)},
                      PressCase{"Left", SDLK_LEFT, KMOD_NONE, false, game(Kind::left)},
                      PressCase{"CtrlLeft", SDLK_LEFT, KMOD_LCTRL, false, game(Kind::ctrlLeft)},
                      PressCase{"CtrlRight", SDLK_RIGHT, KMOD_RCTRL, false, game(Kind::ctrlRight)},
                      PressCase{"Home", SDLK_HOME, KMOD_NONE, false, game(Kind::home)},
                      PressCase{"End", SDLK_END, KMOD_NONE, false, game(Kind::end)},
                      PressCase{"CtrlEnd", SDLK_END, KMOD_LCTRL, false, game(Kind::ctrlEnd)},
                      PressCase{"Insert", SDLK_INSERT, KMOD_NONE, false, game(Kind::insert)},
                      PressCase{"Delete", SDLK_DELETE, KMOD_NONE, false, game(Kind::del)},
                      PressCase{"CtrlC", SDLK_c, KMOD_LCTRL, false, game(Kind::ctrlC)},
                      PressCase{"CtrlBreak", SDLK_PAUSE, KMOD_RCTRL, false, game(Kind::ctrlC)},
                      PressCase{"KeypadLeftWithoutNumLock", SDLK_KP_4, KMOD_NONE, false, game(Kind::left)},
                      PressCase{"KeypadDigitWithNumLockIsText", SDLK_KP_4, KMOD_NUM, false, nothing},
                      PressCase{"LetterIsText", SDLK_a, KMOD_SHIFT, false, nothing},
                      PressCase{"SpaceIsText", SDLK_SPACE, KMOD_NONE, false, nothing},
                      PressCase{"CtrlLetterIsAnyKey", SDLK_a, KMOD_LCTRL, false, game(Kind::other)},
                      PressCase{"ArrowUpIsAnyKey", SDLK_UP, KMOD_NONE, false, game(Kind::other)},
                      PressCase{"FunctionKeyIsAnyKey", SDLK_F1, KMOD_NONE, false, game(Kind::other)},
                      PressCase{"ShiftAloneIsNothing", SDLK_LSHIFT, KMOD_LSHIFT, false, nothing},
                      PressCase{"CapsLockIsNothing", SDLK_CAPSLOCK, KMOD_NONE, false, nothing},
                      PressCase{"AltEnter", SDLK_RETURN, KMOD_LALT, false, {Type::fullscreen, {}}},
                      PressCase{"RightAltEnter", SDLK_RETURN, KMOD_RALT, false, {Type::fullscreen, {}}},
                      PressCase{"AltKeypadEnter", SDLK_KP_ENTER, KMOD_LALT, false, {Type::fullscreen, {}}},
                      PressCase{"HeldAltEnterDoesNotRepeat", SDLK_RETURN, KMOD_LALT, true, nothing},
                      PressCase{"F11", SDLK_F11, KMOD_NONE, false, {Type::fullscreen, {}}},
                      PressCase{"HeldF11DoesNotRepeat", SDLK_F11, KMOD_NONE, true, nothing},
                      PressCase{"F12", SDLK_F12, KMOD_NONE, false, {Type::saveFrame, {}}},
                      PressCase{"HeldF12DoesNotRepeat", SDLK_F12, KMOD_NONE, true, nothing},
                      PressCase{"F10", SDLK_F10, KMOD_NONE, false, {Type::mute, {}}},
                      PressCase{"HeldF10DoesNotRepeat", SDLK_F10, KMOD_NONE, true, nothing}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  const char* utf8;
  // In the order of the text: one entry for a well-formed character, however many bytes it takes,
  // and one for each byte that belongs to none; no value means refused.
  std::vector<std::optional<Key>> keys;
};

// gtest finds this by the argument's type, so it must stay in the namespace of TextCase; failures
// then show the name of the case.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TypedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TypedText, BecomesCodePage437OrIsRefused) {
  const TextCase& c = GetParam();
  EXPECT_EQ(keysOfText(c.utf8), c.keys);
}

// Takes the code page 437 code, not the Unicode one: é is U+00E9 but 0x82 here.
constexpr std::optional<Key> typed(std::uint8_t code) { return Key::character(code); }
constexpr std::optional<Key> refused = std::nullopt;

// The euro sign and U+4E2D are valid UTF-8 of three bytes without a place in code page 437, so
// each is refused once. Malformed bytes are refused one by one: 0xC0 0xAF would decode to '/'
// (0x2F) in a longer form than needed and gives two refusals, and the surrogate U+D800 in three
// bytes gives three. Reading goes on after a refusal, so the letters behind still arrive. The
// literal "\xc0\xaf" must stay apart from "a", since a hex escape takes in every hex digit that
// follows and would read \xafa.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedText,
    ::testing::Values(TextCase{"Ascii", "Bob", {typed('B'), typed('o'), typed('b')}},
                      TextCase{"AccentsFromDeadKeysAndCompose", "éÄñ", {typed(0x82), typed(0x8E), typed(0xA4)}},
                      TextCase{"SignsAndGreek", "½ß€", {typed(0xAB), typed(0xE1), refused}},
                      TextCase{"NoGlyphBetweenLetters",
                               "a\u4e2d"
                               "b",
                               {typed('a'), refused, typed('b')}},
                      TextCase{"BytesThatAreNoUtf8", "a\xff\xc3", {typed('a'), refused, refused}},
                      TextCase{"OverlongForm",
                               "\xc0\xaf"
                               "a",
                               {refused, refused, typed('a')}},
                      TextCase{"Surrogate", "\xed\xa0\x80", {refused, refused, refused}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gourd::window
