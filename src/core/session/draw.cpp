#include "session/draw.h"

namespace qvx {

RenderResources RenderResourcesOf(const Session& s, bool legends) {
  RenderResources r;
  r.shapes = &s.shapes;
  r.legends.show = legends;
  const AssignmentState& a = s.assignment;
  if (a.currentColorList >= 0 && a.currentColorList < static_cast<int>(a.colorLists.size())) {
    r.colorListName = a.colorLists[static_cast<std::size_t>(a.currentColorList)].ListName;
  }
  if (s.diagram.IsSpider() && s.spider.HasList()) {
    const NormalisationList& list = s.spider.current;
    r.spiderElements.assign(1, std::string());
    for (int i = 1; i <= list.ElementCount; ++i) {
      r.spiderElements.push_back(list.Elements[static_cast<std::size_t>(i)]);
    }
    r.spiderReference = list.DisplayName.empty() ? list.ListCode : list.DisplayName;
  }
  return r;
}

void DrawNewDiagram(Session& s, Canvas& canvas, bool legends) {
  s.view.Colors = ColorsFromSettings(s.settings);
  StartNewDiagram(s.view, s.diagram, s.points);
  s.view.MonoColorMode = s.assignment.Mono;
  RedrawSession(s, canvas, legends);
}

void RedrawSession(Session& s, Canvas& canvas, bool legends, const DrawUnderlay& underlay) {
  RenderResources resources = RenderResourcesOf(s, legends);
  resources.underlay = underlay;
  RedrawDiagram(canvas, s.diagram, s.points, s.view, resources);
}

ColorRef ReferenceColorOf(const Session& s) {
  return s.view.PlotFrame.Width() > 0 ? s.view.Colors.BorderLineColor
                                      : ColorsFromSettings(s.settings).BorderLineColor;
}

}  // namespace qvx
