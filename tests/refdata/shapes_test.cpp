/*
 * Checks the built-in symbol-shape text against a written-out table of outlines, then pins down
 * how the shape parser reads headings, vertex lines and fill lines, and how loading a shape file
 * reacts to a missing, cut or oversized file. DefaultShapeText supplies the text, ParseShapeText
 * turns it into shapes that FindShape looks up by number, and ShapeCode cuts a code out of a
 * heading. The loading test runs its stages in order on one temporary folder and one dialog
 * recorder, each stage rewriting the file the next stage reads.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/files.h"
#include "refdata/shapes.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

// One expected shape, in the form the parser should produce: its number for FindShape, its code as
// cut from its heading (the headings test shows this for 16, 33, 42 and 55), its fill flag and its
// vertices.
struct ExpectedShape {
  int number;
  const char* code;
  bool filled;
  // Always twice the vertex count long; a closed outline repeats its first point, so triangle 1
  // has 4 points and 8 numbers, while the two-point rows 25 to 28 hold only opposite corners.
  std::vector<int> xy;  // x1, y1, x2, y2, ...
};

// The built-in outlines, written out from the reference table.
const std::vector<ExpectedShape>& Expected() {
  // A function-local static, built on the first call and then shared by reference; rows run 1 to
  // 58 in order, and each number appears once, which is what lets the first test use one row per
  // parsed shape.
  static const std::vector<ExpectedShape> table = {
      {1, "FLdt", true, {-4, -2, 4, -2, 0, 4, -4, -2}},
      {2, "ELdt", false, {-4, -2, 4, -2, 0, 4, -4, -2}},
      {3, "FLut", true, {-4, 2, 4, 2, 0, -4, -4, 2}},
      {4, "ELut", false, {-4, 2, 4, 2, 0, -4, -4, 2}},
      {5, "FSdt", true, {-3, -2, 3, -2, 0, 3, -3, -2}},
      {6, "ESdt", false, {-3, -2, 3, -2, 0, 3, -3, -2}},
      {7, "FSut", true, {-3, 2, 3, 2, 0, -3, -3, 2}},
      {8, "ESut", false, {-3, 2, 3, 2, 0, -3, -3, 2}},
      {9, "FLd", true, {0, -3, 3, 0, 0, 3, -3, 0, 0, -3}},
      {10, "ELd", false, {0, -3, 3, 0, 0, 3, -3, 0, 0, -3}},
      {11, "FSd", true, {0, -2, 2, 0, 0, 2, -2, 0, 0, -2}},
      {12, "ESd", false, {0, -2, 2, 0, 0, 2, -2, 0, 0, -2}},
      {13, "FLs", true, {-3, -3, 3, -3, 3, 3, -3, 3, -3, -3}},
      {14, "ELs", false, {-3, -3, 3, -3, 3, 3, -3, 3, -3, -3}},
      {15, "FSs", true, {-2, -2, 2, -2, 2, 2, -2, 2, -2, -2}},
      {16, "ESs", false, {-2, -2, 2, -2, 2, 2, -2, 2, -2, -2}},
      {17, "FUp", true, {0, -3, 3, -1, 1, 2, -1, 2, -3, -1, 0, -3}},
      {18, "EUp", false, {0, -3, 3, -1, 1, 2, -1, 2, -3, -1, 0, -3}},
      {19, "FDp", true, {0, 3, 3, 1, 1, -2, -1, -2, -3, 1, 0, 3}},
      {20, "EDp", false, {0, 3, 3, 1, 1, -2, -1, -2, -3, 1, 0, 3}},
      {21, "FHh", true, {-3, 0, -1, -2, 1, -2, 3, 0, 1, 2, -1, 2, -3, 0}},
      {22, "EHh", false, {-3, 0, -1, -2, 1, -2, 3, 0, 1, 2, -1, 2, -3, 0}},
      {23, "FVh", true, {0, -3, 2, -1, 2, 1, 0, 3, -2, 1, -2, -1, 0, -3}},
      {24, "EVh", false, {0, -3, 2, -1, 2, 1, 0, 3, -2, 1, -2, -1, 0, -3}},
      {25, "FLc", true, {-3, -3, 3, 3}},
      {26, "ELc", false, {-3, -3, 3, 3}},
      {27, "FSc", true, {-2, -2, 2, 2}},
      {28, "ESc", false, {-2, -2, 2, 2}},
      {29, "FDas", true, {-4, -3, 0, -1, 4, -3, 1, 0, 0, 4, -1, 0, -4, -3}},
      {30, "EDas", false, {-4, -3, 0, -1, 4, -3, 1, 0, 0, 4, -1, 0, -4, -3}},
      {31, "FUas", true, {-4, 3, 0, 1, 4, 3, 1, 0, 0, -4, -1, 0, -4, 3}},
      {32, "EUas", false, {-4, 3, 0, 1, 4, 3, 1, 0, 0, -4, -1, 0, -4, 3}},
      {33, "DY", false, {-3, -3, 0, 0, 3, -3, 0, 0, 0, 3}},
      {34, "UY", false, {-3, 3, 0, 0, 3, 3, 0, 0, 0, -3}},
      {35, "FLvshas", true, {0, -4, 1, -1, 2, 0, 1, 1, 0, 4, -1, 1, -2, 0, -1, -1, 0, -4}},
      {36, "ELvshas", false, {0, -4, 1, -1, 2, 0, 1, 1, 0, 4, -1, 1, -2, 0, -1, -1, 0, -4}},
      {37, "FsvLhas", true, {0, -2, 1, -1, 4, 0, 1, 1, 0, 2, -1, 1, -4, 0, -1, -1, 0, -2}},
      {38, "EsvLhas", false, {0, -2, 1, -1, 4, 0, 1, 1, 0, 2, -1, 1, -4, 0, -1, -1, 0, -2}},
      {39, "Fas", true, {0, -4, 1, -1, 4, 0, 1, 1, 0, 4, -1, 1, -4, 0, -1, -1, 0, -4}},
      {40, "Eas", false, {0, -4, 1, -1, 4, 0, 1, 1, 0, 4, -1, 1, -4, 0, -1, -1, 0, -4}},
      {41, "FLc", true, {-3, -1, -1, -1, -1, -3, 1, -3, 1, -1, 3, -1, 3,
                         1,  1,  1,  1,  3,  -1, 3, -1, 1, -3, 1, -3, -1}},
      {42, "Ec", false, {-3, -1, -1, -1, -1, -3, 1, -3, 1, -1, 3, -1, 3,
                         1,  1,  1,  1,  3,  -1, 3, -1, 1, -3, 1, -3, -1}},
      {43, "wC", false, {-3, 0, 3, 0, 0, 0, 0, -3, 0, 3}},
      {44, "FDas", true, {-2, 0, -3, -3, 0, -2, 3, -3, 2, 0, 3, 3, 0, 2, -3, 3, -2, 0}},
      {45, "EDas", false, {-2, 0, -3, -3, 0, -2, 3, -3, 2, 0, 3, 3, 0, 2, -3, 3, -2, 0}},
      {46, "FDlc", true, {-3, -2, -2, -3, 0, -1, 2, -3, 3, -2, 1, 0,  3,
                          2,  2,  3,  0,  1, -2, 3, -3, 2, -1, 0, -3, -2}},
      {47, "EDlc", false, {-3, -2, -2, -3, 0, -1, 2, -3, 3, -2, 1, 0,  3,
                           2,  2,  3,  0,  1, -2, 3, -3, 2, -1, 0, -3, -2}},
      {48, "WDc", false, {-3, -3, 3, 3, 0, 0, -3, 3, 3, -3}},
      {49, "Ch", false, {0, 0, 2, 0, 2, 2, -2, 2, -2, -2, 2, -2}},
      {50, "Ah", false, {0, 0, 2, 0, 2, -2, -2, -2, -2, 2, 2, 2}},
      {51, "FDw", true, {0, 0, -2, 3, 2, 3, 0, 0, 4, -2, 2, -4, 0, 0, -2, -4, -4, -2, 0, 0}},
      {52, "EDw", false, {0, 0, -2, 3, 2, 3, 0, 0, 4, -2, 2, -4, 0, 0, -2, -4, -4, -2, 0, 0}},
      {53, "Fuw", true, {0, 0, -2, -3, 2, -3, 0, 0, 4, 2, 2, 4, 0, 0, -2, 4, -4, 2, 0, 0}},
      {54, "EUw", false, {0, 0, -2, -3, 2, -3, 0, 0, 4, 2, 2, 4, 0, 0, -2, 4, -4, 2, 0, 0}},
      {55, "Fc", true, {0, 0,  3, 0,  3,  3, 0, 0, 0,  3, -3, 3, 0,
                        0, -3, 0, -3, -3, 0, 0, 0, -3, 3, -3, 0, 0}},
      {56, "Ec", false, {0, 0,  3, 0,  3,  3, 0, 0, 0,  3, -3, 3, 0,
                         0, -3, 0, -3, -3, 0, 0, 0, -3, 3, -3, 0, 0}},
      {57, "Fa", true, {0, 0, 0,  3,  3,  3, 0, 0,  3, 0,  3, -3, 0,
                        0, 0, -3, -3, -3, 0, 0, -3, 0, -3, 3, 0,  0}},
      {58, "Ea", false, {0, 0, 0,  3,  3,  3, 0, 0,  3, 0,  3, -3, 0,
                         0, 0, -3, -3, -3, 0, 0, -3, 0, -3, 3, 0,  0}},
  };
  return table;
}

// Parses the built-in text and compares each of the 58 shapes to its row; SCOPED_TRACE puts the
// shape's number into any failure below it.
TEST(BuiltInShapes, EveryShapeAsTheTableGivesIt) {
  const ShapeParse parsed = ParseShapeText(DefaultShapeText());
  // Asserted first, so a short parse stops the test before 58 lookups fail one by one; the
  // built-in text must also leave nothing in cutShapes.
  ASSERT_EQ(parsed.shapes.size(), 58u);
  EXPECT_TRUE(parsed.cutShapes.empty());
  for (const auto& e : Expected()) {
    SCOPED_TRACE(e.number);
    // Looked up by number rather than by position, so this test does not depend on parse order;
    // the assert stops before a null pointer is dereferenced.
    const SymbolShape* s = FindShape(parsed.shapes, e.number);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Code, e.code);
    EXPECT_EQ(s->Filled, e.filled);
    // Asserted before the loop so that reading e.xy at 2 * k + 1 never runs past the row's end.
    ASSERT_EQ(s->VertexCount * 2, static_cast<int>(e.xy.size()));
    for (int k = 0; k < s->VertexCount; ++k) {
      EXPECT_EQ(s->Vertices[k].x, e.xy[2 * k]);
      EXPECT_EQ(s->Vertices[k].y, e.xy[2 * k + 1]);
    }
  }
}

// Checks the built-in text as lines: two calls must give the same text, and 58 shapes at three
// lines each (heading, vertex line, fill line) give 174 lines.
TEST(BuiltInShapes, FileLinesAndSpecialShapes) {
  const std::string text = DefaultShapeText();
  EXPECT_EQ(text, DefaultShapeText());  // identical from run to run
  const auto lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 174u);
  EXPECT_EQ(lines[0], "{ 1- Filled Large downward triange }");
  EXPECT_EQ(lines[1], "-4,-2; +4,-2; 0,+4; -4,-2;");
  EXPECT_EQ(lines[2], "fill:=1");
  EXPECT_EQ(lines[35], "fill:=0");  // shape 12
  EXPECT_EQ(lines[38], "fill=1");   // shape 13
  EXPECT_EQ(lines[45], "{ 16-  Empty Small square }");
  EXPECT_EQ(lines[173], "fill=0");
  // The last line ends with a CR LF pair, so the text closes with a line break rather than
  // stopping after "fill=0".
  EXPECT_EQ(text.substr(text.size() - 8), "fill=0\r\n");

  // These shapes are indexed by position, so shapes[24] is shape 25, shapes[12] shape 13 and
  // shapes[40] shape 41; this holds only while the parse keeps the file's order.
  const auto shapes = ParseShapeText(text).shapes;
  // Shape 25 is a filled circle as large as the 6-unit square 13; 25 and 41 share a code.
  EXPECT_TRUE(shapes[24].IsCircle());
  EXPECT_TRUE(shapes[24].Filled);
  // Both widths come from the corner points: 3 - (-3) = 6 for the circle 25 and for the square 13.
  EXPECT_EQ(shapes[24].Vertices[1].x - shapes[24].Vertices[0].x, 6);
  EXPECT_EQ(shapes[12].Vertices[1].x - shapes[12].Vertices[0].x, 6);
  EXPECT_EQ(shapes[24].Code, shapes[40].Code);
  int circles = 0;
  for (const auto& s : shapes) circles += s.IsCircle();
  // Four circles, matching the four two-point rows 25 to 28 of the table.
  EXPECT_EQ(circles, 4);
}

// As the cases show, the code is the first character of each space-separated word after the first
// dash: "Empty Small square" gives E, S and s; an underscore or a later dash does not start a
// word, and no dash, or nothing after it, gives an empty code.
TEST(ShapeCode, Headings) {
  const struct {
    const char* heading;
    const char* code;
  } cases[] = {
      {"{ 16-  Empty Small square }", "ESs"},
      {"{ 33- Downward Y}", "DY"},
      {"{ 42- EmptyLarge cross }", "Ec"},
      {"{ 55- Filled clockwise_windmill }", "Fc"},
      {"no dash here", ""},
      {"{ 7- a-b }", "a"},  // only the first dash counts
      {"-", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(ShapeCode(c.heading), c.code);
  }
}

// Each case is one shape: spaces around numbers and separators are allowed; a last pair without
// its ";" keeps x and leaves y at 0; decimals are rounded (1.6 to 2, -2.5 to -2); text that is no
// number gives 0; and the fill flag is set exactly when "=1" appears in the fill line, so "fill=
// 1" reads as empty.
TEST(ShapeText, VertexAndFillLineForms) {
  const struct {
    const char* vertexLine;
    const char* fillLine;
    std::vector<int> xy;
    bool filled;
  } cases[] = {
      {"-3,-3; +3,+3;", "fill=1", {-3, -3, 3, 3}, true},
      {" 1 , 2 ;3,4;", "fill:=1", {1, 2, 3, 4}, true},
      {"1,2; 3,4", "fill= 1", {1, 2, 3, 0}, false},  // no ";": the y is lost
      {"1.6,-2.5; x,2;", "fill=0", {2, -2, 0, 2}, false},
      {"", "anything =1 anywhere", {}, true},
      // Beyond an int: unset, as a coordinate that is no number.
      {"1e46,3; 2147483648,-2147483647;", "fill=0", {0, 3, 0, -2147483647}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vertexLine);
    // A minimal file of three CR LF separated lines with no final line break, so the parser must
    // also take a last line that has no terminator.
    const std::string text = std::string("{ 1- A b }\r\n") + c.vertexLine + "\r\n" + c.fillLine;
    const auto parsed = ParseShapeText(text);
    ASSERT_EQ(parsed.shapes.size(), 1u);
    const auto& s = parsed.shapes[0];
    EXPECT_EQ(s.Filled, c.filled);
    ASSERT_EQ(s.VertexCount * 2, static_cast<int>(c.xy.size()));
    for (int k = 0; k < s.VertexCount; ++k) {
      EXPECT_EQ(s.Vertices[k].x, c.xy[2 * k]);
      EXPECT_EQ(s.Vertices[k].y, c.xy[2 * k + 1]);
    }
  }
}

// Runs the loader through three file states on one folder; LoadSymbolShapes takes the root and
// looks for the shape file in its Doc folder.
TEST(LoadSymbolShapes, FileStates) {
  test::TempDir dir;
  fs::create_directories(dir / "Doc");
  SymbolShapes shapes;
  ScriptedDialogs dialogs;

  // Missing file: said, list unchanged.
  shapes.resize(2);
  // The two placeholder entries stay after the failed load, showing that a missing file leaves the
  // list as it was.
  EXPECT_FALSE(LoadSymbolShapes(dir.path(), shapes, dialogs));
  EXPECT_EQ(shapes.size(), 2u);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "");
  EXPECT_EQ(dialogs.Messages()[0].text, "File Polygon.txt Not Found, press any key");

  // The built-in file cut after 57 shapes (and a dangling half shape): 57 shapes, no 58.
  ASSERT_TRUE(WriteDefaultShapeFile(dir / "Doc").ok());
  auto lines = SplitLines(*ReadFileBytes(dir / "Doc" / "Polygon.Txt"));
  // 57 * 3 + 2 = 173 lines: 57 whole shapes plus the heading and vertex line of shape 58 without
  // its fill line.
  lines.resize(57 * 3 + 2);
  ASSERT_TRUE(WriteFileAtomic(dir / "Doc" / "Polygon.Txt", JoinCrLf(lines)).ok());
  dialogs.Clear();
  EXPECT_TRUE(LoadSymbolShapes(dir.path(), shapes, dialogs));
  // The list now holds 57 entries where it held 2, so a load replaces the list, and a shape
  // without its fill line is dropped with no dialog.
  EXPECT_EQ(shapes.size(), 57u);
  EXPECT_EQ(FindShape(shapes, 58), nullptr);
  EXPECT_TRUE(dialogs.Messages().empty());

  // More than 15 points: the first 15 are kept, and that is said.
  std::string line;
  // Seventeen points k,-k from 1,-1 to 17,-17, two more than the limit.
  for (int k = 1; k <= 17; ++k) line += std::to_string(k) + "," + std::to_string(-k) + "; ";
  ASSERT_TRUE(
      WriteFileAtomic(dir / "Doc" / "polygon.txt", "{ 1- Big one }\r\n" + line + "\r\nfill=0\r\n")
          .ok());
  // Only the lower-case file remains, so this load relies on the loader finding the file whatever
  // its letter case.
  fs::remove(dir / "Doc" / "Polygon.Txt");
  EXPECT_TRUE(LoadSymbolShapes(dir.path(), shapes, dialogs));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].VertexCount, 15);
  // The 15th kept point is 15,-15, so the first points are kept and the surplus at the end is
  // dropped.
  EXPECT_EQ(shapes[0].Vertices[14], (ShapeVertex{15, -15}));
  EXPECT_TRUE(dialogs.Saw("more than 15 points"));
}

}  // namespace
}  // namespace qvx
