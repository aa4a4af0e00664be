#include "plot/grid_drawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "app/files.h"
#include "app/numbers.h"
#include "plot/grids.h"

namespace qvx {

namespace {

// ---- Published boundaries ---------------------------------------------------------------------

// Total alkali-silica diagram of volcanic rocks (Le Bas et al. 1986, J. Petrol. 27, 745-750):
// the field vertices in SiO2 and Na2O+K2O weight percent.
GridDrawing Tas() {
  GridDrawing g;
  g.name = "TAS";
  g.x = "SiO2";
  g.y = "Na2O+K2O";
  g.xMin = 35;
  g.xMax = 80;
  g.yMin = 0;
  g.yMax = 16;
  g.fields = {
      {"foidite", {{30, 0}, {41, 0}, {41, 7}, {45, 9.4}, {48.4, 11.5}, {52.5, 14}, {30, 24.15}}},
      {"picrobasalt", {{41, 0}, {45, 0}, {45, 3}, {41, 3}}},
      {"basalt", {{45, 0}, {52, 0}, {52, 5}, {45, 5}}},
      {"basaltic andesite", {{52, 0}, {57, 0}, {57, 5.9}, {52, 5}}},
      {"andesite", {{57, 0}, {63, 0}, {63, 7}, {57, 5.9}}},
      {"dacite", {{63, 0}, {77.3, 0}, {69, 8}, {63, 7}}},
      {"rhyolite", {{77.3, 0}, {100, 0}, {100, 30}, {69, 30}, {69, 8}}},
      {"trachybasalt", {{45, 5}, {52, 5}, {49.4, 7.3}}},
      {"basaltic trachyandesite", {{52, 5}, {57, 5.9}, {53, 9.3}, {49.4, 7.3}}},
      {"trachyandesite", {{57, 5.9}, {63, 7}, {57.6, 11.7}, {53, 9.3}}},
      {"trachyte/trachydacite", {{63, 7}, {69, 8}, {69, 17.73}, {57.6, 11.7}}},
      {"tephrite/basanite", {{41, 3}, {45, 3}, {45, 5}, {49.4, 7.3}, {45, 9.4}, {41, 7}}},
      {"phonotephrite", {{49.4, 7.3}, {53, 9.3}, {48.4, 11.5}, {45, 9.4}}},
      {"tephriphonolite", {{53, 9.3}, {57.6, 11.7}, {52.5, 14}, {48.4, 11.5}}},
      {"phonolite", {{52.5, 14}, {57.6, 11.7}, {69, 17.73}, {30, 24.15}}},
  };
  g.lines = {
      {{41, 0}, {41, 7}, {45, 9.4}, {48.4, 11.5}, {52.5, 14}, {50.3, 15.03}},
      {{41, 3}, {45, 3}},
      {{45, 0}, {45, 9.4}},
      {{45, 5}, {52, 5}, {57, 5.9}, {63, 7}, {69, 8}, {77.3, 0}},
      {{52, 0}, {52, 5}},
      {{57, 0}, {57, 5.9}},
      {{63, 0}, {63, 7}},
      {{69, 8}, {69, 16}},
      {{52, 5}, {49.4, 7.3}, {45, 9.4}},
      {{57, 5.9}, {53, 9.3}, {48.4, 11.5}},
      {{63, 7}, {57.6, 11.7}, {52.5, 14}},
      {{49.4, 7.3}, {53, 9.3}, {57.6, 11.7}, {64.21, 15.2}},
  };
  g.labels = {{{43, 1.5}, "PICRO"},       {{48.5, 2.5}, "BASALT"},   {{54.5, 2.5}, "BAS.AND."},
              {{60, 3}, "ANDESITE"},      {{67, 3}, "DACITE"},       {{75, 10}, "RHYOLITE"},
              {{63.5, 11.5}, "TRACHYTE"}, {{57.8, 8.4}, "TR.AND."},  {{53, 7}, "BTA"},
              {{49, 5.9}, "TB"},          {{43, 6.3}, "TEPHRITE"},   {{49, 9.4}, "PH.TEPH."},
              {{53, 11.5}, "TEPH.PH."},   {{58, 14.2}, "PHONOLITE"}, {{38, 11}, "FOIDITE"}};
  return g;
}

// AFM diagram with the boundary between the tholeiitic and calc-alkaline series (Irvine and
// Baragar 1971, Can. J. Earth Sci. 8, 523-548, fig. 2A): X = MgO (M, bottom right corner),
// Y = FeO (F, apex), Z = Na2O+K2O (A, bottom left), as fractions of their sum.
GridDrawing Afm() {
  GridDrawing g;
  g.name = "AFM";
  g.ternary = true;
  g.x = "MgO";
  g.y = "FeO";
  g.z = "Na2O+K2O";
  // The boundary as A and F percentages.
  const double af[][2] = {{58.8, 36.2}, {47.6, 42.4}, {29.6, 53.6}, {25.4, 54.6}, {21.4, 54.6},
                          {19.4, 52.8}, {18.9, 51.1}, {16.6, 43.4}, {15.0, 35.0}};
  // The ends are carried linearly to the A-F side (A 70, F 30) and to the A-M base
  // (M 91.667), as Rickwood (1989) does for classification.
  std::vector<GridVertex> boundary = {{0, 0.30}};
  for (const auto& p : af) boundary.push_back({(100 - p[0] - p[1]) / 100, p[1] / 100});
  boundary.push_back({0.91667, 0});
  g.lines = {boundary};
  std::vector<GridVertex> tholeiitic = {{0, 1}};
  tholeiitic.insert(tholeiitic.end(), boundary.begin(), boundary.end());
  tholeiitic.push_back({1, 0});
  std::vector<GridVertex> calcAlkaline = {{0, 0}};
  calcAlkaline.insert(calcAlkaline.end(), boundary.begin(), boundary.end());
  g.fields = {{"tholeiitic", tholeiitic}, {"calc-alkaline", calcAlkaline}};
  g.labels = {{{0.17, 0.60}, "THOLEIITIC"}, {{0.33, 0.22}, "CALC-ALKALINE"}};
  return g;
}

// K2O vs SiO2 series of orogenic rocks (Peccerillo and Taylor 1976, Contrib. Mineral. Petrol.
// 58, 63-81, with the extension of Rickwood 1989).
GridDrawing K2oSio2() {
  GridDrawing g;
  g.name = "K2O-SiO2";
  g.x = "SiO2";
  g.y = "K2O";
  g.xMin = 45;
  g.xMax = 78;
  g.yMin = 0;
  g.yMax = 7;
  const std::vector<GridVertex> low = {{48, 0.3}, {52, 0.5}, {56, 0.7},
                                       {63, 1},   {70, 1.3}, {78, 1.6}};
  const std::vector<GridVertex> high = {{48, 1.2}, {52, 1.5}, {56, 1.8},
                                        {63, 2.4}, {70, 3},   {75, 3.43}};
  const std::vector<GridVertex> sho = {{48, 1.6}, {52, 2.4}, {56, 3.2}, {63, 4}, {70, 4.8}};
  g.lines = {low, high, sho};
  g.labels = {{{71, 0.6}, "THOLEIITE SERIES"},
              {{71, 2.1}, "CALC-ALKALINE"},
              {{71, 3.9}, "HIGH-K CALC-ALKALINE"},
              {{52, 4.6}, "SHOSHONITE SERIES"}};
  return g;
}

bool InPolygon(const std::vector<GridVertex>& poly, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto [xi, yi] = poly[i];
    const auto [xj, yj] = poly[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// ---- Bitmap -------------------------------------------------------------------------------------

// A 5x7 pixel font: one byte per row, bit 4 the leftmost pixel.
struct Glyph {
  char c;
  std::array<std::uint8_t, 7> rows;
};
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
};

class Raster {
 public:
  Raster(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, 0xFFFFFF) {}

  void Set(int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y) * w_ + x] = c;
  }
  // A 2-px line.
  void Line(int x0, int y0, int x1, int y1, std::uint32_t c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Set(x0, y0, c);
      Set(x0 + 1, y0, c);
      Set(x0, y0 + 1, c);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  void Text(int cx, int cy, const std::string& text, std::uint32_t c) {
    const int advance = 6;
    const int x0 = cx - static_cast<int>(text.size()) * advance / 2;
    const int y0 = cy - 3;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto g = std::find_if(std::begin(kFont), std::end(kFont),
                                  [&](const Glyph& f) { return f.c == text[i]; });
      if (g == std::end(kFont)) continue;
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[static_cast<std::size_t>(row)] & (0x10 >> col))
            Set(x0 + static_cast<int>(i) * advance + col, y0 + row, c);
    }
  }
  std::string Bmp() const {
    const int rowBytes = (w_ * 3 + 3) & ~3;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(rowBytes) * h_;
    std::string b;
    b.reserve(size);
    const auto u16 = [&](std::uint32_t v) {
      b += static_cast<char>(v & 0xFF);
      b += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto u32 = [&](std::uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    b += "BM";
    u32(size);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(w_));
    u32(static_cast<std::uint32_t>(h_));
    u16(1);
    u16(24);
    u32(0);
    u32(static_cast<std::uint32_t>(rowBytes) * h_);
    u32(3780);  // 96 dpi
    u32(3780);
    u32(0);
    u32(0);
    for (int y = h_ - 1; y >= 0; --y) {  // bottom-up rows
      for (int x = 0; x < w_; ++x) {
        const std::uint32_t c = px_[static_cast<std::size_t>(y) * w_ + x];
        b += static_cast<char>(c & 0xFF);          // blue
        b += static_cast<char>((c >> 8) & 0xFF);   // green
        b += static_cast<char>((c >> 16) & 0xFF);  // red
      }
      b.append(static_cast<std::size_t>(rowBytes - w_ * 3), '\0');
    }
    return b;
  }

 private:
  int w_, h_;
  std::vector<std::uint32_t> px_;  // 0xRRGGBB
};

// Where a vertex falls on a picture of the given size: the grid's range fills the picture
// (ternary: the full triangle, base at the bottom, apex at the top centre).
std::pair<double, double> ToPicture(const GridDrawing& g, GridVertex v, double w, double h) {
  if (g.ternary) return {w * (v.first + v.second / 2), h * (1 - v.second)};
  return {(v.first - g.xMin) / (g.xMax - g.xMin) * w,
          (1 - (v.second - g.yMin) / (g.yMax - g.yMin)) * h};
}

int Px(double v) {
  return static_cast<int>(RoundHalfEven(v));
}

// File units of the EPS drawing: the range spans 0..10000 in X (and in Y; the triangle's
// height is 8660).
constexpr double kEpsUnits = 10000;

std::pair<long long, long long> ToEps(const GridDrawing& g, GridVertex v) {
  if (g.ternary)
    return {RoundHalfEven(kEpsUnits * (v.first + v.second / 2)),
            RoundHalfEven(kEpsUnits * 0.866 * v.second)};
  return {RoundHalfEven((v.first - g.xMin) / (g.xMax - g.xMin) * kEpsUnits),
          RoundHalfEven((v.second - g.yMin) / (g.yMax - g.yMin) * kEpsUnits)};
}

// The part of a polyline inside the range (binary grids extend their field lines beyond it).
std::vector<std::vector<GridVertex>> Clipped(const GridDrawing& g,
                                             const std::vector<GridVertex>& line) {
  if (g.ternary) return {line};
  std::vector<std::vector<GridVertex>> out;
  std::vector<GridVertex> run;
  const auto inside = [&](GridVertex v) {
    return v.first >= g.xMin && v.first <= g.xMax && v.second >= g.yMin && v.second <= g.yMax;
  };
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    GridVertex a = line[i], b = line[i + 1];
    // Liang-Barsky on the segment.
    double t0 = 0, t1 = 1;
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.first - g.xMin, g.xMax - a.first, a.second - g.yMin, g.yMax - a.second};
    bool visible = true;
    for (int k = 0; k < 4 && visible; ++k) {
      if (p[k] == 0) {
        if (q[k] < 0) visible = false;
      } else {
        const double t = q[k] / p[k];
        if (p[k] < 0)
          t0 = std::max(t0, t);
        else
          t1 = std::min(t1, t);
        if (t0 > t1) visible = false;
      }
    }
    if (!visible) {
      if (run.size() > 1) out.push_back(run);
      run.clear();
      continue;
    }
    const GridVertex from{a.first + t0 * dx, a.second + t0 * dy};
    const GridVertex to{a.first + t1 * dx, a.second + t1 * dy};
    if (run.empty() || t0 > 0) {
      if (run.size() > 1) out.push_back(run);
      run = {from};
    }
    run.push_back(to);
    if (t1 < 1 || !inside(b)) {
      out.push_back(run);
      run.clear();
    }
  }
  if (run.size() > 1) out.push_back(run);
  return out;
}

