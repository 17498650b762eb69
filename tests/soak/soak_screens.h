// What the soak reads off a screen: which screen it is and the hit points
// that the battle screen shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/screen.h"

namespace gourd::soak {

struct HitPoints {
  int bean = 0;
  int harry = 0;
  friend bool operator==(const HitPoints&, const HitPoints&) = default;
};

enum class Ending { none, win, lose };

// `length` cells of a row from `column`, as UTF-8.
std::string textAt(const Screen& screen, int row, int column, int length);
bool rowContains(const Screen& screen, int row, std::string_view utf8);

bool showsTitle(const Screen& screen);
bool isBattleScreen(const Screen& screen);
bool asksToContinue(const Screen& screen);
// The hit points in the battle screen's corners, if both read as numbers.
std::optional<HitPoints> shownHitPoints(const Screen& screen);
Ending endingShown(const Screen& screen);

// A problem with the screen itself: a colour or the cursor out of range.
std::optional<std::string> screenFault(const Screen& screen);
// A drawing that left the battle screen's frame: a broken side of the frame
// (something wrapped round the edge) or anything below it.
std::optional<std::string> battleFrameFault(const Screen& screen);

}  // namespace gourd::soak
