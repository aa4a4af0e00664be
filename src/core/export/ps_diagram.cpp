/*
 * Writes a diagram as PostScript. The prologue comes first, then Writer::Body draws the slide
 * background, the frame with its axes (a triangle for ternary diagrams, a rectangle otherwise),
 * the title and date, and the regression lines. After that it draws either spider tie lines with
 * their symbols or point symbols with their labels. An optional prepared grid and showpage close
 * the page. Everything is written through PsLines into one buffer that is handed to the PsSink in
 * pieces of about kPieceBytes. Large point sets are written in blocks through MakeBlocksInOrder
 * and reach the sink in block order. PostScriptDiagram joins every piece into one string.
 */
#include "export/ps_diagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "app/blocks_in_order.h"
#include "export/ps_format.h"
#include "plot/regression_draw.h"

namespace qvx {
namespace {

constexpr double kEps = 1e-9;

// The text scale in inches for a font size. Size 10 gives 10/5 cm = 0.787 in. Character widths
// below are taken as 0.1 of this.
double Unit(double fontSize) {
  return fontSize / 5 / 2.54;
}

// Frame fractions within 1e-9 of the 0..1 range still count as inside.
bool Inside01(double f) {
  return f >= -kEps && f <= 1 + kEps;
}

// Dash lengths are multiples of `d`; style 1 gives "[3d d]". Style -1 marks tie-line gaps. Style 0
// and any other value give a solid line.
std::string DashPattern(int style, double d) {
  auto n = [&](double k) { return PsInch(k * d); };
  switch (style) {
    case 1:
      return "[" + n(3) + " " + n(1) + "] 0 setdash";
    case 2:
      return "[" + n(2) + " " + n(2) + "] 0 setdash";
    case 3:
      return "[" + n(4) + " " + n(1) + " " + n(2) + " " + n(1) + "] 0 setdash";
    case 4:
      return "[" + n(5) + " " + n(1) + " " + n(2) + " " + n(1) + " " + n(2) + " " + n(1) +
             "] 0 setdash";
    case -1:
      return "[" + n(2) + " " + n(1) + "] 0 setdash";
    default:
      return "[ ] 0 setdash";
  }
}

// A large diagram leaves the writer in pieces of about this size.
constexpr std::size_t kPieceBytes = std::size_t{256} << 10;

class Writer {
 public:
  Writer(std::string& out, const ExportDiagram& d, const PsTables& t, const PrintPolice& p,
         const PsSink& sink)
      : ps_(out), d_(d), t_(t), p_(p), sink_(sink) {
    // Spider labels drawn to the right of the frame shift the page box left.
    const bool spiderLabels = d.IsSpider() && d.labelsOn && !p.labelMuet;
    box_ = ComputePageBox(p, spiderLabels);
    bps_ = p.barbLabelPoliceSize;
    fps_ = p.functionPoliceSize;
    lps_ = p.labelPoliceSize;
    if (d.IsTernary()) corners_ = ExportCornerTitles(d, p);
    window_ = {d.subXLimit, d.subYLimit, std::clamp(d.subSize, 1, 10)};
  }

  void Body() {
    // The background is drawn first so that later drawing covers it.
    if (p_.backgroundForSlides) SlideBackground();
    if (d_.IsTernary()) {
      TernaryFrame();
    } else {
      RectangularFrame();
    }
    TitleAndDate();
    for (std::size_t k = 0; k < d_.regressions.size(); ++k) Regression(d_.regressions[k], k);
    if (d_.IsSpider()) {
      Spidergrams();
    } else {
      Points();
    }
  }

 private:
  std::string AxisColorLine() const {
    return p_.functionColorOn ? PsColorLine(p_.functionColor) : "0 setgray";
  }
  void MoveTo(double x, double y) { ps_(PsXY(x, y) + " moveto"); }
  void LineTo(double x, double y) { ps_(PsXY(x, y) + " lineto"); }
  void Show(double x, double y, std::string_view text) {
    ps_(PsXY(x, y) + " moveto " + PsString(text) + " show");
  }
  void FillWith(const Rgb& color) {
    // Closes and fills the path built by the preceding MoveTo and LineTo calls, then starts a new
    // path.
    ps_("closepath")(PsColorLine(color))("fill")("stroke")("newpath");
  }

