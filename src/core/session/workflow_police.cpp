// The store panels' operations on the current print police: one control at a time, with the
// rules that keep the printed sizes of a diagram consistent.
#include <cmath>
#include <cstdio>

#include "app/cp1252.h"
#include "app/numbers.h"
#include "app/text.h"
#include "export/police_fields.h"
#include "session/workflow.h"

namespace qvx {

namespace {

double AutoContour(const PrintPolice& p) {
  // The automatic contour grows with the symbol: a symbol size of 2 gives 2 * 0.02 + 0.03 = 0.07.
  return p.symbolSize * 0.02 + 0.03;
}

double SpiderHeight(const PrintPolice& p) {
  // The module height is cut to whole millimetres before it is multiplied by the decade count:
  // 27.9 mm over 4 decades gives 27 * 4 = 108.
  return static_cast<double>(RoundHalfEven(std::trunc(p.spiderModuleHeight) * p.spiderDecades));
}

// Paper has room for 270 mm of spider diagram; taller modules shrink to fit.
void FitSpiderHeight(PrintPolice& p) {
  p.diagramHeight = SpiderHeight(p);
  if (p.diagramHeight > 270) {
    // With 6 decades and 50 mm modules the height is 300, so the module becomes trunc(270 / 6) =
    // 45 and the height 270. With 7 decades, trunc(38.57) = 38 gives 266, which stays under the
    // limit.
    p.spiderModuleHeight = std::trunc(270 / p.spiderDecades);
    p.diagramHeight = SpiderHeight(p);
  }
}

// A number as a field's text that reads back as the same double.
std::string ExactText(double value) {
  char buf[40];
  // Seventeen significant digits are enough for any double to read back bit for bit.
  std::snprintf(buf, sizeof buf, "%.17g", value);
  return buf;
}

std::string Flag(bool on) {
  return on ? "1" : "0";
}

std::string ColorText(const Rgb& c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

}  // namespace

Status DiagramWorkflow::OpenStore(ExportMode mode) {
  ExportState& state = session_.exporting;
  state.mode = mode;
  if (!PreparePoliceForStore(state.polices, PoliceFilePath(root_), mode, state.NewDiagramFlag,
                             StoreFacts(), TodayShortDate(), said_))
    return Fail(Problem::Input, {}, Subject::Police);
  return Done{};
}

std::string DiagramWorkflow::SetPoliceFieldText(std::string_view field, std::string_view value) {
  PrintPolice changed = session_.exporting.polices.current;
  // The change is tried on a copy: a rejected value returns its message and leaves the current
  // police as it was. An empty message means the value was taken.
  std::string error = SetPoliceField(changed, field, value);
  if (error.empty()) session_.exporting.polices.current = changed;
  return error;
}

void DiagramWorkflow::SetStoreTitle(std::string_view cp1252) {
  // The title is cut once, so the police and the diagram always hold the same text.
  const std::string title = CutTo(cp1252, kPoliceNameCapacity);
  session_.exporting.polices.current.title = title;
  session_.diagram.DiagramTitle = title;
}

void DiagramWorkflow::SetContourAuto(bool on) {
  PoliceList& list = session_.exporting.polices;
  PrintPolice& p = list.current;
  if (on) {
    // The manual thickness is held only when switching from manual. Turning auto on a second time
    // therefore does not overwrite it with the automatic value, which turning auto off brings
    // back.
    if (!p.contourAuto) list.heldContourThickness = p.contourThickness;
    p.contourAuto = true;
    p.contourThickness = AutoContour(p);
  } else {
    p.contourAuto = false;
    p.contourThickness = list.heldContourThickness;
  }
}

Status DiagramWorkflow::CommitPoliceSize(PoliceSize which, double value) {
  // The negated test also rejects NaN, which fails every comparison.
  if (!(value > 0) || value > kMaxPoliceSize)
    return Fail(Problem::Usage, "the diagram needs a size from 0 to 10000 mm",
                Subject::PoliceField);
  PrintPolice& p = session_.exporting.polices.current;
  const DiagramKind kind = session_.diagram.Kind;
  const bool spider = IsSpiderKind(kind);
  const bool ternary = kind == DiagramKind::Ternary;
  // A spider range of no decade would divide by zero; one decade is the least.
  if (spider && !(p.spiderDecades > 0)) p.spiderDecades = 1;
  switch (which) {
    case PoliceSize::Height:
      p.diagramHeight = value;
      if (spider) {
        // On a spider diagram the height is rebuilt from whole-millimetre modules: 200 mm over 3
        // decades gives modules of 66 and a height of 198.
        p.spiderModuleHeight = std::trunc(value / p.spiderDecades);
        p.diagramHeight = SpiderHeight(p);
      }
      // A ternary diagram is kept square: a height that differs from the width pulls the width
      // along and turns the square flag on.
      if (ternary && p.diagramHeight != p.diagramWidth) {
        p.diagramWidth = value;
        p.square = true;
      }
      // A square diagram's width takes the typed value, not the height recomputed for a spider.
      if (p.square) p.diagramWidth = value;
      break;
    case PoliceSize::Width:
      p.diagramWidth = value;
      if (ternary && p.diagramHeight != p.diagramWidth) {
        p.diagramHeight = p.diagramWidth;
        p.square = true;
      }
      if (p.square) p.diagramHeight = value;
      break;
    case PoliceSize::Module:
      // Only a spider diagram recomputes its height from the module, and then the 270 mm limit may
      // shrink the module.
      p.spiderModuleHeight = value;
      if (spider) FitSpiderHeight(p);
      break;
  }
  return Done{};
}

void DiagramWorkflow::SetSquare(bool square) {
  PrintPolice& p = session_.exporting.polices.current;
  p.square = square;
  if (!square) return;
  // Squaring copies the width into the height. On a spider the module is width / decades without
  // truncation, and both sides become decades * module.
  p.diagramHeight = p.diagramWidth;
  if (IsSpiderKind(session_.diagram.Kind) && p.spiderDecades > 0) {
    p.spiderModuleHeight = p.diagramWidth / p.spiderDecades;
    p.diagramHeight = p.spiderDecades * p.spiderModuleHeight;
    p.diagramWidth = p.diagramHeight;
  }
}

void DiagramWorkflow::SelectPoliceEntry(int index) {
  SelectPolice(session_.exporting.polices, index);
}

bool DiagramWorkflow::SavePoliceAs(std::string_view cp1252Name) {
  // A typed name never starts with the code that marks the built-in police.
  std::string_view name = cp1252Name;
  while (!name.empty() && name.front() == '\x01') name.remove_prefix(1);
  return SavePolice(session_.exporting.polices, name, PoliceFilePath(root_), said_);
}

bool DiagramWorkflow::DeleteCurrentPolice() {
  return DeletePolice(session_.exporting.polices, PoliceFilePath(root_), said_);
}

void DiagramWorkflow::SetPoliceColor(PoliceColor which, const Rgb& color) {
  PrintPolice& p = session_.exporting.polices.current;
  (which == PoliceColor::Background ? p.backgroundColor
   : which == PoliceColor::Label    ? p.labelColor
                                    : p.functionColor) = color;
}

void DiagramWorkflow::SettlePoliceColor(PoliceColor which, bool keepNew) {
  PrintPolice& p = session_.exporting.polices.current;
  Rgb& now = which == PoliceColor::Background ? p.backgroundColor
             : which == PoliceColor::Label    ? p.labelColor
                                              : p.functionColor;
  Rgb& previous = which == PoliceColor::Background ? p.backgroundColorPrevious
                  : which == PoliceColor::Label    ? p.labelColorPrevious
                                                   : p.functionColorPrevious;
  // Keeping the new colour makes it the fallback for the next cancel, and a chosen background
  // colour also switches the background on. Cancelling puts the fallback back.
  if (keepNew) {
    previous = now;
    if (which == PoliceColor::Background) p.backgroundOn = true;
  } else {
    now = previous;
  }
}

std::vector<std::pair<std::string, std::string>> DiagramWorkflow::CurrentPoliceFields() const {
  const PrintPolice& p = session_.exporting.polices.current;
  // Flags are written as "1" or "0", colours as "red,green,blue", numbers in round-trip form and
  // texts converted from CP1252 to UTF-8.
  std::vector<std::pair<std::string, std::string>> f = {
      {"portrait", Flag(p.portrait)},
      {"borderHalf", Flag(p.borderHalf)},
      {"borderBarbs", Flag(p.borderBarbs)},
      {"titleOn", Flag(p.titleOn)},
      {"title", Cp1252ToUtf8(p.title)},
      {"dateOn", Flag(p.dateOn)},
      {"dateText", Cp1252ToUtf8(p.dateText)},
      {"backgroundOn", Flag(p.backgroundOn)},
      {"backgroundForSlides", Flag(p.backgroundForSlides)},
      {"backgroundColour", ColorText(p.backgroundColor)},
      {"symbolListOn", Flag(p.symbolListOn)},
      {"colourListOn", Flag(p.colorListOn)},
      {"monochrome", Flag(p.monochrome)},
      {"symbolSize", ExactText(p.symbolSize)},
      {"contourAuto", Flag(p.contourAuto)},
      {"contourThickness", ExactText(p.contourThickness)},
      {"spiderLineThickness", ExactText(p.spiderLineThickness)},
      {"tieLineStyle", std::to_string(TieLineStyleIndex(p))},
      {"tieLineAutoPermute", Flag(p.tieLineAutoPermute)},
      {"tieLineColoured", Flag(p.tieLineColored)},
      {"labelItalic", Flag(p.labelItalic)},
      {"labelBold", Flag(p.labelBold)},
      {"labelMuet", Flag(p.labelMuet)},
      {"labelColourOn", Flag(p.labelColorOn)},
      {"labelColour", ColorText(p.labelColor)},
      {"labelHeight", ExactText(p.labelHeight)},
      {"labelWidth", ExactText(p.labelWidth)},
      {"labelThickness", ExactText(p.labelThickness)},
      {"labelPoliceSize", ExactText(p.labelPoliceSize)},
      {"functionItalic", Flag(p.functionItalic)},
      {"functionBold", Flag(p.functionBold)},
      {"functionColourOn", Flag(p.functionColorOn)},
      {"functionColour", ColorText(p.functionColor)},
      {"functionHeight", ExactText(p.functionHeight)},
      {"functionWidth", ExactText(p.functionWidth)},
      {"functionThickness", ExactText(p.functionThickness)},
      {"functionPoliceSize", ExactText(p.functionPoliceSize)},
      {"rewriteX", Cp1252ToUtf8(p.rewriteX)},
      {"rewriteY", Cp1252ToUtf8(p.rewriteY)},
      {"rewriteZ", Cp1252ToUtf8(p.rewriteZ)},
      {"axesThickness", ExactText(p.axesThickness)},
      {"diagramWidth", ExactText(p.diagramWidth)},
      {"diagramHeight", ExactText(p.diagramHeight)},
      {"square", Flag(p.square)},
      {"spiderModuleHeight", ExactText(p.spiderModuleHeight)},
      {"barbLabelItalic", Flag(p.barbLabelItalic)},
      {"barbLabelBold", Flag(p.barbLabelBold)},
      {"barbLabelPoliceSize", ExactText(p.barbLabelPoliceSize)},
      {"hpBarbLabelHeight", ExactText(p.hpBarbLabelHeight)},
      {"hpBarbLabelWidth", ExactText(p.hpBarbLabelWidth)},
      {"hpBarbLabelThickness", ExactText(p.hpBarbLabelThickness)},
      {"psBarbVLength", ExactText(p.psBarbVLength)},
      {"psBarbHLength", ExactText(p.psBarbHLength)},
      {"psBarbThickness", ExactText(p.psBarbThickness)},
  };
  // An axis without barb modes (ternary, log) keeps what the store gives it.
  if (p.barbModeX.size() >= 2) f.emplace_back("barbModeX", p.barbModeX);
  // A barb mode shorter than two characters is left out of the list.
  if (p.barbModeY.size() >= 2) f.emplace_back("barbModeY", p.barbModeY);
  return f;
}

}  // namespace qvx
