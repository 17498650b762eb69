# The browser's build (emscripten): the game throws and catches C++
# exceptions (JavaScript-based ones: the blocking waits rule out wasm's
# own), and every program is optimised for size and speed alike.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