  void SlideBackground() {
    // Margin around the box. With barb size 10 and function size 12: 0.2625 × (0.787 + 0.945) ≈
    // 0.455 in.
    const double m = 1.5 * 0.175 * (Unit(bps_) + Unit(fps_));
    const auto& b = box_;
    if (d_.IsTernary()) {
      MoveTo(b.X0 - m, b.Y1 - m / 2);
      LineTo(b.X0 - m, b.Y0 - m);
      LineTo(b.X1 + m, b.Y0 - m);
      LineTo(b.X1 + m, b.Y1 - m / 2);
    } else {
      // A spider with labels gets twice the margin on the right, where its labels are written at
      // X1 + 1.2 label units.
      const double right = d_.IsSpider() && !p_.labelMuet ? b.X1 + 2 * m : b.X1 + m;
      MoveTo(b.X0 - m, b.Y1 + m);
      LineTo(b.X0 - m, b.Y0 - m);
      LineTo(right, b.Y0 - m);
      LineTo(right, b.Y1 + m);
    }
    FillWith(p_.backgroundColor);
  }

  void RectangularFrame() {
    const auto& b = box_;
    if (p_.backgroundOn) {
      MoveTo(b.X0, b.Y1);
      LineTo(b.X0, b.Y0);
      LineTo(b.X1, b.Y0);
      LineTo(b.X1, b.Y1);
      FillWith(p_.backgroundColor);
    }
    // axesThickness is in millimetres, so dividing by 25.4 gives inches.
    ps_(AxisColorLine())(PsInch(p_.axesThickness / 25.4) + " round setlinewidth");
    MoveTo(b.X0, b.Y1);
    LineTo(b.X0, b.Y0);
    LineTo(b.X1, b.Y0);
    if (!p_.borderHalf) {
      LineTo(b.X1, b.Y1);
      // A spider diagram without a background leaves the path open; every other full frame is
      // closed.
      if (!(d_.IsSpider() && !p_.backgroundOn)) ps_("closepath");
    }
    ps_("stroke");
    // The Y axis is drawn before the X axis. Each one ends by writing its function title.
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
  }

  // Barbs of a linear axis from its barb-mode string; the spider X axis uses it with the
  // element names as labels.
  void LinearAxis(bool xAxis) {
    ps_.Font(p_.barbLabelBold, p_.barbLabelItalic, bps_);
    const AxisBarbs axis = ExportAxisBarbs(d_, p_, xAxis);
    const double start = xAxis ? box_.X0 : box_.Y0;
    const double length = xAxis ? box_.Wi : box_.Hi;
    const auto elements = static_cast<int>(d_.elementNames.size());
    const double u = Unit(bps_);
    for (const AxisBarb& b : axis.barbs) {
      if (!b.OnAxis()) continue;
      // The two ends of the element axis carry no element.
      if (d_.IsSpider() && xAxis && (b.index < 1 || b.index > elements)) continue;
      const double at = BarbPlace(axis, b, start, length);
      // The ends get no barb because the frame line is there. The far end gets one when borderHalf
      // leaves that side of the frame open.
      const bool barb = (!b.AtStart() && !b.AtEnd()) || (b.AtEnd() && p_.borderHalf);
      const double len = static_cast<double>(b.label.size());
      if (xAxis) {
        // Element barbs are short, like the unlabelled ones.
        if (barb && (!b.labelled || d_.IsSpider())) {
          ps_(PsXY(at, box_.Y0) + " Svb stroke");
        } else if (barb) {
          ps_(PsXY(at, box_.Y0) + " Lvb stroke");
        }
        if (b.labelled) {
          // The label is centred at 0.1 units per character. At the start it is aligned left on
          // X0, and at the end it is aligned right on X1.
          double x = at - len / 2 * 0.1 * u;
          if (b.AtStart()) x = box_.X0;
          if (b.AtEnd()) x = box_.X1 - len * 0.1 * u;
          double y = box_.Y0 - 0.175 * u;
          if (d_.IsSpider()) {
            // Elements with even numbers go one row lower than odd ones.
            if (b.index % 2 == 0) y -= 0.175 * u;
            // An element with no positive value in any spider is written in 0.6 gray, then the
            // axis colour is set again.
            if (!ElementPlotted(b.index)) {
              ps_(PsXY(x, y) + " moveto 0.6 setgray " + PsString(b.label) + " show");
              ps_(AxisColorLine());
            } else {
              Show(x, y, b.label);
            }
          } else {
            Show(x, y, b.label);
          }
        }
      } else {
        if (barb) ps_(PsXY(box_.X0, at) + (b.labelled ? " Lhb stroke" : " Shb stroke"));
        if (b.labelled) {
          double y = at - (len - 1) / 2 * 0.1 * u;
          if (b.AtStart()) y = box_.Y0;
          if (b.AtEnd()) y = box_.Y1 - (len - 0.5) * 0.1 * u;
          const double x = box_.X0 - 0.075 * u;
          MoveTo(x, y);
          // The label is written rotated by 90 degrees, and the rotation is undone so later text
          // is horizontal.
          ps_("90 rotate")(PsString(b.label) + " show")("-90 rotate");
        }
      }
      ps_("");
    }
    if (xAxis && !d_.IsSpider()) FunctionX();
    if (!xAxis) FunctionY(box_.X0 - 0.25 * u);
  }

