// The Step-3 view state: ranges, barb scales and modes, the ternary window, the frame of the
// last draw, the view flags and the drawing colors. One per session; the screen and the
// exporters read the same instance.
#pragma once

#include <string>

#include "app/settings.h"
#include "plot/barb_scale.h"
#include "plot/geometry.h"
#include "prep/point_set.h"

namespace qvx {

// Colors the diagram is drawn with; the first four start from the settings, the others are
// derived from the background after every fill.
struct DrawingColors {
  ColorRef BackgroundColor = 0;
  ColorRef NameAxesColor = 0xFFFFFF;
  ColorRef BorderLineColor = 0xC0DCC0;
  ColorRef GridColor = 0xC0C0C0;
  ColorRef RegressionColor = 0xC0C0C0;
  bool operator==(const DrawingColors&) const = default;
};

struct ViewState {
  qvx::DataExtent DataExtent;
  AxisLimits ActiveLimits;
  AxisLimits DrawnRange;
  BarbScale BarbScaleX;
  BarbScale BarbScaleY;
  std::string BarbModeX;  // "!" labelled, "." unlabelled, "-" outside the frame
  std::string BarbModeY;
  qvx::SubTriangle SubTriangle;
  bool SquareFlag = true;
  bool FirstDraw = false;
  PixelRect DiagramRect;
  PixelRect PlotFrame;

  // View flags of Step 3.
  bool LabelNamesShown = false;
  bool LabelValuesShown = false;
  bool SpiderSymbolsShown = false;
  bool MonoColorMode = false;

  DrawingColors Colors;

  bool LabelsShown() const { return LabelNamesShown || LabelValuesShown; }
};

DrawingColors ColorsFromSettings(const Settings& settings);

}  // namespace qvx
