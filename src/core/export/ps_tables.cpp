/*
 * Builds the tables of symbol procedures for the points of a diagram, and writes the PostScript
 * legend page and the diagram prologue from them. BuildPostScriptTables reads the points once.
 * Each distinct combination of symbol, small, colorValue and color gets one colored entry, and
 * pointEntry keeps the index of that entry for every point. The first appearance of a symbol
 * number and of a color pair also adds a symbols entry and a colors entry, each carrying class
 * names for the legend. One NameRegistry hands out all names, so the names are unique across the
 * three lists. PostScriptLegend draws the symbols and colors lists. WritePsPrologue defines one
 * procedure per colored entry and, except for ternary diagrams, the barb procedures.
 */
#include "export/ps_tables.h"

#include <algorithm>

#include <cctype>
#include <cstdlib>
#include <unordered_set>

#include "app/large_buffers.h"
#include "export/ps_format.h"

namespace qvx {
namespace {

// A shape with exactly two vertices counts as a circle; CirclePath reads its radius from the
// second vertex.
bool IsCircle(const ExportShape* shape) {
  return shape != nullptr && shape->vertices.size() == 2;
}

// The shape's code as a procedure name. Codes are letters; a shape without one (or a number
// that has no shape) is named after its number so that the name never reads as a number.
std::string BaseName(const ExportShape* shape, int number) {
  std::string name;
  if (shape != nullptr) {
    for (char ch : shape->code) {
      if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    }
  }
  // For example, code "a-1" gives "a1", an empty code for number 7 gives "Sym7", and code "3b" for
  // number 4 gives "Sym43b".
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) {
    name = "Sym" + std::to_string(number) + name;
  }
  return name;
}

std::string RgbDigits(const Rgb& c) {
  // The digits are joined without separators: red 255, green 0, blue 0 gives "25500".
  return std::to_string(c.red) + std::to_string(c.green) + std::to_string(c.blue);
}

class NameRegistry {
 public:
  std::string Take(const std::string& wanted) {
    std::string name = wanted;
    // Returns the wanted name if it is still free, and otherwise the first free one of wanted_2,
    // wanted_3 and so on; every name returned is recorded.
    for (int n = 2; !used_.insert(name).second; ++n) name = wanted + "_" + std::to_string(n);
    return name;
  }

 private:
  std::unordered_set<std::string> used_;
};

std::string NamesOf(const std::vector<ExportClass>* classes, bool on, int value, const Rgb* rgb) {
  std::string names;
  // Returns empty when the list is switched off or absent.
  if (!on || classes == nullptr) return names;
  for (const auto& c : *classes) {
    // Every class with this value matches, filtered by color when rgb is given; each name is
    // preceded by a space, as in " A B".
    if (c.value == value && (rgb == nullptr || c.color == *rgb)) names += " " + c.name;
  }
  return names;
}

// The outline of a polygon relative to the current point, scaled by `k` inches per unit:
// "moveto", the first point, the sides up to the last point (which repeats the first), closed.
void PolygonPath(PsLines& ps, const ExportShape& shape, double k) {
  const auto& v = shape.vertices;
  ps("moveto");
  if (v.empty()) return;
  // The y coordinate is negated, so a vertex with a positive second coordinate lies below the
  // position.
  ps(PsXY(v[0].first * k, -v[0].second * k) + " rmoveto");
  // Stops before the last vertex: closepath draws the side back to the first vertex.
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    ps(PsXY((v[i].first - v[i - 1].first) * k, (v[i - 1].second - v[i].second) * k) + " rlineto");
  }
  ps("closepath");
}

void CirclePath(PsLines& ps, const ExportShape& shape, double divisor, double symbolSize) {
  // Example: a second vertex of x 10 with symbolSize 2.54 and divisor 1.5 gives 10 / 2.54 * 0.04 *
  // 2.54 / 1.5, about 0.267 inch.
  const double r = std::abs(shape.vertices[1].first) / 2.54 * 0.04 * symbolSize / divisor;
  // translate moves the origin to the position on the stack, so the arc is centred at 0 0.
  ps("translate")("0 0 " + PsInch(r) + " 0 360 arc closepath");
}

