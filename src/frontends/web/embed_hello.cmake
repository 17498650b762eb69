# Writes a C++ source holding the page's hello record as a byte array, for
# pageHello(). Run at build time:
#   cmake -DOUT=page_hello_data.cpp -DHELLO=page-hello.rec -P embed_hello.cmake
file(READ "${HELLO}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(LENGTH "${hex}" hexLength)
math(EXPR length "${hexLength} / 2")
file(WRITE "${OUT}.tmp" "// Generated from the hello record of gourd-page-hello by embed_hello.cmake: do not edit.
#include \"frontends/web/page_hello.h\"

namespace gourd::web {

namespace {

constexpr char kHello[] = {${bytes}};

}  // namespace

std::string_view pageHello() { return {kHello, ${length}}; }

}  // namespace gourd::web
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
