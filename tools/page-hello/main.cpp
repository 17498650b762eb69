// gourd-page-hello FILE: writes the hello record that the game in the page
// sends first (the font, the colours, the code page), made here at build
// time because the browser's build has no FreeType to read the font with.
// The game in the page plays at full level: the page's own button mutes it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "frontends/web/local_backend.h"
#include "frontends/web/server_records.h"
#include "picture/font.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gourd-page-hello FILE\n";
    return 2;
  }
  std::string error;
  const auto font = gourd::picture::loadFont(gourd::picture::kFontFile, error);
  if (!font) {
    std::cerr << "gourd-page-hello: " << error << "\n";
    return 1;
  }
  const std::string file = argv[1];
  const std::string temporary = file + ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << gourd::web::helloRecord(*font, gourd::web::LocalBackend::kMostMessage, 1);
  out.close();
  if (!out || std::rename(temporary.c_str(), file.c_str()) != 0) {
    std::cerr << "gourd-page-hello: cannot write '" << file << "'\n";
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
