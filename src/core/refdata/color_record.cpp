/*
 * Converts a ColorRecord to and from its fixed 28-byte form: the mode byte and five integers at
 * set offsets, each integer passed through the little-endian helpers below.
 */
#include "refdata/color_record.h"

namespace qvx {
namespace {

void PutInt(std::uint8_t* at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t GetInt(const std::uint8_t* at) {
  std::uint32_t u = 0;
  // Rebuilding the value from bytes with unsigned shifts gives the same result whatever the host
  // byte order.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

}  // namespace

std::array<std::uint8_t, kColorRecordSize> EncodeColorRecord(const ColorRecord& c) {
  // The array is value-initialised, so the three bytes after the mode and the int32 at +12 stay
  // zero.
  std::array<std::uint8_t, kColorRecordSize> out{};
  out[0] = static_cast<std::uint8_t>(c.Mode);
  PutInt(out.data() + 4, c.Column);
  PutInt(out.data() + 8, c.Row);
  PutInt(out.data() + 16, c.Red);
  PutInt(out.data() + 20, c.Green);
  PutInt(out.data() + 24, c.Blue);
  return out;
}

ColorRecord DecodeColorRecord(const std::uint8_t* bytes) {
  ColorRecord c;
  c.Mode = static_cast<char>(bytes[0]);
  c.Column = GetInt(bytes + 4);
  c.Row = GetInt(bytes + 8);
  c.Red = GetInt(bytes + 16);
  c.Green = GetInt(bytes + 20);
  c.Blue = GetInt(bytes + 24);
  return c;
}

}  // namespace qvx