  // `element` is 1-based. Every spider counts here, including those Spidergrams does not draw.
  bool ElementPlotted(int element) const {
    for (const auto& s : d_.spiders) {
      if (element - 1 < static_cast<int>(s.values.size()) &&
          s.values[static_cast<std::size_t>(element - 1)] > 0) {
        return true;
      }
    }
    return false;
  }

  void LogAxis(bool xAxis) {
    ps_.Font(p_.barbLabelBold, p_.barbLabelItalic, bps_);
    const AxisBarbs axis = ExportAxisBarbs(d_, p_, xAxis);
    const double start = xAxis ? box_.X0 : box_.Y0;
    const double length = xAxis ? box_.Wi : box_.Hi;
    const double u = Unit(bps_);
    // Tracks the leftmost Y label so that the Y title goes left of the widest label.
    double leftmost = box_.X0 - 0.25 * u;
    for (const AxisBarb& b : axis.barbs) {
      const double at = BarbPlace(axis, b, start, length);
      const bool end = b.AtStart() || b.AtEnd();
      const std::string pos = xAxis ? PsXY(at, box_.Y0) : PsXY(box_.X0, at);
      // Minor barbs are short and never labelled.
      if (!b.major) {
        if (!end) ps_(pos + (xAxis ? " Svb stroke" : " Shb stroke"));
        continue;
      }
      if (!end) ps_(pos + (xAxis ? " Lvb stroke" : " Lhb stroke"));
      if (!b.labelled) continue;
      const double lm = static_cast<double>(b.label.size());
      const double le = static_cast<double>(b.exponent.size());
      if (xAxis) {
        // The mantissa takes 0.1 units and the exponent 0.05 units per character, and the pair is
        // centred on the barb.
        MoveTo(at - (lm * 0.1 * u - le * 0.05 * u) / 2, box_.Y0 - 0.175 * u);
      } else {
        const double x = box_.X0 - (lm + 0.5) * 0.1 * u - le * 0.05 * u;
        leftmost = std::min(leftmost, x);
        MoveTo(x, at);
      }
      ps_(PsString(b.label) + " show");
      if (!b.exponent.empty()) {
        // Moves up by 0.05 or 0.1 units and writes the exponent at 1/1.5 of the size. The size is
        // then restored for the next label.
        ps_("0.01 " + PsInch((xAxis ? 0.05 : 0.1) * u) + " rmoveto");
        ps_.Font(p_.barbLabelBold, p_.barbLabelItalic, bps_ / 1.5);
        ps_(PsString(b.exponent) + " show");
        ps_.Font(p_.barbLabelBold, p_.barbLabelItalic, bps_);
      }
      ps_("");
    }
    // A short axis would show one value or none: its ends carry theirs.
    const LogEndTexts ends = ExportLogEnds(axis, xAxis ? d_.drawnX : d_.drawnY);
    for (const bool atEnd : {false, true}) {
      const std::string& text = atEnd ? ends.end : ends.start;
      if (text.empty()) continue;
      const double len = static_cast<double>(text.size());
      if (xAxis) {
        // The end texts are aligned left at X0 and right at X1, like the linear labels.
        Show(atEnd ? box_.X1 - len * 0.1 * u : box_.X0, box_.Y0 - 0.175 * u, text);
      } else {
        const double x = box_.X0 - (len + 0.5) * 0.1 * u;
        leftmost = std::min(leftmost, x);
        Show(x, atEnd ? box_.Y1 - 0.1 * u : box_.Y0, text);
      }
      ps_("");
    }
    if (xAxis) {
      FunctionX();
    } else {
      FunctionY(leftmost - 0.075 * u);
    }
  }

  void FunctionX() {
    ps_.Font(p_.functionBold, p_.functionItalic, fps_);
    const double len = static_cast<double>(p_.rewriteX.size());
    const double uf = Unit(fps_);
    if (d_.IsTernary()) {
      const std::string& text = corners_[0];
      const double n = static_cast<double>(text.size());
      Show(box_.X1 - n / 2 * 0.1 * uf, box_.Y0 - 0.175 * uf, text);
    } else {
      // Aligned right at X1, below the row of barb labels.
      Show(box_.X1 - (len + 0.5) * 0.1 * uf, box_.Y0 - 0.175 * (Unit(bps_) + uf), p_.rewriteX);
    }
  }

