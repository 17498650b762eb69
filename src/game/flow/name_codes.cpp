// The tests of the hidden name codes.
#include "game/flow/name_codes.h"

#include "core/text_rules.h"

namespace gourd {

// These tests only read the state. Upper-casing applies to the typed side alone, so a code must be
// stored in capitals to match.
bool matchesCode(const GameState& state, const NameCode& code) {
  return upperCase(state.beanName) == code.name && upperCase(state.beanColour) == code.colour;
}

bool colourEqualsName(const GameState& state) { return upperCase(state.beanColour) == state.beanName; }

bool hasShortName(const GameState& state) { return state.beanName.size() < kShortNameLength; }

// The cut stops at the end of a shorter or empty name, which then simply fails to match; "odra12"
// matches.
bool hasSugarlipsPrefix(const GameState& state) {
  return upperCase(std::string_view(state.beanName).substr(0, kSugarlipsPrefix.size())) == kSugarlipsPrefix;
}

}  // namespace gourd
