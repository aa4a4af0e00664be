/*
 * Writes a diagram and its legend as HP-GL text. HpWriter appends to one string, using page
 * numbers that ComputeHpPage works out once per writer. Diagram initialises the plotter and sets
 * the scaling, then draws the frame with its barbs and function texts, the title and date, the
 * regression lines, and last the points or spidergrams, ending with PG. Legend writes the symbol
 * and color classes as wrapped rows of columns. HpCharactersOfTexts gathers the characters of
 * every text, so both documents choose the same character set.
 */
#include "export/hpgl_diagram.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/large_buffers.h"
#include "app/numbers.h"
#include "export/hpgl_format.h"
#include "export/ps_diagram.h"
#include "plot/regression_draw.h"

namespace qvx {
namespace {

// A tolerance for range checks, so values lying exactly on a limit survive floating-point error.
constexpr double kEps = 1e-9;

long long Rnd(double v) {
  return RoundHalfEven(v);
}

std::string Pa(long long x, long long y) {
  return "PA" + HpInt6(x) + "," + HpInt6(y) + ";";
}

std::string Slant(bool italic) {
  return italic ? "SL0.30;" : "SL0.00;";
}

// Plotter units (402 per cm) of a length in mm.
long long Units(double mm) {
  // At 40.2 units per mm, 5 mm gives 201 units.
  return Rnd(mm * 40.2);
}

const ExportShape* ShapeOf(const HpContext& c, int number) {
  // Without a shape table every symbol is drawn unfilled.
  return c.shapes == nullptr ? nullptr : FindShape(*c.shapes, number);
}

// Keeps references to the output, the diagram, the settings and the context, so it must not
// outlive them. HpglDiagram and HpglLegend each build a new writer for their single call.
class HpWriter {
 public:
  HpWriter(std::string& out, const ExportDiagram& d, const PrintPolice& p, const HpContext& c)
      : out_(out), d_(d), p_(p), c_(c), page_(ComputeHpPage(d, p)) {
    penCount_ = HpPenCount(d.colorListName);
  }

  void Diagram() {
    out_ += "IN;IN;";
    // The alternate set is chosen from the characters of all texts before any label is written.
    if (HpCharactersOfTexts(d_, p_).alternateSet) out_ += kHpAlternateSet;
    Scaling();
    // The two empty labels only fix the drawing's extent: no pen draws them (without "SP0;"
    // some interpreters draw nothing at all after a label written before any pen).
    out_ += "SP0;" + HpCharSize(p_.functionWidth, p_.functionHeight);
    // Spider pages reach to the plotter width and the spider height; other kinds reach to the
    // scaled right and top from ComputeHpPage.
    const long long right = d_.IsSpider() ? page_.plotterWidth : page_.scaledRight;
    const long long upper = d_.IsSpider() ? Rnd(page_.spiderHeight) : page_.scaledTop;
    out_ += Pa(-page_.textMargin, -page_.textMargin) + "LB " + kHpEndOfText;
    out_ += Pa(right - Units(p_.functionWidth), upper - Units(p_.hpBarbLabelHeight)) + "LB " +
            kHpEndOfText;
    const std::string ip = "IP" + std::to_string(page_.P1x) + "," + std::to_string(page_.P1y) +
                           "," + std::to_string(page_.P2x) + "," + std::to_string(page_.P2y) + ";";
    out_ += ip;
    out_ += kHpLineEnd;
    out_ += "SP1;SC;" + ip;
    if (d_.IsTernary()) {
      TernaryFrame();
    } else {
      Frame();
    }
    // The lines come before the points, so the symbols are drawn over them.
    TitleAndDate();
    for (std::size_t k = 0; k < d_.regressions.size(); ++k) Regression(d_.regressions[k], k);
    if (d_.IsSpider()) {
      Spidergrams();
    } else {
      Points();
    }
    out_ += "PG;";
    out_ += kHpLineEnd;
  }

  void Legend() {
    out_ += "IN;";
    if (HpCharactersOfTexts(d_, p_).alternateSet) out_ += kHpAlternateSet;
    // A legend row is the function height times 1.6 plus the symbol size, plus 4 mm except in
    // HpglWord mode. Function height 3 and symbol size 2 give Units(4.8) + Units(6) = 193 + 241 =
    // 434.
    const long long rowStep =
        Units(p_.functionHeight * 1.6) +
        Units(static_cast<double>(Rnd(p_.symbolSize)) + (c_.mode == ExportMode::HpglWord ? 0 : 4));
    // Rows run down from 10500. ListOf lowers y for each wrapped row and by two rows after each
    // list, so the color list starts below the symbol list.
    long long y = 10500 - rowStep;
    if (d_.symbolsOn && p_.symbolListOn) {
      ListOf(d_.symbolClasses, d_.symbolHeader, true, y, rowStep);
    }
    if (d_.colorsOn && p_.colorListOn) {
      ListOf(d_.colorClasses, d_.colorHeader, false, y, rowStep);
    }
    out_ += "PG;";
    out_ += kHpLineEnd;
  }

