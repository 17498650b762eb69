// The layering of src/ read off its include lines: a folder that includes
// one above it (or a peer) fails the suite, so the layers cannot silently
// grow back into each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "layering/layers.h"

namespace gourd::layering {
namespace {

namespace fs = std::filesystem;

// The listed folder a path below src/ belongs to: the longest that holds it.
std::optional<std::string_view> folderOf(const std::string& path) {
  std::optional<std::string_view> best;
  for (const Layer& layer : layers()) {
    const std::string prefix = std::string(layer.folder) + "/";
    if (path.starts_with(prefix) && (!best || layer.folder.size() > best->size())) best = layer.folder;
  }
  return best;
}

bool allowed(std::string_view from, std::string_view to) {
  if (from == to) return true;
  for (const Layer& layer : layers())
    if (layer.folder == from)
      for (const std::string_view ok : layer.mayInclude)
        if (ok == to) return true;
  return false;
}

// Every include of a project header that breaks the table, and every file
// in a folder the table does not list.
std::vector<std::string> violations(const fs::path& src) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::optional<std::string_view> from = folderOf(file);
    if (!from) {
      found.push_back(file + " is in a folder that has no place among the layers");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string included = match[1];
      if (included.find('/') == std::string::npos) continue;  // beside the file itself
      const std::optional<std::string_view> to = folderOf(included);
      if (!to || !allowed(*from, *to))
        found.push_back(file + ":" + std::to_string(number) + " includes \"" + included + "\", which " +
                        std::string(*from) + " may not use");
    }
  }
  return found;
}

TEST(Layering, NoFolderOfSrcIncludesOneAboveItOrAPeer) {
  const std::vector<std::string> found = violations(GOURD_SOURCE_DIR "/src");
  for (const std::string& v : found) ADD_FAILURE() << v;
}

// The check itself, on a small tree: an upward include, a peer's include
// and an unlisted folder are each caught; allowed includes are not.
TEST(Layering, CatchesUpwardAndPeerIncludesAndUnlistedFolders) {
  const fs::path root = fs::path(::testing::TempDir()) / "layering_fixture";
  fs::remove_all(root);
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("core/screen.h", "#include \"core/key.h\"\n#include <string>\n");
  write("core/console.cpp", "#include \"game/core/game.h\"\n");
  write("game/duel/duel.cpp", "#include \"game/powers/powers.h\"\n  #  include \"game/flow/game_flow.h\"\n");
  write("frontends/terminal/display.cpp", "#include \"frontends/live/backend.h\"\n#include \"frontends/window/x.h\"\n");
  write("stray/thing.cpp", "\n");
  std::vector<std::string> found = violations(root);
  std::sort(found.begin(), found.end());
  const std::vector<std::string> expected = {
      "core/console.cpp:1 includes \"game/core/game.h\", which core may not use",
      "frontends/terminal/display.cpp:2 includes \"frontends/window/x.h\", which frontends/terminal may not use",
      "game/duel/duel.cpp:2 includes \"game/flow/game_flow.h\", which game/duel may not use",
      "stray/thing.cpp is in a folder that has no place among the layers",
  };
  EXPECT_EQ(found, expected);
  fs::remove_all(root);
}

}  // namespace
}  // namespace gourd::layering
