// From the diagram state of a session to what the writers read, and the values a store puts
// into the current police before writing (as the store panels do when they are opened).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/sample_table.h"
#include "export/export_diagram.h"
#include "export/police_list.h"
#include "prep/diagram.h"
#include "prep/point_set.h"
#include "refdata/shapes.h"

namespace qvx {

// The shapes as the writers use them.
std::vector<ExportShape> ExportShapesOf(const SymbolShapes& shapes);

// Everything the writers read of the diagram. `table` is the one the points were computed
// from; `spiderElements` names the spider elements 1..n; `regressions` are the lines drawn.
ExportDiagram BuildExportDiagram(const DiagramDefinition& d, const PointSet& points,
                                 const SampleTable& table, const ExportView& view,
                                 const std::vector<std::string>& spiderElements,
                                 std::string_view colorListName,
                                 std::vector<ExportRegression> regressions = {});

// What the store takes from the diagram into the current police.
struct PoliceDiagramFacts {
  DiagramKind kind = DiagramKind::Binary;
  std::string title;                            // the diagram title
  std::string functionX, functionY, functionZ;  // the axis expressions
  std::vector<std::string> spiderElements;      // spider: element names
  std::string normalisationName;                // spider: the normalisation list
  ExportView view;
};

// Fills the current police as opening the store panels and pressing "Store Diag" would: on a
// new diagram the police list is loaded first; then the title, the function texts, the barb
// modes, the spider height and ternary size rules and today's date. `today` is the date in the
// locale's short form. False when the police file could not be read or written (said).
bool PreparePoliceForStore(PoliceList& list, const fs::path& policeFile, ExportMode mode,
                           bool& newDiagramFlag, const PoliceDiagramFacts& facts,
                           std::string_view today, Dialogs& dialogs);

// The barb modes a store starts from on the linear axes of a binary diagram: the screen's
// labels, thinned further where they would run into each other on paper at the police's
// sizes.
void SetDefaultBarbModes(PrintPolice& police, ExportMode mode, const PoliceDiagramFacts& facts);

// The values the panels derive from the diagram, on an already current police.
void ApplyDiagramToPolice(PrintPolice& police, ExportMode mode, bool newDiagram,
                          const PoliceDiagramFacts& facts, std::string_view today);

// Today in the locale's short date form.
std::string TodayShortDate();

}  // namespace qvx