  void FunctionY(double x) {
    ps_.Font(p_.functionBold, p_.functionItalic, fps_);
    const double len = static_cast<double>(p_.rewriteY.size());
    const double uf = Unit(fps_);
    if (d_.IsTernary()) {
      const std::string& text = corners_[1];
      const double n = static_cast<double>(text.size());
      Show((box_.X0 + box_.X1) / 2 - n / 2 * 0.1 * uf,
           box_.Y0 + 0.866 * (box_.Y1 - box_.Y0) + 0.075 * uf, text);
      return;
    }
    // Written rotated so that the title ends about half a character below Y1.
    MoveTo(x, box_.Y1 - (len + 0.5) * 0.1 * uf);
    ps_("90 rotate")(PsString(p_.rewriteY) + " show")("-90 rotate");
  }

  void FunctionZ() {
    ps_.Font(p_.functionBold, p_.functionItalic, fps_);
    const std::string& text = corners_[2];
    const double len = static_cast<double>(text.size());
    const double uf = Unit(fps_);
    Show(box_.X0 - len / 2 * 0.1 * uf, box_.Y0 - 0.175 * uf, text);
  }

  void TernaryFrame() {
    const auto& b = box_;
    // 0.866 is the height of an equilateral triangle relative to its base, so the apex sits at
    // 0.866 of the box height.
    const double apexX = (b.X0 + b.X1) / 2, apexY = b.Y0 + 0.866 * (b.Y1 - b.Y0);
    if (p_.backgroundOn) {
      MoveTo(b.X0, b.Y0);
      LineTo(b.X1, b.Y0);
      LineTo(apexX, apexY);
      FillWith(p_.backgroundColor);
    }
    ps_(AxisColorLine())(PsInch(p_.axesThickness / 25.4) + " round setlinewidth");
    const AxisBarbs ticks = ComputeTernarySideBarbs(d_.subSize);
    const int n = ticks.intervals;
    // The displayed triangle fills the frame; its sides are drawn in tenth steps of the full
    // triangle, so a limited window shows as many steps as it spans.
    struct Side {
      double x, y, dx, dy;
    };
    // Each side is split into n equal steps, one per tenth that the window spans.
    const Side sides[] = {{b.X0, b.Y0, (b.X1 - b.X0) / n, 0},
                          {b.X1, b.Y0, (apexX - b.X1) / n, (apexY - b.Y0) / n},
                          {apexX, apexY, (b.X0 - apexX) / n, (b.Y0 - apexY) / n}};
    MoveTo(b.X0, b.Y0);
    for (const Side& s : sides) {
      for (int k = 0; k < n; ++k) ps_(PsXY(s.dx, s.dy) + " rlineto");
    }
    ps_("closepath")("stroke");
    ps_(PsInch(p_.psBarbThickness / 25.4 / 3) + " round setlinewidth");
    // Tick components in inches scale with the diagram width: 150 mm gives a ≈ 0.059 and c ≈
    // 0.089.
    const double a = p_.diagramWidth * 0.02 / 20 / 2.54;
    const double c = p_.diagramWidth * 0.03 / 20 / 2.54;
    // Ticks point into the triangle: up-right from the base, left from the right side, down
    // from the left side.
    const std::pair<double, double> tick[] = {{a, c}, {-2 * a, 0}, {a, -c}};
    for (int s = 0; s < 3; ++s) {
      for (const AxisBarb& tenth : ticks.barbs) {
        // The barb index is the step number along the side, so each tick sits on a step point.
        const int k = tenth.index;
        MoveTo(sides[s].x + k * sides[s].dx, sides[s].y + k * sides[s].dy);
        ps_(PsXY(tick[s].first, tick[s].second) + " rlineto");
      }
    }
    ps_("stroke");
    FunctionX();
    // The x argument is ignored for ternary diagrams; the Y title goes above the apex.
    FunctionY(0);
    FunctionZ();
  }

  void TitleAndDate() {
    const auto& b = box_;
    const double uf = Unit(fps_);
    if (p_.titleOn) {
      // The title is four sizes larger than the function font.
      ps_.Font(p_.functionBold, p_.functionItalic, fps_ + 4);
      if (d_.IsTernary()) {
        Show(b.X0 + 0.1 * (b.X1 - b.X0), b.Y0 + 0.866 * (b.Y1 - b.Y0) + 0.25 * uf, p_.title);
      } else {
        Show(b.X0 - p_.functionWidth * 3 / 5 / 2.54, b.Y1 + 0.2 * uf, p_.title);
      }
    }
    if (p_.dateOn) {
      ps_.Font(false, false, lps_);
      Show(b.X0, b.Y0 - (d_.IsSpider() ? 0.35 : 0.3) * uf, p_.dateText);
    }
    ps_("");
  }