// The height of the drawing in file units: the range's, or the triangle's.
long long EpsTop(const GridDrawing& g) {
  return g.ternary ? RoundHalfEven(kEpsUnits * 0.866) : static_cast<long long>(kEpsUnits);
}

std::string RangeText(double lo, double hi) {
  return "\xB5" + FloatToStr(lo) + "#" + FloatToStr(hi);
}

}  // namespace

std::vector<GridDrawing> BuiltInGrids() {
  return {Tas(), Afm(), K2oSio2()};
}

std::string FieldAt(const GridDrawing& g, double x, double y) {
  for (const GridField& f : g.fields)
    if (InPolygon(f.polygon, x, y)) return f.name;
  return {};
}

std::string GridBitmap(const GridDrawing& g, int width) {
  const int height = g.ternary ? Px(width * 0.866) : width * 3 / 4;
  Raster r(width, height);
  const double w = width - 1, h = height - 1;
  for (const auto& line : g.lines)
    for (const auto& part : Clipped(g, line))
      for (std::size_t i = 0; i + 1 < part.size(); ++i) {
        const auto [x0, y0] = ToPicture(g, part[i], w, h);
        const auto [x1, y1] = ToPicture(g, part[i + 1], w, h);
        r.Line(Px(x0), Px(y0), Px(x1), Px(y1), 0x000000);
      }
  for (const GridLabel& l : g.labels) {
    const auto [x, y] = ToPicture(g, l.at, w, h);
    r.Text(Px(x), Px(y), l.text, 0x404040);
  }
  return r.Bmp();
}

