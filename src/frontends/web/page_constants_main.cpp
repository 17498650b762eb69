// gourd-page-constants FILE: writes the page's constants script (run at
// build time), whole or not at all.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "frontends/web/page_constants.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gourd-page-constants FILE\n";
    return 2;
  }
  const std::string file = argv[1];
  const std::string temporary = file + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << gourd::web::pageConstantsScript();
    if (!out.flush()) {
      std::cerr << "gourd-page-constants: could not write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    std::perror(("gourd-page-constants: " + file).c_str());
    return 1;
  }
  return 0;
}
