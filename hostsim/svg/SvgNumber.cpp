#include "svg/SvgNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace hostsim {

namespace hostsimSvgNumber_detail {

thread_local size_t notFiniteCount = 0;

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The digits of n, written backwards from end; returns where they start.
char* digits(char* end, uint64_t n)
{
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  return end;
}

// Drawings give their numbers with a few decimals: the fewest decimals k at which a·10^k rounds to an
// integer r with r / 10^k == a is the shortest text (while a·10^k stays below 10^15, no other number of k
// decimals can read back as a), found without the general algorithm. False where the exponent form
// would be shorter, or for anything else: the general algorithm writes those.
bool fixedShortest(std::string& out, double v)
{
  const double a = std::fabs(v);
  if (!(a >= 1e-3 && a < 1e15))
    return false;
  for (int k = 0; k < 16; ++k) {
    const double m = a * kPow10[k];
    if (m >= 1e15)
      return false;
    // m is positive and below 2^63: truncation rounds it without a call into the maths library.
    const uint64_t r = static_cast<uint64_t>(m + 0.5);
    if (static_cast<double>(r) / kPow10[k] != a)
      continue;
    char buf[40];
    char* end = buf + sizeof buf;
    char* start = digits(end, r);
    const int n = static_cast<int>(end - start);
    // Significant digits and the exponent, to compare with the exponent form's length.
    int trailing = 0;
    while (trailing < n - 1 && start[n - 1 - trailing] == '0')
      ++trailing;
    const int significant = n - trailing;
    const int exponent = n - 1 - k;
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientific = significant + (significant > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixed = k == 0 ? n : (n > k ? n + 1 : k + 2);
    if (scientific < fixed)
      return false;
    // The text is put together behind the digits' room, then appended at once.
    char text[48];
    char* t = text;
    if (v < 0)
      *t++ = '-';
    if (k == 0) {
      t = std::copy(start, end, t);
    } else if (n > k) {
      t = std::copy(start, end - k, t);
      *t++ = '.';
      t = std::copy(end - k, end, t);
    } else {
      *t++ = '0';
      *t++ = '.';
      t = std::fill_n(t, k - n, '0');
      t = std::copy(start, end, t);
    }
    out.append(text, t);
    return true;
  }
  return false;
}

} // namespace hostsimSvgNumber_detail

void SvgNumber::append(std::string& out, double v)
{
  using namespace hostsimSvgNumber_detail;
  if (v == 0)
    v = 0; // no "-0"
  char buf[32];
  // A whole number of up to five digits is written as the shortest form would write it, only sooner
  // (from six digits on the shortest form may be the exponent one).
  if (v > -1e5 && v < 1e5 && v == static_cast<double>(static_cast<int32_t>(v))) {
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int32_t>(v));
    out.append(buf, r.ptr);
    return;
  }
  if (fixedShortest(out, v))
    return;
  if (!std::isfinite(v)) {
    ++notFiniteCount;
    out += '0';
    return;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

std::string SvgNumber::text(double v)
{
  std::string s;
  append(s, v);
  return s;
}

size_t SvgNumber::notFinite()
{
  return hostsimSvgNumber_detail::notFiniteCount;
}

} // namespace hostsim