  // Line `k` of the list: its texts under those of the lines before it, then the line.
  void Regression(const ExportRegression& r, std::size_t k) {
    const auto& b = box_;
    const double ul = Unit(lps_);
    const double below = 0.4 * ul * static_cast<double>(k);
    ps_("%% droite de r\xE9gression");
    ps_.Font(p_.labelBold, p_.labelItalic, lps_);
    Show(b.X0 + 0.1 * ul, b.Y1 - 0.2 * ul - below, r.text1);
    Show(b.X0 + 0.1 * ul, b.Y1 - 0.4 * ul - below, r.text2);
    // On log axes only the texts are written, not the line.
    if (d_.LogXAxis() || d_.LogYAxis()) return;
    if (d_.IsTernary()) {
      TernaryRegression(r);
      return;
    }
    // Entry and exit of y = a x + b in the drawn window, clipped to it.
    const ExportRange& rx = d_.drawnX;
    const ExportRange& ry = d_.drawnY;
    // A window of zero width or height leaves no room for the line.
    if (rx.max == rx.min || ry.max == ry.min) return;
    std::vector<std::pair<double, double>> hits;
    auto add = [&](double x, double y) {
      if (x >= rx.min - kEps && x <= rx.max + kEps && y >= std::min(ry.min, ry.max) - kEps &&
          y <= std::max(ry.min, ry.max) + kEps) {
        hits.emplace_back(x, y);
      }
    };
    // Candidate points are where the line meets the left and right edges and the bottom and top,
    // and only those inside the window are kept. Example: slope 1, intercept 0, x 0..10, y 0..5
    // keeps (0,0) twice and (5,5).
    add(rx.min, r.slope * rx.min + r.intercept);
    add(rx.max, r.slope * rx.max + r.intercept);
    if (r.slope != 0) {
      add((ry.min - r.intercept) / r.slope, ry.min);
      add((ry.max - r.intercept) / r.slope, ry.max);
    }
    if (hits.size() < 2) return;
    // Sorting by x puts the two outermost hits at the front and back, so a corner found twice does
    // no harm.
    std::sort(hits.begin(), hits.end());
    const auto place = [&](const std::pair<double, double>& h) {
      return std::pair{b.X0 + Fraction(h.first, rx, false) * b.Wi,
                       b.Y0 + Fraction(h.second, ry, false) * b.Hi};
    };
    const auto [x1, y1] = place(hits.front());
    const auto [x2, y2] = place(hits.back());
    RegressionStroke(x1, y1, x2, y2);
  }

  // The part of the line inside the shown triangle, placed as the points are.
  void TernaryRegression(const ExportRegression& r) {
    const SubTriangle window{d_.subXLimit, d_.subYLimit, std::clamp(d_.subSize, 1, 10)};
    double x1, y1, x2, y2;
    // False means no part of the line lies in the shown triangle.
    if (!ClipTernaryLine(r.slope, r.intercept, window, x1, y1, x2, y2)) return;
    const auto [fx1, fy1] = TernaryFractions(x1, y1);
    const auto [fx2, fy2] = TernaryFractions(x2, y2);
    const auto& b = box_;
    RegressionStroke(b.X0 + fx1 * b.Wi, b.Y0 + fy1 * b.Hi, b.X0 + fx2 * b.Wi, b.Y0 + fy2 * b.Hi);
  }

  void RegressionStroke(double x1, double y1, double x2, double y2) {
    ps_(PsInch(p_.psBarbThickness / 25.4 / 4) + " round setlinewidth");
    MoveTo(x1, y1);
    ps_(PsXY(x2, y2) + " lineto stroke");
  }

  // Frame fractions of a ternary position given as X and Y fractions of the whole triangle.
  std::pair<double, double> TernaryFractions(double plotX, double plotY) const {
    // Maps whole-triangle fractions to the window. Both are scaled to tenths and the window's
    // corner is subtracted. x is shifted by half of y for the slant, y is scaled by 0.866, and
    // both are divided by the window size in tenths. Example: size 10, limits 0, (0.5, 0.2) gives
    // (0.6, 0.173).
    const double n = std::clamp(d_.subSize, 1, 10);
    const double ax = 10 * plotX - d_.subXLimit;
    const double by = 10 * plotY - d_.subYLimit;
    return {(ax + 0.5 * by) / n, 0.866 * by / n};
  }

  // Page position of a binary or ternary point, or false when it lies outside the window.
  bool Place(const ExportPoint& pt, double& x, double& y) const {
    double fx, fy;
    if (d_.IsTernary()) {
      if (!InsideSubTriangle(pt.plotX, pt.plotY, window_)) return false;
      std::tie(fx, fy) = TernaryFractions(pt.plotX, pt.plotY);
    } else {
      fx = Fraction(pt.plotX, d_.drawnX, d_.LogXAxis());
      fy = Fraction(pt.plotY, d_.drawnY, d_.LogYAxis());
      if (!Inside01(fx) || !Inside01(fy)) return false;
    }
    // Offsets from the box origin; callers add X0 and Y0.
    x = fx * box_.Wi;
    y = fy * box_.Hi;
    return true;
  }

