// gourd-web-title DIR: what the browser test compares the page with. Runs
// the game headless to the name prompt after the fanfare and writes there
// the rasteriser's PNG of that screen (title.png, the cursor shown, as a
// line input shows it) and the fanfare's tones as JSON (fanfare.json: start,
// seconds and hz of each sounding tone, in order).
#include <fstream>
#include <iostream>
#include <string>

#include "game/flow/game_flow.h"
#include "picture/font.h"
#include "picture/png.h"
#include "picture/raster.h"
#include "record/transcript.h"
#include "support/headless_game.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gourd-web-title DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  std::string error;
  const auto font = gourd::picture::loadFont(gourd::picture::kFontFile, error);
  if (!font) {
    std::cerr << "gourd-web-title: " << error << "\n";
    return 1;
  }
  gourd::testkit::HeadlessGame game("x");
  game.run([&](gourd::Game& g) { gourd::runGame(g); });
  for (const auto& shot : game.recorder.screens) {
    if (shot.at != "readLine") continue;
    const auto image = gourd::picture::rasterise(shot.screen, {true, true}, *font);
    std::ofstream(dir + "/title.png", std::ios::binary) << gourd::picture::encodePng(image);
    std::ofstream tones(dir + "/fanfare.json");
    tones << "[";
    const char* comma = "";
    for (const auto& tone : game.platform.timeline()) {
      if (tone.hz <= 0 || tone.start >= shot.t) continue;
      tones << comma << "{\"start\":" << gourd::jsonNumber(tone.start)
            << ",\"seconds\":" << gourd::jsonNumber(tone.seconds) << ",\"hz\":" << gourd::jsonNumber(tone.hz) << "}";
      comma = ",";
    }
    tones << "]\n";
    return 0;
  }
  std::cerr << "gourd-web-title: the game never read a line\n";
  return 1;
}
