#include <gtest/gtest.h>

#include <string>

#include "app/cp1252.h"

namespace qvx {
namespace {

TEST(Cp1252, RoundTripsThroughUtf8) {
  // Degree sign, superscript two, euro sign (0x80), en dash (0x96).
  const std::string cp = "\xB0\xB2 \x80 \x96 Fe2O3";
  const std::string utf8 = Cp1252ToUtf8(cp);
  EXPECT_EQ(utf8, "\xC2\xB0\xC2\xB2 \xE2\x82\xAC \xE2\x80\x93 Fe2O3");
  std::size_t replaced = 99;
  EXPECT_EQ(Utf8ToCp1252(utf8, &replaced), cp);
  EXPECT_EQ(replaced, 0u);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  std::size_t replaced = 0;
  // Greek alpha and a CJK character have no Windows-1252 byte.
  EXPECT_EQ(Utf8ToCp1252("\xCE\xB1-\xE4\xB8\xAD", &replaced), "?-?");
  EXPECT_EQ(replaced, 2u);
}

// A sheet name typed on a UTF-8 terminal, or already in Windows-1252 from a script.
TEST(Cp1252, CommandLineArguments) {
  EXPECT_EQ(FromUtf8Arg("Donn\xC3\xA9"
                        "es"),
            "Donn\xE9"
            "es");
  EXPECT_EQ(FromUtf8Arg("Donn\xE9"
                        "es"),
            "Donn\xE9"
            "es");
  EXPECT_EQ(FromUtf8Arg("Data"), "Data");
}

TEST(Cp1252, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("\xC2\xB0"));
  EXPECT_FALSE(IsValidUtf8("\xB0"));          // a lone Windows-1252 degree sign
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_TRUE(HasNonAscii("\xB0"));
  EXPECT_FALSE(HasNonAscii("SiO2"));
}

// A long text is looked at in blocks: one byte above 127 anywhere must be found.
TEST(Cp1252, NonAsciiFoundAnywhereInALongText) {
  const std::string ascii(1000, 'a');
  EXPECT_FALSE(HasNonAscii(ascii));
  for (std::size_t at : {0u, 7u, 255u, 256u, 511u, 767u, 768u, 999u}) {
    SCOPED_TRACE(at);
    std::string text = ascii;
    text[at] = '\xB0';
    EXPECT_TRUE(HasNonAscii(text));
  }
}

}  // namespace
}  // namespace qvx