  // Writes the symbol into `out`, not the writer's own text: blocks of points are written on
  // two threads at once.
  void Symbol(std::string& out, double x, double y, int symbol, std::size_t entry) const {
    const auto& b = box_;
    PsLines ps(out);
    if (symbol == 0) {
      // Symbol 0 is a circle filled white and outlined in black, with a radius that scales with
      // the diagram width.
      ps(PsXY(b.X0 + x, b.Y0 + y) + " " + PsInch(p_.diagramWidth / 500) + " 0 360 arc");
      ps("0 setgray")("gsave")("1 1 1 setrgbcolor")("fill")("grestore")("stroke");
      return;
    }
    // Non-positive sizes leave every other symbol undrawn.
    if (p_.symbolSize <= 0) return;
    // `entry` is the point's or spider's index, and pointEntry maps it to its procedure in the
    // colour table.
    const PsTableEntry& e = t_.colored[static_cast<std::size_t>(t_.pointEntry[entry])];
    // Written in place: this line repeats for every point of the diagram.
    AppendPsXY(out, b.X0 + x, b.Y0 + y);
    out += ' ';
    out += e.procName;
    out += " stroke";
    out += kPsLineEnd;
    // For circle procedures a translate by the negated position follows the call.
    if (e.isCircle) ps(PsXY(-(b.X0 + x), -(b.Y0 + y)) + " translate");
  }

  void Symbols(std::size_t from, std::size_t to, std::string& out) const {
    double x = 0, y = 0;
    for (std::size_t i = from; i < to; ++i) {
      const auto& pt = d_.points[i];
      if (pt.shown && Place(pt, x, y)) Symbol(out, x, y, pt.symbol, i);
    }
  }

  std::string LabelColorLine() const {
    return PsColorLine(p_.labelColorOn ? p_.labelColor : Rgb{0, 0, 0});
  }

  void Points() {
    const auto& b = box_;
    ps_("")("%% Draw symbols and labels");
    ps_.Font(p_.labelBold, p_.labelItalic, lps_);
    // Labels are written in a pass of their own, in the label colour, before any symbol.
    const bool labels = d_.labelsOn && !p_.labelMuet;
    const double off = 0.08 * p_.symbolSize / 2.54;
    double x = 0, y = 0;
    if (labels) {
      ps_(LabelColorLine());
      for (std::size_t i = 0; i < d_.points.size(); ++i) {
        const auto& pt = d_.points[i];
        if (!pt.shown || !Place(pt, x, y)) continue;
        const ExportLabels& l = d_.LabelsOf(i);
        if (!l.label.empty()) Show(b.X0 + x + off, b.Y0 + y - off, l.label);
        if (!l.varLabel.empty()) Show(b.X0 + x + off, b.Y0 + y + off / 2, l.varLabel);
        // Called per point so that the buffer never grows past about one piece.
        Spill();
      }
      ps_(LabelColorLine());
    }
    ps_("newpath");
    // Writing the numbers is most of a large diagram's time: blocks of points are written on
    // two threads, and handed to the sink in order while the next are written.
    // A block's text makes about a piece, so that the pieces keep their size.
    constexpr std::size_t kBlock = kPieceBytes / 64;
    const std::size_t n = d_.points.size();
    std::string& out = ps_.out();
    if (n <= kBlock) {
      Symbols(0, n, out);
      Spill();
      return;
    }
    // The text written so far goes to the sink first, so the blocks follow it in order.
    if (!out.empty()) sink_(out);
    out.clear();
    // The block count rounds up: 10000 points give three blocks, 0–4096, 4096–8192 and 8192–10000.
    MakeBlocksInOrder((n + kBlock - 1) / kBlock,
                      [&](std::size_t k, std::string& text) {
                        Symbols(k * kBlock, std::min(n, (k + 1) * kBlock), text);
                      },
                      [&](std::string_view text) {
                        if (!text.empty()) sink_(text);
                      });
  }

  struct SpiderPos {
    double x, y;
  };

