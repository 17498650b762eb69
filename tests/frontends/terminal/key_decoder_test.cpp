// The key decoder against what real terminals send, and against bytes no
// terminal sends.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "frontends/terminal/key_decoder.h"

namespace gourd::terminal {
namespace {

using Kind = Key::Kind;

// Shorthand for the event of a named key, such as left or Enter, so that an expected list reads as
// a row of keys.
KeyEvent key(Kind kind) { return {KeyEvent::Type::key, Key::named(kind)}; }
// `code` is the character's code page 437 number, not the byte that was sent: the UTF-8 bytes C3
// A9 are expected as ch(0x82).
KeyEvent ch(std::uint8_t code) { return {KeyEvent::Type::key, Key::character(code)}; }
// One refused unit of input, however many bytes it had. In the keyboard's test such an event ends
// as one beep.
const KeyEvent kRefused{KeyEvent::Type::refused, {}};
// Ctrl+Z comes as an event type of its own, not as a key; the keyboard's test sees it as
// `news.suspend`, with nothing added to the key queue.
const KeyEvent kSuspend{KeyEvent::Type::suspend, {}};

// Everything the bytes decode to when nothing follows them. The flush matters: a lone Esc or a
// cut-off sequence is held back by feed() and would otherwise be missing from the result.
std::vector<KeyEvent> decodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.feed(bytes, out);
  decoder.flush(out);
  return out;
}

// `keys` is the complete list, in order, so an event too many fails the case as surely as one too
// few. `bytes` is made from a string literal and would stop at a NUL byte; a case with one needs a
// string built with its length.
struct SequenceCase {
  const char* terminal;
  std::string bytes;
  std::vector<KeyEvent> keys;
};

// Test names and failures show the case by its name.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.terminal; }

class Sequences : public ::testing::TestWithParam<SequenceCase> {};

// Runs each case through two fresh decoders, once in one piece and once split, so that nothing
// held over from one run can help the other.
TEST_P(Sequences, DecodeToTheKeysOfTheLineEditor) {
  const SequenceCase& c = GetParam();
  EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.terminal;
  // Arriving one byte at a time changes nothing.
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  // No flush between the bytes: one after the first byte of Esc [ D would turn that Esc into the
  // Esc key and leave "[D" to be typed.
  for (const char b : c.bytes) decoder.feed(std::string(1, b), out);
  decoder.flush(out);
  EXPECT_EQ(out, c.keys) << c.terminal << ", byte by byte";
}

// In the xterm forms the modifier number is 1 plus Shift 1, Alt 2, Ctrl 4: 6 is Ctrl+Shift and
// counts as Ctrl, 7 and 8 hold Alt and are refused, 2 is Shift alone and changes nothing. A hex
// escape takes every hex digit after it, so the literal is broken between \x07 and the letter a.
// Bytes that are not UTF-8 are refused one by one, seven for seven, while a whole character
// outside the code page is refused once. The descriptions have spaces and commas, which test names
// may not, hence the names by index.
INSTANTIATE_TEST_SUITE_P(
    Terminals, Sequences,
    ::testing::Values(
        SequenceCase{"xterm cursor keys",
                     "\x1b[D\x1b[C\x1b[H\x1b[F",
                     {key(Kind::left), key(Kind::right), key(Kind::home), key(Kind::end)}},
        SequenceCase{"xterm application mode",
                     "\x1bOD\x1bOC\x1bOH\x1bOF",
                     {key(Kind::left), key(Kind::right), key(Kind::home), key(Kind::end)}},
        SequenceCase{"xterm and VTE Ctrl",
                     "\x1b[1;5D\x1b[1;5C\x1b[1;5F",
                     {key(Kind::ctrlLeft), key(Kind::ctrlRight), key(Kind::ctrlEnd)}},
        SequenceCase{"xterm Ctrl+Shift is Ctrl, and with Alt held a key is refused",
                     "\x1b[1;6D\x1b[1;7C\x1b[1;8F",
                     {key(Kind::ctrlLeft), kRefused, kRefused}},
        SequenceCase{"Shift alone is no Ctrl",
                     "\x1b[1;2D\x1b[1;2C\x1b[1;2F",
                     {key(Kind::left), key(Kind::right), key(Kind::end)}},
        SequenceCase{"tmux with a lone modifier", "\x1b[5D\x1b[5C", {key(Kind::ctrlLeft), key(Kind::ctrlRight)}},
        SequenceCase{"screen, tmux and the Linux console",
                     "\x1b[1~\x1b[4~\x1b[2~\x1b[3~",
                     {key(Kind::home), key(Kind::end), key(Kind::insert), key(Kind::del)}},
        SequenceCase{"rxvt",
                     "\x1b[7~\x1b[8~\x1bOd\x1bOc\x1b[8^",
                     {key(Kind::home), key(Kind::end), key(Kind::ctrlLeft), key(Kind::ctrlRight), key(Kind::ctrlEnd)}},
        SequenceCase{"Ctrl+End as a tilde key", "\x1b[4;5~\x1b[8;5~", {key(Kind::ctrlEnd), key(Kind::ctrlEnd)}},
        SequenceCase{"control keys",
                     "\r\t\x7f\b\x03",
                     {key(Kind::enter), key(Kind::tab), key(Kind::backspace), key(Kind::backspace), key(Kind::ctrlC)}},
        SequenceCase{"keypad Enter", "\x1bOM", {key(Kind::enter)}},
        SequenceCase{
            "CR LF is one Enter, LF alone is one", "a\r\nb\n", {ch('a'), key(Kind::enter), ch('b'), key(Kind::enter)}},
        SequenceCase{"Ctrl+Z suspends", "\x1a", {kSuspend}},
        SequenceCase{"other control bytes are keys, never text",
                     "\x01\x07\x1c\x1f",
                     {key(Kind::other), key(Kind::other), key(Kind::other), key(Kind::other)}},
        SequenceCase{"arrows up and down, function keys",
                     "\x1b[A\x1bOB\x1bOP\x1b[15~\x1b[[A\x1b[Z",
                     {key(Kind::other), key(Kind::other), key(Kind::other), key(Kind::other), key(Kind::other),
                      key(Kind::other)}},
        SequenceCase{"bracketed paste is never turned on: its markers are unknown keys",
                     "\x1b[200~hi\x1b[201~",
                     {kRefused, ch('h'), ch('i'), kRefused}},
        SequenceCase{"the keypad in keypad transmit mode types its characters",
                     "\x1bOq\x1bOp\x1bOy\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo\x1bOX\x1bOl",
                     {ch('1'), ch('0'), ch('9'), ch('.'), ch('+'), ch('-'), ch('*'), ch('/'), ch('='), ch(',')}},
        SequenceCase{"lone Esc", "\x1b", {key(Kind::escape)}},
        SequenceCase{"double Esc", "\x1b\x1b", {key(Kind::escape), key(Kind::escape)}},
        SequenceCase{"Alt with a key is one refused key, whatever the key",
                     "\x1bx\x1b\r\x1b\x7f\x1b\xc3\xa9\x1b[3;3~\x1b\x1b[D",
                     {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused}},
        SequenceCase{"unknown sequences are one refused key each",
                     "\x1b[I\x1b[?1;2c\x1bOz\x1b[[Z\x1b[99~",
                     {kRefused, kRefused, kRefused, kRefused, kRefused}},
        SequenceCase{"a pasted control string types nothing",
                     "\x1b]0;title\x07"
                     "a\x1b]52;c;aGk=\x1b\\b\x1bP1$r0m\x1b\\",
                     {kRefused, ch('a'), kRefused, ch('b'), kRefused}},
        SequenceCase{
            "an ESC in a control string ends it and starts anew", "\x1b]0;t\x1b[D", {kRefused, key(Kind::left)}},
        SequenceCase{"UTF-8 of code page 437",
                     "\xc3\xa9\xe2\x96\x88\xe2\x99\xa5\xc2\xa7",
                     {ch(0x82), ch(0xDB), ch(0x03), ch(0x15)}},
        SequenceCase{"outside code page 437", "\xe2\x82\xac\xf0\x9f\x98\x80z", {kRefused, kRefused, ch('z')}},
        SequenceCase{"not UTF-8",
                     "\xff\x80\xc0\xaf\xed\xa0\x80",
                     {kRefused, kRefused, kRefused, kRefused, kRefused, kRefused, kRefused}},
        SequenceCase{"a broken UTF-8 sequence gives back the byte that broke it", "\xe2\x96Q", {kRefused, ch('Q')}},
        SequenceCase{"a sequence broken off by a control byte", "\x1b[1\x03", {kRefused, key(Kind::ctrlC)}},
        SequenceCase{"a cut-off sequence at the end", "\x1b[1;5", {kRefused}},
        SequenceCase{"a cut-off Alt key or control string at the end", "\x1b\xc3", {kRefused}},
        SequenceCase{"a cut-off control string at the end", "\x1b]0;tit", {kRefused}},
        SequenceCase{"a cut-off UTF-8 character at the end", "\xe2\x96", {kRefused}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return "case" + std::to_string(info.index); });

// A terminal whose keys differ from xterm's: what its entry names comes
// first, whole or split byte by byte.
struct EntryCase {
  const char* terminal;
  // Byte sequences with the keys they stand for, handed to the decoder when it is made.
  std::vector<EntryKey> entry;
  std::string bytes;
  // What a decoder that knows `entry` gives for `bytes`.
  std::vector<KeyEvent> withEntry;
  // What a decoder made without an entry gives for the same bytes. Where both lists are equal, the
  // case shows that the entry must not change the reading.
  std::vector<KeyEvent> withoutEntry;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.terminal; }

class EntryKeys : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryKeys, ComeBeforeTheUsualSequences) {
  const EntryCase& c = GetParam();
  // The usual reading comes first, as the baseline: it shows what the entry changes.
  EXPECT_EQ(decodeAll(c.bytes), c.withoutEntry);
  KeyDecoder whole(c.entry);
  std::vector<KeyEvent> out;
  whole.feed(c.bytes, out);
  whole.flush(out);
  EXPECT_EQ(out, c.withEntry);
  // The split run is the harder one. With the entry's keys Esc [ 1 and Esc [ 1 ; 9 q, the shorter
  // is complete after three bytes, yet must be held back because the longer may still come.
  KeyDecoder split(c.entry);
  out.clear();
  for (const char b : c.bytes) split.feed(std::string(1, b), out);
  split.flush(out);
  EXPECT_EQ(out, c.withEntry) << "byte by byte";
}

// The vt52 bytes are written in octal because \x1bD would be read as one hex escape, D being a hex
// digit; an octal escape ends after three digits. Without its entry, Esc D is Alt with a key and
// refused. In the rxvt case $ does not end a sequence for the usual reading, so x does: Esc [ 7 $
// x is one refusal, and the cut-off Esc [ 3 $ a second at the flush. The longest-key case lists
// the shorter key first, so taking the first match would fail it.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryKeys,
    ::testing::Values(EntryCase{"vt52's cursor keys are Esc and a letter",
                                {{"\033D", Kind::left}, {"\033C", Kind::right}, {"\033H", Kind::home}},
                                "\033D\033C\033Ha",
                                {key(Kind::left), key(Kind::right), key(Kind::home), ch('a')},
                                {kRefused, kRefused, kRefused, ch('a')}},
                      // Unended to the usual reading, the sequence would take the next
                      // letter with it.
                      EntryCase{"rxvt's shifted keys end in $",
                                {{"\x1b[7$", Kind::home}, {"\x1b[8$", Kind::end}, {"\x1b[3$", Kind::del}},
                                "\x1b[7$x\x1b[3$",
                                {key(Kind::home), ch('x'), key(Kind::del)},
                                {kRefused, kRefused}},
                      EntryCase{"the longest of the entry's keys that the bytes begin with",
                                {{"\x1b[1", Kind::other}, {"\x1b[1;9q", Kind::ctrlLeft}},
                                "\x1b[1;9q",
                                {key(Kind::ctrlLeft)},
                                {kRefused}},
                      EntryCase{"single bytes keep their meaning: ^H Backspace, ^J Enter",
                                {{"\b", Kind::left}, {"\n", Kind::other}, {"x", Kind::other}},
                                "\bx\n",
                                {key(Kind::backspace), ch('x'), key(Kind::enter)},
                                {key(Kind::backspace), ch('x'), key(Kind::enter)}},
                      EntryCase{"a sequence the entry names, cut off, is refused once nothing more comes",
                                {{"\x1b[42q", Kind::del}},
                                "\x1b[42",
                                {kRefused},
                                {kRefused}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return "case" + std::to_string(info.index); });

// Follows pending() through a sequence: true while bytes are held that could still become
// something else, false once a key has come out, whether by completion or by flush.
TEST(KeyDecoder, HoldsAnEscUntilFlushedOrCompleted) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.feed("\x1b", out);
  // Nothing may come out yet: the Esc could be a key or the start of a sequence.
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.pending());
  decoder.feed("[", out);
  EXPECT_TRUE(decoder.pending());
  decoder.feed("D", out);
  EXPECT_EQ(out, std::vector<KeyEvent>{key(Kind::left)});
  EXPECT_FALSE(decoder.pending());
  decoder.feed("\x1b", out);
  decoder.flush(out);
  // Only the last event is looked at, since `out` still holds the left key from before.
  EXPECT_EQ(out.back(), key(Kind::escape));
  EXPECT_FALSE(decoder.pending());
}