std::string GridEps(const GridDrawing& g) {
  const std::string top = std::to_string(EpsTop(g));
  std::vector<std::string> out = {
      "%!PS-Adobe-3.0 EPSF-3.0",
      "%%BoundingBox: 0 0 595 842",
      "%%Title: " + g.name,
      "%%Creator: Quorvix grid generator",
      "%%EndComments",
      // The two calibration corners: the lower-left and upper-right ends of the grid's range.
      "% \xA4 0 0",
      "% \xA4 10000 " + top,
      "%%Page: 1 1",
      "%%BeginPageSetup",
      // The procedures live in a private dictionary so that they cannot replace any of the
      // document's own.
      "gsave",
      "16 dict begin",
      "/m {moveto} bind def",
      "/r {lineto} bind def",
      "/s {stroke} bind def",
      // "to" shows a text centred on a point, or keeps a point under a name.
      "/to {2 index type /nametype eq {2 array astore def} {moveto dup stringwidth pop -2 div 0 "
      "rmoveto show} ifelse} bind def",
      "%%EndPageSetup",
      // The export moves and scales the two corners for the diagram's size; from where they
      // land, the diagram's size and the frame on the page follow (the frame is centred in the
      // 190 x 270 mm area 10 mm from the page corner; a side of S mm grows to 78.625 S + 15
      // units), and the drawing is placed so that the corners fall on the frame.
      "/qvxA 0 0 to",
      "/qvxB 10000 " + top + " to",
      "/qvxSX qvxB 0 get qvxA 0 get sub def",
      "/qvxW qvxSX 15 sub 78.625 div def",
      "/qvxKX qvxW qvxSX div def",
  };
  if (g.ternary) {
    // The diagram's height shows only in the X offset; the triangle is 0.866 of it high, as
    // the export draws its frame.
    out.push_back("/qvxH 200 qvxA 0 get 36 qvxW mul add 7596 sub 3.24 div sub def");
    out.push_back("/qvxSY qvxB 1 get qvxA 1 get sub def");
    out.push_back("/qvxKY 0.866 qvxH mul qvxSY div def");
  } else {
    out.push_back("/qvxSY qvxB 1 get qvxA 1 get sub def");
    out.push_back("/qvxH qvxSY 15 sub 78.625 div def");
    out.push_back("/qvxKY qvxH qvxSY div def");
  }
  out.insert(out.end(), {
                            "/qvxMM 72 25.4 div def",
                            "105 qvxW 2 div sub qvxA 0 get qvxKX mul sub qvxMM mul",
                            "145 qvxH 2 div sub qvxA 1 get qvxKY mul sub qvxMM mul translate",
                            "qvxKX qvxMM mul qvxKY qvxMM mul scale",
                            "/Helvetica findfont 160 scalefont setfont",
                            "13 setlinewidth 1 setlinejoin 0 setgray",
                        });
  for (const auto& line : g.lines)
    for (const auto& part : Clipped(g, line)) {
      for (std::size_t i = 0; i < part.size(); ++i) {
        const auto [x, y] = ToEps(g, part[i]);
        out.push_back(std::to_string(x) + " " + std::to_string(y) + (i == 0 ? " m" : " r"));
      }
      out.push_back("s");
    }
  out.push_back("0.25 setgray");
  for (const GridLabel& l : g.labels) {
    const auto [x, y] = ToEps(g, l.at);
    out.push_back("(" + l.text + ") " + std::to_string(x) + " " + std::to_string(y - 60) + " to");
  }
  out.push_back("end grestore");
  out.push_back("%%PageTrailer");
  out.push_back("%%Trailer");
  out.push_back("%%EOF");
  return JoinCrLf(out);
}

std::string GridCatalogueRecord(const GridDrawing& g) {
  std::vector<std::string> lines = {
      std::string(1, kGridRecordMark), g.ternary ? "ternary" : "binary", g.name,
      g.x + " " + RangeText(g.xMin, g.xMax), g.y + " " + RangeText(g.yMin, g.yMax)};
  if (g.ternary) lines.push_back(g.z);
  return JoinCrLf(lines);
}

std::string DefaultGridCatalogue() {
  std::string text;
  for (const GridDrawing& g : BuiltInGrids()) text += GridCatalogueRecord(g);
  return text;
}

}  // namespace qvx
