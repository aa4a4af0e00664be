// A print police: one named set of export settings, stored as a fixed 1448-byte little-endian
// record in "PrintPolice.Ppf". The record is (de)serialized field by field at fixed offsets,
// never by copying the struct.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvx {

inline constexpr std::size_t kPoliceRecordSize = 1448;
inline constexpr std::size_t kPoliceNameCapacity = 64;
inline constexpr std::size_t kPoliceRewriteCapacity = 255;
inline constexpr std::size_t kPoliceSlantCapacity = 11;
// Sizes and thicknesses (millimetres, points, decades) lie between 0 and this.
inline constexpr double kMaxPoliceSize = 10000;

// Red, green, blue 0..255.
struct Rgb {
  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Field defaults are those of the built-in default police.
struct PrintPolice {
  std::string name = std::string("\x01") + "Default";
  std::int32_t index = 0;
  std::uint32_t higherLink = 0;  // 1-based position of the next entry in the list, 0 = none
  std::uint32_t lowerLink = 0;   // 1-based position of the previous entry, 0 = none
  bool portrait = true;
  bool borderHalf = false;
  bool borderBarbs = false;
  bool titleOn = false;
  bool backgroundOn = false;
  bool backgroundForSlides = false;
  bool dateOn = false;
  std::string title;
  std::string dateText;
  Rgb backgroundColor{255, 255, 255};
  Rgb backgroundColorPrevious{210, 210, 210};
  bool symbolListOn = false;
  bool contourAuto = true;
  double symbolSize = 3.0;
  double contourThickness = 0.09;
  double spiderLineThickness = 0.15;
  std::array<bool, 5> tieLineStyle{true, false, false, false, false};
  bool tieLineAutoPermute = false;
  bool tieLineColored = false;
  bool colorListOn = false;
  bool monochrome = true;
  bool labelItalic = true;
  bool labelBold = false;
  bool labelMuet = true;
  bool labelColorOn = false;
  std::string hpSlantCommand;
  double labelHeight = 2.5;
  double labelWidth = 2.2;
  double labelThickness = 0.15;
  double labelPoliceSize = 6.0;
  Rgb labelColor{0, 0, 0};
  Rgb labelColorPrevious{128, 128, 128};
  bool functionItalic = true;
  bool functionBold = true;
  bool functionColorOn = false;
  double functionHeight = 4.5;
  double functionWidth = 3.0;
  double functionThickness = 0.3;
  double functionPoliceSize = 12.0;
  std::string rewriteX;
  std::string rewriteY;
  std::string rewriteZ;
  Rgb functionColor{0, 0, 0};
  Rgb functionColorPrevious{128, 128, 128};
  double axesThickness = 0.4;
  double spiderModuleHeight = 50.0;
  double barbLabelPoliceSize = 10.0;
  double spiderDecades = 0;
  double diagramWidth = 150.0;
  double diagramHeight = 150.0;
  bool barbLabelItalic = false;
  bool barbLabelBold = false;
  bool square = true;
  std::string barbModeX;
  std::string barbModeY;
  double hpBarbLabelHeight = 3.0;
  double hpBarbLabelWidth = 3.0;
  double hpBarbLabelThickness = 0.3;
  double psBarbVLength = 3.0;
  double psBarbHLength = 3.0;
  double psBarbThickness = 0.3;

  friend bool operator==(const PrintPolice&, const PrintPolice&) = default;
};

// The 1448 bytes of the record. Reserved bytes and the unused capacity of the short strings
// are written as zero; texts longer than their capacity are cut.
std::string SerializePolice(const PrintPolice& police);

// Reads one record from `bytes` (at least 1448 bytes). A length byte beyond a string's
// capacity is taken as the capacity; a size that is not a number from 0 to kMaxPoliceSize keeps
// the default police's value, and a colour component is brought into 0..255, so that a damaged
// file never drives the writers out of range.
PrintPolice DeserializePolice(std::string_view bytes);

// The index of the tie-line style that is set (0 solid .. 4 dash-dot-dot), 0 when none is.
int TieLineStyleIndex(const PrintPolice& police);

}  // namespace qvx
