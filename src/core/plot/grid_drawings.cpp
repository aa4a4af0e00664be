#include "plot/grid_drawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "app/files.h"
#include "app/numbers.h"
#include "plot/grid_library.h"
#include "plot/grids.h"

namespace qvx {

namespace {

bool InPolygon(const std::vector<GridVertex>& poly, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto [xi, yi] = poly[i];
    const auto [xj, yj] = poly[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// The grid's range on its axes: logarithmic ones in decades.
struct AxisRange {
  double xMin, xMax, yMin, yMax;
};

AxisRange RangeOnAxes(const GridDrawing& g) {
  return {g.xLog ? std::log10(g.xMin) : g.xMin, g.xLog ? std::log10(g.xMax) : g.xMax,
          g.yLog ? std::log10(g.yMin) : g.yMin, g.yLog ? std::log10(g.yMax) : g.yMax};
}

// A vertex on the grid's axes, where edges are straight: the decimal logarithm of a coordinate
// on a logarithmic axis (not finite for a value not above 0).
GridVertex OnAxes(const GridDrawing& g, GridVertex v) {
  return {g.xLog ? std::log10(v.first) : v.first, g.yLog ? std::log10(v.second) : v.second};
}

std::vector<GridVertex> OnAxes(const GridDrawing& g, const std::vector<GridVertex>& line) {
  std::vector<GridVertex> out;
  out.reserve(line.size());
  for (const GridVertex& v : line) out.push_back(OnAxes(g, v));
  return out;
}

// Whether p lies on an edge of the polygon, within `tolerance` (axis units), so that a
// composition computed onto a boundary is not lost to rounding.
bool OnOutline(const std::vector<GridVertex>& poly, GridVertex p, double tolerance) {
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto [ax, ay] = poly[j];
    const auto [bx, by] = poly[i];
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((p.first - ax) * dx + (p.second - ay) * dy) / length2, 0.0, 1.0)
                    : 0.0;
    const double ex = ax + t * dx - p.first, ey = ay + t * dy - p.second;
    if (std::sqrt(ex * ex + ey * ey) <= tolerance) return true;
  }
  return false;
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

// Where a vertex on the axes falls on a picture of the given size: the grid's range fills the
// picture (ternary: the full triangle, base at the bottom, apex at the top centre).
std::pair<double, double> ToPicture(const GridDrawing& g, const AxisRange& r, GridVertex v,
                                    double w, double h) {
  if (g.ternary) return {w * (v.first + v.second / 2), h * (1 - v.second)};
  return {(v.first - r.xMin) / (r.xMax - r.xMin) * w,
          (1 - (v.second - r.yMin) / (r.yMax - r.yMin)) * h};
}

int Px(double v) {
  return static_cast<int>(RoundHalfEven(v));
}

// File units of the EPS drawing: the range spans 0..10000 in X (and in Y; the triangle's
// height is 8660).
constexpr double kEpsUnits = 10000;

// A vertex on the axes in the file units of the EPS drawing.
std::pair<long long, long long> ToEps(const GridDrawing& g, const AxisRange& r, GridVertex v) {
  if (g.ternary)
    return {RoundHalfEven(kEpsUnits * (v.first + v.second / 2)),
            RoundHalfEven(kEpsUnits * 0.866 * v.second)};
  return {RoundHalfEven((v.first - r.xMin) / (r.xMax - r.xMin) * kEpsUnits),
          RoundHalfEven((v.second - r.yMin) / (r.yMax - r.yMin) * kEpsUnits)};
}

// The part of a polyline inside the range (binary grids extend their field lines beyond it), on
// the axes: clipping there keeps an edge straight on a logarithmic axis.
std::vector<std::vector<GridVertex>> Clipped(const GridDrawing& g, const AxisRange& r,
                                             const std::vector<GridVertex>& dataLine) {
  if (g.ternary) return {dataLine};
  const std::vector<GridVertex> line = OnAxes(g, dataLine);
  std::vector<std::vector<GridVertex>> out;
  std::vector<GridVertex> run;
  const auto inside = [&](GridVertex v) {
    return v.first >= r.xMin && v.first <= r.xMax && v.second >= r.yMin && v.second <= r.yMax;
  };
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    GridVertex a = line[i], b = line[i + 1];
    // Liang-Barsky on the segment.
    double t0 = 0, t1 = 1;
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.first - r.xMin, r.xMax - a.first, a.second - r.yMin, r.yMax - a.second};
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
  // The first three keep their places in the catalogue of earlier installations.
  return {TasVolcanicGrid(),
          AfmGrid(),
          K2oSio2Grid(),
          TasPlutonicGrid(),
          WinchesterFloydGrid(),
          Pearce1996Grid(),
          PearceGraniteYNbGrid(),
          PearceGraniteYNbRbGrid(),
          PearceGraniteYbTaGrid(),
          PearceGraniteYbTaRbGrid(),
          ShandGrid(),
          PearceCannGrid(),
          JensenGrid(),
          FrostFeIndexGrid(),
          FrostMaliGrid()};
}

std::vector<std::vector<GridVertex>> FieldOutlines(const std::vector<GridField>& fields) {
  std::vector<std::pair<GridVertex, GridVertex>> drawn;
  const auto isDrawn = [&](GridVertex a, GridVertex b) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const auto& e) {
      return (e.first == a && e.second == b) || (e.first == b && e.second == a);
    });
  };
  std::vector<std::vector<GridVertex>> lines;
  for (const GridField& f : fields) {
    std::vector<GridVertex> run;
    const std::size_t n = f.polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
      const GridVertex a = f.polygon[i], b = f.polygon[(i + 1) % n];
      if (isDrawn(a, b)) {
        if (run.size() > 1) lines.push_back(run);
        run.clear();
        continue;
      }
      drawn.push_back({a, b});
      if (run.empty()) run.push_back(a);
      run.push_back(b);
    }
    if (run.size() > 1) lines.push_back(run);
  }
  return lines;
}

