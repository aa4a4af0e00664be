// Sparse workbooks: a value at the last cell the format allows, with 2, 1 000 or 100 000 cells
// present in all. Each case reads the sheet and writes its used range as Step 1 does, in a child
// process of its own, so that the child's peak resident memory is the case's alone: time and
// memory must follow the cells present, never the area of the used range.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "qt/workbook/workbook.h"
#include "qt/workbook/workbook_import.h"
#include "support/xls_writer.h"
#include "support/zip_writer.h"

namespace {

namespace fs = std::filesystem;

enum Format { kXlsx, kXlsm, kOds, kXls };
const char* const kSuffix[] = {"xlsx", "xlsm", "ods", "xls"};

std::string ColumnLetters(int column) {
  std::string s;
  for (; column > 0; column = (column - 1) / 26)
    s.insert(s.begin(), static_cast<char>('A' + (column - 1) % 26));
  return s;
}

// `present` cells: A1 holds text, the last cell 7, the others spread over the rows in between.
fs::path MakeSparse(const fs::path& dir, Format format, int present) {
  const int lastRow = format == kXls ? 65536 : 1048576;
  const int lastColumn = format == kXls ? 256 : 16384;
  const int between = present - 2;
  const auto rowOf = [&](int k) {
    return 2 + static_cast<int>(static_cast<long long>(k) * (lastRow - 3) / std::max(between, 1));
  };
  const auto columnOf = [&](int k) { return 1 + k % lastColumn; };
  const fs::path file = dir / ("sparse_" + std::to_string(present) + "." + kSuffix[format]);
  if (format == kXls) {
    std::vector<qvx::test::XlsCell> cells{{0, 0, std::string("Name")}};
    for (int k = 0; k < between; ++k) cells.push_back({rowOf(k) - 1, columnOf(k) - 1, 1.5});
    cells.push_back({lastRow - 1, lastColumn - 1, 7.0});
    std::ofstream(file, std::ios::binary) << qvx::test::MakeXls({{"Data", cells}});
    return file;
  }
  std::string xml;
  if (format == kOds) {
    xml =
        R"(<?xml version="1.0"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
        R"(<office:body><office:spreadsheet><table:table table:name="Data">)"
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>Name</text:p></table:table-cell></table:table-row>)";
    int row = 1;
    const auto cellAt = [&](int r, int c, const char* v) {
      if (r > row + 1)
        xml += R"(<table:table-row table:number-rows-repeated=")" + std::to_string(r - row - 1) +
               R"("><table:table-cell/></table:table-row>)";
      xml += "<table:table-row>";
      if (c > 1)
        xml += R"(<table:table-cell table:number-columns-repeated=")" + std::to_string(c - 1) +
               R"("/>)";
      xml += R"(<table:table-cell office:value-type="float" office:value=")" + std::string(v) +
             R"("/></table:table-row>)";
      row = r;
    };
    for (int k = 0; k < between; ++k)
      if (rowOf(k) > row) cellAt(rowOf(k), columnOf(k), "1.5");
    cellAt(lastRow, lastColumn, "7");
    xml += "</table:table></office:spreadsheet></office:body></office:document-content>";
    qvx::test::WriteZip(file, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                               {"content.xml", xml}});
    return file;
  }
  xml =
      R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row>)";
  int row = 1;
  const auto cellAt = [&](int r, int c, const char* v) {
    xml += "<row r=\"" + std::to_string(r) + "\"><c r=\"" + ColumnLetters(c) + std::to_string(r) +
           "\"><v>" + v + "</v></c></row>";
    row = r;
  };
  for (int k = 0; k < between; ++k)
    if (rowOf(k) > row) cellAt(rowOf(k), columnOf(k), "1.5");
  cellAt(lastRow, lastColumn, "7");
  xml += "</sheetData></worksheet>";
  qvx::test::WriteZip(
      file,
      {{"xl/workbook.xml",
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
       {"xl/_rels/workbook.xml.rels",
        R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
       {"xl/worksheets/sheet1.xml", xml}});
  return file;
}

// Reads the first sheet and writes its used range; the exit status says whether it was read.
[[noreturn]] void ImportInChild(const fs::path& file, const fs::path& dir) {
  qvx::Paths paths;
  paths.SelectedFile = file;
  paths.DataFileName = file.filename().string();
  const qvx::Status written = qvx::WriteWorkbookSelection(paths, {}, dir / "Temp.txt");
  std::_Exit(written                                                                 ? 0
             : written.failure().message.find("too many cells") != std::string::npos ? 1
                                                                                     : 2);
}

void BM_SparseWorkbook(benchmark::State& state) {
  const auto format = static_cast<Format>(state.range(0));
  const int present = static_cast<int>(state.range(1));
  const fs::path dir =
      fs::temp_directory_path() / ("qvx-bench-workbook-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = MakeSparse(dir, format, present);
  long peakKb = 0;
  int status = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) ImportInChild(file, dir);
    rusage usage{};
    wait4(child, &status, 0, &usage);
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  fs::remove_all(dir);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
    state.SkipWithError("neither imported nor refused");
  state.SetLabel(std::string(kSuffix[format]) +
                 (WEXITSTATUS(status) == 0 ? " imported" : " refused"));
  state.counters["cells"] = present;
  state.counters["peak_RSS_MB"] = static_cast<double>(peakKb) / 1024;
}

}  // namespace

BENCHMARK(BM_SparseWorkbook)
    ->ArgsProduct({{kXlsx, kXlsm, kOds}, {2, 1000, 100000}})
    ->Args({kXls, 2})
    ->Args({kXls, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

BENCHMARK_MAIN();
