// The standard's number conversions where the library has them, printf and
// strtod where it does not.
#include "core/std_gaps.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace gourd {

namespace {

// More digits than this always read back as the same double.
constexpr int kMostDigits = 17;

// The digits of `value`'s shortest form without the dot, and its decimal
// exponent: value = d.ddd x 10^exponent.
void shortestDigits(double value, std::string& digits, int& exponent) {
  char text[40];
  // Tries 1, 2, 3 and more significant digits until the text reads back as the same double: 0.1
  // stops at once with 1e-01, 0.25 at the second try with 2.5e-01. The precision of %e counts
  // digits after the dot, hence one less.
  for (int precision = 1; precision <= kMostDigits; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  const std::string_view all(text);
  const std::size_t e = all.find('e');
  digits.clear();
  for (const char c : all.substr(0, e))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(text + e + 1);
}

std::string scientific(const std::string& digits, int exponent) {
  std::string out = digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + tail;
}

// A whole number is written exactly, every digit, as the standard does.
std::string fixed(double value, const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  // 0.05 has the digit 5 and exponent -2: one zero goes between the dot and the digit.
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // No digit falls after the dot: 1500 has digits 15 and exponent 3. printf supplies the digits
  // that the shortest form left out.
  if (exponent >= count - 1) {
    std::string whole(static_cast<std::size_t>(exponent + 2), '\0');
    std::snprintf(whole.data(), whole.size(), "%.0f", value);
    whole.pop_back();
    return whole;
  }
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

// `start` must be in lower case: bit 0x20 is set in the bytes of `text` only.
bool startsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if ((text[i] | 0x20) != start[i]) return false;
  return true;
}

}  // namespace

std::string shortestTextByPrintf(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  // The sign came from the sign bit, not from a comparison, so negative zero gives -0.
  if (value == 0) return sign + "0";
  std::string digits;
  int exponent = 0;
  shortestDigits(std::fabs(value), digits, exponent);
  std::string a = fixed(std::fabs(value), digits, exponent);
  std::string b = scientific(digits, exponent);
  // 10000 and 1e+04 are both five characters, so fixed wins; 100000 is longer than 1e+05 and
  // loses.
  return sign + (a.size() <= b.size() ? a : b);
}

std::optional<double> parseDoubleByStrtod(std::string_view text) {
  const std::string_view unsigned_ = text.substr(text.empty() || text.front() != '-' ? 0 : 1);
  if (unsigned_.empty() || startsWithNoCase(unsigned_, "0x")) return std::nullopt;
  const char first = unsigned_.front();
  const bool digit = first >= '0' && first <= '9';
  // strtod would skip leading spaces and take a plus sign, so the first character is checked
  // before it runs.
  if (!digit && first != '.' && !startsWithNoCase(unsigned_, "inf") && !startsWithNoCase(unsigned_, "nan"))
    return std::nullopt;
  // strtod needs a closing zero byte, which a string_view need not have.
  const std::string copy(text);
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // Stopping early, as at the x of 1.5x, refuses the whole text.
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

#if defined(__cpp_lib_to_chars)

std::string shortestText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::optional<double> parseDouble(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars is content with a number at the front, so the end is compared too.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

#else

std::string shortestText(double value) { return shortestTextByPrintf(value); }

std::optional<double> parseDouble(std::string_view text) { return parseDoubleByStrtod(text); }

#endif

}  // namespace gourd
