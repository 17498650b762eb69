// The wire format on its own: what the decoder takes from a page and what it
// refuses, and screens through the encoder and the page model coming out as
// they went in, with nothing sent when nothing shows differently.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "frontends/web/protocol.h"
#include "frontends/web/server_records.h"
#include "support/page_model.h"

namespace gourd::web {
namespace {

// Two halves check the two directions. Messages from a page are built as records, a type byte, a
// two-byte length with the low byte first and then the payload, and the decoder's keys, refusals
// and verdict are compared with a table. Screens go the other way, through a ScreenEncoder into a
// PageModel. The encoder compares each present with what it sent before and the model builds on
// the records it has taken, so the two must see the same presents in the same order, after a
// hello.
std::string record(std::uint8_t type, const std::string& payload) {
  std::string out;
  out += static_cast<char>(type);
  out += static_cast<char>(payload.size() & 0xFF);
  out += static_cast<char>(payload.size() >> 8);
  return out + payload;
}

const std::string kKey = std::string(1, '\x10');
const std::string kText = std::string(1, '\x11');

// One message and what must come of it. A refused character leaves the rest of its message in
// force, whereas a malformed message is expected to give no keys and no refusals.
struct DecodeCase {
  const char* name;
  std::string message;
  std::vector<Key> keys;
  int refused;
  bool malformed;
};

// Without this a failure would print the raw bytes of the case instead of its name.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, TakesWellFormedMessagesWholeAndRefusesTheRest) {
  const DecodeCase& c = GetParam();
  const ClientInput input = decodeClientMessage(c.message);
  EXPECT_EQ(input.malformed, c.malformed);
  EXPECT_EQ(input.keys, c.keys);
  EXPECT_EQ(input.refused, c.refused);
}

const Key kEnter = Key::named(Key::Kind::enter);

// In the malformed rows the key list is empty even when a good record came first: the cut second
// record of a_good_record_then_a_cut_one takes the Enter before it along. Refusals are counted by
// character: the control case holds 0x07, 0x1b and 0x7f, giving three, while its "[2J" still
// arrives as three keys. Strings with a zero byte are given their length, since a C string would
// end there.
INSTANTIATE_TEST_SUITE_P(
    Messages, Decoding,
    ::testing::Values(
        DecodeCase{"enter", record(0x10, "\x01"), {kEnter}, 0, false},
        DecodeCase{"ctrl_c", record(0x10, "\x0e"), {Key::named(Key::Kind::ctrlC)}, 0, false},
        DecodeCase{"any_other_key", record(0x10, "\x0f"), {Key::named(Key::Kind::other)}, 0, false},
        DecodeCase{"ascii_text",
                   record(0x11, "Pip"),
                   {Key::character('P'), Key::character('i'), Key::character('p')},
                   0,
                   false},
        DecodeCase{"accents_and_glyphs_map_to_the_code_page",
                   record(0x11, "\xC3\xA9\xE2\x98\xBA\xE2\x96\x88"),
                   {Key::character(0x82), Key::character(0x01), Key::character(0xDB)},
                   0,
                   false},
        DecodeCase{"what_the_code_page_lacks_is_refused",
                   record(0x11,
                          "a\xE2\x82\xAC"
                          "b"),
                   {Key::character('a'), Key::character('b')},
                   1,
                   false},
        DecodeCase{"control_characters_are_keys_not_text",
                   record(0x11, "\x07\x1b[2J\x7f"),
                   {Key::character('['), Key::character('2'), Key::character('J')},
                   3,
                   false},
        DecodeCase{"records_in_order",
                   record(0x11, "a") + record(0x10, "\x01") + record(0x11, "b"),
                   {Key::character('a'), kEnter, Key::character('b')},
                   0,
                   false},
        DecodeCase{"empty_message", "", {}, 0, true},
        DecodeCase{"short_header", std::string("\x10\x01", 2), {}, 0, true},
        DecodeCase{"payload_shorter_than_its_length",
                   std::string("\x11\x05\x00"
                               "ab",
                               5),
                   {},
                   0,
                   true},
        DecodeCase{"a_good_record_then_a_cut_one", record(0x10, "\x01") + std::string("\x11\x09", 2), {}, 0, true},
        DecodeCase{"unknown_record", record(0x01, "x"), {}, 0, true},
        DecodeCase{"key_number_zero", record(0x10, std::string(1, '\0')), {}, 0, true},
        DecodeCase{"key_number_past_the_table", record(0x10, "\x10"), {}, 0, true},
        DecodeCase{"key_with_two_bytes", record(0x10, "\x01\x01"), {}, 0, true},
        DecodeCase{"empty_text", record(0x11, ""), {}, 0, true},
        DecodeCase{"overlong_utf8", record(0x11, "\xC0\xAF"), {}, 0, true},
        DecodeCase{"surrogate_in_utf8", record(0x11, "\xED\xA0\x80"), {}, 0, true},
        DecodeCase{"above_unicode", record(0x11, "\xF4\x90\x80\x80"), {}, 0, true},
        DecodeCase{"lone_continuation_byte", record(0x11, "a\x80"), {}, 0, true},
        DecodeCase{"character_cut_off", record(0x11, "\xE2\x98"), {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- screens out and back

Screen sample() {
  // Puts a value other than the plain one in each part that sameScreen compares: background,
  // colours, a blinking word near the end of row 25, and the cursor.
  Screen screen;
  screen.reset();
  screen.setBackground(1);
  screen.setForeground(14);
  screen.moveTo(3, 10);
  screen.print("A title");
  screen.setForeground(28);
  screen.moveTo(25, 75);
  screen.print("blink");
  // Colour and cursor are changed after the last print, so they differ from what the printed cells
  // alone would suggest and have to travel by themselves.
  screen.setForeground(7);
  screen.moveTo(12, 4);
  return screen;
}

// Rows and columns count from 1. Besides the cells, the background, the cursor's place and the
// current foreground must agree, so a record that carried only cells would fail here.
bool sameScreen(const Screen& a, const Screen& b) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (a.at(row, column) != b.at(row, column)) return false;
  return a.background() == b.background() && a.cursorRow() == b.cursorRow() && a.cursorColumn() == b.cursorColumn() &&
         a.foreground() == b.foreground();
}

class Screens : public ::testing::Test {
 protected:
  // The model refuses a screen that comes before the hello, so each test begins with one.
  void SetUp() override { ASSERT_TRUE(model.apply(helloRecord(picture::Font{}, 1024, 1))); }

  // Encodes a present; true if a record went out (and the model took it).
  bool present(const Screen& screen, bool blink, bool cursor) {
    // The time moves on with each call, also when nothing is sent, so screenTime can be told apart
    // from that of an earlier present.
    std::string out;
    if (!encoder.append(out, ++t, screen, blink, cursor)) return false;
    EXPECT_TRUE(model.apply(out));
    return true;
  }

  // Lives as long as the model beside it. A fresh encoder would send the screen anew and hide
  // mistakes in the updates that build on earlier ones.
  ScreenEncoder encoder;
  PageModel model;
  double t = 0;
};

TEST_F(Screens, ComeOutAsTheyWentIn) {
  Screen screen = sample();
  ASSERT_TRUE(present(screen, true, true));
  EXPECT_TRUE(sameScreen(model.screen(), screen));
  EXPECT_TRUE(model.cursorShown());
  // Scattered changes, a changed run at the row's end and a new background.
  screen.setForeground(4);
  // Changes columns 1, 4, 7 and so on to 79, each two unchanged cells away from the next.
  for (int column = 1; column <= Screen::kColumns; column += 3) screen.put(7, column, 'x');
  // Columns 80 and 78 change with 79 left alone between them, so the update has a one-cell gap and
  // must end exactly at the row's edge.
  screen.put(24, 80, 0xDB);
  screen.put(24, 78, 0xDB);
  screen.setBackground(5);
  ASSERT_TRUE(present(screen, false, false));
  EXPECT_TRUE(sameScreen(model.screen(), screen));
  EXPECT_FALSE(model.blinkShown());
  EXPECT_EQ(model.screenTime(), t);
  // The model still holds the old cells, so clearing has to reach it as a change too.
  screen.clear();
  ASSERT_TRUE(present(screen, false, false));
  EXPECT_TRUE(sameScreen(model.screen(), screen));
}

TEST_F(Screens, OnlyChangedCellsAreSent) {
  Screen screen = sample();
  present(screen, true, false);
  // The first present sends the text of the sample. Taking the count here leaves only the second
  // update in the difference.
  const std::size_t before = encoder.cellBytes();
  screen.put(10, 10, 'a');
  screen.put(10, 12, 'b');  // one unchanged cell between: one run of three
  screen.put(20, 40, 'c');
  present(screen, true, false);
  // The run of three and the single cell make four cells, at two bytes each for character and
  // colour: 8 bytes. The count covers cells alone, not the bytes that say where a run starts.
  EXPECT_EQ(encoder.cellBytes() - before, 2u * 4);
}

// Each row is a pair of presents of the same text, and says what differs between them and whether
// that difference can be seen.
struct QuietCase {
  const char* name;
  bool blinking;      // the screen has a blinking cell
  bool blinkChanges;  // the phase changes between the presents
  bool cursorShown;
  bool cursorMoves;
  bool sent;  // the second present sends a record
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class Quiet : public ::testing::TestWithParam<QuietCase> {};

TEST_P(Quiet, NothingIsSentUnlessItShowsDifferently) {
  const QuietCase& c = GetParam();
  ScreenEncoder encoder;
  Screen screen;
  screen.reset();
  // 20 is colour 4 with 16 added, which makes the text blink, so both kinds of screen have the
  // same colour.
  screen.setForeground(c.blinking ? 20 : 4);
  screen.print("text");
  std::string out;
  // A new encoder has sent nothing yet, so the first present must go out. It is the state that the
  // second one is compared with.
  ASSERT_TRUE(encoder.append(out, 0, screen, true, c.cursorShown));
  if (c.cursorMoves) screen.moveTo(9, 9);
  // The first present had the blink phase on, so passing the negated flag turns it off exactly in
  // the cases where the phase changes.
  EXPECT_EQ(encoder.append(out, 1, screen, !c.blinkChanges, c.cursorShown), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Presents, Quiet,
                         ::testing::Values(QuietCase{"the_same_screen_again", false, false, false, false, false},
                                           QuietCase{"a_blink_with_nothing_blinking", false, true, false, false, false},
                                           QuietCase{"a_blink_with_something_blinking", true, true, false, false, true},
                                           QuietCase{"a_hidden_cursor_moving", false, false, false, true, false},
                                           QuietCase{"a_shown_cursor_moving", false, false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageModelChecks, RefusesRecordsThatBreakTheProtocol) {
  const std::string hello = helloRecord(picture::Font{}, 1024, 1);
  std::string screenBeforeHello;
  ScreenEncoder encoder;
  Screen screen;
  // An ordinary screen record from the encoder. It is wrong only because no hello precedes it.
  encoder.append(screenBeforeHello, 0, screen, true, false);
  std::string badRun = screenBeforeHello;
  // A run from column 80 three cells long goes past the row.
  std::string payload(13, '\0');
  payload[10] = 1;  // cursor row
  payload[11] = 1;  // cursor column
  // Row 1, column 0x50 = 80, three cells, then a character and a colour for each. The cells would
  // fall on columns 80, 81 and 82, and the row ends at 80.
  payload += std::string(
      "\x01\x50\x03"
      "a\x01"
      "b\x01"
      "c\x01",
      9);
  badRun.clear();
  appendRecord(badRun, ServerRecord::screen, payload);
  for (const auto& [name, messages] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"a screen before the hello", {screenBeforeHello}},
           {"two hellos", {hello, hello}},
           {"a run past the row's end", {hello, badRun}},
       }) {
    PageModel model;
    bool all = true;
    // The model is called before the old result is looked at, so a later message still reaches it
    // after one was refused.
    for (const std::string& m : messages) all = model.apply(m) && all;
    EXPECT_FALSE(all) << name;
  }
}

}  // namespace
}  // namespace gourd::web
