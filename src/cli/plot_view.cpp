#include "plot_view.h"

#include "app/numbers.h"

namespace qvx::cli {

namespace {

constexpr int kMaxSurface = 20000;

void WriteLimits(JsonWriter& j, const char* key, const AxisLimits& l) {
  j.Key(key).BeginObject();
  j.Key("XMin").Number(l.XMin).Key("YMin").Number(l.YMin);
  j.Key("XMax").Number(l.XMax).Key("YMax").Number(l.YMax);
  j.EndObject();
}

void WriteScale(JsonWriter& j, const char* key, const BarbScale& s) {
  j.Key(key).BeginObject();
  j.Key("IntervalCount").Int(s.IntervalCount);
  j.Key("Candidates").BeginArray();
  for (const int c : s.Candidates) j.Int(c);
  j.EndArray();
  j.Key("FirstIndex").Int(s.FirstIndex).Key("LastIndex").Int(s.LastIndex);
  j.Key("FirstFraction").Number(s.FirstFraction);
  j.EndObject();
}

void WritePatterns(JsonWriter& j, const char* key, const std::vector<std::string>& patterns) {
  j.Key(key).BeginArray();
  for (const std::string& p : patterns) j.String(p);
  j.EndArray();
}

}  // namespace

std::optional<SurfaceSize> ParseSurfaceSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto w = ParseInteger(text.substr(0, x));
  const auto h = ParseInteger(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSurface || *h > kMaxSurface) return std::nullopt;
  return SurfaceSize{*w, *h};
}

void WriteViewJson(JsonWriter& j, const DiagramWorkflow& workflow) {
  const ViewState& v = workflow.session().view;
  WriteLimits(j, "ActiveLimits", v.ActiveLimits);
  WriteLimits(j, "DrawnRange", v.DrawnRange);
  WriteScale(j, "BarbScaleX", v.BarbScaleX);
  WriteScale(j, "BarbScaleY", v.BarbScaleY);
  j.Key("BarbModeX").String(v.BarbModeX);
  j.Key("BarbModeY").String(v.BarbModeY);
  WritePatterns(j, "BarbPatternsX", workflow.BarbPatterns(DiagramWorkflow::Axis::X));
  WritePatterns(j, "BarbPatternsY", workflow.BarbPatterns(DiagramWorkflow::Axis::Y));
  j.Key("PlotFrame").BeginObject();
  j.Key("Left").Int(v.PlotFrame.Left).Key("Top").Int(v.PlotFrame.Top);
  j.Key("Right").Int(v.PlotFrame.Right).Key("Bottom").Int(v.PlotFrame.Bottom);
  j.EndObject();
}

}  // namespace qvx::cli
