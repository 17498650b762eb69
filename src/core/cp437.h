// Code page 437: the screen's character set. Game text is held as strings of
// code page 437 codes, one byte a cell; literals are written in UTF-8 and
// turned into codes at compile time with the _cp suffix.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace gourd {

// The Unicode glyph of every code page 437 code, 0 to 255.
// Eight or sixteen codes a row, as code charts show them.
// clang-format off
inline constexpr std::array<char32_t, 256> kCp437Glyphs = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',  U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',  U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',  U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',  U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',  U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',  U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

// The code of a Unicode character, if code page 437 has it. Control
// characters (below U+0020 and U+007F) have none: they are keys, not text.
std::optional<std::uint8_t> cp437FromUnicode(char32_t c);

// Appends the UTF-8 form of one code page 437 code.
void appendUtf8(std::string& out, std::uint8_t code);

// A whole code page 437 text as UTF-8.
std::string cp437ToUtf8(std::string_view codes);

namespace detail {

// A UTF-8 string literal usable as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view text() const { return {chars, N - 1}; }
};

constexpr Utf8Char literalCharacter(std::string_view text, std::size_t at) {
  const Utf8Char u = decodeUtf8(text, at);
  if (u.status != Utf8Char::Status::complete) throw "not valid UTF-8";
  return u;
}

template <Utf8Literal S>
consteval std::size_t cp437Length() {
  std::size_t n = 0;
  for (std::size_t at = 0; at < S.text().size(); at += literalCharacter(S.text(), at).length) ++n;
  return n;
}

consteval std::uint8_t cp437Code(char32_t c) {
  // Printable ASCII first, so that ' ' is 32, not the blank glyph of code 0.
  if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
  for (std::size_t code = 1; code < 256; ++code)
    if (kCp437Glyphs[code] == c) return static_cast<std::uint8_t>(code);
  throw "not a character of code page 437";
}

template <Utf8Literal S>
consteval auto encodeCp437() {
  std::array<char, cp437Length<S>() + 1> out{};
  std::size_t n = 0;
  for (std::size_t at = 0; at < S.text().size();) {
    const Utf8Char u = literalCharacter(S.text(), at);
    out[n++] = static_cast<char>(cp437Code(u.c));
    at += u.length;
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kCp437Storage = encodeCp437<S>();

}  // namespace detail

// "▄█▀"_cp is the code page 437 text of a UTF-8 literal, checked at compile time.
template <detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
  return {detail::kCp437Storage<S>.data(), detail::kCp437Storage<S>.size() - 1};
}

}  // namespace gourd
