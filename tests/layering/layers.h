// The layers of src/ and what each may include: the one table that the
// layering test holds the tree to. A folder may include only itself and
// the folders listed for it; every folder of src/ must be listed, and
// each use listed is one the code makes.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace gourd::layering {

struct Layer {
  std::string_view folder;  // below src/
  std::vector<std::string_view> mayInclude;
};

inline const std::vector<Layer>& layers() {
  static const std::vector<Layer> kLayers = {
      {"core", {}},
      {"sound", {"core"}},
      {"record", {"core"}},
      {"picture", {"core"}},
      {"game/core", {"core"}},
      {"game/sprites", {"core", "game/core"}},
      {"game/powers", {"core", "game/core", "game/sprites"}},
      {"game/duel", {"core", "game/core", "game/sprites", "game/powers"}},
      {"game/flow", {"core", "game/core", "game/sprites", "game/powers", "game/duel"}},
      // Front ends know the console, not the game: the program hands them
      // the game to run. They are peers: none includes another, but all
      // real-time ones share the live platform.
      {"frontends/headless", {"core", "record"}},
      {"frontends/live", {"core", "sound"}},
      {"frontends/terminal", {"core", "frontends/live"}},
      {"frontends/window", {"core", "picture", "frontends/live"}},
      {"frontends/web", {"core", "sound", "record", "picture", "frontends/live"}},
      {"app", {"core", "record", "game/flow", "frontends/terminal", "frontends/window", "frontends/web"}},
  };
  return kLayers;
}

}  // namespace gourd::layering