 private:
  void Scaling() {
    const long long k = page_.textMargin;
    if (d_.IsSpider()) {
      // Spider diagrams get two SC commands; the second widens X by 804 units per label width
      // beyond the plotter width.
      out_ += "SC" + HpInt6(-k) + "," + HpInt6(10500) + "," + HpInt6(-k) + "," +
              HpInt6(page_.plotterWidth) + ";";
      out_ += "SC" + HpInt6(-k) + "," + HpInt6(Rnd(-k + page_.plotterWidth + 804 * p_.labelWidth)) +
              "," + HpInt6(-k) + "," + HpInt6(Rnd(page_.spiderHeight)) + ";";
    } else {
      out_ += "SC" + HpInt6(-k) + "," + HpInt6(page_.scaledRight) + "," + HpInt6(-k) + "," +
              HpInt6(page_.scaledTop) + ";";
    }
  }

  void Frame() {
    // SpiderNormData draws only the left side and the bottom. SpiderDataNorm draws its two
    // uprights when borderHalf is set, and otherwise three sides open at the top. Other kinds draw
    // the left side and the bottom when borderHalf is set, and otherwise the closed rectangle.
    out_ += HpPenThickness(p_.hpBarbLabelThickness);
    const long long W = page_.frameWidth, H = page_.frameHeight, Hs = page_.plotterHeight;
    const bool dataNorm = d_.kind == DiagramKind::SpiderDataNorm;
    if (d_.kind == DiagramKind::SpiderNormData) {
      out_ += "PA     0, 10000;PD     0,     0, 10000,     0;PU;";
    } else if (dataNorm && p_.borderHalf) {
      out_ += "PA     0," + HpInt6(Hs) + ";PD     0,     0;PU;PA 10000,     0;PD 10000," +
              HpInt6(Hs) + ";PU;";
    } else if (dataNorm) {
      out_ +=
          "PA     0," + HpInt6(Hs) + ";PD     0,     0, 10000,     0, 10000," + HpInt6(Hs) + ";PU;";
    } else if (p_.borderHalf) {
      out_ += "PA     0," + HpInt6(H) + ";PD     0,     0," + HpInt6(W) + ",     0;PU;";
    } else {
      out_ += "PA     0, " + HpInt6(H) + "; PD 0, 0, " + HpInt6(W) + ", 0, " + HpInt6(W) + "," +
              HpInt6(H) + ", 0," + HpInt6(H) + ";PU;";
    }
    out_ += kHpLineEnd;
    if (d_.LogYAxis()) {
      LogAxis(false);
    } else {
      LinearAxis(false);
    }
    if (d_.LogXAxis()) {
      LogAxis(true);
    } else {
      LinearAxis(true);
    }
    out_ += kHpLineEnd;
  }

  long long AxisLength(bool xAxis) const {
    // Spider axes span 10000 units across and the plotter height up; other kinds use the frame's
    // size.
    if (d_.IsSpider()) return xAxis ? 10000 : page_.plotterHeight;
    return xAxis ? page_.frameWidth : page_.frameHeight;
  }

  // A text centred on a point of an axis: below the X axis, left of the Y axis.
  void AxisLabel(bool xAxis, long long q, const std::string& text, double widthMm,
                 double heightMm) {
    // Characters are taken as 1.5 times their width: a 4-character label at width 2 starts
    // Units(6) = 241 units before q.
    const auto len = static_cast<double>(text.size());
    if (xAxis) {
      out_ += Pa(q - Units(len * widthMm * 1.5 / 2), -Units(heightMm * 1.8));
    } else {
      out_ += Pa(-Units(heightMm * 1.2), q - Units(len * widthMm * 1.5 / 2));
    }
    out_ += Slant(p_.barbLabelItalic) + HpCharSize(widthMm, heightMm) +
            HpPenThickness(p_.hpBarbLabelThickness) + HpLabel(text) + "SL0.00;";
  }

  // One barb of `length` units rising from the axis (X) or pointing right from it (Y).
  void Barb(bool xAxis, long long q, long long length) {
    if (xAxis) {
      out_ += Pa(q, length) + "PD;PA" + HpInt6(q) + ",     0;PU;";
    } else {
      out_ += Pa(length, q) + "PD;PA     0," + HpInt6(q) + ";PU;";
    }
  }

  void LinearAxis(bool xAxis) {
    // DI0,1 turns text upright for the Y axis, and DI1,0 at the end restores horizontal text for
    // what follows.
    if (!xAxis) out_ += "DI0,1;";
    const AxisBarbs axis = ExportAxisBarbs(d_, p_, xAxis);
    const long long length = AxisLength(xAxis);
    std::vector<std::pair<long long, bool>> barbs;  // position, labelled
    for (const AxisBarb& b : axis.barbs) {
      // Barbs off the axis write only a line end and stay out of the list that MirroredBarbs
      // redraws.
      if (!b.OnAxis()) {
        out_ += kHpLineEnd;
        continue;
      }
      const long long q = Rnd(BarbPlace(axis, b, 0, static_cast<double>(length)));
      barbs.emplace_back(q, b.labelled);
      // A barb at 0 or at the axis length draws no tick but still gets its label; labelled ticks
      // are 130 units long at full thickness, the others 80 at half thickness.
      const bool inside = q > 0 && q < length;
      if (b.labelled) {
        out_ += HpPenThickness(p_.hpBarbLabelThickness);
        if (inside) Barb(xAxis, q, 130);
        if (!b.label.empty()) {
          AxisLabel(xAxis, q, b.label, p_.hpBarbLabelWidth, p_.hpBarbLabelHeight);
        }
      } else {
        out_ += HpPenThickness(p_.hpBarbLabelThickness / 2);
        if (inside) Barb(xAxis, q, 80);
      }
      out_ += kHpLineEnd;
    }
    // A spider X axis gets neither a function text nor mirrored barbs, and the spider Y axis gets
    // its function text only.
    if (!d_.IsSpider()) {
      FunctionText(xAxis);
      MirroredBarbs(xAxis, barbs);
    } else if (!xAxis) {
      FunctionText(false);
    }
    if (!xAxis) {
      out_ += "DI1,0;";
      out_ += kHpLineEnd;
    }
  }

