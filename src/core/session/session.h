// The state of one run of the program. Nothing is global: a test can hold several sessions,
// each on its own root.
#pragma once

#include <filesystem>

#include "app/sample_table.h"
#include "app/settings.h"
#include "export/police_list.h"
#include "import/import_state.h"
#include "plot/analysis.h"
#include "plot/view_state.h"
#include "prep/assignment.h"
#include "prep/diagram.h"
#include "prep/point_set.h"
#include "prep/spider.h"

namespace qvx {

struct Session {
  explicit Session(const std::filesystem::path& root);

  SampleTable table;
  Settings settings;
  Paths paths;
  RunFlags flags;
  ImportState import;  // detection results and working copy of the current import
  DiagramDefinition diagram;
  PointSet points;
  ViewState view;              // Step 3: ranges, barbs, window and frame of the last draw
  AnalysisState analysis;      // the Step-3 tools: regression, mixing, references, grid, selection
  SymbolShapes shapes;         // "Polygon.Txt"
  AssignmentState assignment;  // symbol and color lists, owner colors, color modes
  SpiderState spider;          // normalisation lists and the chosen one
  ExportState exporting;       // print polices and the store choice
};

}  // namespace qvx