// A sequence without a final byte must not be collected for ever: the refusal comes while its
// digits are still arriving, without a flush.
TEST(KeyDecoder, GivesUpOnAnEndlessSequence) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.feed("\x1b[" + std::string(1000, '1'), out);
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(out.front(), kRefused);
  // The rest of the sequence, its final byte included, is skipped: its
  // digits never become typed text.
  decoder.feed("111Aa", out);
  // Exactly two events: the one refusal and the typed a. The three digits and the A that ends the
  // sequence leave no trace, and there is no second refusal.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out.back(), ch('a'));
}

// Four shapes: a plain sequence, a control string ended by BEL, one ended by Esc \, and a sequence
// with Alt's Esc before it. Where the reads happen to divide the bytes must not show in the keys.
TEST(KeyDecoder, ATooLongSequenceIsOneKeyHoweverItIsSplit) {
  // Long enough to overrun the decoder: the test of the unended control string has the same
  // hundred letters refused before any end or flush.
  const std::string title(100, 't');
  for (const std::string& sequence : {"\x1b[" + std::string(40, '1') + ";5D", "\x1b]0;" + title + "\x07",
                                      "\x1b]0;" + title + "\x1b\\", "\x1b\x1b[" + std::string(40, '1') + "C"}) {
    std::vector<KeyEvent> whole;
    KeyDecoder one;
    // The x marks where the sequence is taken to end: ended too early, its remains would be typed
    // before the x; too late, the x would be swallowed.
    one.feed(sequence + "x", whole);
    one.flush(whole);
    std::vector<KeyEvent> split;
    KeyDecoder other;
    for (const char c : sequence + "x") other.feed(std::string(1, c), split);
    other.flush(split);
    EXPECT_EQ(whole, split) << sequence;
    // The list needs its own parentheses, as the macro would otherwise split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(whole, (std::vector<KeyEvent>{kRefused, ch('x')})) << sequence;
  }
}