// A procedure for a number without a shape only takes its position: it draws nothing.
void ShapePath(PsLines& ps, const ExportShape* shape, bool small, double symbolSize,
               double circleDivisor, double polygonFactor) {
  if (shape == nullptr) {
    ps("moveto");
  } else if (IsCircle(shape)) {
    // Small symbols double the circle divisor and halve the polygon scale, so they are drawn at
    // half size.
    CirclePath(ps, *shape, small ? circleDivisor * 2 : circleDivisor, symbolSize);
  } else {
    const double k = polygonFactor * symbolSize / 2.54;
    PolygonPath(ps, *shape, small ? k / 2 : k);
  }
}

}  // namespace

const ExportShape* FindShape(const std::vector<ExportShape>& shapes, int number) {
  // Fast path for shapes stored in number order, with number N at index N-1; otherwise every shape
  // is searched, and nullptr means none has the number.
  if (number >= 1 && static_cast<std::size_t>(number) <= shapes.size() &&
      shapes[static_cast<std::size_t>(number - 1)].number == number) {
    return &shapes[static_cast<std::size_t>(number - 1)];
  }
  for (const auto& s : shapes) {
    if (s.number == number) return &s;
  }
  return nullptr;
}

PsTables BuildPostScriptTables(std::span<const PsPointKey> points,
                               const std::vector<ExportShape>& shapes,
                               const PsClassLists& classes) {
  return BuildPostScriptTables(
      points.size(), [&](std::size_t i) { return points[i]; }, shapes, classes);
}

PsTables BuildPostScriptTables(std::size_t count,
                               const std::function<PsPointKey(std::size_t)>& keyOf,
                               const std::vector<ExportShape>& shapes,
                               const PsClassLists& classes) {
  PsTables t;
  NameRegistry names;
  ReserveLarge(t.pointEntry, count);
  // Runs of points sharing an entry are matched here without scanning colored.
  int last = -1;  // consecutive points mostly share their entry
  for (std::size_t i = 0; i < count; ++i) {
    const PsPointKey p = keyOf(i);
    auto same = [&](const PsTableEntry& e) {
      return e.symbol == p.symbol && e.small == p.small && e.colorValue == p.colorValue &&
             e.color == p.color;
    };
    if (last >= 0 && same(t.colored[static_cast<std::size_t>(last)])) {
      t.pointEntry.push_back(last);
      continue;
    }
    int found = -1;
    for (std::size_t i = 0; i < t.colored.size(); ++i) {
      if (same(t.colored[i])) {
        found = static_cast<int>(i);
        break;
      }
    }
    if (found < 0) {
      const ExportShape* shape = FindShape(shapes, p.symbol);
      const std::string base = BaseName(shape, p.symbol);
      PsTableEntry e;
      e.symbol = p.symbol;
      e.small = p.small;
      e.colorValue = p.colorValue;
      e.color = p.color;
      e.isCircle = IsCircle(shape);
      // seq is the 1-based position in its list; the legend places its rows by it.
      e.seq = static_cast<int>(t.colored.size()) + 1;
      // Example: code "Sq" with color 255, 0, 0 is named "Sq25500".
      e.procName = names.Take(base + RgbDigits(p.color));
      t.colored.push_back(e);
      found = static_cast<int>(t.colored.size()) - 1;
      bool haveSymbol = false;
      for (const auto& s : t.symbols) haveSymbol = haveSymbol || s.symbol == p.symbol;
      // Only the first point with a symbol number adds its symbols entry, and the entry keeps that
      // point's small flag and color.
      if (!haveSymbol) {
        PsTableEntry s = e;
        s.seq = static_cast<int>(t.symbols.size()) + 1;
        s.procName = names.Take(base);
        s.itemNames = NamesOf(classes.symbolClasses, classes.symbolsOn, p.symbol, nullptr);
        t.symbols.push_back(s);
      }
      bool haveColor = false;
      for (const auto& c : t.colors) {
        haveColor = haveColor || (c.colorValue == p.colorValue && c.color == p.color);
      }
      // One colors entry per distinct colorValue and color pair, named "Cl" followed by the
      // digits.
      if (!haveColor) {
        PsTableEntry c = e;
        c.seq = static_cast<int>(t.colors.size()) + 1;
        c.procName = names.Take("Cl" + RgbDigits(p.color));
        c.itemNames = NamesOf(classes.colorClasses, classes.colorsOn, p.colorValue, &p.color);
        t.colors.push_back(c);
      }
    }
    last = found;
    t.pointEntry.push_back(found);
  }
  return t;
}

