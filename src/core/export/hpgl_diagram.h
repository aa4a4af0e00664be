// The HP-GL documents: the diagram (set-up, scaling, frame, axes, texts, points or
// spidergrams) and its legend (lists of symbols and colors).
#pragma once

#include <string>
#include <vector>

#include "app/dialogs.h"
#include "export/export_diagram.h"
#include "export/hpgl_format.h"
#include "export/police_list.h"
#include "export/print_police.h"
#include "export/ps_tables.h"

namespace qvx {

// The page scaling numbers of a diagram (plotter units of 402 per cm).
struct HpPage {
  long long textMargin = 0;   // room for the axis texts, in plotter units
  double frameOffset = 0;     // the frame's offset from the page edge
  long long frameWidth = 0;   // frame width in frame units (rectangular: 1/100 mm)
  long long frameHeight = 0;  // frame height
  long long top = 0;          // the upper limit of the drawing: 500 above the frame
  // The "SC" limits right and up: `top` on the longer side and in proportion on the other, so
  // that a scaled unit is as long across as upwards and the frame keeps its shape on paper.
  long long scaledRight = 0, scaledTop = 0;
  long long plotterHeight = 0;  // frame height in plotter units (spider: its decades)
  double spiderHeight = 0;      // spider height before rounding
  long long plotterWidth = 0;   // spider width in plotter units
  int decades = 1;              // spider decades, at least 1
  long long P1x = 0, P1y = 0, P2x = 0, P2y = 0;  // the scaling points P1 and P2
};
HpPage ComputeHpPage(const ExportDiagram& diagram, const PrintPolice& police);

struct HpContext {
  ExportMode mode = ExportMode::HpglVector;  // HpglWord or HpglVector
  const std::vector<ExportShape>* shapes = nullptr;
  Dialogs* dialogs = nullptr;  // says when a character had to be approximated
};

// What the characters of the texts of both documents (diagram and legend) need.
HpTextCharacters HpCharactersOfTexts(const ExportDiagram& diagram, const PrintPolice& police);

// The diagram document.
std::string HpglDiagram(const ExportDiagram& diagram, const PrintPolice& police,
                        const HpContext& context);

// The legend document.
std::string HpglLegend(const ExportDiagram& diagram, const PrintPolice& police,
                       const HpContext& context);

}  // namespace qvx