// A control string that never ends stops being skipped once nothing more
// comes for a moment: what is typed after is typed.
TEST(KeyDecoder, AnUnendedControlStringIsOverOnceFlushed) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.feed("\x1b]0;" + std::string(100, 't'), out);
  // The refusal is given as soon as the string is too long, not when it ends.
  EXPECT_EQ(out, std::vector<KeyEvent>{kRefused});
  // Pending also means that a string is still being skipped, even though its refusal is already
  // out.
  EXPECT_TRUE(decoder.pending());
  decoder.flush(out);
  EXPECT_FALSE(decoder.pending());
  decoder.feed("ab", out);
  // Still one refusal: the flush ends the skipping without reporting the same string again.
  EXPECT_EQ(out, (std::vector<KeyEvent>{kRefused, ch('a'), ch('b')}));
}

// All 95 characters go in as one text, so a single one lost, doubled or changed fails the
// comparison.
TEST(KeyDecoder, PrintableAsciiIsItself) {
  std::string all;
  std::vector<KeyEvent> expected;
  // Stops at 0x7E, since 0x7F is Backspace, not text.
  for (int c = 0x20; c < 0x7F; ++c) {
    all += static_cast<char>(c);
    expected.push_back(ch(static_cast<std::uint8_t>(c)));
  }
  EXPECT_EQ(decodeAll(all), expected);
}

}  // namespace
}  // namespace gourd::terminal
