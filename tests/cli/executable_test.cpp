// The built executable itself: it starts without Qt's libraries and loads the module beside it
// for workbooks and pictures; without the module, text tables still work.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"
#include "support/xls_writer.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string output;  // stdout and stderr
};

// `environment` goes before the command, as the shell takes it: "TZ=UTC".
Outcome RunProgram(const fs::path& exe, const std::string& args,
                   const std::string& environment = "") {
  Outcome o;
  const std::string command = environment + " '" + exe.string() + "' " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return o;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) o.output.append(buf, n);
  const int status = ::pclose(pipe);
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using qvx::test::XlsCell;
    std::vector<XlsCell> cells = {
        {0, 0, std::string("Name")}, {0, 1, std::string("SiO2")}, {0, 2, std::string("MgO")}};
    for (int r = 1; r < 4; ++r) {
      cells.push_back({r, 0, "S" + std::to_string(r)});
      cells.push_back({r, 1, 50.0 + r});
      cells.push_back({r, 2, 5.0 + r});
    }
    std::ofstream(book_, std::ios::binary) << qvx::test::MakeXls({{"Data", cells}});
    std::ofstream(table_, std::ios::binary) << "Name\tSiO2\tMgO\nA\t50\t7\nB\t51\t6\nC\t52\t5\n";
  }

  std::string Args(const std::string& command) const {
    return "--root '" + (dir_ / "root").string() + "' --yes " + command;
  }

  qvx::test::TempDir dir_;
  fs::path book_ = dir_ / "book.xls";
  fs::path table_ = dir_ / "table.txt";
};

TEST_F(ExecutableTest, LoadsTheQtModuleForWorkbooksAndPictures) {
  const fs::path exe = QVX_CLI_EXE;
  const Outcome info = RunProgram(exe, Args("info '" + book_.string() + "' --json"));
  ASSERT_EQ(info.code, 0) << info.output;
  EXPECT_NE(info.output.find("\"SampleCount\":3"), std::string::npos) << info.output;
  const fs::path png = dir_ / "d.png";
  const Outcome plot =
      RunProgram(exe, Args("plot '" + table_.string() +
                           "' --diagram binary --x SiO2 --y MgO --out '" + png.string() + "'"));
  ASSERT_EQ(plot.code, 0) << plot.output;
  std::ifstream in(png, std::ios::binary);
  std::string signature(8, '\0');
  in.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

TEST_F(ExecutableTest, WithoutTheModuleTextTablesStillWork) {
  const fs::path alone = dir_ / "bin" / "quorvix-cli";
  fs::create_directories(alone.parent_path());
  fs::copy_file(QVX_CLI_EXE, alone);
  const Outcome ps = RunProgram(
      alone, Args("plot '" + table_.string() + "' --diagram binary --x SiO2 --y MgO --out '" +
                  (dir_ / "d.ps").string() + "'"));
  EXPECT_EQ(ps.code, 0) << ps.output;
  EXPECT_TRUE(fs::exists(dir_ / "d.ps"));
  const Outcome info = RunProgram(alone, Args("info '" + book_.string() + "'"));
  EXPECT_EQ(info.code, 2);
  EXPECT_NE(info.output.find("cannot load"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("quorvix-cli-qt.so"), std::string::npos) << info.output;
}

// The text around `at`, each byte that is not printable ASCII as a dot.
std::string Printable(const std::string& bytes, std::size_t at) {
  std::string text = bytes.substr(at < 100 ? 0 : at - 100, 200);
  for (char& c : text)
    if (c < ' ' || c > '~') c = '.';
  return text;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One diagram drawn to PDF by two processes, in two time zones so that a time of writing would
// differ even within one second: the same bytes, whatever order a run's hash tables take (the
// PDF writer embeds its fonts in that order; labels, legends and titles use several).
TEST_F(ExecutableTest, WritesTheSameBytesOfAPdfInEveryRun) {
  const fs::path exe = QVX_CLI_EXE;
  const fs::path rocks = fs::path(QVX_TEST_DATA) / "cli" / "every_grid_columns.txt";
  std::string pdfs[2];
  const char* zones[2] = {"TZ=UTC", "TZ=Asia/Kolkata"};
  for (int run = 0; run < 2; ++run) {
    const fs::path pdf = dir_ / ("run" + std::to_string(run)) / "diagram.pdf";
    fs::create_directories(pdf.parent_path());
    const Outcome plot = RunProgram(
        exe,
        Args("plot '" + rocks.string() +
             "' --diagram binary --x SiO2 --y Na2O+K2O --symbol-item Rock --color-item Rock "
             "--label-item Sample --grid TAS --regression --out '" +
             pdf.string() + "'"),
        zones[run]);
    ASSERT_EQ(plot.code, 0) << plot.output;
    pdfs[run] = FileBytes(pdf);
    ASSERT_EQ(pdfs[run].rfind("%PDF-", 0), 0u);
  }
  EXPECT_EQ(pdfs[0].find("/CreationDate"), std::string::npos);
  const auto [a, b] = std::mismatch(pdfs[0].begin(), pdfs[0].end(), pdfs[1].begin(), pdfs[1].end());
  if (a != pdfs[0].end() || b != pdfs[1].end()) {
    const auto at = static_cast<std::size_t>(a - pdfs[0].begin());
    ADD_FAILURE() << "two runs wrote different PDFs (" << pdfs[0].size() << " and "
                  << pdfs[1].size() << " bytes), from byte " << at << ":\n"
                  << Printable(pdfs[0], at) << "\n"
                  << Printable(pdfs[1], at);
  }
}

}  // namespace
