// Outside text in messages: no control reaches the terminal, and the rest
// reads as it is.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/printable.h"

namespace gourd {
namespace {

struct PrintableCase {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const PrintableCase& c, std::ostream* os) { *os << c.name; }

class Printable : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, ShowsNoControl) {
  EXPECT_EQ(printable(GetParam().text), GetParam().shown);
  EXPECT_EQ(inQuotes(GetParam().text), "'" + GetParam().shown + "'");
}

INSTANTIATE_TEST_SUITE_P(Texts, Printable,
                         ::testing::Values(PrintableCase{"Plain", "/home/me/game.rec", "/home/me/game.rec"},
                                           PrintableCase{"Escape", "a\x1b]0;title\x07z", "a?]0;title?z"},
                                           PrintableCase{"LineEndsAndDelete", "a\r\n\x7f", "a???"},
                                           // U+009B is a CSI to a terminal that reads C1 controls.
                                           PrintableCase{"C1InUtf8",
                                                         "a\xc2\x9b"
                                                         "2Jz",
                                                         "a?2Jz"},
                                           PrintableCase{"Utf8Letters", "caf\xc3\xa9 \xe2\x96\x88 \xc2\xa0",
                                                         "caf\xc3\xa9 \xe2\x96\x88 \xc2\xa0"},
                                           PrintableCase{"LeadByteLast", "a\xc2", "a\xc2"}),
                         [](const ::testing::TestParamInfo<PrintableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd
