// The hidden name codes of character creation: which typed name and colour
// unlock what. Each is tested on the stored name (cut to 8 characters).
#pragma once

#include <string_view>

#include "game/core/game.h"

namespace gourd {

// A name and colour that must both match, upper-cased, as whole texts.
struct NameCode {
  std::string_view name;
  std::string_view colour;
};

// The riddle marathon's code: fixed settings of this program, shown nowhere.
inline constexpr std::string_view kRiddleCodeLetter = "J";
inline constexpr std::string_view kRiddleCodeDigit = "5";

inline constexpr NameCode kRiddleCode = {kRiddleCodeLetter, kRiddleCodeDigit};
inline constexpr NameCode kMosskinCode = {"MOSSKIN", "GREEN"};
inline constexpr NameCode kGalleryCode = {"VOLTZ", "RED"};
inline constexpr NameCode kKvasCode = {"KVAS", "KVAS"};
inline constexpr std::string_view kSugarlipsPrefix = "ODRA";
// Names shorter than this are short names.
inline constexpr std::size_t kShortNameLength = 3;

bool matchesCode(const GameState& state, const NameCode& code);
// The colour upper-cased against the stored name as typed (not upper-cased).
bool colourEqualsName(const GameState& state);
bool hasShortName(const GameState& state);
bool hasSugarlipsPrefix(const GameState& state);

}  // namespace gourd
