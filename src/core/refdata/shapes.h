// Symbol shapes: the numbered outlines with which samples are drawn, read from "Polygon.Txt".
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/result.h"

namespace qvx {

namespace fs = std::filesystem;

inline constexpr int kMaxShapeVertices = 15;
inline constexpr int kBuiltInShapeCount = 58;

struct ShapeVertex {
  int x = 0;  // grows to the right
  int y = 0;  // grows downward
  friend bool operator==(const ShapeVertex&, const ShapeVertex&) = default;
};

// One outline (r_Poly). Two vertices make a circle: opposite corners of its enclosing square.
struct SymbolShape {
  std::string Heading;
  std::string Code;  // names the shape's PostScript procedures
  std::array<ShapeVertex, kMaxShapeVertices> Vertices{};
  int Number = 0;  // 1-based position in the file
  int VertexCount = 0;
  bool Filled = false;

  bool IsCircle() const { return VertexCount == 2; }
};

using SymbolShapes = std::vector<SymbolShape>;

// The shape of a number, or nullptr when the file holds no such shape.
const SymbolShape* FindShape(const SymbolShapes& shapes, int number);

// The letters that follow a blank, from after the first "-" of the heading up to its
// third-last character ("{ 16-  Empty Small square }" gives "ESs").
std::string ShapeCode(std::string_view heading);

struct ShapeParse {
  SymbolShapes shapes;
  std::vector<int> cutShapes;  // numbers of shapes whose vertex line held more than 15 points
};
// Three lines per shape; a shape whose three lines are not all present is dropped.
ShapeParse ParseShapeText(std::string_view text);

// The built-in "Polygon.Txt", CR LF line ends.
std::string DefaultShapeText();
// Writes the built-in file into the "Doc" folder.
Status WriteDefaultShapeFile(const fs::path& docFolder);

// Reads "Doc/Polygon.Txt" of `exePath` into `shapes`. A missing file is said and leaves `shapes`
// unchanged (false); a vertex line with more than 15 points keeps the first 15 and is said.
bool LoadSymbolShapes(const fs::path& exePath, SymbolShapes& shapes, Dialogs& dialogs);

}  // namespace qvx