std::string PostScriptLegend(const PsTables& tables, const std::vector<ExportShape>& shapes,
                             const PrintPolice& police) {
  std::string out;
  PsLines ps(out);
  // Each document defines inch as 72 points.
  ps("%!")("%% create symbols an color Lists")("/inch {72 mul} def")("");
  const auto named = [](const PsTableEntry& e) { return NeedsCp1252Fonts(e.itemNames); };
  // The re-encoding is written only when some class name holds bytes from 0x80 up.
  if (std::any_of(tables.symbols.begin(), tables.symbols.end(), named) ||
      std::any_of(tables.colors.begin(), tables.colors.end(), named)) {
    WriteCp1252Fonts(ps);
  }
  for (const auto& e : tables.symbols) {
    const ExportShape* shape = FindShape(shapes, e.symbol);
    ps("/" + e.procName)("{")("newpath");
    // The legend uses divisor 1.5 and factor 0.04, larger than the prologue's 2.5 and 0.015. Its
    // shapes are black and filled only when the shape is filled; the row strokes them.
    ShapePath(ps, shape, e.small, police.symbolSize, 1.5, 0.04);
    ps("0 setgray");
    if (shape != nullptr && shape->filled) ps("fill");
    ps("} bind def");
  }
  ps("");
  const double s = police.symbolSize / 2.54;
  for (const auto& e : tables.colors) {
    // The swatch is a rectangle 0.48 by 0.24 symbol sizes, centred on the position.
    ps("/" + e.procName)("{")("newpath")("moveto")(PsXY(-0.24 * s, 0.12 * s) + " rmoveto");
    ps(PsXY(0.48 * s, 0) + " rlineto")(PsXY(0, -0.24 * s) + " rlineto");
    ps(PsXY(-0.48 * s, 0) + " rlineto")("closepath")("0 setgray")("gsave");
    // The fill is inside gsave and grestore, so the later stroke of the outline is black.
    ps(PsColorLine(e.color))("fill")("grestore")("} bind def");
  }
  ps("")("/Times-Roman findfont")("10 scalefont")("setfont")("");
  // Symbols sit at x = 1 inch, and the text starts 0.32 symbol size in centimetres to their right.
  const double textX = police.symbolSize * 0.32 / 2.54 + 1;
  auto row = [&](const PsTableEntry& e, double y, bool circle) {
    ps("1 inch " + PsInch(y) + " " + e.procName + " stroke ");
    // A circle procedure has moved the origin to (1 inch, y); this moves it back so that the text
    // position is absolute.
    if (circle) ps(PsXY(-1, -y) + " translate");
    ps(PsInch(textX) + " " + PsInch(y - police.symbolSize * 0.08 / 2.54) + "  moveto " +
       PsString(e.itemNames) + " show");
  };
  // One centimetre per row downward: seq 1 sits at 27 cm and seq 2 at 26 cm.
  for (const auto& e : tables.symbols) row(e, (28 - e.seq) / 2.54, e.isCircle);
  const auto symbolCount = static_cast<double>(tables.symbols.size());
  // Colors continue below the symbols: with 3 symbols, color seq 1 sits at 24 cm.
  for (const auto& e : tables.colors) row(e, (28 - symbolCount - e.seq) / 2.54, false);
  ps("")("showpage");
  return out;
}

