// Reading the terminfo entry and filling in its parameterised sequences.
#include "frontends/terminal/terminal_codes.h"

// term.h names every capability as a macro: nothing below may be called
// lines, columns and the like.
#include <term.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace gourd::terminal {

namespace {

// "$<5>" and the like: a delay for terminals of old, dropped.
std::string withoutPadding(std::string_view s) {
  std::string out;
  for (std::size_t at = 0; at < s.size(); ++at) {
    if (s[at] == '$' && at + 1 < s.size() && s[at + 1] == '<') {
      const std::size_t end = s.find('>', at);
      if (end != std::string_view::npos) {
        at = end;
        continue;
      }
    }
    out += s[at];
  }
  return out;
}

std::string text(const char* name) {
  const char* value = tigetstr(name);
  // terminfo's mark for a capability that is not a string is the address -1.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
  return withoutPadding(value);
}

// The entry's names of keys and what they are to the game: those of the
// line editor, with Shift or Ctrl where it makes a difference, then keys it
// has no use for, which still end a key wait. The keypad's corner keys are
// left to the decoder, which reads them as the digits they are.
struct NamedKey {
  const char* name;
  Key::Kind kind;
};

constexpr std::array<NamedKey, 44> kNamedKeys = {{
    {"kcub1", Key::Kind::left},      {"kcuf1", Key::Kind::right},   {"khome", Key::Kind::home},
    {"kend", Key::Kind::end},        {"kich1", Key::Kind::insert},  {"kdch1", Key::Kind::del},
    {"kbs", Key::Kind::backspace},   {"kent", Key::Kind::enter},    {"kLFT", Key::Kind::left},
    {"kRIT", Key::Kind::right},      {"kHOM", Key::Kind::home},     {"kEND", Key::Kind::end},
    {"kIC", Key::Kind::insert},      {"kDC", Key::Kind::del},       {"kLFT5", Key::Kind::ctrlLeft},
    {"kRIT5", Key::Kind::ctrlRight}, {"kEND5", Key::Kind::ctrlEnd}, {"kHOM5", Key::Kind::home},
    {"kcuu1", Key::Kind::other},     {"kcud1", Key::Kind::other},   {"kpp", Key::Kind::other},
    {"knp", Key::Kind::other},       {"kcbt", Key::Kind::other},    {"kb2", Key::Kind::other},
    {"kf1", Key::Kind::other},       {"kf2", Key::Kind::other},     {"kf3", Key::Kind::other},
    {"kf4", Key::Kind::other},       {"kf5", Key::Kind::other},     {"kf6", Key::Kind::other},
    {"kf7", Key::Kind::other},       {"kf8", Key::Kind::other},     {"kf9", Key::Kind::other},
    {"kf10", Key::Kind::other},      {"kf11", Key::Kind::other},    {"kf12", Key::Kind::other},
    {"kf13", Key::Kind::other},      {"kf14", Key::Kind::other},    {"kf15", Key::Kind::other},
    {"kf16", Key::Kind::other},      {"kf17", Key::Kind::other},    {"kf18", Key::Kind::other},
    {"kf19", Key::Kind::other},      {"kf20", Key::Kind::other},
}};

bool flag(const char* name) { return tigetflag(name) > 0; }

std::string filled(const std::string& form, int a) {
  if (form.empty()) return {};
  const char* out = tiparm(form.c_str(), a);
  return out == nullptr ? std::string() : withoutPadding(out);
}

std::string filled(const std::string& form, int a, int b) {
  if (form.empty()) return {};
  const char* out = tiparm(form.c_str(), a, b);
  return out == nullptr ? std::string() : withoutPadding(out);
}

}  // namespace

std::optional<TerminalCodes> TerminalCodes::load(const char* term) {
  int error = 0;
  constexpr int kFound = 0;
  if (setupterm(term, -1, &error) != kFound) return std::nullopt;
  TerminalCodes c;
  c.cup_ = text("cup");
  c.hpa_ = text("hpa");
  c.cuf_ = text("cuf");
  c.cuf1_ = text("cuf1");
  c.csr_ = text("csr");
  c.ind_ = text("ind");
  c.indn_ = text("indn");
  c.setaf_ = text("setaf");
  c.setab_ = text("setab");
  c.sgr0_ = text("sgr0");
  c.bold_ = text("bold");
  c.clear_ = text("clear");
  c.el_ = text("el");
  c.cr_ = text("cr");
  c.cnorm_ = text("cnorm");
  c.civis_ = text("civis");
  c.smcup_ = text("smcup");
  c.rmcup_ = text("rmcup");
  c.rmam_ = text("rmam");
  c.smam_ = text("smam");
  c.bel_ = text("bel");
  c.smkx_ = text("smkx");
  c.rmkx_ = text("rmkx");
  // Only a whole pair: a status line that is never closed would take in
  // what follows. An entry that says it understands xterm's own sequences
  // (the XT extension) has its title.
  c.tsl_ = text("tsl");
  c.fsl_ = text("fsl");
  if (c.tsl_.empty() || c.fsl_.empty()) {
    const bool xtermTitle = flag("XT");
    c.tsl_ = xtermTitle ? "\x1b]2;" : "";
    c.fsl_ = xtermTitle ? "\a" : "";
  }
  for (const NamedKey& k : kNamedKeys)
    if (std::string sequence = text(k.name); !sequence.empty()) c.keys_.push_back({std::move(sequence), k.kind});
  c.bce_ = flag("bce");
  c.am_ = flag("am");
  c.xenl_ = flag("xenl");
  c.rgb_ = flag("RGB");
  c.colours_ = tigetnum("colors");
  c.lines_ = std::max(tigetnum("lines"), 0);
  c.columns_ = std::max(tigetnum("cols"), 0);
  // The codes are plain strings now: the entry is not needed any more.
  del_curterm(cur_term);
  return c;
}

std::string TerminalCodes::moveTo(int row, int column) const { return filled(cup_, row, column); }
std::string TerminalCodes::toColumn(int column) const { return filled(hpa_, column); }

std::string TerminalCodes::right(int count) const {
  if (count == 1 && !cuf1_.empty()) return cuf1_;
  return filled(cuf_, count);
}

std::string TerminalCodes::scrollRegion(int top, int bottom) const { return filled(csr_, top, bottom); }

std::string TerminalCodes::scrollUp(int count) const {
  std::string repeated;
  if (!ind_.empty())
    for (int i = 0; i < count; ++i) repeated += ind_;
  std::string once = filled(indn_, count);
  if (repeated.empty() || (!once.empty() && once.size() < repeated.size())) return once;
  return repeated;
}

std::string TerminalCodes::foreground(int colour) const { return filled(setaf_, colour); }
std::string TerminalCodes::background(int colour) const { return filled(setab_, colour); }

}  // namespace gourd::terminal
