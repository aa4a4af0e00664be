#include "app/numbers.h"

#include <fast_float/fast_float.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace qvx {

namespace {

constexpr std::uint64_t kDigits15 = 100000000000000;  // 10^14, the least 15-digit number

// 10^0 .. 10^19, each exact in 64 bits.
constexpr std::uint64_t kPowersOf10[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000,
                                         1000000000000000000,
                                         10000000000000000000u};

// mantissa * 2^-shift * 10^decimals rounded to a whole number as printf rounds the exact
// binary value (halves to even): integer arithmetic, exact.
std::uint64_t ScaledRound(std::uint64_t mantissa, int shift, int decimals) {
  __extension__ using Wide = unsigned __int128;
  const Wide product = static_cast<Wide>(mantissa) * kPowersOf10[decimals];  // < 2^117
  const auto q = static_cast<std::uint64_t>(product >> shift);
  const Wide rest = product & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  return q + ((rest > half || (rest == half && (q & 1) != 0)) ? 1 : 0);
}

// Two digits of every number below 100, "00" to "99".
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The eight digits of v < 10^8, leading zeros included, two at a time.
void WriteEightDigits(char* out, std::uint32_t v) {
  const std::uint32_t high = v / 10000;
  const std::uint32_t low = v % 10000;
  std::memcpy(out, &kDigitPairs[2 * (high / 100)], 2);
  std::memcpy(out + 2, &kDigitPairs[2 * (high % 100)], 2);
  std::memcpy(out + 4, &kDigitPairs[2 * (low / 100)], 2);
  std::memcpy(out + 6, &kDigitPairs[2 * (low % 100)], 2);
}

// The fixed form of %.15G for 1E-4 <= |value| < 1E15, without a general conversion, written
// to `out`; its length, or 0 where only the general one can tell.
std::size_t WriteFixed15(char* out, double value) {
  const double a = std::fabs(value);
  if (!(a >= 1e-4 && a < 1e15)) return 0;
  // a = mantissa * 2^-shift exactly, the shift between 3 and 66 in this range.
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int exp2 = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = -exp2;
  // The decimal exponent of 2^(exp2 + 52), perhaps one too low; corrected from the digits.
  int x = ((exp2 + 52) * 78913) >> 18;
  std::uint64_t m = 0;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 3 || x < -4 || x > 14) return 0;
    m = ScaledRound(mantissa, shift, 14 - x);
    if (m >= 10 * kDigits15) {
      ++x;  // at or rounded up to the next power of ten
    } else if (m < kDigits15) {
      --x;
    } else {
      break;
    }
  }
  // Fifteen digits: sixteen written, the first of them a 0.
  char sixteen[16];
  WriteEightDigits(sixteen, static_cast<std::uint32_t>(m / 100000000));
  WriteEightDigits(sixteen + 8, static_cast<std::uint32_t>(m % 100000000));
  const char* const digits = sixteen + 1;
  std::size_t n = 15;
  while (n > 0 && digits[n - 1] == '0' && static_cast<int>(n) > x + 1) --n;
  char* p = out;
  if (value < 0) *p++ = '-';
  if (x >= 0) {
    const auto intDigits = static_cast<std::size_t>(x + 1);
    std::memcpy(p, digits, intDigits);
    p += intDigits;
    if (n > intDigits) {
      *p++ = '.';
      std::memcpy(p, digits + intDigits, n - intDigits);
      p += n - intDigits;
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    const auto zeros = static_cast<std::size_t>(-x - 1);
    std::memset(p, '0', zeros);
    p += zeros;
    std::memcpy(p, digits, n);
    p += n;
  }
  return static_cast<std::size_t>(p - out);
}

}  // namespace

std::size_t WriteFloatToStr(char* out, double value) {
  if (!std::isfinite(value) || value == 0.0) {  // also -0
    out[0] = '0';
    return 1;
  }
  if (const std::size_t n = WriteFixed15(out, value)) return n;
  // to_chars in general form with a precision is printf's "%.15g", without its cost: the
  // exports write hundreds of thousands of these.
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  const std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  const auto e = s.find('e');
  if (e == std::string_view::npos) {
    std::memcpy(out, s.data(), s.size());
    return s.size();
  }
  // "1e-05" -> "1E-5", "1.5e+20" -> "1.5E20"
  char* p = out;
  std::memcpy(p, s.data(), e);
  p += e;
  *p++ = 'E';
  std::size_t i = e + 1;
  if (s[i] == '+' || s[i] == '-') {
    if (s[i] == '-') *p++ = '-';
    ++i;
  }
  while (i + 1 < s.size() && s[i] == '0') ++i;
  std::memcpy(p, s.data() + i, s.size() - i);
  p += s.size() - i;
  return static_cast<std::size_t>(p - out);
}

void AppendFloatToStr(std::string& out, double value) {
  char buf[kFloatTextMax];
  out.append(buf, WriteFloatToStr(buf, value));
}

std::string FloatToStr(double value) {
  std::string out;
  AppendFloatToStr(out, value);
  return out;
}

std::optional<double> ParseDecimal(std::string_view text, bool decimalComma) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (b == e) return std::nullopt;
  const char* first = text.data() + b;
  const char* last = text.data() + e;
  // The parse itself refuses every other character, and inf and nan are not finite: only the
  // decimal comma needs a look of its own.
  const char* comma = nullptr;
  if (decimalComma) {
    comma = static_cast<const char*>(std::memchr(first, ',', e - b));
    if (comma != nullptr &&
        std::memchr(comma + 1, ',', static_cast<std::size_t>(last - comma - 1)) != nullptr)
      return std::nullopt;
  }
  // A decimal comma is read as a point from a copy; numbers are short, so a stack buffer
  // keeps the import free of per-cell allocations.
  char small[64];
  std::string large;
  if (comma != nullptr) {
    const auto n = static_cast<std::size_t>(last - first);
    char* buf = small;
    if (n > sizeof small) {
      large.resize(n);
      buf = large.data();
    }
    std::memcpy(buf, first, n);
    buf[comma - first] = '.';
    first = buf;
    last = buf + n;
  }
  // fast_float rejects a leading '+'; a second sign is still an error.
  if (*first == '+') {
    ++first;
    if (first == last || *first == '+' || *first == '-') return std::nullopt;
  }
  double v = 0;
  const auto r = fast_float::from_chars(first, last, v);
  if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseInteger(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (b == e) return std::nullopt;
  bool neg = false;
  if (text[b] == '+' || text[b] == '-') neg = text[b++] == '-';
  if (b == e) return std::nullopt;
  long long v = 0;
  for (std::size_t i = b; i < e; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (neg) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
    return std::nullopt;
  return static_cast<int>(v);
}

long long RoundHalfEven(double value) {
  // nearbyint follows the default rounding mode, which is to nearest with halves to even.
  const double r = std::nearbyint(value);
  // Converting a value beyond the long long range is undefined: a number read from a file may
  // be that large, so the nearest bound stands in (and 0 for NaN).
  if (r >= 0x1p63) return std::numeric_limits<long long>::max();
  if (r < -0x1p63) return std::numeric_limits<long long>::min();
  return r == r ? static_cast<long long>(r) : 0;
}

}  // namespace qvx
