// The PostScript diagram document: page placement, background, frame, barbs and labels of
// every axis kind, function texts, title and date, regression block, points and spidergrams.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_diagram.h"
#include "export/print_police.h"
#include "export/ps_tables.h"

namespace qvx {

// The diagram's place on the page, in inches: centred in a 19 x 27 cm area 1 cm from the
// origin; a spider diagram with labels leaves room for them on the right.
struct PageBox {
  double X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
  double Wi = 0, Hi = 0;  // width and height in inches
};
PageBox ComputePageBox(const PrintPolice& police, bool spiderWithLabels);

// Receives a document piece by piece, in order.
using PsSink = std::function<void(std::string_view)>;

// The diagram document, handed to `sink` in pieces as it is written: a diagram of any size is
// never held whole. `preparedGrid` holds the lines of a grid drawing already placed on the
// page (empty when no grid is included).
void WritePostScriptDiagram(const ExportDiagram& diagram, const PsTables& tables,
                            const std::vector<ExportShape>& shapes, const PrintPolice& police,
                            std::string_view preparedGrid, const PsSink& sink);
// The same document as one text.
std::string PostScriptDiagram(const ExportDiagram& diagram, const PsTables& tables,
                              const std::vector<ExportShape>& shapes, const PrintPolice& police,
                              std::string_view preparedGrid = {});

}  // namespace qvx
