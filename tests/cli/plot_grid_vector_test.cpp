// plot --grid to SVG and PDF: a built-in grid is drawn from its definition, as lines and
// labels, where a user's grid of the same ranges is drawn as its picture, one small shape per
// dark pixel.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>

#include "app/files.h"
#include "cli.h"
#include "plot/grid_drawings.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

// Four reference rocks with the columns every built-in grid reads.
const fs::path kRocks = fs::path(QVX_TEST_DATA) / "cli" / "every_grid_columns.txt";

struct GridCase {
  std::string grid;
  std::vector<std::string> diagram;
};

// Every built-in grid, with the diagram it fits.
std::vector<GridCase> EveryGrid() {
  std::vector<GridCase> cases;
  for (const GridDrawing& g : BuiltInGrids()) {
    const char* kind = g.ternary          ? "ternary"
                       : g.xLog && g.yLog ? "loglog"
                       : g.xLog           ? "logx"
                       : g.yLog           ? "logy"
                                          : "binary";
    GridCase c{g.name, {"--diagram", kind, "--x", g.x, "--y", g.y}};
    if (g.ternary) c.diagram.insert(c.diagram.end(), {"--z", g.z});
    cases.push_back(c);
  }
  return cases;
}

void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.grid;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The content of a PDF's compressed streams, inflated and joined: the page's drawing operators.
std::string InflatedStreams(const std::string& pdf) {
  std::string all;
  for (std::size_t at = pdf.find("/FlateDecode"); at != std::string::npos;
       at = pdf.find("/FlateDecode", at + 1)) {
    std::size_t from = pdf.find("stream", at);
    const std::size_t to = pdf.find("endstream", at);
    if (from == std::string::npos || to == std::string::npos) break;
    from += 6;
    if (pdf[from] == '\r') ++from;
    if (pdf[from] == '\n') ++from;
    // qUncompress wants the size first; a guess is enough, it grows the buffer when short.
    QByteArray packed("\x00\x10\x00\x00", 4);
    packed.append(pdf.data() + from, static_cast<qsizetype>(to - from));
    all += qUncompress(packed).toStdString();
  }
  return all;
}

class PlotGridVector : public ::testing::TestWithParam<GridCase> {
 protected:
  test::TempDir dir;
  fs::path root = dir / "root";

  void SetUp() override {
    std::ostringstream out, err;
    ASSERT_EQ(run({"--root", root.string(), "install"}, out, err), kExitOk) << err.str();
    // The same grid as a user's: its record under another name, and its picture.
    const fs::path grid = root / "Exe" / "Grid";
    const auto catalogue = ReadFileBytes(grid / "Available Grids.txt");
    ASSERT_TRUE(catalogue);
    std::string records = *catalogue;
    for (GridDrawing g : BuiltInGrids()) {
      fs::copy_file(grid / "Bmp" / (g.name + ".bmp"), grid / "Bmp" / ("My" + g.name + ".bmp"));
      g.name = "My" + g.name;
      records += GridCatalogueRecord(g);
    }
    ASSERT_TRUE(WriteFileAtomic(grid / "Available Grids.txt", records).ok());
  }

  // The picture plot writes for the diagram over grid `name`.
  std::string Plot(const std::string& name, const std::string& suffix) {
    const fs::path out = dir / (name + suffix);
    std::vector<std::string> args = {"--root", root.string(), "--yes", "plot", kRocks.string()};
    args.insert(args.end(), GetParam().diagram.begin(), GetParam().diagram.end());
    args.insert(args.end(), {"--grid", name, "--out", out.string()});
    std::ostringstream o, e;
    EXPECT_EQ(run(args, o, e), kExitOk) << e.str();
    return ReadFileBytes(out).value_or("");
  }
};

TEST_P(PlotGridVector, SvgHoldsTheGridAsLinesAndText) {
  const std::string grid = GetParam().grid;
  const std::string builtIn = Plot(grid, ".svg");
  const std::string users = Plot("My" + grid, ".svg");
  ASSERT_FALSE(builtIn.empty());
  ASSERT_FALSE(users.empty());
  EXPECT_GT(Count(builtIn, "<polyline"), Count(users, "<polyline")) << "the grid's lines";
  EXPECT_EQ(Count(builtIn, "<image"), 0u);
  EXPECT_GT(Count(builtIn, "<text"), Count(users, "<text")) << "the grid's labels";
  // The picture: a rectangle for each dark pixel, which the lines do without.
  EXPECT_GT(Count(users, "<rect"), Count(builtIn, "<rect") + 1000);
}

TEST_P(PlotGridVector, PdfHoldsNoPictureOfTheGrid) {
  const std::string grid = GetParam().grid;
  const std::string builtIn = Plot(grid, ".pdf");
  const std::string users = Plot("My" + grid, ".pdf");
  ASSERT_EQ(builtIn.rfind("%PDF", 0), 0u);
  const std::regex image(R"(/Subtype\s*/Image)");
  EXPECT_FALSE(std::regex_search(builtIn, image));
  // The picture: a short path for each dark pixel, which the lines do without.
  const std::string lines = InflatedStreams(builtIn), picture = InflatedStreams(users);
  ASSERT_FALSE(lines.empty());
  EXPECT_GT(Count(picture, " m\n"), Count(lines, " m\n") + 1000);
}

INSTANTIATE_TEST_SUITE_P(BuiltInGrids, PlotGridVector, ::testing::ValuesIn(EveryGrid()),
                         [](const auto& info) {
                           std::string name = info.param.grid;
                           name.erase(std::remove_if(name.begin(), name.end(),
                                                     [](char c) { return !std::isalnum(c); }),
                                      name.end());
                           return name;
                         });

}  // namespace
}  // namespace qvx::cli