  // The barbs of the opposite side, pointing inwards.
  void MirroredBarbs(bool xAxis, const std::vector<std::pair<long long, bool>>& barbs) {
    // With borderHalf set, mirrored barbs appear only if borderBarbs asks for them. borderBarbs
    // makes them 5 units long and 1.5 times as thick.
    if (p_.borderHalf && !p_.borderBarbs) return;
    const double factor = p_.borderBarbs ? 1.5 : 1.0;
    const long long far = xAxis ? page_.frameHeight : page_.frameWidth;
    for (const auto& [q, labelled] : barbs) {
      if (q <= 0 || q >= AxisLength(xAxis)) continue;
      out_ += HpPenThickness(p_.hpBarbLabelThickness * factor * (labelled ? 1 : 0.5));
      const long long length = p_.borderBarbs ? 5 : (labelled ? 130 : 80);
      if (xAxis) {
        out_ += "PA" + HpInt6(q) + ", " + HpInt6(far - length) + ";PD;PA" + HpInt6(q) + "," +
                HpInt6(far) + ";PU;";
      } else {
        out_ += "PA" + HpInt6(far - length) + "," + HpInt6(q) + ";PD;PA" + HpInt6(far) + "," +
                HpInt6(q) + ";PU;";
      }
    }
  }

  void LogAxis(bool xAxis) {
    // Every barb is placed here, major ones at 130 units and full thickness, minor ones at 80 and
    // half thickness.
    if (!xAxis) out_ += "DI0,1;";
    const AxisBarbs axis = ExportAxisBarbs(d_, p_, xAxis);
    const long long length = AxisLength(xAxis);
    for (const AxisBarb& b : axis.barbs) {
      const long long q = Rnd(BarbPlace(axis, b, 0, static_cast<double>(length)));
      const bool inside = q > 0 && q < length;
      out_ += HpPenThickness(p_.hpBarbLabelThickness / (b.major ? 1 : 2));
      if (inside) Barb(xAxis, q, b.major ? 130 : 80);
      if (b.labelled) {
        AxisLabel(xAxis, q, b.label, p_.hpBarbLabelWidth, p_.hpBarbLabelHeight);
        if (!b.exponent.empty()) {
          // The exponent moves half a label height relative to the label's end, up on X and left
          // on the turned Y axis, and is written at two-thirds of the label size.
          out_ += std::string(xAxis ? "PR0," : "PR-") +
                  std::to_string(Units(p_.hpBarbLabelHeight / 2)) + (xAxis ? ";" : ",0;");
          out_ += HpCharSize(p_.hpBarbLabelWidth / 1.5, p_.hpBarbLabelHeight / 1.5) +
                  HpLabel(b.exponent);
        }
      }
      out_ += kHpLineEnd;
    }
    // A short axis would show one value or none: its ends carry theirs.
    const LogEndTexts ends = ExportLogEnds(axis, xAxis ? d_.drawnX : d_.drawnY);
    // The end values from ExportLogEnds are centred on 0 and on the axis length.
    for (const bool atEnd : {false, true}) {
      const std::string& text = atEnd ? ends.end : ends.start;
      if (text.empty()) continue;
      AxisLabel(xAxis, atEnd ? length : 0, text, p_.hpBarbLabelWidth, p_.hpBarbLabelHeight);
      out_ += kHpLineEnd;
    }
    if (!d_.IsSpider() || !xAxis) FunctionText(xAxis);
    if (!xAxis) {
      out_ += "DI1,0;";
      out_ += kHpLineEnd;
    }
  }

  void FunctionText(bool xAxis) {
    // Right-aligns the axis title at the far end of the axis, allowing 1.5 widths per character
    // plus half a character. It goes 1.8 times the sum of the barb-label and function heights
    // outside the axis.
    const std::string& text = xAxis ? p_.rewriteX : p_.rewriteY;
    const auto len = static_cast<double>(text.size());
    const double below = (p_.hpBarbLabelHeight + p_.functionHeight) * 1.8;
    if (xAxis) {
      out_ += Pa(AxisLength(true) - Units((len + 0.5) * p_.functionWidth * 1.5), -Units(below));
    } else {
      out_ += Pa(-Units(below), AxisLength(false) - Units((len + 0.5) * p_.functionWidth * 1.5));
    }
    out_ += Slant(p_.functionItalic) + HpCharSize(p_.functionWidth, p_.functionHeight) +
            HpPenThickness(p_.functionThickness) + HpLabel(text) + "SL0.00;";
    out_ += kHpLineEnd;
  }

