#include "plot_view.h"

#include "app/numbers.h"
#include "plot/recording_canvas.h"
#include "session/draw.h"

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

void WritePatterns(JsonWriter& j, const char* key, bool shown, const BarbScale& s, double min,
                   double max) {
  j.Key(key).BeginArray();
  if (shown) {
    for (const std::string& p : GenerateBarbPatterns(s.IntervalCount, min, max)) j.String(p);
  }
  j.EndArray();
}

// The first draw fixes positions and ranges; the symbols themselves leave no trace in the view,
// and keeping a hundred thousand of them only to throw them away would cost more than the rest.
class ViewCanvas final : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  void Stamp(const StampKey&, int, int, int, const StampSource&) override {}
};

}  // namespace

std::optional<SurfaceSize> ParseSurfaceSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto w = ParseInteger(text.substr(0, x));
  const auto h = ParseInteger(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSurface || *h > kMaxSurface) return std::nullopt;
  return SurfaceSize{*w, *h};
}

void FirstDrawHeadless(Session& session, const SurfaceSize& size) {
  ViewCanvas canvas(size.width, size.height);
  DrawNewDiagram(session, canvas, false);
}

void WriteViewJson(JsonWriter& j, const Session& session) {
  const ViewState& v = session.view;
  const DiagramDefinition& d = session.diagram;
  WriteLimits(j, "ActiveLimits", v.ActiveLimits);
  WriteLimits(j, "DrawnRange", v.DrawnRange);
  WriteScale(j, "BarbScaleX", v.BarbScaleX);
  WriteScale(j, "BarbScaleY", v.BarbScaleY);
  j.Key("BarbModeX").String(v.BarbModeX);
  j.Key("BarbModeY").String(v.BarbModeY);
  // The barb-mode panel serves the linear axes of binary diagrams.
  const bool binary = d.Binary && !d.Ternary && !d.IsSpider();
  WritePatterns(j, "BarbPatternsX", binary && !d.LogX, v.BarbScaleX, v.ActiveLimits.XMin,
                v.ActiveLimits.XMax);
  WritePatterns(j, "BarbPatternsY", binary && !d.LogY, v.BarbScaleY, v.ActiveLimits.YMin,
                v.ActiveLimits.YMax);
  j.Key("PlotFrame").BeginObject();
  j.Key("Left").Int(v.PlotFrame.Left).Key("Top").Int(v.PlotFrame.Top);
  j.Key("Right").Int(v.PlotFrame.Right).Key("Bottom").Int(v.PlotFrame.Bottom);
  j.EndObject();
}

}  // namespace qvx::cli