  void Spidergrams() {
    const auto& b = box_;
    ps_("")("%% Draw spidergrams and labels");
    ps_.Font(p_.labelBold, p_.labelItalic, lps_);
    ps_("")("%% Draw Tielines and labels");
    ps_(PsInch(p_.spiderLineThickness / 25.4) + " round setlinewidth");
    // Dash unit in inches: a 150 mm width gives about 0.0148.
    const double d = p_.diagramWidth / 10 / 400 / 2.54;
    const int styleSet = TieLineStyleIndex(p_);
    auto use = [&](const ExportSpiderSample& s) {
      // A spider is drawn only when it is shown and has at least `threshold` plotted values.
      return s.shown && s.plottedCount >= d_.threshold;
    };
    auto xOf = [&](int j) { return Fraction(j, d_.drawnX, false) * b.Wi; };
    auto yOf = [&](double v) { return Fraction(v, d_.drawnY, true) * b.Hi; };
    auto outside = [&](int j) {
      const auto& m = p_.barbModeX;
      // A '-' at position j of the X barb-mode text removes element j and breaks the line there.
      return j < static_cast<int>(m.size()) && m[static_cast<std::size_t>(j)] == '-';
    };
    for (const auto& s : d_.spiders) {
      if (!use(s)) continue;
      ps_(p_.tieLineColored ? PsColorLine(s.color) : "0 setgray");
      int style = styleSet;
      // The style follows the symbol. ((s − 1) % 5 + 5) % 5 stays within 0..4 even for symbol 0,
      // which gives 4; symbol 7 gives 1.
      if (p_.tieLineAutoPermute) style = d_.symbolsOn ? ((s.symbol - 1) % 5 + 5) % 5 : 0;
      const std::string dash = DashPattern(style, d);
      ps_(dash);
      bool havePrev = false, penThere = false;
      int prevJ = 0;
      SpiderPos prev{0, 0};
      for (int j = 1; j <= static_cast<int>(s.values.size()); ++j) {
        const double v = s.values[static_cast<std::size_t>(j - 1)];
        if (outside(j)) {
          havePrev = penThere = false;
          continue;
        }
        // Written as !(v > 0) so that NaN is skipped too; the log Y axis cannot place zero or
        // negative values.
        if (!(v > 0)) continue;
        const SpiderPos cur{xOf(j), yOf(v)};
        if (!std::isfinite(cur.x) || !std::isfinite(cur.y)) continue;
        if (havePrev) {
          // Skipped elements between two values give a gap. That segment is drawn with the gap
          // dash, and then the sample's own dash is set again.
          const bool gap = j > prevJ + 1;
          if (gap) {
            ps_("stroke")(DashPattern(-1, d));
            penThere = false;
          }
          Segment(prev, cur, penThere);
          if (gap) {
            ps_("stroke")(dash);
            penThere = false;
          }
        }
        prev = cur;
        prevJ = j;
        havePrev = true;
      }
      ps_("stroke");
    }
    ps_("")("%% Draw Symbols")("[ ] 0 setdash");
    // `entry` counts every spider, including skipped ones, so idx keeps matching the colour-table
    // entry of each spider.
    std::size_t entry = 0;
    for (const auto& s : d_.spiders) {
      const std::size_t idx = entry++;
      if (!use(s)) continue;
      double lastY = 0;
      bool any = false;
      for (int j = 1; j <= static_cast<int>(s.values.size()); ++j) {
        const double v = s.values[static_cast<std::size_t>(j - 1)];
        if (!(v > 0) || outside(j)) continue;
        const double x = xOf(j), y = yOf(v);
        // Symbols outside the frame are left out, while the lines are clipped to it.
        if (!Inside01(x / b.Wi) || !Inside01(y / b.Hi)) continue;
        lastY = y;
        any = true;
        Symbol(ps_.out(), x, y, s.symbol, idx);
      }
      if (any && !p_.labelMuet && !s.label.empty()) {
        ps_(p_.monochrome ? "0 setgray " : PsColorLine(s.color));
        // The label is placed right of the frame, at the height of the sample's last drawn symbol.
        Show(b.X1 + 1.2 * Unit(lps_), b.Y0 + lastY, s.label);
      }
      Spill();
    }
    ps_("stroke")("");
  }

  // One tie-line segment clipped to the bottom and top of the frame.
  void Segment(SpiderPos a, SpiderPos c, bool& penThere) {
    const double top = box_.Hi;
    // With both ends below 0 or both above Hi, nothing is drawn and the next segment must move the
    // pen.
    if ((a.y < 0 && c.y < 0) || (a.y > top && c.y > top)) {
      penThere = false;
      return;
    }
    auto clip = [&](SpiderPos& p, const SpiderPos& other, double limit) {
      // The division is safe because one end is beyond the limit and the other is not. Example:
      // a(0,−1), c(1,1), limit 0 gives t = 0.5 and (0.5, 0).
      const double t = (limit - p.y) / (other.y - p.y);
      p = {p.x + t * (other.x - p.x), limit};
    };
    bool moved = false;
    if (a.y < 0) clip(a, c, 0), moved = true;
    if (a.y > top) clip(a, c, top), moved = true;
    if (c.y < 0) clip(c, a, 0);
    if (c.y > top) clip(c, a, top);
    // A moveto is needed when the pen is not at `a` or when clipping moved `a`.
    if (!penThere || moved) MoveTo(box_.X0 + a.x, box_.Y0 + a.y);
    LineTo(box_.X0 + c.x, box_.Y0 + c.y);
    // The pen counts as placed only when the end lies strictly inside, so a clipped end makes the
    // next segment start with a moveto.
    penThere = c.y > 0 && c.y < top;
  }

