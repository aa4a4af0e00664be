// The colour record that colour lists, item classes and points carry. Where records are stored
// byte for byte (profile class files) it takes 28 bytes, little-endian: mode byte, three spare
// bytes, column, row, a spare integer, red, green, blue.
#pragma once

#include <array>
#include <cstdint>

namespace qvx {

inline constexpr std::size_t kColorRecordSize = 28;

// Mode letters of a colour record.
inline constexpr char kColorModeNew = 'N';      // free red/green/blue choice
inline constexpr char kColorModeDefined = 'D';  // cell of the defined palette
inline constexpr char kColorModeOwner = 'P';    // owner colour

struct ColorRecord {
  char Mode = kColorModeNew;
  std::array<std::uint8_t, 3> Pad{};  // kept as read, so stored records round-trip
  std::int32_t Column = -1;
  std::int32_t Row = -1;
  std::int32_t Spare = 0;
  std::int32_t Red = -1;  // -1 = no colour
  std::int32_t Green = -1;
  std::int32_t Blue = -1;

  bool Defined() const { return Red != -1; }
  bool operator==(const ColorRecord&) const = default;
};

namespace color_record_detail {
inline void PutInt(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
inline std::int32_t GetInt(const std::uint8_t* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}
}  // namespace color_record_detail

// Writes the 28 bytes of `c` at `out`.
inline void EncodeColorRecord(const ColorRecord& c, std::uint8_t* out) {
  using color_record_detail::PutInt;
  out[0] = static_cast<std::uint8_t>(c.Mode);
  for (int i = 0; i < 3; ++i) out[1 + i] = c.Pad[static_cast<std::size_t>(i)];
  PutInt(out + 4, c.Column);
  PutInt(out + 8, c.Row);
  PutInt(out + 12, c.Spare);
  PutInt(out + 16, c.Red);
  PutInt(out + 20, c.Green);
  PutInt(out + 24, c.Blue);
}

inline ColorRecord DecodeColorRecord(const std::uint8_t* in) {
  using color_record_detail::GetInt;
  ColorRecord c;
  c.Mode = static_cast<char>(in[0]);
  for (int i = 0; i < 3; ++i) c.Pad[static_cast<std::size_t>(i)] = in[1 + i];
  c.Column = GetInt(in + 4);
  c.Row = GetInt(in + 8);
  c.Spare = GetInt(in + 12);
  c.Red = GetInt(in + 16);
  c.Green = GetInt(in + 20);
  c.Blue = GetInt(in + 24);
  return c;
}

}  // namespace qvx
