// Reading the terminfo entry and filling in its parameterised sequences.
#include "frontends/terminal/terminal_codes.h"

// term.h names every capability as a macro: nothing below may be called
// lines, columns and the like.
#include <term.h>

#include <algorithm>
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
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return withoutPadding(value);
}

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
  const std::string once = filled(indn_, count);
  if (repeated.empty() || (!once.empty() && once.size() < repeated.size())) return once;
  return repeated;
}

std::string TerminalCodes::foreground(int colour) const { return filled(setaf_, colour); }
std::string TerminalCodes::background(int colour) const { return filled(setab_, colour); }

}  // namespace gourd::terminal