DiagramKind GridKind(const GridDrawing& g) {
  if (g.ternary) return DiagramKind::Ternary;
  if (g.xLog && g.yLog) return DiagramKind::BinaryLogLog;
  if (g.xLog) return DiagramKind::BinaryLogX;
  if (g.yLog) return DiagramKind::BinaryLogY;
  return DiagramKind::Binary;
}

std::string FieldAt(const GridDrawing& g, double x, double y) {
  const GridVertex p = OnAxes(g, {x, y});
  if (!std::isfinite(p.first) || !std::isfinite(p.second)) return {};
  const AxisRange r = RangeOnAxes(g);
  // Rounding allowance for "on the boundary": a billionth of the range.
  const double tolerance = 1e-9 * (g.ternary ? 1.0 : std::max(r.xMax - r.xMin, r.yMax - r.yMin));
  for (const GridField& f : g.fields) {
    const std::vector<GridVertex> polygon = OnAxes(g, f.polygon);
    if (OnOutline(polygon, p, tolerance) || InPolygon(polygon, p.first, p.second)) return f.name;
  }
  return {};
}

std::string GridBitmap(const GridDrawing& g, int width) {
  const int height = g.ternary ? Px(width * 0.866) : width * 3 / 4;
  Raster r(width, height);
  const AxisRange range = RangeOnAxes(g);
  const double w = width - 1, h = height - 1;
  for (const auto& line : g.lines)
    for (const auto& part : Clipped(g, range, line))
      for (std::size_t i = 0; i + 1 < part.size(); ++i) {
        const auto [x0, y0] = ToPicture(g, range, part[i], w, h);
        const auto [x1, y1] = ToPicture(g, range, part[i + 1], w, h);
        r.Line(Px(x0), Px(y0), Px(x1), Px(y1), 0x000000);
      }
  for (const GridLabel& l : g.labels) {
    const auto [x, y] = ToPicture(g, range, OnAxes(g, l.at), w, h);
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
  const AxisRange range = RangeOnAxes(g);
  for (const auto& line : g.lines)
    for (const auto& part : Clipped(g, range, line)) {
      for (std::size_t i = 0; i < part.size(); ++i) {
        const auto [x, y] = ToEps(g, range, part[i]);
        out.push_back(std::to_string(x) + " " + std::to_string(y) + (i == 0 ? " m" : " r"));
      }
      out.push_back("s");
    }
  out.push_back("0.25 setgray");
  for (const GridLabel& l : g.labels) {
    const auto [x, y] = ToEps(g, range, OnAxes(g, l.at));
    out.push_back("(" + l.text + ") " + std::to_string(x) + " " + std::to_string(y - 60) + " to");
  }
  out.push_back("end grestore");
  out.push_back("%%PageTrailer");
  out.push_back("%%Trailer");
  out.push_back("%%EOF");
  return JoinCrLf(out);
}

std::string GridKindWord(const GridDrawing& g) {
  switch (GridKind(g)) {
    case DiagramKind::Ternary:
      return "ternary";
    case DiagramKind::BinaryLogLog:
      return "log/log";
    case DiagramKind::BinaryLogX:
      return "logX";
    case DiagramKind::BinaryLogY:
      return "logY";
    default:
      return "binary";
  }
}

std::string GridCatalogueRecord(const GridDrawing& g) {
  std::vector<std::string> lines = {std::string(1, kGridRecordMark), GridKindWord(g), g.name,
                                    g.x + " " + RangeText(g.xMin, g.xMax),
                                    g.y + " " + RangeText(g.yMin, g.yMax)};
  if (g.ternary) lines.push_back(g.z);
  return JoinCrLf(lines);
}

std::string DefaultGridCatalogue() {
  std::string text;
  for (const GridDrawing& g : BuiltInGrids()) text += GridCatalogueRecord(g);
  return text;
}

}  // namespace qvx