  void TernaryFrame() {
    out_ += HpPenThickness(p_.hpBarbLabelThickness);
    // The triangle is 10000 units across and 8660 high, the same size TernaryUnits maps into.
    out_ += "PA     0,     0;PD 10000,     0,  5000,  8660,     0,     0;PU;";
    out_ += kHpLineEnd;
    const AxisBarbs ticks = ComputeTernarySideBarbs(d_.subSize);
    const int n = ticks.intervals;
    // Ticks at the inner tenths of each side, pointing into the triangle.
    out_ += HpPenThickness(p_.hpBarbLabelThickness / 2);
    // Tick i of n sits i/n along each side. With n = 10 and i = 3, the bottom tick starts at x
    // 3000, the right one at (8500, 2598) and the left one at (3500, 6062).
    for (const AxisBarb& tenth : ticks.barbs) {
      const int i = tenth.index;
      const long long bx = Rnd(10000.0 * i / n);
      out_ += Pa(bx, 0) + "PD;PR    60,    90;PU;";
      const long long rx = Rnd(10000 - 5000.0 * i / n), ry = Rnd(8660.0 * i / n);
      out_ += Pa(rx, ry) + "PD;PR  -120,     0;PU;";
      const long long lx = Rnd(5000 - 5000.0 * i / n), ly = Rnd(8660 - 8660.0 * i / n);
      out_ += Pa(lx, ly) + "PD;PR    60,   -90;PU;";
      out_ += kHpLineEnd;
    }
    const double fw = p_.functionWidth, fh = p_.functionHeight;
    const std::string style =
        Slant(p_.functionItalic) + HpCharSize(fw, fh) + HpPenThickness(p_.functionThickness);
    auto corner = [&](const char* at, const std::string& text, long long dx, long long dy) {
      out_ += std::string(at) + "PR" + HpInt6(dx) + "," + HpInt6(dy) + ";" + style + HpLabel(text) +
              "SL0.00;";
      out_ += kHpLineEnd;
    };
    const auto half = [&](const std::string& t) {
      return -Units(static_cast<double>(t.size()) * fw * 1.5 / 2);
    };
    const auto titles = ExportCornerTitles(d_, p_);
    // Z goes under the left corner, X under the right corner and Y above the top, each centred by
    // `half`.
    corner("PA     0,     0;", titles[2], half(titles[2]), -Units(fh * 2));
    corner("PA 10000,     0;", titles[0], half(titles[0]), -Units(fh * 2));
    corner("PA  5000,  8660;", titles[1], half(titles[1]), Units(fh));
  }

  void TitleAndDate() {
    if (!p_.titleOn && !p_.dateOn) return;
    // SI gets the function size divided by 7.5, and the pen 1.5 times the function thickness; with
    // both on, one label holds the title and the date three spaces apart.
    out_ += d_.IsTernary() ? "PA  500,  9500;" : "PA -100," + HpInt6(page_.scaledTop) + ";";
    out_ += Slant(p_.functionItalic);
    out_ += "SI" + HpFixed(p_.functionWidth / 7.5, 5, 3) + "," +
            HpFixed(p_.functionHeight / 7.5, 5, 3) + ";";
    out_ += HpPenThickness(1.5 * p_.functionThickness);
    if (p_.titleOn && p_.dateOn) {
      out_ += HpLabel(p_.title + "   " + p_.dateText);
    } else {
      out_ += HpLabel(p_.titleOn ? p_.title : p_.dateText);
    }
    out_ += "SL0.00;";
    out_ += kHpLineEnd;
  }

  // Line `k` of the list: its texts above those of the lines before it, then the line.
  void Regression(const ExportRegression& r, std::size_t k) {
    // Texts right-align at the right side (10000 for ternary), the first 1.5 and the second 4
    // label heights up, and each later line rises 5 heights more. With labelHeight 3, line k = 1
    // puts its first text at Rnd(180.9 + 603) = 784.
    const double lw = p_.labelWidth, lh = p_.labelHeight;
    const long long right = d_.IsTernary() ? 10000 : page_.frameWidth;
    // A block of two texts takes five text heights.
    const double offset = static_cast<double>(k) * lh * 5 / 10 * 402;
    int line = 0;
    for (const std::string* text : {&r.text1, &r.text2}) {
      const double rows = line++ == 0 ? 1.5 : 4;
      out_ += Pa(Rnd(static_cast<double>(right) - static_cast<double>(text->size()) * lw * 40.2),
                 Rnd(lh * rows / 10 * 402 + offset));
      out_ += kHpLineEnd;
      out_ += p_.hpSlantCommand + HpCharSize(lw, lh) + HpPenThickness(p_.labelThickness) +
              HpLabel(*text) + "SL0.00;";
      out_ += kHpLineEnd;
    }
    // Diagrams with a log axis get the texts but no line.
    if (d_.LogXAxis() || d_.LogYAxis()) return;
    if (d_.IsTernary()) {
      TernaryRegression(r);
      return;
    }
    const ExportRange& rx = d_.drawnX;
    const ExportRange& ry = d_.drawnY;
    // With an empty range the line is not drawn.
    if (rx.max == rx.min || ry.max == ry.min) return;
    std::vector<std::pair<double, double>> hits;
    const double lo = std::min(ry.min, ry.max), hi = std::max(ry.min, ry.max);
    // Collects where y = slope x + intercept meets the four sides within kEps. For x 0 to 10, y 0
    // to 10, slope 2 and intercept 0, the hits are (0,0) twice and (5,10), so the line runs from
    // (0,0) to (5,10).
    auto add = [&](double x, double y) {
      if (x >= rx.min - kEps && x <= rx.max + kEps && y >= lo - kEps && y <= hi + kEps) {
        hits.emplace_back(x, y);
      }
    };
    add(rx.min, r.slope * rx.min + r.intercept);
    add(rx.max, r.slope * rx.max + r.intercept);
    if (r.slope != 0) {
      add((ry.min - r.intercept) / r.slope, ry.min);
      add((ry.max - r.intercept) / r.slope, ry.max);
    }
    // Fewer than two hits means the line misses the frame.
    if (hits.size() < 2) return;
    std::sort(hits.begin(), hits.end());
    auto at = [&](const std::pair<double, double>& h) {
      return std::pair{Rnd(Fraction(h.first, rx, false) * static_cast<double>(page_.frameWidth)),
                       Rnd(Fraction(h.second, ry, false) * static_cast<double>(page_.frameHeight))};
    };
    const auto [x1, y1] = at(hits.front());
    const auto [x2, y2] = at(hits.back());
    RegressionStroke(x1, y1, x2, y2);
  }

