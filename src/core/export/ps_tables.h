// The tables of distinct symbols, colors and colored symbols of a PostScript export, the
// legend document, and the prologue of the diagram document with one drawing procedure per
// colored symbol and the barb procedures.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "export/print_police.h"

namespace qvx {

// A symbol outline as the writers need it: number, procedure code, vertices in shape units
// (y downward), filled flag. A two-point shape is a circle.
struct ExportShape {
  int number = 0;
  std::string code;
  std::vector<std::pair<int, int>> vertices;
  bool filled = false;
};

// The shape of `number`, or nullptr when no shape has that number.
const ExportShape* FindShape(const std::vector<ExportShape>& shapes, int number);

// A symbol or color class of the diagram: its name, its symbol number or color index, and
// (color classes) its color.
struct ExportClass {
  std::string name;
  int value = 0;
  Rgb color{-1, -1, -1};
};

// What the tables need of one plotted point.
struct PsPointKey {
  int symbol = 0;
  bool small = false;  // always false for spider points
  int colorValue = 0;
  Rgb color{-1, -1, -1};
};

struct PsTableEntry {
  std::string procName;
  std::string itemNames;  // each name preceded by one space
  bool isCircle = false;
  bool small = false;
  int symbol = 0;
  int seq = 0;  // 1-based position in its table
  int colorValue = 0;
  Rgb color{-1, -1, -1};
};

struct PsTables {
  std::vector<PsTableEntry> symbols;
  std::vector<PsTableEntry> colors;
  std::vector<PsTableEntry> colored;
  // Per point, the index of its entry in `colored` (the procedure that draws it).
  std::vector<int> pointEntry;
  const std::string& ProcOf(std::size_t point) const {
    return colored[static_cast<std::size_t>(pointEntry[point])].procName;
  }
};

struct PsClassLists {
  const std::vector<ExportClass>* symbolClasses = nullptr;
  bool symbolsOn = false;
  const std::vector<ExportClass>* colorClasses = nullptr;
  bool colorsOn = false;
};

// One entry per distinct symbol, per distinct color and per distinct colored symbol, in the
// order the points first use them. Procedure names are the shape's code (+ red, green, blue
// for colored symbols; "Cl" + red, green, blue for colors); a name that an earlier entry of
// any table already took gets "_2", "_3" ... appended, since shapes may share a code and the
// digits of two colors may run together the same way.
PsTables BuildPostScriptTables(std::span<const PsPointKey> points,
                               const std::vector<ExportShape>& shapes, const PsClassLists& classes);
// The same tables from the keys of `count` points given one at a time: a large diagram's keys
// need not be gathered first.
PsTables BuildPostScriptTables(std::size_t count,
                               const std::function<PsPointKey(std::size_t)>& keyOf,
                               const std::vector<ExportShape>& shapes, const PsClassLists& classes);

// The legend document: one row per symbol, then one per color, with the class names (the
// fonts re-encoded when a name needs it).
std::string PostScriptLegend(const PsTables& tables, const std::vector<ExportShape>& shapes,
                             const PrintPolice& police);

// The opening of the diagram document: header, one procedure per colored symbol, and
// (unless ternary) the four barb procedures.
// With `cp1252Fonts` the fonts are re-encoded to the character set of the texts first.
void WritePsPrologue(std::string& out, const PsTables& tables,
                     const std::vector<ExportShape>& shapes, const PrintPolice& police,
                     bool ternary, bool spider, bool cp1252Fonts = false);

}  // namespace qvx
