/*
 * Pins the 28-byte colour record encoding byte for byte, and checks that decoding gives the record
 * back, both for a defined colour and for NoColor.
 */
#include <gtest/gtest.h>

#include "refdata/color_record.h"

namespace qvx {
namespace {

TEST(ColorRecord, ExactBytesAndBack) {
  const ColorRecord c = MakeColor(kColorDefined, 1, 7, 255, 0, -1);
  const auto b = EncodeColorRecord(c);
  const std::uint8_t expected[28] = {'D', 0, 0,    0, 1, 0, 0, 0, 7, 0, 0,    0,    0,    0,
                                     0,   0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 28; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b[i], expected[i]);
  }
  EXPECT_EQ(DecodeColorRecord(b.data()), c);
  const ColorRecord none = NoColor();
  EXPECT_EQ(none.Mode, 'N');
  EXPECT_FALSE(none.Defined());
  EXPECT_EQ(DecodeColorRecord(EncodeColorRecord(none).data()), none);
}

}  // namespace
}  // namespace qvx
