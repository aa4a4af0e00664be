/*
 * Draws the screen's barbs. DrawBarbs sets the drawing tools once and asks ScreenAxisBarbs for
 * each axis's barbs by diagram kind, then hands them to the matching drawer. Each drawer maps a
 * barb's fraction to a pixel through BarbPlace and draws grid lines strictly inside the frame,
 * then ticks and labels. It clears and refills the view's mode string: '!' labelled, '.'
 * unlabelled, '-' off the axis.
 */
#include "plot/barbs.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "plot/colors.h"

namespace qvx {

namespace {

constexpr int kTickLength = 6;
constexpr int kDotSpacing = 4;

void AddMode(std::string& mode, char c) {
  // Characters past the mode capacity are dropped, so the string keeps only the first barbs.
  if (mode.size() < kBarbModeCapacity) mode.push_back(c);
}

// Left end of a Y label: five pixels per character and four more left of the frame.
int YLabelLeft(int frameLeft, const std::string& text) {
  // The width is estimated, not measured; e.g. "100" starts 19 pixels left of the frame.
  return frameLeft - (5 * static_cast<int>(text.size()) + 4);
}

struct Painter {
  Canvas& canvas;
  const PixelRect& f;
  ColorRef grid;

  void Tick(int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  }
  void XLabel(int x, const std::string& text) {
    const TextSize s = canvas.TextExtent(text);
    canvas.TextOut(x - s.width / 2, f.Bottom, text);
  }
  // vertical: -1 top on y, +1 bottom on y, 0 centred on y.
  void YLabel(int y, const std::string& text, int vertical) {
    const TextSize s = canvas.TextExtent(text);
    const int top = vertical < 0 ? y : vertical > 0 ? y - s.height : y - s.height / 2;
    canvas.TextOut(YLabelLeft(f.Left, text), top, text);
  }
};

// The axis as the screen runs it: from its start at `start` over `length` pixels to the far
// edge (Y: from the bottom upwards).
struct AxisPixels {
  double start;
  double length;
};

AxisPixels PixelsOf(const PixelRect& f, Axis axis) {
  if (axis == Axis::X) return {static_cast<double>(f.Left), static_cast<double>(f.Width())};
  // Y runs from the bottom edge with a negative length, so fraction 0 lands on the bottom and 1 on
  // the top.
  return {static_cast<double>(f.Bottom), -static_cast<double>(f.Height())};
}

void DrawLinearAxis(Painter& p, Axis axis, const AxisBarbs& barbs, bool noLabels,
                    std::string& mode) {
  mode.clear();
  const PixelRect& f = p.f;
  const AxisPixels px = PixelsOf(f, axis);
  const int nearEdge = axis == Axis::X ? f.Left : f.Top;
  const int farEdge = axis == Axis::X ? f.Right : f.Bottom;
  for (const AxisBarb& b : barbs.barbs) {
    const int pos = RoundToPixel(BarbPlace(barbs, b, px.start, px.length));
    if (pos < nearEdge || pos > farEdge) {
      AddMode(mode, '-');
      continue;
    }
    // Barbs on an edge get no grid line but still get ticks and labels.
    if (pos > nearEdge && pos < farEdge) {
      if (axis == Axis::X) {
        DrawDottedLine(p.canvas, true, pos, f.Top, f.Bottom, p.grid);
      } else {
        DrawDottedLine(p.canvas, false, pos, f.Left, f.Right, p.grid);
      }
    }
    if (!b.labelled) {
      AddMode(mode, '.');
      continue;
    }
    if (axis == Axis::X) {
      p.Tick(pos, f.Top, pos, f.Top + kTickLength);
      p.Tick(pos, f.Bottom, pos, f.Bottom - kTickLength);
    } else {
      p.Tick(f.Left, pos, f.Left + kTickLength, pos);
      p.Tick(f.Right, pos, f.Right - kTickLength, pos);
    }
    // With labels hidden, a labelled barb keeps its ticks but is recorded as '.'.
    if (noLabels) {
      AddMode(mode, '.');
      continue;
    }
    AddMode(mode, '!');
    if (axis == Axis::X) {
      p.XLabel(pos, b.label);
    } else {
      p.YLabel(pos, b.label, 0);
    }
  }
  // The Y string always lists the barbs from the bottom.
  if (barbs.fromMaximum) mode.assign(mode.rbegin(), mode.rend());
}

void DrawLogAxis(Painter& p, Axis axis, const AxisBarbs& barbs, const AxisRange& drawn,
                 bool noLabels, std::string& mode) {
  mode.clear();
  // A range that a logarithmic axis cannot span draws nothing and leaves the string empty.
  if (!IsLogRange(drawn)) return;
  const PixelRect& f = p.f;
  const bool isX = axis == Axis::X;
  const double length = isX ? f.Width() : f.Height();
  const AxisPixels px = PixelsOf(f, axis);

  int labels = 0;
  bool atNear = false;
  bool atFar = false;
  int firstLabel = 0;
  for (const AxisBarb& b : barbs.barbs) {
    const int pos = RoundToPixel(BarbPlace(barbs, b, px.start, px.length));
    // The first barb past the far edge ends the loop. Barbs before the near edge are skipped
    // without a mode character.
    if (isX ? pos > f.Right : pos < f.Top) break;
    if (isX ? pos < f.Left : pos > f.Bottom) continue;
    const bool strict = isX ? (pos > f.Left && pos < f.Right) : (pos > f.Top && pos < f.Bottom);
    if (strict) {
      if (isX) {
        DrawDottedLine(p.canvas, true, pos, f.Top, f.Bottom, p.grid);
      } else {
        DrawDottedLine(p.canvas, false, pos, f.Left, f.Right, p.grid);
      }
    }
    if (!b.labelled || noLabels) {
      AddMode(mode, '.');
      continue;
    }
    AddMode(mode, '!');
    // A label on an edge is aligned to stay inside the frame: top-aligned at the top,
    // bottom-aligned at the bottom.
    const bool onNear = pos == (isX ? f.Left : f.Bottom);
    const bool onFar = pos == (isX ? f.Right : f.Top);
    if (isX) {
      p.XLabel(pos, b.label);
    } else {
      p.YLabel(pos, b.label, onFar ? -1 : onNear ? 1 : 0);
    }
    if (labels == 0) firstLabel = pos;
    ++labels;
    atNear = atNear || onNear;
    atFar = atFar || onFar;
  }
  if (noLabels) return;
  // Both distances run from the first label's pixel, in the same units as the axis length passed
  // to LogAxisEnds.
  const double nearDistance = std::abs(firstLabel - (isX ? f.Left : f.Bottom));
  const double farDistance = std::abs((isX ? f.Right : f.Top) - firstLabel);
  const LogEnds ends = LogAxisEnds(labels, nearDistance, farDistance, length, atNear, atFar);
  // The ends show the values at the frame edges, which after a zoom are the drawn range.
  if (ends.start) {
    if (isX) {
      p.XLabel(f.Left, BarbLabel(drawn.min));
    } else {
      p.YLabel(f.Bottom, BarbLabel(drawn.min), 1);
    }
  }
  if (ends.end) {
    if (isX) {
      p.XLabel(f.Right, BarbLabel(drawn.max));
    } else {
      p.YLabel(f.Top, BarbLabel(drawn.max), -1);
    }
  }
}

// The two end barbs of the element axis only frame the mode string.
void DrawElementAxis(Painter& p, const AxisBarbs& barbs, int diagramBottom, bool noLabels,
                     std::string& mode) {
  mode.clear();
  const PixelRect& f = p.f;
  const AxisPixels px = PixelsOf(f, Axis::X);
  const int textHeight = p.canvas.TextExtent("F").height;
  // The first and last barbs are the end barbs 0 and n + 1, so the element count is two less than
  // the list.
  const auto elements = static_cast<int>(barbs.barbs.size()) - 2;
  for (const AxisBarb& b : barbs.barbs) {
    if (b.index < 1 || b.index > elements) {
      AddMode(mode, '-');
      continue;
    }
    const int x = RoundToPixel(BarbPlace(barbs, b, px.start, px.length));
    if (x < f.Left || x > f.Right) {
      AddMode(mode, '-');
      continue;
    }
    // Every element on the frame is recorded as '!', even with labels hidden.
    AddMode(mode, '!');
    if (x > f.Left && x < f.Right) DrawDottedLine(p.canvas, true, x, f.Top, f.Bottom, p.grid);
    if (noLabels) continue;
    const TextSize s = p.canvas.TextExtent(b.label);
    // Names stand 4 pixels above the diagram's bottom, raised by the height of one letter.
    p.canvas.TextOut(x - s.width / 2, diagramBottom - 4 - textHeight, b.label);
  }
}

}  // namespace

void DrawDottedLine(Canvas& canvas, bool vertical, int at, int from, int to, ColorRef color) {
  // first is `from` rounded up to a multiple of 4, negatives included; e.g. 5 gives 8 and -3 gives
  // 0.
  const int rest = ((from % kDotSpacing) + kDotSpacing) % kDotSpacing;
  const int first = rest == 0 ? from : from + kDotSpacing - rest;
  if (first <= to) canvas.DottedLine(vertical, at, first, to, kDotSpacing, color);
}

AxisBarbs ScreenAxisBarbs(const BarbInputs& in, const ViewState& view, Axis axis) {
  const AxisLimits& a = view.ActiveLimits;
  const AxisLimits& d = view.DrawnRange;
  const bool isX = axis == Axis::X;
  AxisBarbInputs barbs;
  barbs.active = isX ? AxisRange{a.XMin, a.XMax} : AxisRange{a.YMin, a.YMax};
  barbs.drawn = isX ? AxisRange{d.XMin, d.XMax} : AxisRange{d.YMin, d.YMax};
  if (isX && IsSpiderKind(in.kind)) {
    barbs.kind = AxisKind::Elements;
    if (in.elementNames != nullptr && !in.elementNames->empty()) {
      // Index 0 of the names is unused, so the span starts at element 1.
      barbs.elementNames = std::span(*in.elementNames).subspan(1);
    }
  } else if (isX ? HasLogX(in.kind) : LogYAxis(in.kind)) {
    barbs.kind = AxisKind::Log;
    // Listed a pixel beyond the frame: whether a barb is on it is decided by its rounded place.
    const int length = std::abs(isX ? in.frame.Width() : in.frame.Height());
    // reach is one pixel as a fraction of the axis, so DrawLogAxis decides by rounding; a
    // zero-length frame gives an unbounded reach.
    barbs.reach = length > 0 ? 1.0 / length : std::numeric_limits<double>::infinity();
  } else {
    barbs.scale = isX ? view.BarbScaleX : view.BarbScaleY;
    // Linear Y counts from the maximum, the screen's top, and DrawLinearAxis reverses its string
    // back to bottom-up.
    barbs.fromMaximum = !isX;
  }
  return ComputeAxisBarbs(barbs);
}

void DrawBarbs(Canvas& canvas, const BarbInputs& in, ViewState& view) {
  const DrawingColors& c = view.Colors;
  canvas.SetFont(Font{"Arial Narrow", 8, ToRgb(c.BorderLineColor)});
  canvas.SetPen(Pen{ToRgb(c.GridColor), 1});
  canvas.SetBrush(Brush{ToRgb(c.BackgroundColor)});
  Painter p{canvas, in.frame, ToRgb(c.GridColor)};
  const AxisLimits& d = view.DrawnRange;

  const AxisBarbs x = ScreenAxisBarbs(in, view, Axis::X);
  if (IsSpiderKind(in.kind)) {
    DrawElementAxis(p, x, in.diagramBottom, in.noLabels, view.BarbModeX);
  } else if (HasLogX(in.kind)) {
    DrawLogAxis(p, Axis::X, x, {d.XMin, d.XMax}, in.noLabels, view.BarbModeX);
  } else {
    DrawLinearAxis(p, Axis::X, x, in.noLabels, view.BarbModeX);
  }
  const AxisBarbs y = ScreenAxisBarbs(in, view, Axis::Y);
  if (LogYAxis(in.kind)) {
    DrawLogAxis(p, Axis::Y, y, {d.YMin, d.YMax}, in.noLabels, view.BarbModeY);
  } else {
    DrawLinearAxis(p, Axis::Y, y, in.noLabels, view.BarbModeY);
  }
}

}  // namespace qvx
