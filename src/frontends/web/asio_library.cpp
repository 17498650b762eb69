// Asio's own compiled code, once for the whole program, instead of inline
// in every file of the server and its test pages.
#include <boost/asio/impl/src.hpp>
