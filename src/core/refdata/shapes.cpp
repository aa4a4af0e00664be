/*
 * Produces, writes and reads the symbol-shape text "Polygon.Txt", which has three lines per shape:
 * a heading, a line of "x,y;" points and a fill line. DefaultShapeText renders the built-in table
 * of 58 shapes in that layout, and WriteDefaultShapeFile stores it in a folder. ParseShapeText
 * turns text back into SymbolShapes numbered by position, each with a letter code taken from its
 * heading and at most 15 points. LoadSymbolShapes reads the file from the "Doc" folder and reports
 * every shape that lost points. FindShape then finds a loaded shape by its number.
 */
#include "refdata/shapes.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"

namespace qvx {
namespace {

// One built-in shape. The heading and vertex line are written verbatim; filled decides whether the
// third line ends in 1 or 0.
struct BuiltInShape {
  const char* heading;
  const char* vertices;
  bool filled;
};

// Heading and vertex lines exactly as the built-in file writes them.
constexpr BuiltInShape kBuiltInShapes[kBuiltInShapeCount] = {
    {"{ 1- Filled Large downward triange }", "-4,-2; +4,-2; 0,+4; -4,-2;", true},
    {"{ 2- Empty Large downward triange }", "-4,-2; +4,-2; 0,+4; -4,-2;", false},
    {"{ 3- Filled Large upward triange }", "-4,+2; +4,+2; 0,-4; -4,+2;", true},
    {"{ 4- Empty Large upward triange }", "-4,+2; +4,+2; 0,-4; -4,+2;", false},
    {"{ 5- Filled Small  downward triangle }", "-3,-2; +3,-2; 0,+3; -3,-2;", true},
    {"{ 6- Empty Small  downward triangle }", "-3,-2; +3,-2; 0,+3; -3,-2;", false},
    {"{ 7- Filled Small upward triange }", "-3,+2; +3,+2; 0,-3; -3,+2;", true},
    {"{ 8- Empty Small upward triange }", "-3,+2; +3,+2; 0,-3; -3,+2;", false},
    {"{ 9- Filled Large diamond }", "0,-3; +3,0; 0,+3; -3,0; 0,-3;", true},
    {"{ 10- Empty Large diamond }", "0,-3; +3,0; 0,+3; -3,0; 0,-3;", false},
    {"{ 11- Filled Small diamond }", "0,-2; +2,0; 0,+2; -2,0; 0,-2;", true},
    {"{ 12- Empty Small diamond }", "0,-2; +2,0; 0,+2; -2,0; 0,-2;", false},
    {"{ 13- Filled Large square }", "-3,-3; +3,-3; +3,+3; -3,3; -3,-3;", true},
    {"{ 14- Empty Large square }", "-3,-3; +3,-3; +3,+3; -3,3; -3,-3;", false},
    {"{ 15- Filled Small square }", "-2,-2; +2,-2; +2,+2; -2,+2; -2,-2;", true},
    {"{ 16-  Empty Small square }", "-2,-2; +2,-2; +2,+2; -2,+2; -2,-2;", false},
    {"{ 17- Filled Upward pentagone }", "0,-3; +3,-1; +1,+2; -1,+2; -3,-1; 0,-3;", true},
    {"{ 18- Empty Upward pentagone }", "0,-3; +3,-1; +1,+2; -1,+2; -3,-1; 0,-3;", false},
    {"{ 19- Filled Downward pentagone }", "0,+3; +3,+1; +1,-2; -1,-2; -3,+1; 0,+3;", true},
    {"{ 20- Empty Downward pentagone }", "0,+3; +3,+1; +1,-2; -1,-2; -3,+1; 0,+3;", false},
    {"{ 21- Filled Horizontal hexagone }", "-3,0; -1,-2; +1,-2; +3,0; +1,2; -1,2; -3,0;", true},
    {"{ 22- Empty Horizontal hexagone }", "-3,0; -1,-2; +1,-2; +3,0; +1,2; -1,2; -3,0;", false},
    {"{ 23- Filled Vertical hexagone }", "0,-3; +2,-1; +2,+1; 0,+3; -2,+1; -2,-1; 0,-3;", true},
    {"{ 24- Empty Vertical hexagone }", "0,-3; +2,-1; +2,+1; 0,+3; -2,+1; -2,-1; 0,-3;", false},
    {"{ 25- Filled Large circle }", "-3,-3; +3,+3;", true},
    {"{ 26- Empty Large circle }", "-3,-3; +3,+3;", false},
    {"{ 27- Filled Small circle }", "-2,-2; +2,+2;", true},
    {"{ 28- Empty Small circle }", "-2,-2; +2,+2;", false},
    {"{ 29- Filled Downward 3 arms star }", "-4,-3; 0,-1; +4,-3; +1,0; 0,+4; -1,0; -4,-3;", true},
    {"{ 30- Empty Downward 3 arms star }", "-4,-3; 0,-1; +4,-3; +1,0; 0,+4; -1,0; -4,-3;", false},
    {"{ 31- Filled Upward 3 arms star }", "-4,+3; 0,+1; +4,+3; +1,0; 0,-4; -1,0; -4,+3;", true},
    {"{ 32- Empty Upward 3 arms star }", "-4,+3; 0,+1; +4,+3; +1,0; 0,-4; -1,0; -4,+3;", false},
    {"{ 33- Downward Y}", "-3,-3; 0,0; +3,-3; 0,0; 0,+3;", false},
    {"{ 34- Upward Y}", "-3,+3; 0,0; +3,+3; 0,0; 0,-3;", false},
    {"{ 35- Filled Large vertical small horizontal 4 arms star }",
     "0,-4; +1,-1; +2,0; +1,+1; 0,+4; -1,+1; -2,0; -1,-1; 0,-4;", true},
    {"{ 36- Empty Large vertical small horizontal 4 arms star }",
     "0,-4; +1,-1; +2,0; +1,+1; 0,+4; -1,+1; -2,0; -1,-1; 0,-4;", false},
    {"{ 37- Filled small vertical Large horizontal 4 arms star }",
     "0,-2; +1,-1; +4,0; +1,+1; 0,+2; -1,+1; -4,0; -1,-1; 0,-2;", true},
    {"{ 38- Empty small vertical Large horizontal 4 arms star }",
     "0,-2; +1,-1; +4,0; +1,+1; 0,+2; -1,+1; -4,0; -1,-1; 0,-2;", false},
    {"{ 39- Filled 4 arms star }", "0,-4; +1,-1; +4,0; +1,+1; 0,+4; -1,+1; -4,0; -1,-1; 0,-4;",
     true},
    {"{ 40- Empty 4 arms star }", "0,-4; +1,-1; +4,0; +1,+1; 0,+4; -1,+1; -4,0; -1,-1; 0,-4;",
     false},
    {"{ 41- Filled Large cross }",
     "-3,-1; -1,-1; -1,-3; +1,-3; +1,-1; +3,-1; +3,+1; +1,+1; +1,+3; -1,+3; -1,+1; -3,+1; -3,-1;",
     true},
    {"{ 42- EmptyLarge cross }",
     "-3,-1; -1,-1; -1,-3; +1,-3; +1,-1; +3,-1; +3,+1; +1,+1; +1,+3; -1,+3; -1,+1; -3,+1; -3,-1;",
     false},
    {"{ 43- wired Cross }", "-3,0; +3,0; 0,0; 0,-3; 0,+3;", false},
    {"{ 44- Filled Diagonal 4 arms star }",
     "-2,0; -3,-3; 0,-2; +3,-3; +2,0; +3,+3; 0,+2; -3,+3; -2,0;", true},
    {"{ 45- Empty Diagonal 4 arms star }",
     "-2,0; -3,-3; 0,-2; +3,-3; +2,0; +3,+3; 0,+2; -3,+3; -2,0;", false},
    {"{ 46- Filled Diagonal large cross }",
     "-3,-2; -2,-3; 0,-1; +2,-3; +3,-2; +1,0; +3,+2; +2,+3; 0,+1; -2,+3; -3,+2; -1,0; -3,-2;",
     true},
    {"{ 47- Empty Diagonal large cross }",
     "-3,-2; -2,-3; 0,-1; +2,-3; +3,-2; +1,0; +3,+2; +2,+3; 0,+1; -2,+3; -3,+2; -1,0; -3,-2;",
     false},
    {"{ 48- Wired Diagonal cross }", "-3,-3; 3,3; 0,0; -3,3; 3,-3;", false},
    {"{ 49- Clockwise helix }", "0,0; +2,0; +2,+2; -2,+2; -2,-2; +2,-2;", false},
    {"{ 50- Anticlockwise helix }", "0,0; +2,0; +2,-2; -2,-2; -2,+2; +2,+2;", false},
    {"{ 51- Filled Downward windmill }", "0,0; -2,3; 2,3; 0,0; 4,-2; 2,-4; 0,0; -2,-4; -4,-2; 0,0;",
     true},
    {"{ 52- Empty Downward windmill }", "0,0; -2,3; 2,3; 0,0; 4,-2; 2,-4; 0,0; -2,-4; -4,-2; 0,0;",
     false},
    {"{ 53- Filled upward windmill }", "0,0; -2,-3; 2,-3; 0,0; 4,2; 2,4; 0,0; -2,4; -4,2; 0,0;",
     true},
    {"{ 54- Empty Upward windmill }", "0,0; -2,-3; 2,-3; 0,0; 4,2; 2,4; 0,0; -2,4; -4,2; 0,0;",
     false},
    {"{ 55- Filled clockwise_windmill }",
     "0,0; 3,0; 3,3; 0,0; 0,3; -3,3; 0,0; -3,0; -3,-3; 0,0; 0,-3; 3,-3; 0,0;", true},
    {"{ 56- Empty clockwise_windmill }",
     "0,0; 3,0; 3,3; 0,0; 0,3; -3,3; 0,0; -3,0; -3,-3; 0,0; 0,-3; 3,-3; 0,0;", false},
    {"{ 57- Filled anticlockwise_windmill }",
     "0,0; 0,3; 3,3; 0,0; 3,0; 3,-3; 0,0; 0,-3; -3,-3; 0,0; -3,0; -3,3; 0,0;", true},
    {"{ 58- Empty anticlockwise_windmill }",
     "0,0; 0,3; 3,3; 0,0; 3,0; 3,-3; 0,0; 0,-3; -3,-3; 0,0; -3,0; -3,3; 0,0;", false},
};

// A coordinate that does not read as a whole number of an int's size stays unset (0).
int ReadCoordinate(std::string_view text) {
  // The range check comes before rounding, so the cast after RoundHalfEven stays within int range.
  // An unreadable piece also gives 0.
  const auto v = ParseDecimal(text);
  if (!v || std::fabs(*v) > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(RoundHalfEven(*v));
}

// Returns the number of points the line held (the shape keeps at most 15).
int ReadVertices(std::string_view line, SymbolShape& shape) {
  // Blanks and tabs are removed first, so "-4,-2; +4,-2;" is read as "-4,-2;+4,-2;". Each piece
  // between semicolons is one point. Empty pieces, from ";;" or from a final ";", are skipped.
  std::string packed;
  for (char c : line)
    if (c != ' ' && c != '\t') packed += c;
  int count = 0;
  std::size_t start = 0;
  while (start < packed.size()) {
    std::size_t end = packed.find(';', start);
    const bool terminated = end != std::string::npos;
    if (!terminated) end = packed.size();
    const std::string_view piece(packed.data() + start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    ShapeVertex v;
    const std::size_t comma = piece.find(',');
    // Without a comma, substr(0, npos) takes the whole piece as x.
    v.x = ReadCoordinate(piece.substr(0, comma));
    // A point without its ";" loses its y.
    if (comma != std::string_view::npos && terminated)
      v.y = ReadCoordinate(piece.substr(comma + 1));
    // Every point is counted, but only the first kMaxShapeVertices (15) are stored. Returning the
    // full count lets ParseShapeText notice the cut: a line of 17 points stores 15, sets
    // VertexCount to 15 and returns 17.
    if (count < kMaxShapeVertices) shape.Vertices[static_cast<std::size_t>(count)] = v;
    ++count;
  }
  shape.VertexCount = count < kMaxShapeVertices ? count : kMaxShapeVertices;
  return count;
}

}  // namespace

// Linear search that returns the first shape with that Number, or nullptr. The pointer points into
// shapes, so it is good only while that container is left unchanged.
const SymbolShape* FindShape(const SymbolShapes& shapes, int number) {
  for (const auto& s : shapes)
    if (s.Number == number) return &s;
  return nullptr;
}

// Collects each ASCII letter that follows a blank after the first '-', checking blanks up to the
// third-last character. "{ 9- Filled Large diamond }" gives "FLd", and "{ 33- Downward Y}" gives
// "DY". A heading with no dash, or shorter than three characters, gives an empty code.
std::string ShapeCode(std::string_view heading) {
  std::string code;
  const std::size_t dash = heading.find('-');
  if (dash == std::string_view::npos || heading.size() < 3) return code;
  const std::size_t last = heading.size() - 3;  // the third-last character, 0-based
  for (std::size_t i = dash + 1; i <= last && i + 1 < heading.size(); ++i) {
    const unsigned char next = static_cast<unsigned char>(heading[i + 1]);
    if (heading[i] == ' ' && next < 128 && std::isalpha(next)) code += static_cast<char>(next);
  }
  return code;
}

// Takes three lines per shape; one or two leftover lines at the end are ignored. Number is the
// position from 1, whatever number the heading itself shows.
ShapeParse ParseShapeText(std::string_view text) {
  ShapeParse result;
  const auto lines = SplitLines(text);
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
    SymbolShape s;
    s.Heading = lines[i];
    s.Code = ShapeCode(s.Heading);
    s.Number = static_cast<int>(result.shapes.size()) + 1;
    if (ReadVertices(lines[i + 1], s) > kMaxShapeVertices) result.cutShapes.push_back(s.Number);
    // Any "=1" in the third line marks the shape as filled. Both "fill:=1" and "fill=1" therefore
    // read as filled, while "fill=0" does not.
    s.Filled = lines[i + 2].find("=1") != std::string::npos;
    result.shapes.push_back(std::move(s));
  }
  return result;
}

std::string DefaultShapeText() {
  std::vector<std::string> lines;
  lines.reserve(3 * kBuiltInShapeCount);
  int number = 0;
  for (const auto& s : kBuiltInShapes) {
    ++number;
    lines.emplace_back(s.heading);
    lines.emplace_back(s.vertices);
    // The first twelve shapes were written with the older "fill:=" spelling.
    lines.emplace_back(std::string(number <= 12 ? "fill:=" : "fill=") + (s.filled ? "1" : "0"));
  }
  return JoinCrLf(lines);
}

// The file name is looked up with FindCaseInsensitive in docFolder before WriteFileAtomic writes
// the 58 built-in shapes there.
Status WriteDefaultShapeFile(const fs::path& docFolder) {
  return WriteFileAtomic(FindCaseInsensitive(docFolder, "Polygon.Txt"), DefaultShapeText());
}

// If the file cannot be read, it returns false and leaves shapes as they were. Otherwise shapes is
// replaced by the parsed list, and one message is shown per shape cut to 15 points.
bool LoadSymbolShapes(const fs::path& exePath, SymbolShapes& shapes, Dialogs& dialogs) {
  const auto bytes = ReadFileBytes(FindCaseInsensitive(exePath / "Doc", "Polygon.Txt"));
  if (!bytes) {
    dialogs.Inform("", "File Polygon.txt Not Found, press any key");
    return false;
  }
  ShapeParse parsed = ParseShapeText(*bytes);
  for (int n : parsed.cutShapes)
    dialogs.Inform("Polygon.txt :", "Symbol " + std::to_string(n) +
                                        " has more than 15 points: only the first 15 are kept.");
  shapes = std::move(parsed.shapes);
  return true;
}

}  // namespace qvx
