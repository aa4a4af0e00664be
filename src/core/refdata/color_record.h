// The color record that color lists, item classes and points carry. Profiles store it byte
// for byte, so its 28-byte layout is fixed and written by an explicit serializer.
#pragma once

#include <array>
#include <cstdint>

namespace qvx {

inline constexpr std::size_t kColorRecordSize = 28;

// Kinds of color: a free color from the scroll bars, a cell of the defined palette, an owner
// color (an entry of a color list).
inline constexpr char kColorNew = 'N';
inline constexpr char kColorDefined = 'D';
inline constexpr char kColorOwner = 'P';

struct ColorRecord {
  char Mode = kColorNew;
  std::int32_t Column = -1;  // palette or owner-grid column
  std::int32_t Row = -1;     // palette or owner-grid row
  std::int32_t Red = -1;     // 0..255; -1 = no color
  std::int32_t Green = -1;
  std::int32_t Blue = -1;

  // An entry whose red is -1 holds no color.
  bool Defined() const { return Red != -1; }
  bool SameRgb(const ColorRecord& o) const {
    return Red == o.Red && Green == o.Green && Blue == o.Blue;
  }
  friend bool operator==(const ColorRecord&, const ColorRecord&) = default;
};

// The undefined entry: kind N and -1 in every integer.
inline ColorRecord NoColor() {
  return ColorRecord{};
}

inline ColorRecord MakeColor(char mode, int column, int row, int red, int green, int blue) {
  return ColorRecord{mode, column, row, red, green, blue};
}

// Layout: mode byte (+0), three zero bytes, column (+4), row (+8), an unused int32 written 0
// (+12), red (+16), green (+20), blue (+24); integers little-endian.
std::array<std::uint8_t, kColorRecordSize> EncodeColorRecord(const ColorRecord& c);
ColorRecord DecodeColorRecord(const std::uint8_t* bytes);

}  // namespace qvx
