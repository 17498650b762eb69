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

// An include line of a project header in another folder, or a file in a
// folder the table does not list (then `to` is empty and `number` 0).
struct Include {
  std::string file;
  std::optional<std::string_view> from;
  int number = 0;
  std::string included;
  std::optional<std::string_view> to;
};

std::vector<Include> includesOf(const fs::path& src) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::optional<std::string_view> from = folderOf(file);
    if (!from) {
      found.push_back({file, from, 0, {}, {}});
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string included = match[1];
      if (included.find('/') == std::string::npos) continue;  // beside the file itself
      found.push_back({file, from, number, included, folderOf(included)});
    }
  }
  return found;
}

// Every include of a project header that breaks the table, and every file
// in a folder the table does not list.
std::vector<std::string> violations(const fs::path& src) {
  std::vector<std::string> found;
  for (const Include& i : includesOf(src)) {
    if (!i.from) {
      found.push_back(i.file + " is in a folder that has no place among the layers");
    } else if (!i.to || !allowed(*i.from, *i.to)) {
      found.push_back(i.file + ":" + std::to_string(i.number) + " includes \"" + i.included + "\", which " +
                      std::string(*i.from) + " may not use");
    }
  }
  return found;
}

// Every use the table permits that no include makes: the table says what
// the code really uses, so that it reads as the map of the tree.
std::vector<std::string> unusedPermissions(const fs::path& src) {
  const std::vector<Include> includes = includesOf(src);
  std::vector<std::string> found;
  for (const Layer& layer : layers())
    for (const std::string_view to : layer.mayInclude)
      if (std::none_of(includes.begin(), includes.end(),
                       [&](const Include& i) { return i.from == layer.folder && i.to == to; }))
        found.push_back(std::string(layer.folder) + " may use " + std::string(to) + " but does not");
  return found;
}

TEST(Layering, NoFolderOfSrcIncludesOneAboveItOrAPeer) {
  const std::vector<std::string> found = violations(GOURD_SOURCE_DIR "/src");
  for (const std::string& v : found) ADD_FAILURE() << v;
}

TEST(Layering, TheTablePermitsOnlyWhatTheCodeUses) {
  for (const std::string& unused : unusedPermissions(GOURD_SOURCE_DIR "/src")) ADD_FAILURE() << unused;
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
  // Of the uses the table permits, the fixture makes game/duel's of
  // game/powers but not its of core.
  const std::vector<std::string> unused = unusedPermissions(root);
  const auto has = [&](const std::string& u) { return std::find(unused.begin(), unused.end(), u) != unused.end(); };
  EXPECT_TRUE(has("game/duel may use core but does not"));
  EXPECT_FALSE(has("game/duel may use game/powers but does not"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace gourd::layering