  // The part of the line inside the shown triangle, placed as the points are.
  void TernaryRegression(const ExportRegression& r) {
    // Subsize is clamped to 1 to 10 here just as Points clamps it, so the line and the points use
    // one window.
    const SubTriangle window{d_.subXLimit, d_.subYLimit, std::clamp(d_.subSize, 1, 10)};
    double x1, y1, x2, y2;
    if (!ClipTernaryLine(r.slope, r.intercept, window, x1, y1, x2, y2)) return;
    const auto [X1, Y1] = TernaryUnits(x1, y1);
    const auto [X2, Y2] = TernaryUnits(x2, y2);
    RegressionStroke(X1, Y1, X2, Y2);
  }

  void RegressionStroke(long long x1, long long y1, long long x2, long long y2) {
    out_ += "SP1;" + HpPenThickness(p_.labelThickness) + Pa(x1, y1) + "PD;" + Pa(x2, y2) + "PU;";
    out_ += kHpLineEnd;
  }

  // HpUnits of a ternary position given as X and Y fractions of the whole triangle.
  std::pair<long long, long long> TernaryUnits(double plotX, double plotY) const {
    // Zooms into the window: a and b are tenths past the window's X and Y limits, taken over its
    // size n. Over the whole triangle (limits 0, n = 10), the fractions (0.5, 0.5) give (5000 +
    // 2500, 4330).
    const double n = std::clamp(d_.subSize, 1, 10);
    const double a = 10 * plotX - d_.subXLimit, b = 10 * plotY - d_.subYLimit;
    return {Rnd(a / n * 10000) + Rnd(b / n * 5000), Rnd(b / n * 8660)};
  }

  int SelectPen(int colorValue, bool hasColor) {
    // Writes SP with the color value itself, then returns the pen that HpPenOf maps it to, which
    // the caller writes with its own SP; without color, or in monochrome, it writes nothing and
    // returns pen 1.
    if (!hasColor || p_.monochrome) return 1;
    out_ += "SP" + std::to_string(colorValue) + ";";
    return HpPenOf(colorValue, penCount_);
  }

  int Symbol(int number, bool small, bool mixing) {
    const ExportShape* shape = ShapeOf(c_, number);
    return DrawHpSymbol(out_, number,
                        HpSymbolStyle{shape != nullptr && shape->filled, small, mixing}, p_);
  }

  void Points() {
    const bool ternary = d_.IsTernary();
    const SubTriangle window{d_.subXLimit, d_.subYLimit, std::clamp(d_.subSize, 1, 10)};
    for (std::size_t i = 0; i < d_.points.size(); ++i) {
      const auto& pt = d_.points[i];
      if (!pt.shown) continue;
      long long X = 0, Y = 0;
      if (ternary) {
        // Only the window's points, as on the screen and in PostScript: a point beyond a side
        // would read as one of the window.
        if (!InsideSubTriangle(pt.plotX, pt.plotY, window)) continue;
        std::tie(X, Y) = TernaryUnits(pt.plotX, pt.plotY);
      } else {
        const auto& ax = d_.activeX;
        const auto& ay = d_.activeY;
        // Points outside the active ranges, in either order of min and max, are skipped before
        // mapping; the mapped position must also be finite and lie inside the frame.
        if (pt.plotX < std::min(ax.min, ax.max) - kEps ||
            pt.plotX > std::max(ax.min, ax.max) + kEps ||
            pt.plotY < std::min(ay.min, ay.max) - kEps ||
            pt.plotY > std::max(ay.min, ay.max) + kEps) {
          continue;
        }
        const double fx = Fraction(pt.plotX, d_.drawnX, d_.LogXAxis());
        const double fy = Fraction(pt.plotY, d_.drawnY, d_.LogYAxis());
        if (!std::isfinite(fx) || !std::isfinite(fy)) continue;
        X = Rnd(fx * static_cast<double>(page_.frameWidth));
        Y = Rnd(fy * static_cast<double>(page_.frameHeight));
        if (X < 0 || X > page_.frameWidth || Y < 0 || Y > page_.frameHeight) continue;
      }
      // With symbols off, every point uses symbol 1.
      const int symbol = d_.symbolsOn ? pt.symbol : 1;
      const int pen = SelectPen(pt.colorValue, d_.colorsOn && pt.colorValue > 0);
      out_ += "SP" + std::to_string(pen) + ";" + Pa(X, Y);
      // The value Symbol returns becomes the x offset of the labels past the point.
      const int half = Symbol(symbol, pt.small, pt.mixingClass);
      if (!p_.labelMuet && d_.labelsOn) {
        const ExportLabels& l = d_.LabelsOf(i);
        Labels(l.label, l.varLabel, half, X, Y);
      }
    }
  }