  // Hands the text written so far to the sink once it makes a piece: the loops over points
  // and samples call it, and the text never grows with the size of the diagram.
  void Spill() {
    std::string& out = ps_.out();
    if (out.size() < kPieceBytes) return;
    sink_(out);
    out.clear();
  }

  PsLines ps_;
  const ExportDiagram& d_;
  const PsTables& t_;
  const PrintPolice& p_;
  const PsSink& sink_;
  PageBox box_;
  std::array<std::string, 3> corners_;  // ternary: X, Y, Z
  SubTriangle window_;
  double bps_ = 10, fps_ = 12, lps_ = 6;
};

// Whether a text of the document holds characters beyond ASCII; the barb labels are numbers.
bool DocumentNeedsCp1252Fonts(const ExportDiagram& d, const PrintPolice& p) {
  // Any such text makes the prologue set up the Cp1252 fonts.
  for (const std::string_view t : {p.title, p.dateText, p.rewriteX, p.rewriteY, p.rewriteZ})
    if (NeedsCp1252Fonts(t)) return true;
  for (const ExportLabels& l : d.pointLabels)
    if (NeedsCp1252Fonts(l.label) || NeedsCp1252Fonts(l.varLabel)) return true;
  for (const ExportSpiderSample& s : d.spiders)
    if (NeedsCp1252Fonts(s.label)) return true;
  for (const std::string& name : d.elementNames)
    if (NeedsCp1252Fonts(name)) return true;
  for (const ExportRegression& r : d.regressions)
    if (NeedsCp1252Fonts(r.text1) || NeedsCp1252Fonts(r.text2)) return true;
  return false;
}

}  // namespace

PageBox ComputePageBox(const PrintPolice& police, bool spiderWithLabels) {
  const double w = police.diagramWidth, h = police.diagramHeight;
  PageBox b;
  // The box is centred across 19 cm with a 1 cm offset. Width 150 mm gives (4/2 + 1) = 3 cm = 1.18
  // in. Spider labels take label size × 1.2/5 cm more, so size 6 gives 2.28 cm.
  b.X0 = spiderWithLabels ? ((19 - w / 10 - police.labelPoliceSize * 1.2 / 5) / 2 + 1) / 2.54
                          : ((19 - w / 10) / 2 + 1) / 2.54;
  b.X1 = b.X0 + w / 25.4;
  // The same over 27 cm of height: 150 mm gives 7 cm = 2.76 in.
  b.Y0 = ((27 - h / 10) / 2 + 1) / 2.54;
  b.Y1 = b.Y0 + h / 25.4;
  b.Wi = w / 25.4;
  b.Hi = h / 25.4;
  return b;
}

void WritePostScriptDiagram(const ExportDiagram& diagram, const PsTables& tables,
                            const std::vector<ExportShape>& shapes, const PrintPolice& police,
                            std::string_view preparedGrid, const PsSink& sink) {
  std::string out;
  // One piece plus 64 KiB, so the buffer rarely grows before a Spill hands it on.
  out.reserve(kPieceBytes + (std::size_t{64} << 10));
  WritePsPrologue(out, tables, shapes, police, diagram.IsTernary(), diagram.IsSpider(),
                  DocumentNeedsCp1252Fonts(diagram, police));
  Writer(out, diagram, tables, police, sink).Body();
  PsLines ps(out);
  ps("");
  // The grid goes straight to the sink after the body, without being copied into the buffer, and
  // still lands before showpage.
  if (!preparedGrid.empty()) {
    sink(out);
    out.clear();
    sink(preparedGrid);
  }
  ps("showpage");
  // The last piece, including showpage, is always handed on.
  sink(out);
}

std::string PostScriptDiagram(const ExportDiagram& diagram, const PsTables& tables,
                              const std::vector<ExportShape>& shapes, const PrintPolice& police,
                              std::string_view preparedGrid) {
  std::string all;
  // Every piece is appended in the order the sink receives it.
  WritePostScriptDiagram(diagram, tables, shapes, police, preparedGrid,
                         [&all](std::string_view piece) { all += piece; });
  return all;
}

}  // namespace qvx
