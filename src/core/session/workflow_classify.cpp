// The classification of the table's samples on a built-in grid, as the grids panel offers it.
#include "app/cp1252.h"
#include "app/files.h"
#include "app/text.h"
#include "plot/grid_vector.h"
#include "plot/grids.h"
#include "session/workflow.h"

namespace qvx {

namespace {

std::string GridsWithFields() {
  std::string names;
  for (const GridDrawing& g : BuiltInGrids()) {
    if (g.fields.empty()) continue;
    names += (names.empty() ? "" : ", ") + Cp1252ToUtf8(g.name);
  }
  return names;
}

}  // namespace

Result<Classification> DiagramWorkflow::Classify(const std::string& gridName,
                                                 const Progress& progress) {
  const Session& s = session_;
  const std::string name = TrimBlanks(gridName);
  const std::string quoted = "\"" + Cp1252ToUtf8(name) + "\"";
  const std::string classifying = "; the grids with fields are " + GridsWithFields();
  const auto grid = FindBuiltInGrid(name);
  if (grid && grid->fields.empty())
    return Fail(
        Problem::Input,
        "grid " + quoted + " draws lines only, it has no fields to classify by" + classifying,
        Subject::Grid);
  if (!grid) {
    const auto catalogue =
        ReadFileBytes(FindCaseInsensitive(s.paths.ExePath / "Grid", kGridCatalogue));
    bool listed = false;
    if (catalogue)
      for (const GridEntry& e : GridEntries(*catalogue)) listed = listed || e.name == name;
    return Fail(Problem::Input,
                listed ? "grid " + quoted +
                             " is a picture only (bitmap and EPS drawing), it has no fields to "
                             "classify by" +
                             classifying
                       : "no grid " + quoted + classifying,
                Subject::Grid);
  }
  return ClassifySamples(s.table, s.settings.MissingValue, *grid, progress);
}

}  // namespace qvx