  void Labels(const std::string& label, const std::string& varLabel, int half, long long X,
              long long Y) {
    // Pen 1 is left selected even when there is no text.
    out_ += "SP1;";
    if (label.empty() && varLabel.empty()) return;
    if (p_.hpSlantCommand != "SL0.00;") out_ += p_.hpSlantCommand;
    // With labelHeight 3, lineH = 121; if the scaled ratio is 1, below = max(121, 181) = 181, so
    // the variable label sits at dy -322.
    const long long lineH = Rnd(p_.labelHeight / 10 * 402);
    // "SI" sizes are on paper, the moves in the scaled units: the variable label goes one
    // printed text height and a half under the name, so the two never overprint.
    const double scaled = ScaledPerPlotterUnitY() * p_.labelHeight * 40.2;
    const long long below = std::max(lineH, Rnd(1.5 * scaled));
    int line = 0;
    for (const std::string* text : {&label, &varLabel}) {
      // The line is counted before the empty check, so the variable label keeps its second-line
      // depth even without a name.
      const long long dy = -20 - lineH - (line++ == 0 ? 0 : below);
      if (text->empty()) continue;
      out_ += "PR" + HpInt6(half + 45) + "," + HpInt6(dy) + ";" + Slant(p_.labelItalic) +
              HpCharSize(p_.labelWidth, p_.labelHeight) + HpPenThickness(p_.labelThickness) +
              HpLabel(*text) + "SL0.00;";
      out_ += kHpLineEnd;
      // The pen goes back to the point after each text, so the next relative move starts from
      // there.
      out_ += Pa(X, Y);
    }
  }

  // Scaled units ("SC") per plotter unit upwards: the "SC" range over the height of the
  // scaling points.
  double ScaledPerPlotterUnitY() const {
    const double span = static_cast<double>(page_.P2y - page_.P1y);
    const double top = d_.IsSpider() ? page_.spiderHeight : static_cast<double>(page_.scaledTop);
    // A zero or negative span falls back to a ratio of 1.
    return span > 0 ? (top + static_cast<double>(page_.textMargin)) / span : 1;
  }

  std::string LineType(int style) const {
    // x is how far the widened spider SC range exceeds the P1 to P2 span, relative to that span; a
    // ratio of 1.5 gives x = 0.5, so style 1 writes LT2,1.70. Any style outside 1 to 4 gets
    // LT128,0.
    const double e = -static_cast<double>(page_.textMargin) +
                     static_cast<double>(page_.plotterWidth) + 804 * p_.labelWidth;
    const double span = static_cast<double>(page_.P2x - page_.P1x);
    const double x = span > 0 ? e / span - 1 : 0;
    switch (style) {
      case 1:
        return "LT2," + HpFixed(x + 1.2, 4, 2) + ";";
      case 2:
        return "LT1," + HpFixed(x / 2 + 0.8, 4, 2) + ";";
      case 3:
        return "LT4," + HpFixed(x + 2.2, 4, 2) + ";";
      case 4:
        return "LT7," + HpFixed(x + 4, 4, 2) + ";";
      default:
        return "LT128,0;";
    }
  }

