/*
 * Tests the .xlsx, .ods and .xls readers against books written on the fly, and the step that turns
 * a chosen range into the tab-separated working copy. ReadSheetNames lists the sheets, and
 * ReadSheet returns a Sheet of text cells addressed from (1, 1). WriteSheetSelection or
 * WriteWorkbookSelection then writes the text file that the import reads. A damaged, disguised or
 * oversized input must fail with one message naming the cause. Sparse sheets with vast used ranges
 * must cost only their cells to read, then be imported or refused by range size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/files.h"
#include "import/selection.h"
#include "qt/workbook/workbook.h"
#include "qt/workbook/workbook_import.h"
#include "support/temp_dir.h"
#include "support/xls_writer.h"
#include "support/zip_writer.h"

namespace qvx::test {
namespace {

namespace fs = std::filesystem;

// The data sheet is listed first, with a path relative to xl/, and the empty sheet second, with an
// absolute path; both forms must resolve.
const std::string kRels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="x" Target="worksheets/sheet7.xml"/>)"
    R"(<Relationship Id="rId2" Type="x" Target="/xl/worksheets/first.xml"/></Relationships>)";
// Sheet order comes from this list and not from the relationships, so Analyses is sheet 1 and
// resolves through rId1 to sheet7.xml.
const std::string kWorkbook =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="Notes" sheetId="1" r:id="rId2"/><sheet name="Analyses" sheetId="2" r:id="rId1"/>)"
    R"(</sheets></workbook>)";
// Shared string 1 is split into runs that join as "SiO2", and its phonetic run is left out. String
// 2 keeps its tab.
const std::string kShared =
    R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<si><t>Name</t></si><si><r><t>Si</t></r><r><rPr/><t>O2</t></r><rPh><t>x</t></rPh></si>)"
    R"(<si><t xml:space="preserve">two	parts</t></si></sst>)";
std::string SheetXml(const std::string& rows) {
  return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
         rows + "</sheetData></worksheet>";
}
// Row 2 is absent and row 3 skips column C. The last row has no r attribute, so it follows row 3,
// and it holds a formula with a cached string, a number in exponent form and an error value.
const std::string kAnalyses = SheetXml(
    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>Ok</t></is></c></row>)"
    R"(<row r="3"><c r="A3" t="s"><v>2</v></c><c r="B3"><v>50.659999999999997</v></c><c r="D3" t="b"><v>1</v></c></row>)"
    R"(<row><c t="str"><f>A1</f><v>calc</v></c><c><v>1.5E-3</v></c><c t="e"><v>#N/A</v></c></row>)");

// Wraps the given sheet XML as sheet7.xml in the minimal package, beside an empty first.xml.
fs::path MakeXlsx(const TempDir& dir, const std::string& sheet = kAnalyses,
                  const std::string& name = "book.xlsx") {
  const fs::path p = dir / name;
  EXPECT_TRUE(WriteZip(p, {{"xl/workbook.xml", kWorkbook},
                           {"xl/_rels/workbook.xml.rels", kRels},
                           {"xl/sharedStrings.xml", kShared},
                           {"xl/worksheets/first.xml", SheetXml("")},
                           {"xl/worksheets/sheet7.xml", sheet}}));
  return p;
}

const std::string kOdsHead =
    R"(<?xml version="1.0"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
    R"(<office:body><office:spreadsheet>)";
const std::string kOdsTail = "</office:spreadsheet></office:body></office:document-content>";

fs::path MakeOds(const TempDir& dir) {
  // Row 1 has a string with a two-space element, a float whose value attribute differs from its
  // shown text, and 16380 repeated empty cells. Then come two repeated rows of two ones and over a
  // million empty rows.
  const std::string content =
      kOdsHead +
      R"(<table:table table:name="Empty"/>)"
      R"(<table:table table:name="Data"><table:table-row>)"
      R"(<table:table-cell office:value-type="string"><text:p>Sample<text:s text:c="2"/>ID</text:p></table:table-cell>)"
      R"(<table:table-cell office:value-type="float" office:value="50.66"><text:p>50,7</text:p></table:table-cell>)"
      R"(<table:table-cell table:number-columns-repeated="16380"/></table:table-row>)"
      R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="1"/></table:table-row>)"
      R"(<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
      R"(</table:table>)" +
      kOdsTail;
  const fs::path p = dir / "book.ods";
  EXPECT_TRUE(WriteZip(p, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                           {"content.xml", content}}));
  return p;
}

TEST(Workbook, EachFormatGivesItsSheetsAndCells) {
  TempDir dir;
  const fs::path xls = dir / "book.xls";
  // Cells are given as (row, column, value) counted from zero, so {2, 1, 50.66} lands at row 3,
  // column 2.
  std::ofstream(xls, std::ios::binary) << MakeXls(
      {{"Notes", {}},
       {"Analyses",
        {{0, 0, std::string("Name")}, {0, 1, std::string("SiO2")}, {2, 1, 50.66}, {2, 3, 1e-3}}}});
  struct Case {
    fs::path file;
    std::vector<std::string> sheets;
    int sheet;
    std::vector<std::vector<std::string>> cells;  // the first rows, as read
  };
  // Numbers print in their shortest exact form, so 50.659999999999997 gives 50.66 and 1.5E-3 gives
  // 0.0015; a boolean 1 gives TRUE. In the .ods book the space element expands to two spaces and
  // the float shows its value attribute rather than its text. An empty row vector checks no cells
  // but still counts toward rowCount.
  const Case cases[] = {
      {MakeXlsx(dir),
       {"Notes", "Analyses"},
       1,
       {{"Name", "SiO2", "Ok"},
        {},
        {"two\tparts", "50.66", "", "TRUE"},
        {"calc", "0.0015", "#N/A"}}},
      {MakeOds(dir), {"Empty", "Data"}, 1, {{"Sample  ID", "50.66"}, {"1", "1"}, {"1", "1"}}},
      {xls, {"Notes", "Analyses"}, 1, {{"Name", "SiO2"}, {}, {"", "50.66", "", "0.001"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    const Result<std::vector<std::string>> names = ReadSheetNames(c.file);
    ASSERT_TRUE(names.ok()) << names.failure().message;
    EXPECT_EQ(names.value(), c.sheets);
    const Result<Sheet> read = ReadSheet(c.file, c.sheet);
    ASSERT_TRUE(read.ok()) << read.failure().message;
    const Sheet& sheet = read.value();
    EXPECT_EQ(sheet.name, c.sheets[static_cast<std::size_t>(c.sheet)]);
    // Trailing blank cells and rows (16380 columns, a million rows) are not kept.
    ASSERT_EQ(sheet.rowCount, static_cast<int>(c.cells.size()));
    for (std::size_t r = 0; r < c.cells.size(); ++r) {
      SCOPED_TRACE(r);
      for (std::size_t k = 0; k < c.cells[r].size(); ++k)
        EXPECT_EQ(sheet.Cell(static_cast<int>(r) + 1, static_cast<int>(k) + 1), c.cells[r][k]);
    }
  }
}

// Each bad input must fail with the application's opening sentence plus a fragment naming the
// cause.
TEST(Workbook, HostileOrDamagedFilesGiveOneClearError) {
  TempDir dir;
  const fs::path notZip = dir / "notzip.xlsx";
  std::ofstream(notZip, std::ios::binary) << "this is no workbook";
  const fs::path protectedBook = dir / "protected.xlsx";  // encrypted books are compound files
  std::ofstream(protectedBook, std::ios::binary) << MakeXls({{"S", {}}});
  // The c element is never closed.
  const fs::path badXml = MakeXlsx(dir, SheetXml("<row><c><v>1</v></row>"), "bad.xlsx");
  const fs::path wide =
      MakeXlsx(dir, SheetXml(R"(<row r="1"><c r="ZZZZ1"><v>1</v></c></row>)"), "wide.xlsx");
  const fs::path notXls = dir / "text.xls";
  std::ofstream(notXls, std::ios::binary) << "Name\tSiO2\r\n";
  // freexl converts as many characters as a record claims: a sheet name longer than its record,
  // or a record longer than the stream, is refused before freexl reads it.
  const auto damagedXls = [&dir](const char* name, const std::string& find, std::ptrdiff_t offset,
                                 const std::string& bytes) {
    // Builds a valid one-sheet book, finds the pattern and overwrites bytes at the offset. The
    // EXPECT_NE reports a pattern that is missing, in which case the book is written unchanged.
    std::string book = MakeXls({{"Zq", {{0, 0, std::string("Name")}}}});
    const std::size_t at = book.find(find);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
      book.replace(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + offset), bytes.size(),
                   bytes);
    const fs::path file = dir / name;
    std::ofstream(file, std::ios::binary) << book;
    return file;
  };
  // The byte two before the name "Zq" is overwritten so that the name claims more than its record
  // holds.
  const fs::path longName = damagedXls("long_sheet_name.xls", "Zq", -2, std::string("\xC8", 1));
  // Two bytes after the start of the found pattern become 0xFF 0xFF, so the record claims a length
  // past the stream.
  const fs::path longRecord =
      damagedXls("long_record.xls", std::string("\x09\x08\x10\x00\x00\x06\x10\x00", 8), 2,
                 std::string("\xFF\xFF", 2));
  // The sheet part is 300000 bytes of spaces, which is valid XML; it is refused only because the
  // small limits allow 100000 bytes per part, while the other cases use the default limits.
  const fs::path bomb = dir / "bomb.xlsx";
  WriteZip(bomb, {{"xl/workbook.xml", kWorkbook},
                  {"xl/_rels/workbook.xml.rels", kRels},
                  {"xl/worksheets/first.xml", SheetXml("")},
                  {"xl/worksheets/sheet7.xml", SheetXml(std::string(300000, ' '))}});
  WorkbookLimits small;
  small.maxPartBytes = 100000;
  struct Case {
    fs::path file;
    const char* fragment;
    WorkbookLimits limits;
  };
  const Case cases[] = {
      {notZip, "not a zip archive", {}},
      {protectedBook, "not a zip archive", {}},
      {badXml, "damaged XML", {}},
      {wide, "more than 16384 columns", {}},
      {notXls, "not an Excel 97-2003 workbook", {}},
      {longName, "damaged", {}},
      {longRecord, "damaged", {}},
      {bomb, "too large", small},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    const Result<Sheet> read = ReadSheet(c.file, 1, c.limits);
    ASSERT_FALSE(read.ok());
    const std::string& e = read.failure().message;
    EXPECT_NE(e.find("Qvx Application cannot open this workbook"), std::string::npos) << e;
    EXPECT_NE(e.find(c.fragment), std::string::npos) << e;
  }
}

// A hand-filled sheet whose table sits at B3:D5, below a title and an empty row.
TEST(WorkbookSelection, WorkingCopyAndSelectionRecord) {
  TempDir dir;
  Sheet sheet;
  const std::vector<std::vector<std::string>> rows = {
      {"T"}, {}, {"", "Name", "SiO2", "Zr"}, {"", "a\tb", "12,5", ""}, {"", "c", "1", "2"}};
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].empty())
        sheet.Add(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
  Paths paths;
  paths.DataFileName = "book.xlsx";
  paths.WorkingPath = "/data";
  // Parsing ignores letter case, and B3:D5 covers three rows from row 3 and three columns from
  // column B, giving 3, 3, 2, 3.
  const auto sel = ParseRange("b3:D5");
  ASSERT_TRUE(sel);
  EXPECT_EQ(*sel, (SheetSelection{3, 3, 2, 3}));
  // Writes the range as text under a line naming the source book and folder, and stores the
  // selection in a separate record file.
  ASSERT_TRUE(
      WriteSheetSelection(paths, sheet, *sel, dir / "Temp.txt", dir / "Temp" / "XLSelection.Itg")
          .ok());
  // Rows end in CR LF, a tab inside a cell becomes a space so the row keeps three fields, and an
  // empty cell stays an empty field.
  EXPECT_EQ(ReadFileBytes(dir / "Temp.txt").value(),
            "S\xE9lection issue de : book.xlsx dans /data\r\n"
            "Name\tSiO2\tZr\r\na b\t12,5\t\r\nc\t1\t2\r\n");
  const std::string itg = ReadFileBytes(dir / "Temp" / "XLSelection.Itg").value();
  EXPECT_EQ(itg, std::string("\x03\0\0\0\x03\0\0\0\x02\0\0\0\x03\0\0\0", 16));
  // The record decodes back to the same selection.
  EXPECT_EQ(DecodeSelection(itg), sel);
  // A range needs letters followed by a row from 1, and a full second cell after a colon; each of
  // these breaks one of those rules.
  for (const char* bad : {"", "B", "3", "B0", "B3:", "B3:D", "1A"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseRange(bad));
  }
  // Columns count from 1 in base-26 letters: 26 is Z, 27 is AA and 28 is AB.
  EXPECT_EQ(ColumnName(28), "AB");
}

TEST(Workbook, ARowOutsideEveryTableIsPassedOverWhenListingSheets) {
  TempDir dir;
  const fs::path p = dir / "stray_row.ods";
  // A table-row placed directly in the spreadsheet, outside any table:table, must neither become a
  // sheet nor stop the listing.
  ASSERT_TRUE(WriteZip(
      p, {{"content.xml",
           kOdsHead +
               R"(<table:table-row><table:table-cell office:value-type="float" office:value="1"/>)"
               R"(</table:table-row><table:table table:name="Data"/>)" +
               kOdsTail}}));
  const Result<std::vector<std::string>> names = ReadSheetNames(p);
  ASSERT_TRUE(names.ok()) << names.failure().message;
  EXPECT_EQ(names.value(), std::vector<std::string>{"Data"});
}

// A used range far larger than the cells in it: read for what the cells cost, then imported
// when its range is a table's size or refused with the message, never an allocation per cell
// of the range.
TEST(Workbook, SparseWorkbooksAreImportedOrRefusedNeverExhaustMemory) {
  TempDir dir;
  // Writes "Name" at A1 and 7 at lastCell, taking the row number from the digits of lastCell.
  const auto xlsxWith = [&](const std::string& lastCell, const std::string& name) {
    return MakeXlsx(dir,
                    SheetXml(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r=")" +
                             lastCell.substr(lastCell.find_first_of("0123456789")) + R"("><c r=")" +
                             lastCell + R"("><v>7</v></c></row>)"),
                    name);
  };
  const auto odsWith = [&](const std::string& rows, const std::string& name) {
    const fs::path p = dir / name;
    EXPECT_TRUE(WriteZip(p, {{"content.xml", kOdsHead + R"(<table:table table:name="Data">)" +
                                                 rows + "</table:table>" + kOdsTail}}));
    return p;
  };
  // The zero-based cell (65535, 255) is the last one of a 65536 × 256 sheet, 16777216 cells.
  const fs::path xls = dir / "last_cell.xls";
  std::ofstream(xls, std::ios::binary)
      << MakeXls({{"Data", {{0, 0, std::string("Name")}, {65535, 255, 7.0}}}});
  const std::string name = R"(<table:table-row><table:table-cell office:value-type="string">)"
                           R"(<text:p>Name</text:p></table:table-cell></table:table-row>)";
  struct Case {
    fs::path file;
    const char* refusal;  // nullptr: imported
    int rows;             // of the sheet as read; 0 when refused while reading
    int sheet = 0;        // the made-up .xlsx holds its data in the second sheet
  };
  // XFD1048576 is the cell at column 16384 and row 1048576, a range of 17179869184 cells, which is
  // read but refused when written. CV20000 is 100 columns by 20000 rows, two million cells, which
  // is written. The first .ods reaches the same last cell through repeated empty rows and cells.
  // repeated_value fills that whole range with values, so even reading it is refused.
  const Case cases[] = {
      {xlsxWith("XFD1048576", "last_cell.xlsx"), "spans 17179869184", 1048576, 1},
      {xlsxWith("XFD1048576", "last_cell.xlsm"), "spans 17179869184", 1048576, 1},
      {xlsxWith("CV20000", "table_size_range.xlsx"), nullptr, 20000, 1},
      {odsWith(
           name +
               R"(<table:table-row table:number-rows-repeated="1048574"><table:table-cell/></table:table-row>)"
               R"(<table:table-row><table:table-cell table:number-columns-repeated="16383"/>)"
               R"(<table:table-cell office:value-type="float" office:value="7"/></table:table-row>)",
           "last_cell.ods"),
       "spans 17179869184", 1048576},
      {odsWith(
           R"(<table:table-row table:number-rows-repeated="1048576"><table:table-cell )"
           R"(table:number-columns-repeated="16384" office:value-type="float" office:value="1"/>)"
           R"(</table:table-row>)",
           "repeated_value.ods"),
       "the sheet has too many cells", 0},
      {xls, "a sheet declares 16777216", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    const Result<Sheet> read = ReadSheet(c.file, c.sheet);
    // A refusal while reading must carry both the general message and the case's figure.
    if (c.rows == 0) {
      ASSERT_FALSE(read.ok());
      const std::string& e = read.failure().message;
      EXPECT_NE(e.find("the sheet has too many cells"), std::string::npos) << e;
      EXPECT_NE(e.find(c.refusal), std::string::npos) << e;
      continue;
    }
    ASSERT_TRUE(read.ok()) << read.failure().message;
    const Sheet& sheet = read.value();
    // Only the two written cells are kept, however large the range.
    EXPECT_EQ(sheet.cells.size(), 2u);
    EXPECT_EQ(sheet.rowCount, c.rows);
    // The 7 sits at the bottom-right cell of the used range.
    EXPECT_EQ(sheet.Cell(c.rows, sheet.columnCount), "7");
    Paths paths;
    paths.SelectedFile = c.file;
    WorkbookImportRequest request;
    request.sheet = sheet.name;
    // A request that names only the sheet writes its whole used range, and the range size is
    // checked there.
    const Status written = WriteWorkbookSelection(paths, request, dir / "Temp.txt");
    if (c.refusal) {
      ASSERT_FALSE(written.ok());
      const std::string& e = written.failure().message;
      EXPECT_NE(e.find("the sheet has too many cells"), std::string::npos) << e;
      EXPECT_NE(e.find(c.refusal), std::string::npos) << e;
    } else {
      ASSERT_TRUE(written.ok()) << written.failure().message;
      // The title line, then one line per row of the range, each of 100 cells.
      const std::string text = ReadFileBytes(dir / "Temp.txt").value();
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20001);
      EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 20000 * 99);
    }
  }
}

}  // namespace
}  // namespace qvx::test
