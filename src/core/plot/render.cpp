/*
 * Draws a whole diagram on a Canvas from the diagram definition, the point set and a ViewState
 * that persists between draws. StartNewDiagram resets the view for a new diagram. RedrawDiagram
 * then lays out the diagram rectangle, draws the legends outside the clip, clips to the rectangle
 * and passes control to the family's drawing routine. Its FirstDraw flag makes the first redraw
 * compute the range rounding and barb scales, and the redraws after it reuse them.
 * DrawBinaryDiagram maps each point to the screen in a single pass, writing the screen coordinates
 * back into the points. It then draws labels, symbols and the axis titles.
 */
#include "plot/render.h"

#include <algorithm>
#include <cmath>

#include "app/run_both.h"
#include "plot/barbs.h"
#include "plot/colors.h"
#include "plot/point_merge.h"
#include "plot/range_rounding.h"
#include "plot/render_parts.h"

namespace qvx {

namespace {

// Points from which the mapping to the screen is done in two halves at once.
constexpr std::size_t kParallelMapping = 32768;

constexpr ColorRef kDiagramFrame = 0xC0DCC0;

// Points that are not selected or have been deleted get no screen position and no drawing.
bool Drawn(const PlotPoint& p) {
  return p.SelectedForPlot && p.NotDeleted;
}

}  // namespace

// One pixel of margin, so a point mapped exactly onto the frame edge still counts as inside.
PixelRect Widened(const PixelRect& r) {
  return {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
}

bool Inside(const PixelRect& r, int x, int y) {
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

void FillDiagramRect(Canvas& canvas, ViewState& view) {
  canvas.SetBrush(Brush{ToRgb(view.Colors.BackgroundColor)});
  canvas.FillRect(view.DiagramRect);
  canvas.SetBrush(Brush{kDiagramFrame});
  canvas.FrameRect(view.DiagramRect);
  // DeriveColors works on view.Colors itself, so every later part of the draw uses the derived
  // colors.
  DeriveColors(view.Colors);
}

void DrawFrameSides(Canvas& canvas, const PixelRect& f, ColorRef color, bool top) {
  // The five points trace the frame starting at the top-right corner. Dropping the first point
  // leaves four: top-left, bottom-left, bottom-right and top-right, which gives the left edge, the
  // bottom and the right edge without the top.
  canvas.SetPen(Pen{color, 2});
  const PixelPoint sides[] = {
      {f.Right, f.Top}, {f.Left, f.Top}, {f.Left, f.Bottom}, {f.Right, f.Bottom}, {f.Right, f.Top}};
  // Left edge, bottom, right edge, and the top unless the kind leaves it open.
  const std::span<const PixelPoint> all(sides);
  canvas.Polyline(top ? all : all.subspan(1, 4));
}

void DrawTitleText(Canvas& canvas, int x, int y, const std::string& text) {
  if (!text.empty()) canvas.TextOut(x, y, text);
}

void StartNewDiagram(ViewState& view, const DiagramDefinition& d, const PointSet& points) {
  const DiagramKind kind = d.Kind;
  view.DataExtent = points.Extent;
  const DataExtent& e = points.Extent;
  if (IsTernaryKind(kind)) {
    // Ternary diagrams use no axis limits; their window comes only from the clamped sub-triangle.
    view.ActiveLimits = {};
    view.DrawnRange = {};
    view.SubTriangle = ClampSubTriangle(points.Triangle);
  } else {
    AxisLimits l{e.XMin, e.YMin, e.XMax, e.YMax};
    if (IsSpiderKind(kind)) {
      // For spider diagrams only Y is widened, and as a logarithmic axis.
      WidenZeroSpan(l.YMin, l.YMax, true);
    } else {
      WidenZeroSpan(l.XMin, l.XMax, HasLogX(kind));
      WidenZeroSpan(l.YMin, l.YMax, HasLogY(kind));
    }
    view.ActiveLimits = view.DrawnRange = l;
    view.SubTriangle = SubTriangle{};
  }
  view.BarbScaleX = BarbScale{};
  view.BarbScaleY = BarbScale{};
  view.BarbModeX.clear();
  view.BarbModeY.clear();
  // The barb scales and modes are cleared above, and FirstDraw is set here, so the next redraw
  // rounds the range and computes the scales again.
  view.SquareFlag = true;
  view.FirstDraw = true;
  view.DiagramRect = {};
  view.LabelNamesShown = points.ShowLabels;
  view.LabelValuesShown = points.ShowVarLabels;
  view.SpiderSymbolsShown = IsSpiderKind(kind);
}

void RedrawDiagram(Canvas& canvas, const DiagramDefinition& d, PointSet& points, ViewState& view,
                   const RenderResources& resources) {
  const DiagramKind kind = d.Kind;
  // Automatic barb counts and the square layout are restored only on a first draw, so later
  // redraws keep any choices made since.
  if (view.FirstDraw) {
    view.BarbScaleX.AutoCount = true;
    view.BarbScaleY.AutoCount = true;
    view.SquareFlag = true;
  }
  // The rectangle is also recomputed whenever it has no width, which covers the empty rectangle
  // set by StartNewDiagram.
  if (view.FirstDraw || view.DiagramRect.Width() <= 0) {
    view.DiagramRect =
        ComputeDiagramRect(canvas.Width(), canvas.Height(), FamilyOf(kind), view.SquareFlag);
  }
  // The plotter's eight colors are drawn on white, as they will be printed.
  if (resources.colorListName.find("HP8colors") != std::string::npos) {
    view.Colors.BackgroundColor = 0xFFFFFF;
    view.Colors.GridColor = 0x808080;
    view.Colors.BorderLineColor = 0;
    view.Colors.NameAxesColor = 0;
  }
  // The index is built once and shared by the legends and by whichever family routine draws the
  // points.
  const ShapeIndex shapes(resources.shapes);

  canvas.SetClip(nullptr);
  if (resources.legends.show) {
    const Legends legends = FillLegends(d, view.Colors);
    // The legend cells show the diagram's background: derive the colors it will be drawn in.
    DrawingColors derived = view.Colors;
    // A copy is used because the legends come before FillDiagramRect derives view.Colors for this
    // draw.
    DeriveColors(derived);
    DrawLegends(canvas, legends, resources.legends, view.DiagramRect.Bottom, shapes, derived,
                view.MonoColorMode);
  }

  // Whatever runs past the diagram's edge (a label near the border) is cut there.
  canvas.SetClip(&view.DiagramRect);
  canvas.SetBrush(Brush{ToRgb(view.Colors.BackgroundColor)});
  canvas.FillRect(view.DiagramRect);
  canvas.FrameRect(view.DiagramRect);
  // A family with no case here leaves the rectangle filled and framed but otherwise empty.
  switch (FamilyOf(kind)) {
    case DiagramFamily::Ternary:
      DrawTernaryDiagram(canvas, d, points, view, shapes, resources.underlay);
      break;
    case DiagramFamily::Binary:
      DrawBinaryDiagram(canvas, d, points, view, shapes, resources.underlay);
      break;
    case DiagramFamily::Spider:
      DrawSpiderDiagram(canvas, d, points, view, shapes, resources);
      break;
  }
  canvas.SetClip(nullptr);
  // This is cleared only after the family routine has run, because DrawBinaryDiagram reads
  // FirstDraw to decide whether to round the range.
  view.FirstDraw = false;
}

void DrawPointLabels(Canvas& canvas, const PlotPoint& p, int x, int y, const ViewState& view) {
  const DrawingColors& c = view.Colors;
  canvas.SetFont(Font{"Arial Narrow", 8, ToRgb(c.GridColor)});
  canvas.SetBrush(Brush{ToRgb(c.BackgroundColor)});
  // A name is drawn only when the point lies left of the diagram's right edge. The value text goes
  // 12 px higher, at the same x offset.
  if (view.LabelNamesShown && x < view.DiagramRect.Right && !p.Label.empty()) {
    canvas.TextOut(x + 12, y - 3, p.Label);
  }
  if (view.LabelValuesShown && !p.VarLabel.empty()) canvas.TextOut(x + 12, y - 15, p.VarLabel);
}

void DrawBinaryDiagram(Canvas& canvas, const DiagramDefinition& d, PointSet& points,
                       ViewState& view, const ShapeIndex& shapes, const DrawUnderlay& underlay) {
  const DiagramKind kind = d.Kind;
  if (view.FirstDraw) {
    // The range is rounded and the linear barb scales are computed from ActiveLimits on the first
    // draw only; zooms and redraws keep them. Log axes get no scale here.
    RoundBinaryRange(kind, view.ActiveLimits, view.DrawnRange);
    const AxisLimits& a = view.ActiveLimits;
    if (!HasLogX(kind)) ComputeBarbScale(view.BarbScaleX, a.XMin, a.XMax, DiagramFamily::Binary);
    if (!HasLogY(kind)) ComputeBarbScale(view.BarbScaleY, a.YMin, a.YMax, DiagramFamily::Binary);
  }
  FillDiagramRect(canvas, view);
  const DrawingColors& c = view.Colors;
  const PixelRect& R = view.DiagramRect;
  // The plot frame is recomputed on every draw and stored, so DrawRegressionLine and later redraws
  // use the frame of the last draw.
  view.PlotFrame = ComputePlotFrame(R, DiagramFamily::Binary, view.SquareFlag, false);
  const PixelRect& f = view.PlotFrame;
  // The underlay is drawn before the barbs and the frame, so both stay visible on top of it.
  if (underlay) underlay(canvas, view);
  DrawBarbs(canvas, {kind, f}, view);
  DrawFrameSides(canvas, f, ToRgb(c.BorderLineColor), true);

  const PixelRect inside = Widened(f);
  // One pass over the points: a million of them do not stay in the cache between passes. A
  // large set is mapped in two halves at once; the second's drawing order follows the first's.
  const auto map = [&](std::size_t from, std::size_t to, std::vector<std::uint32_t>& order) {
    for (std::size_t i = from; i < to; ++i) {
      PlotPoint& p = points.Points[i];
      if (!Drawn(p)) continue;
      const PixelPoint s =
          MapBinaryPoint(p.PlotX, p.PlotY, view.DrawnRange, f, HasLogX(kind), HasLogY(kind));
      // Screen coordinates are stored for every drawn point, including points outside the frame;
      // only the points inside are queued for drawing.
      p.ScreenX = s.x;
      p.ScreenY = s.y;
      if (Inside(inside, s.x, s.y)) order.push_back(static_cast<std::uint32_t>(i));
    }
  };
  const std::size_t n = points.Points.size();
  std::vector<std::uint32_t> order;
  order.reserve(n);
  if (n >= kParallelMapping) {
    std::vector<std::uint32_t> second;
    second.reserve(n - n / 2);
    // Each half writes only its own points and its own index list, so the two halves share no
    // state. The second list holds only higher indices, so appending it leaves the order the same
    // as one pass would give.
    RunBoth([&] { map(0, n / 2, order); }, [&] { map(n / 2, n, second); });
    order.insert(order.end(), second.begin(), second.end());
  } else {
    map(0, n, order);
  }
  // Labels are drawn before the symbols, so a symbol covers any label that overlaps it.
  if (view.LabelsShown()) {
    for (const std::uint32_t i : order) {
      const PlotPoint& p = points.Points[i];
      DrawPointLabels(canvas, p, p.ScreenX, p.ScreenY, view);
    }
  }
  const ColorRef fallback = ToRgb(c.BorderLineColor);
  DrawPointSymbols(canvas, points.Points, std::move(order), fallback, shapes, c,
                   view.MonoColorMode);

  canvas.SetFont(Font{"Arial", 11, ToRgb(c.NameAxesColor)});
  canvas.SetBrush(Brush{ToRgb(c.BackgroundColor)});
  const TextSize x = canvas.TextExtent(d.FuncX);
  // The X title sits in the bottom-right corner, right-aligned 4 px from the edge; the Y title
  // sits in the top-left corner. An empty title draws nothing.
  DrawTitleText(canvas, R.Right - 4 - x.width, R.Bottom - 2 - x.height, d.FuncX);
  DrawTitleText(canvas, R.Left + 4, R.Top + 2, d.FuncY);
}

}  // namespace qvx
