// libFuzzer target for the workbook readers. The first byte chooses the format: .xlsx/.xlsm,
// whose XML parts (sheet, shared strings, workbook, its relations, separated by 0 bytes) are
// put into a zip here, .ods, whose content.xml is the rest, or .xls, the rest being the file.
// Every sheet is read and its used range written as the working copy, under limits small
// enough to keep each run short. Nothing may crash, hang or run out of memory, and a sheet
// read keeps its cells in order, one per position.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "import/working_copy.h"
#include "qt/workbook/workbook.h"
#include "qt/workbook/workbook_import.h"
#include "support/zip_writer.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    char dir[] = "/tmp/fuzz_workbook.XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    return fs::path(dir);
  }();
  return folder;
}

std::vector<std::string> Split(std::string_view s, std::size_t most) {
  std::vector<std::string> out;
  while (out.size() + 1 < most) {
    const std::size_t cut = s.find('\0');
    if (cut == std::string_view::npos) break;
    out.emplace_back(s.substr(0, cut));
    s.remove_prefix(cut + 1);
  }
  out.emplace_back(s);
  return out;
}

const char kWorkbook[] =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char kRels[] =
    R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  fs::path file;
  switch (mode % 3) {
    case 0: {
      file = Folder() / ((mode & 0x80) ? "book.xlsm" : "book.xlsx");
      std::vector<std::string> p = Split(rest, 4);
      p.resize(4);
      if (p[2].empty()) p[2] = kWorkbook;
      if (p[3].empty()) p[3] = kRels;
      std::vector<std::pair<std::string, std::string>> parts = {
          {"xl/worksheets/sheet1.xml", p[0]},
          {"xl/workbook.xml", p[2]},
          {"xl/_rels/workbook.xml.rels", p[3]}};
      if (!p[1].empty()) parts.emplace_back("xl/sharedStrings.xml", p[1]);
      if (!qvx::test::WriteZip(file, parts)) return 0;
      break;
    }
    case 1:
      file = Folder() / "book.ods";
      if (!qvx::test::WriteZip(file,
                               {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                {"content.xml", std::string(rest)}}))
        return 0;
      break;
    default:
      file = Folder() / "book.xls";
      if (!qvx::WriteWholeFile(file, rest)) std::abort();
      break;
  }
  qvx::WorkbookLimits limits;
  limits.maxCells = 200000;
  limits.maxPartBytes = 1 << 20;
  const qvx::Result<std::vector<std::string>> names = qvx::ReadSheetNames(file, limits);
  if (!names) return 0;
  qvx::Paths paths;
  paths.DataFileName = file.filename().string();
  for (int i = 0; i < static_cast<int>(names->size()) && i < 3; ++i) {
    const qvx::Result<qvx::Sheet> read = qvx::ReadSheet(file, i, limits);
    if (!read) continue;
    const qvx::Sheet& sheet = read.value();
    for (std::size_t k = 0; k < sheet.cells.size(); ++k) {
      const qvx::SheetCell& c = sheet.cells[k];
      if (c.row < 1 || c.column < 1 || c.row > sheet.rowCount || c.column > sheet.columnCount)
        Fail("a cell outside the used range");
      if (c.text.empty()) Fail("an empty cell kept");
      if (k > 0 && !(sheet.cells[k - 1].row < c.row ||
                     (sheet.cells[k - 1].row == c.row && sheet.cells[k - 1].column < c.column)))
        Fail("cells out of order");
      if (&sheet.Cell(c.row, c.column) != &c.text) Fail("a cell not found where it lies");
    }
    (void)qvx::WriteSheetSelection(paths, sheet, qvx::UsedRange(sheet), Folder() / "Temp.txt", {},
                                   limits);
  }
  return 0;
}
