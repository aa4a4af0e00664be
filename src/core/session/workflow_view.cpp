// What the Step-3 window's controls ask of the session: the view flags, the legend rows, the
// limited boxes and the drag on the diagram. Each is a thin step over the plot module.
#include <algorithm>

#include <cmath>

#include "plot/barb_scale.h"
#include "plot/barbs.h"
#include "plot/colors.h"
#include "plot/geometry.h"
#include "plot/legend.h"
#include "plot/tools.h"
#include "session/draw.h"
#include "session/workflow.h"

namespace qvx {

namespace {

// Forwards a draw to another surface, counting the symbols and texts drawn and asking the
// progress between blocks of them; once cancelled it draws nothing more, so the rest of the
// draw runs out at once.
class ProgressCanvas final : public Canvas {
 public:
  // The total is raised to at least 1, so an estimate of zero still gives a nonzero total to
  // Report.
  ProgressCanvas(Canvas& inner, const Progress& progress, std::int64_t total)
      : inner_(inner), progress_(progress), total_(std::max<std::int64_t>(1, total)) {}
  bool cancelled() const { return cancelled_; }

  void SetClip(const PixelRect* clip) override { inner_.SetClip(clip); }
  int Width() const override { return inner_.Width(); }
  int Height() const override { return inner_.Height(); }
  // Moves, lines, fills, frames and pixels are only stopped after a cancel, not counted; only
  // polylines, polygons, ellipses, texts and stamps count toward the progress.
  void MoveTo(int x, int y) override {
    if (!cancelled_) inner_.MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    if (!cancelled_) inner_.LineTo(x, y);
  }
  void Polyline(std::span<const PixelPoint> points) override {
    if (Count()) inner_.Polyline(points);
  }
  void Polygon(std::span<const PixelPoint> points) override {
    if (Count()) inner_.Polygon(points);
  }
  void Ellipse(const PixelRect& box) override {
    if (Count()) inner_.Ellipse(box);
  }
  void FillRect(const PixelRect& r) override {
    if (!cancelled_) inner_.FillRect(r);
  }
  void FrameRect(const PixelRect& r) override {
    if (!cancelled_) inner_.FrameRect(r);
  }
  void TextOut(int x, int y, std::string_view text) override {
    if (Count()) inner_.TextOut(x, y, text);
  }
  // Queries are always forwarded, even after a cancel, so measuring code still gets true sizes and
  // pixels.
  TextSize TextExtent(std::string_view text) override { return inner_.TextExtent(text); }
  void SetPixel(int x, int y, ColorRef color) override {
    if (!cancelled_) inner_.SetPixel(x, y, color);
  }
  ColorRef GetPixel(int x, int y) override { return inner_.GetPixel(x, y); }
  bool ReadsBack() const override { return inner_.ReadsBack(); }
  bool Vector() const override { return inner_.Vector(); }
  void SetPixels(std::span<const PixelPoint> points, ColorRef color) override {
    if (!cancelled_) inner_.SetPixels(points, color);
  }
  void DottedLine(bool vertical, int at, int from, int to, int step, ColorRef color) override {
    if (!cancelled_) inner_.DottedLine(vertical, at, from, to, step, color);
  }
  void Stamp(const StampKey& key, int x, int y, int reach, const StampSource& source) override {
    if (Count()) inner_.Stamp(key, x, y, reach, source);
  }
  // Stamp batches are opened and closed on the inner canvas whether or not the draw is cancelled.
  bool BeginStamps() override { return inner_.BeginStamps(); }
  void EndStamps() override { inner_.EndStamps(); }

 protected:
  // Pen, brush and font changes are passed on so the inner canvas draws with the same tools as
  // this one.
  void PenChanged() override { inner_.SetPen(pen()); }
  void BrushChanged() override { inner_.SetBrush(brush()); }
  void FontChanged() override { inner_.SetFont(font()); }

