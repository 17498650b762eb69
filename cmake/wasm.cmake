# The browser's build (emscripten): the game throws and catches C++
# exceptions (JavaScript-based ones: the blocking waits rule out wasm's
# own), and every program is optimised for size and speed alike.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# em++ also warns when it links (a setting it no longer knows, say): where
# warnings are errors, those are too.
if(CMAKE_COMPILE_WARNING_AS_ERROR)
  add_link_options(-Werror)
endif()