void WritePsPrologue(std::string& out, const PsTables& tables,
                     const std::vector<ExportShape>& shapes, const PrintPolice& police,
                     bool ternary, bool spider, bool cp1252Fonts) {
  PsLines ps(out);
  ps("%!")("%% create symbols Procedures")("/inch {72 mul} def")("");
  if (cp1252Fonts) WriteCp1252Fonts(ps);
  const double contour = InchesFromMm(police.contourThickness);
  for (const auto& e : tables.colored) {
    const ExportShape* shape = FindShape(shapes, e.symbol);
    ps("/" + e.procName)("{")("newpath");
    ShapePath(ps, shape, e.small, police.symbolSize, 2.5, 0.015);
    if (shape != nullptr && shape->filled) {
      // The filled case draws a thin contour and fills in color; after grestore the color is black
      // again, so the caller's stroke outlines in black.
      ps(PsInch(contour) + " round setlinewidth")("0 setgray")("gsave")(PsColorLine(e.color));
    } else {
      // The unfilled case uses a line three contours wide in the point's color, with a white fill
      // inside gsave, so the stroke keeps the color.
      ps(PsInch(3 * contour) + " round setlinewidth")(PsColorLine(e.color))("gsave");
      ps("1 1 1 setrgbcolor");
    }
    ps("fill")("grestore")("} bind def");
  }
  ps("");
  // Ternary diagrams get no barb procedures.
  if (ternary) return;
  const double t = InchesFromMm(police.psBarbThickness);
  const double h = InchesFromMm(police.psBarbHLength);
  const double v = InchesFromMm(police.psBarbVLength);
  const double w = InchesFromMm(police.diagramWidth);
  const double ht = InchesFromMm(police.diagramHeight);
  const bool complete = !police.borderHalf;
  ps("%% create barbs Procedures");
  ps("/Shb")("{")("newpath")(PsInch(t / 2) + " round setlinewidth")("moveto");
  ps(PsInch(0.65 * h) + " 0 rlineto");
  // With a complete border, a second barb ends at the far side: 0.65h + (w - 1.3h) + 0.65h = w.
  if (complete) ps(PsInch(w - 1.3 * h) + " 0 rmoveto")(PsInch(0.65 * h) + " 0 rlineto");
  ps("} bind def")("");
  ps("/Lhb")("{")("newpath")(PsInch(t) + " round setlinewidth")("moveto");
  ps(PsInch(h) + " 0 rlineto");
  if (complete) ps(PsInch(w - 2 * h) + " 0 rmoveto")(PsInch(h) + " 0 rlineto");
  ps("} bind def")("");
  // For spider diagrams, backgroundOn rather than borderHalf decides whether the vertical barbs
  // repeat at the top.
  const bool mirrorX = spider ? police.backgroundOn : complete;
  ps("/Svb")("{")("newpath")(PsInch(t / 2) + " round setlinewidth")("moveto");
  ps("0 " + PsInch(0.65 * v) + " rlineto");
  // The same sum holds for the height: 0.65v + (ht - 1.3v) + 0.65v = ht.
  if (mirrorX) ps("0 " + PsInch(ht - 1.3 * v) + " rmoveto")("0 " + PsInch(0.65 * v) + " rlineto");
  ps("} bind def")("");
  ps("/Lvb")("{")("newpath")(PsInch(t) + " round setlinewidth")("moveto");
  ps("0 " + PsInch(v) + " rlineto");
  if (mirrorX) ps("0 " + PsInch(ht - 2 * v) + " rmoveto")("0 " + PsInch(v) + " rlineto");
  ps("} bind def")("");
}

}  // namespace qvx