 private:
  // One more symbol or text: whether to draw it.
  bool Count() {
    if (cancelled_) return false;
    // Every 4096th counted call asks Report, with the count capped at the total because the
    // estimate can be short: with a total of 10000, reports come at 4096 and 8192, and the one at
    // 12288 reports 10000 of 10000.
    if (++done_ % kPerReport == 0) cancelled_ = !Report(progress_, std::min(done_, total_), total_);
    return !cancelled_;
  }

  static constexpr std::int64_t kPerReport = 4096;
  Canvas& inner_;
  const Progress& progress_;
  std::int64_t total_;
  std::int64_t done_ = 0;
  bool cancelled_ = false;
};

}  // namespace

Status DiagramWorkflow::FirstDraw(Canvas& canvas, bool legends, const Progress& progress) {
  Session& s = session_;
  // Without a progress callback the draw goes straight to the canvas, with no counting and no way
  // to cancel.
  if (!progress) {
    DrawNewDiagram(s, canvas, legends);
    return Done{};
  }
  // The view and each point's screen position are saved so a cancelled draw can put them back; the
  // restore indexes Points by position, so it relies on the draw keeping the same points.
  const ViewState view = s.view;
  std::vector<PixelPoint> screen;
  screen.reserve(s.points.Points.size());
  for (const PlotPoint& p : s.points.Points) screen.push_back({p.ScreenX, p.ScreenY});
  // A symbol per point and a text per label shown; spider samples draw a symbol per element.
  std::int64_t total = static_cast<std::int64_t>(s.points.Points.size());
  // With 1000 points and labels shown, the estimate is 2000, plus each spider sample's plotted
  // count.
  if (s.points.ShowLabels) total *= 2;
  for (const SpiderPoint& p : s.points.SpiderPoints) total += p.PlottedCount;
  // A cancel at the zero report returns before anything is drawn or changed.
  if (!Report(progress, 0, total)) return Cancelled();
  ProgressCanvas counted(canvas, progress, total);
  DrawNewDiagram(s, counted, legends);
  if (counted.cancelled()) {
    s.view = view;
    for (std::size_t i = 0; i < screen.size(); ++i) {
      s.points.Points[i].ScreenX = screen[i].x;
      s.points.Points[i].ScreenY = screen[i].y;
    }
    return Cancelled();
  }
  Report(progress, total, total);
  return Done{};
}

bool DiagramWorkflow::ToggleLabelNames() {
  Session& s = session_;
  // Nothing is toggled when the diagram has no labels; false tells the caller so.
  if (!s.diagram.LabelOn) return false;
  s.view.LabelNamesShown = !s.view.LabelNamesShown;
  return true;
}

bool DiagramWorkflow::ToggleLabelValues() {
  Session& s = session_;
  // Value labels cannot be toggled on a spider diagram or when the diagram has no value labels.
  if (!s.diagram.VarLabelOn || s.diagram.IsSpider()) return false;
  s.view.LabelValuesShown = !s.view.LabelValuesShown;
  return true;
}

void DiagramWorkflow::FitToSurface(int width, int height) {
  ViewState& v = session_.view;
  v.DiagramRect = ComputeDiagramRect(width, height, FamilyOf(session_.diagram.Kind), v.SquareFlag);
}

Legends DiagramWorkflow::LegendRows() const {
  // A copy of the colors is derived, so the session's colors are not changed by asking for the
  // legend rows.
  DrawingColors derived = session_.view.Colors;
  DeriveColors(derived);
  return FillLegends(session_.diagram, derived);
}

std::string DiagramWorkflow::UnitLabel(Axis axis) const {
  const DiagramDefinition& d = session_.diagram;
  const ViewState& v = session_.view;
  // Only a plain binary diagram has unit labels, and a log axis has none; they are made from the
  // drawn range, not from the active limits.
  if (!d.IsBinary() || d.IsTernary() || d.IsSpider()) return {};
  if (axis == Axis::X)
    return d.LogX()
               ? std::string()
               : BarbUnitLabel(v.DrawnRange.XMin, v.DrawnRange.XMax, v.BarbScaleX.IntervalCount);
  return d.LogY() ? std::string()
                  : BarbUnitLabel(v.DrawnRange.YMin, v.DrawnRange.YMax, v.BarbScaleY.IntervalCount);
}

const AxisLimits& DiagramWorkflow::ShowActiveLimits() {
  qvx::ShowActiveLimits(session_.view);
  return session_.view.ActiveLimits;
}

void DiagramWorkflow::SetSquareFrame(bool square) {
  session_.view.SquareFlag = square;
}

bool DiagramWorkflow::SetIntervalCount(Axis axis, int count) {
  ViewState& v = session_.view;
  BarbScale& scale = axis == Axis::X ? v.BarbScaleX : v.BarbScaleY;
  // The count must be one of the scale's candidates; any other count returns false and leaves the
  // scale as it was.
  if (std::find(scale.Candidates.begin(), scale.Candidates.end(), count) == scale.Candidates.end())
    return false;
  scale.IntervalCount = count;
  // Clearing AutoCount keeps the chosen count from being replaced by an automatic one; the scale
  // is computed as binary over the active limits.
  scale.AutoCount = false;
  const AxisLimits& a = v.ActiveLimits;
  if (axis == Axis::X)
    ComputeBarbScale(scale, a.XMin, a.XMax, DiagramFamily::Binary);
  else
    ComputeBarbScale(scale, a.YMin, a.YMax, DiagramFamily::Binary);
  return true;
}

namespace {

constexpr ColorRef kPreviewBackground = 0xC0C0C0;
constexpr ColorRef kPreviewExtent = 0x000000;
constexpr ColorRef kPreviewLimits = 0x00FF00;
constexpr ColorRef kPreviewGrid = 0x808080;

// A value's place along a preview axis of `length` pixels over [lo, hi].
int PreviewPlace(double v, double lo, double hi, bool log, int length) {
  // On a log axis with lo > 0, hi > lo and v > 0, the fraction is log10(v/lo) / log10(hi/lo): lo
  // 1, hi 100, v 10 gives 0.5, so 100 pixels of 200. Otherwise it is linear, and an empty or
  // inverted range puts the value in the middle.
  const double f = log && lo > 0 && hi > lo && v > 0 ? std::log10(v / lo) / std::log10(hi / lo)
                   : hi > lo                         ? (v - lo) / (hi - lo)
                                                     : 0.5;
  return RoundToPixel(f * length);
}

// Where a drag may go: the plot frame of the last draw; a ternary diagram's whole frame
// rectangle, not only the triangle's rows.
PixelRect DragFrame(const ViewState& v, DiagramKind kind) {
  PixelRect f = v.PlotFrame;
  // For a ternary kind the bottom is moved down to 32 pixels above the diagram rectangle's bottom
  // when that lies lower than the plot frame's bottom.
  if (IsTernaryKind(kind)) f.Bottom = std::max(f.Bottom, v.DiagramRect.Bottom - 32);
  return f;
}

}  // namespace

void DiagramWorkflow::DrawLimitPreview(Canvas& canvas) {
  Session& s = session_;
  ViewState& v = s.view;
  const DiagramKind kind = s.diagram.Kind;
  const int w = canvas.Width();
  // The axes are laid out over the canvas height minus 4, while the barbs are told the full height
  // as the diagram bottom.
  const int h = canvas.Height() - 4;
  // The preview is drawn on silver; the diagram keeps its colors and the barb modes of its
  // last draw, which the exports read.
  const DrawingColors colors = v.Colors;
  const std::string modeX = v.BarbModeX, modeY = v.BarbModeY;
  v.Colors.BackgroundColor = kPreviewBackground;
  DeriveColors(v.Colors);
  canvas.SetBrush(Brush{kPreviewBackground});
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
  const RenderResources resources = RenderResourcesOf(s, false);
  BarbInputs in;
  in.kind = kind;
  in.frame = {0, 0, w, h};
  in.noLabels = true;
  in.elementNames = &resources.spiderElements;
  in.diagramBottom = canvas.Height();
  DrawBarbs(canvas, in, v);
  // The saved colors and barb modes are put back right after DrawBarbs, so the preview's silver
  // background does not reach the diagram.
  v.Colors = colors;
  v.BarbModeX = modeX;
  v.BarbModeY = modeY;

  const AxisLimits& a = v.ActiveLimits;
  const DataExtent& e = v.DataExtent;
  const bool logX = HasLogX(kind);
  const bool logY = HasLogY(kind) || IsSpiderKind(kind);
  // The preview range spans both the limits and the data extent so that both rectangles fit; the Y
  // places are subtracted from h because pixel rows grow downward.
  const double x0 = std::min(a.XMin, e.XMin), x1 = std::max(a.XMax, e.XMax);
  const double y0 = std::min(a.YMin, e.YMin), y1 = std::max(a.YMax, e.YMax);
  const auto rect = [&](double xa, double ya, double xb, double yb) {
    return PixelRect{PreviewPlace(xa, x0, x1, logX, w), h - PreviewPlace(yb, y0, y1, logY, h),
                     PreviewPlace(xb, x0, x1, logX, w), h - PreviewPlace(ya, y0, y1, logY, h)};
  };
  const auto frame = [&](const PixelRect& r, ColorRef color, int width) {
    canvas.SetPen(Pen{color, width});
    const PixelPoint corners[] = {{r.Left, r.Top},
                                  {r.Right, r.Top},
                                  {r.Right, r.Bottom},
                                  {r.Left, r.Bottom},
                                  {r.Left, r.Top}};
    canvas.Polyline(corners);
  };
  // The data extent is framed thin in one color and the active limits thick in another, so the two
  // can be told apart where they overlap.
  frame(rect(e.XMin, e.YMin, e.XMax, e.YMax), kPreviewExtent, 1);
  frame(rect(a.XMin, a.YMin, a.XMax, a.YMax), kPreviewLimits, 3);
}

void DiagramWorkflow::DrawTrianglePreview(Canvas& canvas) const {
  const SubTriangle& sub = session_.view.SubTriangle;
  const int w = canvas.Width();
  const int h = canvas.Height() - 4;
  canvas.SetBrush(Brush{kPreviewBackground});
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
  // A point of the triangle from its X and Y fractions, in tenths.
  const auto at = [&](double x, double y) {
    // X and Y are in tenths of the side; each step of Y also moves half a step right, giving the
    // slant: at(10, 0) is (w, h), and at(0, 10) is (w/2, 0).
    return PixelPoint{RoundToPixel(w * x / 10 + w * y / 20), RoundToPixel(h - h * y / 10)};
  };
  canvas.SetPen(Pen{kPreviewGrid, 1});
  // Nine lines in each of the three directions divide each side into tenths.
  for (int i = 1; i < 10; ++i) {
    const PixelPoint base[] = {at(0, i), at(10 - i, i)};  // parallel to the base
    const PixelPoint left[] = {at(i, 0), at(i, 10 - i)};  // parallel to the Z side
    const PixelPoint right[] = {at(10 - i, 0), at(0, 10 - i)};
    canvas.Polyline(base);
    canvas.Polyline(left);
    canvas.Polyline(right);
  }
  const auto outline = [&](const SubTriangle& t, ColorRef color, int width) {
    canvas.SetPen(Pen{color, width});
    // The corners are (XLimit, YLimit), then Size tenths along X, then Size tenths along Y, then
    // back to the start; SubTriangle{0, 0, 10} is the whole triangle.
    const PixelPoint corners[] = {at(t.XLimit, t.YLimit), at(t.XLimit + t.Size, t.YLimit),
                                  at(t.XLimit, t.YLimit + t.Size), at(t.XLimit, t.YLimit)};
    canvas.Polyline(corners);
  };
  outline(SubTriangle{0, 0, 10}, kPreviewExtent, 1);
  outline(sub, kPreviewLimits, 3);
}

PixelRect DiagramWorkflow::DragArea() const {
  // The drag area is recomputed from the last draw's frame on every call.
  return DragFrame(session_.view, session_.diagram.Kind);
}

}  // namespace qvx