  // Draws in two passes: the tie lines of every used sample first, then their symbols and labels,
  // so no line crosses over a symbol. A sample is used when it is shown and has at least
  // `threshold` plotted elements.
  void Spidergrams() {
    const double width = 10000, height = static_cast<double>(page_.plotterHeight);
    auto xOf = [&](int j) { return Fraction(j, d_.drawnX, false) * width; };
    auto yOf = [&](double v) { return Fraction(v, d_.drawnY, true) * height; };
    auto outside = [&](int j) {
      const auto& m = p_.barbModeX;
      // An element whose barb mode character is '-' breaks the line, so the next plotted element
      // starts a new run.
      return j < static_cast<int>(m.size()) && m[static_cast<std::size_t>(j)] == '-';
    };
    auto use = [&](const ExportSpiderSample& s) {
      return s.shown && s.plottedCount >= d_.threshold;
    };
    for (const auto& s : d_.spiders) {
      if (!use(s)) continue;
      int pen = 1;
      if (!p_.monochrome && p_.tieLineColored) pen = SelectPen(s.colorValue, s.colorValue > 0);
      out_ += "SP" + std::to_string(pen) + ";" + HpPenThickness(p_.spiderLineThickness);
      int style = TieLineStyleIndex(p_);
      // The double modulo keeps the index in 0 to 4 even for symbol 0: symbol 0 gives 4 and symbol
      // 7 gives 1.
      if (p_.tieLineAutoPermute) style = d_.symbolsOn ? ((s.symbol - 1) % 5 + 5) % 5 : 0;
      out_ += LineType(style);
      bool havePrev = false;
      double px = 0, py = 0;
      for (int j = 1; j <= static_cast<int>(s.values.size()); ++j) {
        const double v = s.values[static_cast<std::size_t>(j - 1)];
        if (outside(j)) {
          havePrev = false;
          continue;
        }
        // Zero or negative values are skipped without breaking the line, so their neighbours are
        // joined across them.
        if (!(v > 0)) continue;
        const double x = xOf(j), y = yOf(v);
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (havePrev) Segment(px, py, x, y, height);
        px = x;
        py = y;
        havePrev = true;
      }
      out_ += kHpLineEnd;
    }
    out_ += "LT128,0;";
    out_ += kHpLineEnd;
    for (const auto& s : d_.spiders) {
      if (!use(s)) continue;
      const int pen = SelectPen(s.colorValue, d_.colorsOn && s.colorValue > 0);
      long long lastX = -1, lastY = 0;
      int half = 0;
      for (int j = 1; j <= static_cast<int>(s.values.size()); ++j) {
        const double v = s.values[static_cast<std::size_t>(j - 1)];
        if (!(v > 0) || outside(j)) continue;
        const long long X = Rnd(xOf(j)), Y = Rnd(yOf(v));
        // Symbols off the frame are skipped, but the ones drawn before them still count for the
        // label's height.
        if (X < 0 || X > 10000 || Y < 0 || Y > page_.plotterHeight) continue;
        out_ += "SP" + std::to_string(pen) + ";" + Pa(X, Y);
        half = Symbol(d_.symbolsOn ? s.symbol : 1, false, false);
        lastX = X;
        lastY = Y;
      }
      // The label goes at the right edge, level with the last drawn symbol.
      if (lastX >= 0 && !p_.labelMuet && !s.label.empty()) {
        out_ += Pa(10000, lastY);
        Labels(s.label, "", half, 10000, lastY);
      }
    }
  }

  // One tie-line segment clipped to the vertical range of the frame.
  void Segment(double x1, double y1, double x2, double y2, double top) {
    // Drops segments wholly below or above. Otherwise each end beyond a limit slides along the
    // line onto it: from (0, -100) to (100, 100), t = 0.5 moves the first end to (50, 0).
    if ((y1 < 0 && y2 < 0) || (y1 > top && y2 > top)) return;
    auto clip = [&](double& x, double& y, double ox, double oy, double limit) {
      const double t = (limit - y) / (oy - y);
      x += t * (ox - x);
      y = limit;
    };
    if (y1 < 0) clip(x1, y1, x2, y2, 0);
    if (y1 > top) clip(x1, y1, x2, y2, top);
    if (y2 < 0) clip(x2, y2, x1, y1, 0);
    if (y2 > top) clip(x2, y2, x1, y1, top);
    out_ += Pa(Rnd(x1), Rnd(y1)) + "PD;" + Pa(Rnd(x2), Rnd(y2)) + "PU;";
  }

  void ListOf(const std::vector<ExportClass>& classes, const std::string& header, bool symbols,
              long long& y, long long rowStep) {
    // Places the classes left to right in equal columns sized for the longest name. It wraps when
    // the next column would pass rightLimit, which leaves room for the header plus 3 characters;
    // the first column of a row is always placed. Symbol size 2, a 5-character longest name and
    // width 2 give 200 + 241 + 965 = 1406.
    const auto t = static_cast<double>(header.size());
    const long long rightLimit = 10500 - Rnd((t + 3) * p_.functionWidth / 10 * 402);
    std::size_t longest = 0;
    for (const auto& c : classes) longest = std::max(longest, c.name.size());
    // A column holds the symbol and the name, whose characters take 1.5 times their width.
    const long long colWidth =
        200 + Units(p_.symbolSize * 3) +
        Rnd((static_cast<double>(longest) + 3) * 1.5 * p_.functionWidth * 40.2);
    long long x = 0;
    for (const auto& c : classes) {
      if (x > 0 && x + colWidth > rightLimit) {
        x = 0;
        y -= rowStep;
      }
      out_ += Pa(x + 200, y);
      out_ += kHpLineEnd;
      int pen = 1;
      int symbol = 13;  // colors are shown as filled squares
      if (symbols) {
        symbol = c.value;
        // When symbols and colors follow the same item, a symbol class takes the pen of the color
        // class with the same name, and the last match wins.
        if (!p_.monochrome && d_.colorItemIsSymbolItem) {
          for (const auto& color : d_.colorClasses) {
            if (color.name == c.name) pen = HpPenOf(color.value, penCount_);
          }
        }
      } else if (!p_.monochrome) {
        pen = HpPenOf(c.value, penCount_);
      }
      out_ += "SP" + std::to_string(pen) + ";";
      const int half = Symbol(symbol, false, false);
      out_ += Pa(half + x + 200 + Units(p_.symbolSize), y) +
              HpCharSize(p_.functionWidth, p_.functionHeight) +
              HpPenThickness(p_.hpBarbLabelThickness);
      out_ += kHpLineEnd;
      std::string name;
      for (char ch : c.name) {
        if (ch != '\xFD') name += ch;
      }
      out_ += "SP1;" + HpLabel(" " + name + "  ");
      out_ += kHpLineEnd;
      x += colWidth;
    }
    // Two row steps separate this list from the next one.
    y -= 2 * rowStep;
  }

