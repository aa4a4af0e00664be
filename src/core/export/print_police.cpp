/*
 * Converts a PrintPolice to and from its fixed-size little-endian record. VisitFields names each
 * field once with its byte offset and kind. Writer fills a zeroed buffer through it and Reader
 * fills a default police through it, so both directions follow the same offsets. Bytes between
 * offsets stay zero on writing and are ignored on reading.
 */
#include "export/print_police.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace qvx {
namespace {

// Every field of the record with its offset, in one place for reading and writing alike.
// `P` is PrintPolice or const PrintPolice.
template <class P, class V>
void VisitFields(P& p, V&& v) {
  // A string is a length byte followed by up to `cap` bytes. The name at 0 spans 65 bytes, and the
  // next field starts at 68. A rewrite text spans 256 bytes, from 416 to 672.
  v.Str(0, p.name, kPoliceNameCapacity);
  v.I32(68, p.index);
  v.U32(72, p.higherLink);
  v.U32(76, p.lowerLink);
  v.Bool(80, p.portrait);
  v.Bool(81, p.borderHalf);
  v.Bool(82, p.borderBarbs);
  v.Bool(83, p.titleOn);
  v.Bool(84, p.backgroundOn);
  v.Bool(85, p.backgroundForSlides);
  v.Bool(86, p.dateOn);
  v.Str(88, p.title, kPoliceNameCapacity);
  v.Str(153, p.dateText, kPoliceNameCapacity);
  v.Color(220, p.backgroundColor);
  v.Color(232, p.backgroundColorPrevious);
  v.Bool(248, p.symbolListOn);
  v.Bool(249, p.contourAuto);
  v.F64(256, p.symbolSize);
  v.F64(264, p.contourThickness);
  v.F64(272, p.spiderLineThickness);
  // The five tie-line style flags lie at 280 to 284, one byte each.
  for (std::size_t i = 0; i < p.tieLineStyle.size(); ++i) v.Bool(280 + i, p.tieLineStyle[i]);
  v.Bool(285, p.tieLineAutoPermute);
  v.Bool(286, p.tieLineColored);
  v.Bool(288, p.colorListOn);
  v.Bool(289, p.monochrome);
  v.Bool(296, p.labelItalic);
  v.Bool(297, p.labelBold);
  v.Bool(298, p.labelMuet);
  v.Bool(299, p.labelColorOn);
  v.Str(300, p.hpSlantCommand, kPoliceSlantCapacity);
  v.F64(312, p.labelHeight);
  v.F64(320, p.labelWidth);
  v.F64(328, p.labelThickness);
  v.F64(336, p.labelPoliceSize);
  v.Color(344, p.labelColor);
  v.Color(356, p.labelColorPrevious);
  v.Bool(368, p.functionItalic);
  v.Bool(369, p.functionBold);
  v.Bool(370, p.functionColorOn);
  v.F64(384, p.functionHeight);
  v.F64(392, p.functionWidth);
  v.F64(400, p.functionThickness);
  v.F64(408, p.functionPoliceSize);
  v.Str(416, p.rewriteX, kPoliceRewriteCapacity);
  v.Str(672, p.rewriteY, kPoliceRewriteCapacity);
  v.Str(928, p.rewriteZ, kPoliceRewriteCapacity);
  v.Color(1184, p.functionColor);
  v.Color(1196, p.functionColorPrevious);
  v.F64(1208, p.axesThickness);
  v.F64(1216, p.spiderModuleHeight);
  v.F64(1224, p.barbLabelPoliceSize);
  v.F64(1232, p.spiderDecades);
  v.F64(1240, p.diagramWidth);
  v.F64(1248, p.diagramHeight);
  v.Bool(1256, p.barbLabelItalic);
  v.Bool(1257, p.barbLabelBold);
  v.Bool(1258, p.square);
  v.Str(1268, p.barbModeX, kPoliceNameCapacity);
  v.Str(1333, p.barbModeY, kPoliceNameCapacity);
  v.F64(1400, p.hpBarbLabelHeight);
  v.F64(1408, p.hpBarbLabelWidth);
  v.F64(1416, p.hpBarbLabelThickness);
  v.F64(1424, p.psBarbVLength);
  v.F64(1432, p.psBarbHLength);
  v.F64(1440, p.psBarbThickness);
}

// `out` must already hold the full record size. Every write goes to a fixed index; nothing is
// appended.
struct Writer {
  std::string& out;
  void PutU32(std::size_t at, std::uint32_t v) {
    // Least significant byte first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  void Str(std::size_t at, const std::string& s, std::size_t cap) {
    const std::size_t n = std::min(s.size(), cap);
    // n is at most `cap`, which is at most 255, so it fits the length byte. Longer texts are cut
    // to `cap` bytes.
    out[at] = static_cast<char>(n);
    std::memcpy(out.data() + at + 1, s.data(), n);
  }
  void I32(std::size_t at, std::int32_t v) { PutU32(at, static_cast<std::uint32_t>(v)); }
  void U32(std::size_t at, std::uint32_t v) { PutU32(at, v); }
  void Bool(std::size_t at, bool v) { out[at] = v ? 1 : 0; }
  void F64(std::size_t at, double v) {
    // The double's bit pattern is written as the low word then the high word, so the eight bytes
    // are little-endian whatever the host's byte order.
    const auto bits = std::bit_cast<std::uint64_t>(v);
    PutU32(at, static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    PutU32(at + 4, static_cast<std::uint32_t>(bits >> 32));
  }
  // An Rgb takes 12 bytes, which is why colour fields lie 12 apart (220, 232).
  void Color(std::size_t at, const Rgb& c) {
    I32(at, c.red);
    I32(at + 4, c.green);
    I32(at + 8, c.blue);
  }
};

// `in` is cut to one record. Each offset read needs the full 1448 bytes to be present.
struct Reader {
  std::string_view in;
  std::uint32_t GetU32(std::size_t at) const {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
  }
  void Str(std::size_t at, std::string& s, std::size_t cap) const {
    // A length byte of 200 for a 64-byte field yields 64 bytes.
    const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(in[at]), cap);
    s.assign(in.substr(at + 1, n));
  }
  void I32(std::size_t at, std::int32_t& v) const { v = static_cast<std::int32_t>(GetU32(at)); }
  void U32(std::size_t at, std::uint32_t& v) const { v = GetU32(at); }
  void Bool(std::size_t at, bool& v) const { v = in[at] != 0; }
  void F64(std::size_t at, double& v) const {
    const std::uint64_t bits = GetU32(at) | (static_cast<std::uint64_t>(GetU32(at + 4)) << 32);
    const double read = std::bit_cast<double>(bits);
    // A rejected value leaves the field at its default. For example, -1 or 1e9 in symbolSize keeps
    // 3.0.
    if (read >= 0 && read <= kMaxPoliceSize) v = read;  // NaN fails both
  }
  void Color(std::size_t at, Rgb& c) const {
    for (auto [offset, component] :
         {std::pair{at, &c.red}, {at + 4, &c.green}, {at + 8, &c.blue}}) {
      // Each component is clamped: 300 becomes 255 and -5 becomes 0.
      I32(offset, *component);
      *component = std::clamp(*component, 0, 255);
    }
  }
};

}  // namespace

std::string SerializePolice(const PrintPolice& police) {
  // Zero-filled, so reserved bytes and unused string capacity are written as zero.
  std::string out(kPoliceRecordSize, '\0');
  VisitFields(police, Writer{out});
  return out;
}

PrintPolice DeserializePolice(std::string_view bytes) {
  // Default-constructed, so sizes the Reader rejects keep the default police's values.
  PrintPolice p;
  VisitFields(p, Reader{bytes.substr(0, kPoliceRecordSize)});
  return p;
}

// The first flag that is set wins: {false, true, true, false, false} gives 1.
int TieLineStyleIndex(const PrintPolice& police) {
  for (std::size_t i = 0; i < police.tieLineStyle.size(); ++i) {
    if (police.tieLineStyle[i]) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace qvx
