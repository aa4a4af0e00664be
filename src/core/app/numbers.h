// Number <-> text conversions used everywhere a number is read from or written to a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qvx {

// General form with 15 significant digits, no trailing zeros, exponent form only when the
// decimal exponent is below -4 or at least 15 ("1E-5", "1.5E20"); the PostScript writer uses
// the same form.
std::string FloatToStr(double value);
// The same text appended to `out`, for writers of many numbers.
void AppendFloatToStr(std::string& out, double value);
// The same text written to `out`, which has room for kFloatTextMax characters; its length.
inline constexpr std::size_t kFloatTextMax = 32;
std::size_t WriteFloatToStr(char* out, double value);

// A finite decimal number with optional sign, point and exponent, surrounded by optional
// blanks. "NaN", "inf", hexadecimal forms and overflowing exponents are not numbers.
// With `decimalComma` a single comma is accepted in place of the point.
std::optional<double> ParseDecimal(std::string_view text, bool decimalComma = false);

// A whole number (optional sign, digits only) that fits in an int.
std::optional<int> ParseInteger(std::string_view text);

// Rounding to an integer: to nearest, halves to even; beyond the long long range the nearest
// bound, NaN 0. Truncation is toward zero (static_cast).
long long RoundHalfEven(double value);

}  // namespace qvx
