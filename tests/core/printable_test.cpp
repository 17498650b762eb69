// Outside text in messages: no control reaches the terminal, every other
// byte can still be told, and a name in UTF-8 reads as it is.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/printable.h"

namespace gourd {
namespace {

struct PrintableCase {
  const char* name;
  std::string text;
  std::string shown;     // printable
  std::string inQuotes;  // inQuotes, the quotes left out
  std::string ascii;     // asciiPrintable
};

void PrintTo(const PrintableCase& c, std::ostream* os) { *os << c.name; }

class Printable : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, ShowsNoControl) {
  EXPECT_EQ(printable(GetParam().text), GetParam().shown);
  EXPECT_EQ(inQuotes(GetParam().text), "'" + GetParam().inQuotes + "'");
  EXPECT_EQ(excerptInQuotes(GetParam().text), "'" + GetParam().inQuotes + "'") << "short enough to be whole";
  EXPECT_EQ(asciiPrintable(GetParam().text), GetParam().ascii);
  EXPECT_EQ(asciiInQuotes(GetParam().text), "'" + GetParam().ascii + "'") << "no quote or backslash in these";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Printable,
    ::testing::Values(
        PrintableCase{"Plain", "/home/me/game.rec", "/home/me/game.rec", "/home/me/game.rec", "/home/me/game.rec"},
        PrintableCase{"Escape", "a\x1b]0;title\x07z", R"(a\x1b]0;title\x07z)", R"(a\x1b]0;title\x07z)",
                      R"(a\x1b]0;title\x07z)"},
        PrintableCase{"LineEndsAndDelete", std::string("a\r\n\x7f\0", 5), R"(a\x0d\x0a\x7f\x00)",
                      R"(a\x0d\x0a\x7f\x00)", R"(a\x0d\x0a\x7f\x00)"},
        // U+009B is a CSI to a terminal that reads C1 controls; so is the byte
        // 9B alone to one that reads 8 bits.
        PrintableCase{"C1InUtf8",
                      "a\xc2\x9b"
                      "2Jz",
                      R"(a\xc2\x9b2Jz)", R"(a\xc2\x9b2Jz)", R"(a\xc2\x9b2Jz)"},
        PrintableCase{"C1Alone",
                      "a\x9b"
                      "2Jz",
                      R"(a\x9b2Jz)", R"(a\x9b2Jz)", R"(a\x9b2Jz)"},
        PrintableCase{"Utf8Letters", "caf\xc3\xa9 \xe2\x96\x88 \xc2\xa0", "caf\xc3\xa9 \xe2\x96\x88 \xc2\xa0",
                      "caf\xc3\xa9 \xe2\x96\x88 \xc2\xa0", R"(caf\xc3\xa9 \xe2\x96\x88 \xc2\xa0)"},
        PrintableCase{"Overlong", "a\xc0\xaf", R"(a\xc0\xaf)", R"(a\xc0\xaf)", R"(a\xc0\xaf)"},
        PrintableCase{"LeadByteLast", "a\xc2", R"(a\xc2)", R"(a\xc2)", R"(a\xc2)"}),
    [](const ::testing::TestParamInfo<PrintableCase>& info) { return info.param.name; });

// A quote or a backslash inside a quoted name would make it read as
// another; a whole text keeps them.
TEST(InQuotes, EscapesItsOwnQuoteAndBackslash) {
  EXPECT_EQ(inQuotes("it's a\\b \"c\""), R"('it\x27s a\x5cb "c"')");
  EXPECT_EQ(asciiInQuotes("it's \xc3\xa9"), R"('it\x27s \xc3\xa9')");
  EXPECT_EQ(printable("it's a\\b"), "it's a\\b");
  EXPECT_EQ(inQuotes(""), "''");
}

// What a file holds may be of any length: past 40 bytes it is cut, and
// what is left is still escaped.
TEST(InQuotes, AnExcerptIsCutAfterFortyBytes) {
  EXPECT_EQ(excerptInQuotes(std::string(40, 'a')), "'" + std::string(40, 'a') + "'");
  EXPECT_EQ(excerptInQuotes(std::string(41, 'a')), "'" + std::string(40, 'a') + "...'");
  EXPECT_EQ(excerptInQuotes("\x1b" + std::string(60, '1')), "'\\x1b" + std::string(39, '1') + "...'");
}

}  // namespace
}  // namespace gourd
