// The window module's entry, which the program looks up by name.
#include "frontends/window/window_module.h"

extern "C" int gourd_feud_window(const char* program, const gourd::window::WindowOptions& options,
                                 const std::function<void(gourd::Platform&)>& body) {
  return gourd::window::runInWindow(program, options, body);
}
