// Beast's own compiled code, once for the whole program (apart from
// Asio's: together they were the build's slowest file).
#include <boost/beast/src.hpp>