  std::string& out_;
  const ExportDiagram& d_;
  const PrintPolice& p_;
  const HpContext& c_;
  HpPage page_;
  int penCount_ = 6;
};

}  // namespace

HpTextCharacters HpCharactersOfTexts(const ExportDiagram& d, const PrintPolice& p) {
  // ORs together the character needs of every text either document may print, so the set chosen
  // for one also fits the other.
  HpTextCharacters c;
  for (const std::string_view t : {p.title, p.dateText, p.rewriteX, p.rewriteY, p.rewriteZ})
    c |= HpCharactersOf(t);
  for (const ExportLabels& l : d.pointLabels) {
    c |= HpCharactersOf(l.label);
    c |= HpCharactersOf(l.varLabel);
  }
  for (const ExportSpiderSample& s : d.spiders) c |= HpCharactersOf(s.label);
  for (const std::string& name : d.elementNames) c |= HpCharactersOf(name);
  for (const ExportRegression& r : d.regressions) {
    c |= HpCharactersOf(r.text1);
    c |= HpCharactersOf(r.text2);
  }
  for (const auto* classes : {&d.symbolClasses, &d.colorClasses})
    for (const ExportClass& k : *classes) c |= HpCharactersOf(k.name);
  return c;
}

HpPage ComputeHpPage(const ExportDiagram& d, const PrintPolice& p) {
  HpPage g;
  // Barb-label and function heights of 3 each give Rnd(0.6 * 723.6) = 434.
  g.textMargin = Rnd((p.hpBarbLabelHeight / 10 + p.functionHeight / 10) * 723.6);
  g.frameOffset = (p.functionHeight / 10 + p.labelHeight / 10) * 1.5;
  g.frameWidth = Rnd(p.diagramWidth * 100);
  g.frameHeight = Rnd(p.diagramHeight * 100);
  g.top = d.IsTernary() ? 10500 : std::max(g.frameWidth, g.frameHeight) + 500;
  double hPrime = p.diagramHeight;
  if (d.IsSpider()) {
    // Whole decades of the Y range; a range under one decade still gets one, or the
    // spidergram would be flattened to nothing.
    double span = 0;
    // Y from 1 to 1000 gives 3 decades, while 0.5 to 2 gives 0.6, which truncates to 0 and is
    // raised to 1; a limit at or below zero also gives 1.
    if (d.drawnY.min > 0 && d.drawnY.max > 0) {
      span = std::log10(d.drawnY.max) - std::log10(d.drawnY.min);
    }
    g.decades = std::max(1, static_cast<int>(std::isfinite(span) ? span : 1));
    const double module = p.spiderModuleHeight / 10;
    g.spiderHeight = g.decades * module * 402;
    // From 27 module units on, the height is fixed at 10854 = 27 * 402.
    if (g.decades * module >= 27) g.spiderHeight = 10854;
    g.plotterHeight = Rnd(g.spiderHeight);
    g.plotterWidth = Rnd(p.diagramWidth / 10 * 402);
    hPrime =
        28.5 - g.frameOffset > g.decades * module ? module : (28.5 - g.frameOffset) / g.decades;
  } else {
    g.plotterHeight = Rnd(p.diagramHeight / 10 * 402);
  }
  g.P1x = g.P1y = Rnd(g.frameOffset * 40.2);
  g.P2x = Rnd((g.frameOffset + p.diagramWidth) * 40.2);
  g.P2y = Rnd((g.frameOffset + hPrime) * 40.2);
  // The same "SC" range on both axes would stretch a frame that is not square by the ratio of
  // its sides once more.
  g.scaledRight = g.scaledTop = g.top;
  const long long spanX = g.P2x - g.P1x, spanY = g.P2y - g.P1y;
  // For example, spans of 2000 by 1000 with top 2500 and margin 500 give perUnit 1.5, scaledRight
  // 2500 and scaledTop 1000.
  if (!d.IsSpider() && spanX != spanY && spanX > 0 && spanY > 0) {
    const double perUnit =
        static_cast<double>(g.top + g.textMargin) / static_cast<double>(std::max(spanX, spanY));
    g.scaledRight = Rnd(perUnit * static_cast<double>(spanX)) - g.textMargin;
    g.scaledTop = Rnd(perUnit * static_cast<double>(spanY)) - g.textMargin;
  }
  return g;
}

std::string HpglDiagram(const ExportDiagram& diagram, const PrintPolice& police,
                        const HpContext& context) {
  std::string out;
  ReserveLarge(out, 4096 + diagram.points.size() * 160);
  HpWriter(out, diagram, police, context).Diagram();
  // Once for both documents: the legend shares the texts' characters.
  if (context.dialogs != nullptr && HpCharactersOfTexts(diagram, police).approximated) {
    context.dialogs->Message("HP-GL characters",
                             "Some characters have no equivalent in the HP-GL character sets; "
                             "they are written as the nearest ASCII letters.",
                             Buttons::Ok);
  }
  return out;
}

std::string HpglLegend(const ExportDiagram& diagram, const PrintPolice& police,
                       const HpContext& context) {
  std::string out;
  HpWriter(out, diagram, police, context).Legend();
  return out;
}

}  // namespace qvx
