// What the Step-3 window's controls ask of the session: the view flags, the legend rows, the
// limited boxes and the drag on the diagram. Each is a thin step over the plot module.
#include <algorithm>

#include "plot/barb_scale.h"
#include "plot/colors.h"
#include "plot/geometry.h"
#include "plot/legend.h"
#include "plot/tools.h"
#include "session/workflow.h"

namespace qvx {

bool DiagramWorkflow::ToggleLabelNames() {
  Session& s = session_;
  if (!s.diagram.LabelOn) return false;
  s.view.LabelNamesShown = !s.view.LabelNamesShown;
  return true;
}

bool DiagramWorkflow::ToggleLabelValues() {
  Session& s = session_;
  if (!s.diagram.VarLabelOn || s.diagram.IsSpider()) return false;
  s.view.LabelValuesShown = !s.view.LabelValuesShown;
  return true;
}

void DiagramWorkflow::FitToSurface(int width, int height) {
  ViewState& v = session_.view;
  v.DiagramRect = ComputeDiagramRect(width, height, FamilyOf(session_.diagram.Kind), v.SquareFlag);
}

Legends DiagramWorkflow::LegendRows() const {
  DrawingColors derived = session_.view.Colors;
  DeriveColors(derived);
  return FillLegends(session_.diagram, derived);
}

std::string DiagramWorkflow::UnitLabel(Axis axis) const {
  const DiagramDefinition& d = session_.diagram;
  const ViewState& v = session_.view;
  if (!d.IsBinary() || d.IsTernary() || d.IsSpider()) return {};
  if (axis == Axis::X)
    return d.LogX()
               ? std::string()
               : BarbUnitLabel(v.DrawnRange.XMin, v.DrawnRange.XMax, v.BarbScaleX.IntervalCount);
  return d.LogY() ? std::string()
                  : BarbUnitLabel(v.DrawnRange.YMin, v.DrawnRange.YMax, v.BarbScaleY.IntervalCount);
}

const LimitBox& DiagramWorkflow::OpenLimits() {
  OpenLimitBox(session_.analysis.limitBox, session_.view);
  return session_.analysis.limitBox;
}

std::string DiagramWorkflow::ToggleSquareFrame() {
  std::string caption = ToggleSquare(session_.view);
  RefreshLimitBox(session_.analysis.limitBox, session_.view);
  return caption;
}

std::string DiagramWorkflow::ToggleEnlargePreview() {
  std::string caption = ToggleEnlarge(session_.view);
  RefreshLimitBox(session_.analysis.limitBox, session_.view);
  return caption;
}

void DiagramWorkflow::ChooseBarbCandidate(Axis axis, int index) {
  ViewState& v = session_.view;
  BarbScale& scale = axis == Axis::X ? v.BarbScaleX : v.BarbScaleY;
  if (index < 0 || index >= static_cast<int>(scale.Candidates.size())) return;
  scale.IntervalCount = scale.Candidates[static_cast<std::size_t>(index)];
  scale.AutoCount = false;
  const AxisLimits& a = v.ActiveLimits;
  if (axis == Axis::X)
    ComputeBarbScale(scale, a.XMin, a.XMax, DiagramFamily::Binary);
  else
    ComputeBarbScale(scale, a.YMin, a.YMax, DiagramFamily::Binary);
  RefreshLimitBox(session_.analysis.limitBox, v);
}

void DiagramWorkflow::ConfirmLimits() {
  ConfirmLimitBox(session_.analysis.limitBox, session_.view, session_.diagram.Kind);
}

const TriangleBox& DiagramWorkflow::OpenTriangle() {
  session_.analysis.triangleBox = OpenTriangleBox(session_.view.SubTriangle);
  return session_.analysis.triangleBox;
}

void DiagramWorkflow::ClickTriangle(TriangleControl control, int value) {
  TriangleBox& box = session_.analysis.triangleBox;
  SubTriangle& sub = session_.view.SubTriangle;
  switch (control) {
    case TriangleControl::X:
      ClickTriangleX(box, value, sub);
      break;
    case TriangleControl::Y:
      ClickTriangleY(box, value, sub);
      break;
    case TriangleControl::Size:
      ClickTriangleSize(box, value, sub);
      break;
  }
}

namespace {

// Where a drag may go: the plot frame of the last draw; a ternary diagram's whole frame
// rectangle, not only the triangle's rows.
PixelRect DragFrame(const ViewState& v, DiagramKind kind) {
  PixelRect f = v.PlotFrame;
  if (IsTernaryKind(kind)) f.Bottom = std::max(f.Bottom, v.DiagramRect.Bottom - 32);
  return f;
}

}  // namespace

void DiagramWorkflow::PressAt(int x, int y) {
  MouseDown(session_.analysis.drag, DragFrame(session_.view, session_.diagram.Kind), x, y);
}

PixelRect DiagramWorkflow::DragTo(int x, int y) {
  DragState& drag = session_.analysis.drag;
  MouseMove(drag, DragFrame(session_.view, session_.diagram.Kind), x, y);
  return {std::min(drag.start.x, drag.current.x), std::min(drag.start.y, drag.current.y),
          std::max(drag.start.x, drag.current.x), std::max(drag.start.y, drag.current.y)};
}

bool DiagramWorkflow::Release() {
  return MouseUp(session_.analysis.drag, session_.view, session_.diagram.Kind);
}

}  // namespace qvx
