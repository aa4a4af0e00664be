// The shipped EPS grids inside a PostScript diagram: placed on the diagram frame by the export's
// transformation, and accepted by Ghostscript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/files.h"
#include "export/eps_grid.h"
#include "export/interpreters.h"
#include "export/store.h"
#include "plot/grid_drawings.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

DiagramKind KindOf(const GridDrawing& g) {
  return GridKind(g);
}

// Where Ghostscript puts the drawing's calibration corners once the export has transformed the
// drawing for a diagram of the given size: x0, y0, x1, y1 in points of the page.
std::vector<double> CornersOnThePage(const GridDrawing& g, double w, double h,
                                     const std::filesystem::path& file) {
  const std::string top = g.ternary ? "8660" : "10000";
  std::string eps = GridEps(g);
  const std::size_t end = eps.find("end grestore");
  if (end == std::string::npos) return {};
  std::string probe;
  for (const std::string& corner : {std::string("0 0"), "10000 " + top})
    probe += corner + " m\r\ncurrentpoint transform matrix defaultmatrix itransform exch == ==\r\n";
  eps.insert(end, probe);
  PrintPolice police;
  police.diagramWidth = w;
  police.diagramHeight = h;
  const EpsGridResult r = TransformEpsGrid(eps, KindOf(g), ComputePageBox(police, false), w, h);
  if (!r.ready || !WriteFileAtomic(file, r.text).ok()) return {};
  const std::string out = file.string() + ".out";
  const std::string cmd =
      "gs -q -dNODISPLAY -dSAFER -dBATCH '" + file.string() + "' >'" + out + "' 2>&1 </dev/null";
  if (std::system(cmd.c_str()) != 0) return {};
  std::istringstream in(test::Slurp(out));
  std::vector<double> v;
  double x = 0;
  while (in >> x) v.push_back(x);
  return v;
}

TEST(GridPostScript, CalibrationCornersLandOnTheFrameAtEverySize) {
  if (!test::ToolOnPath("gs")) GTEST_SKIP() << "Ghostscript is not installed";
  test::TempDir dir;
  for (const GridDrawing& g : BuiltInGrids()) {
    for (const auto& [w, h] : {std::pair{150.0, 150.0}, {200.0, 200.0}, {120.0, 180.0}}) {
      SCOPED_TRACE(g.name + " " + std::to_string(w) + " x " + std::to_string(h));
      PrintPolice police;
      police.diagramWidth = w;
      police.diagramHeight = h;
      const PageBox box = ComputePageBox(police, false);
      const std::vector<double> c = CornersOnThePage(g, w, h, dir.path() / (g.name + ".ps"));
      ASSERT_EQ(c.size(), 4u);
      const double top = g.ternary ? box.Y0 + 0.866 * (box.Y1 - box.Y0) : box.Y1;
      EXPECT_NEAR(c[0], box.X0 * 72, 0.5);
      EXPECT_NEAR(c[1], box.Y0 * 72, 0.5);
      EXPECT_NEAR(c[2], box.X1 * 72, 0.5);
      EXPECT_NEAR(c[3], top * 72, 0.5);
    }
  }
}

TEST(GridPostScript, DiagramsWithEachGridRenderInGhostscript) {
  test::TempDir dir;
  for (const GridDrawing& g : BuiltInGrids()) {
    SCOPED_TRACE(g.name);
    const auto eps = dir.path() / (g.name + ".Eps");
    ASSERT_TRUE(WriteFileAtomic(eps, GridEps(g)).ok());
    ExportDiagram d;
    d.kind = KindOf(g);
    d.activeX = d.drawnX = {g.xMin, g.xMax};
    d.activeY = d.drawnY = {g.yMin, g.yMax};
    ExportPoint p;
    p.plotX = g.ternary ? 0.3 : (g.xMin + g.xMax) / 2;
    p.plotY = g.ternary ? 0.3 : (g.yMin + g.yMax) / 2;
    d.points.push_back(p);
    StoreOptions o;
    o.target = dir.path() / (g.name + ".PS");
    o.epsGrid = eps;
    o.epsWorkFile = dir.path() / "CurrentEps.dat";
    ScriptedDialogs dialogs;
    const DiagramStoreResult r = StoreDiagram(d, PrintPolice{}, o, dialogs);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.gridIncluded);
    const test::InterpreterRun run = test::RenderPostScript(r.diagramFile);
    if (!run.available) GTEST_SKIP() << "Ghostscript is not installed";
    EXPECT_TRUE(run.ok) << run.messages;
  }
}

}  // namespace
}  // namespace qvx
