// plot to .ps, .hgl and .plt: what the documents draw, counted in their own commands against
// the point set that points --json reports for the same options.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <regex>
#include <set>
#include <sstream>

#include "../export/interpreters.h"
#include "app/files.h"
#include "cli.h"
#include "support/temp_dir.h"

namespace qvx::cli {
namespace {

namespace fs = std::filesystem;

// Six rocks from basalt to rhyolite; A3 has no SiO2 (no point where SiO2 is an axis) and B2
// no Sm (a gap in its spidergram).
constexpr const char* kSuite =
    "Sample\tRock\tSiO2\tNa2O\tK2O\tFe2O3\tMgO\tZr\tRb\tSr\tLa\tCe\tNd\tSm\tEu\tYb\r\n"
    "A1\tBasalt\t48.2\t2.7\t0.5\t11.3\t8.0\t132\t8.5\t429\t9.8\t21.4\t13.2\t3.9\t1.42\t2.34\r\n"
    "A2\tBasalt\t49.4\t2.9\t0.7\t10.8\t7.1\t140\t12\t410\t11\t24\t15\t4.2\t1.40\t2.3\r\n"
    "A3\tBasalt\tn.d.\t3.0\t0.8\t10.1\t6.6\t151\t14\t398\t12\t26\t16\t4.4\t1.38\t2.4\r\n"
    "B1\tAndesite\t57.3\t3.6\t1.6\t8.1\t3.9\t190\t45\t380\t20\t43\t22\t5.1\t1.3\t2.6\r\n"
    "B2\tAndesite\t59.0\t3.8\t1.9\t7.2\t3.1\t210\t60\t350\t24\t50\t25\tn.d.\t1.2\t2.8\r\n"
    "C1\tDacite\t66.1\t4.2\t2.8\t4.6\t1.4\t250\t95\t240\t32\t66\t29\t5.9\t1.0\t3.1\r\n"
    "C2\tRhyolite\t73.5\t4.0\t4.4\t2.1\t0.3\t280\t150\t90\t40\t80\t33\t6.6\t0.6\t3.6\r\n";

struct Result {
  int code;
  std::string out;
  std::string err;
};

class PlotExportTest : public ::testing::Test {
 protected:
  // Installs the root with the install command before writing the suite table, so every test
  // starts from an installed root.
  void SetUp() override {
    std::ostringstream out, err;
    ASSERT_EQ(run({"--root", root.string(), "install"}, out, err), kExitOk) << err.str();
    ASSERT_TRUE(WriteFileAtomic(table, kSuite).ok());
  }
  Result Run(const std::string& command, std::vector<std::string> args) {
    // Prefixes --root, --yes, the command and the suite table to every argument list.
    args.insert(args.begin(), {"--root", root.string(), "--yes", command, table.string()});
    std::ostringstream out, err;
    const int code = run(args, out, err);
    return {code, out.str(), err.str()};
  }
  QJsonObject PointsJson(std::vector<std::string> args) {
    args.push_back("--json");
    const Result r = Run("points", std::move(args));
    // A failed points run still returns an object, an empty one, after the failure has been
    // recorded.
    EXPECT_EQ(r.code, kExitOk) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
  }
  // The diagram document of plot --out `name`, or "" when the command failed.
  std::string Plot(std::vector<std::string> args, const std::string& name) {
    const fs::path target = dir / "out" / name;
    args.insert(args.end(), {"--out", target.string()});
    const Result r = Run("plot", std::move(args));
    // A failed plot leaves no file at the target, and value_or turns that into the empty string.
    EXPECT_EQ(r.code, kExitOk) << r.err;
    return ReadFileBytes(target).value_or("");
  }
  test::TempDir dir;
  fs::path root = dir / "root";
  fs::path table = dir / "suite.txt";
};

// Splits on CRLF only. The piece after the last CRLF is always kept, so a document ending in CRLF
// yields a final empty line.
std::vector<std::string> Lines(const std::string& doc) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = doc.find("\r\n", from)) != std::string::npos; from = at + 2) {
    lines.push_back(doc.substr(from, at - from));
  }
  lines.push_back(doc.substr(from));
  return lines;
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// What a document draws.
struct Drawn {
  int symbols = 0;
  int spidergrams = 0;
  int labels = 0;
  // Defaulted equality lets EXPECT_EQ compare all three counts at once, and operator<< prints them
  // on failure.
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Drawn& d) {
  return os << d.symbols << " symbols, " << d.spidergrams << " spidergrams, " << d.labels
            << " labels";
}

// Symbols are calls of the colored-symbol procedures of the prologue; a spidergram is a tie
// line (a color line opening a path with at least one lineto) of the "Draw Tielines" pass.
Drawn CountPostScript(const std::string& doc, const std::set<std::string>& labels) {
  const std::vector<std::string> lines = Lines(doc);
  std::set<std::string> procedures;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    // A procedure is a line /name directly followed by a line holding only {.
    if (lines[i].rfind('/', 0) == 0 && lines[i + 1] == "{") procedures.insert(lines[i].substr(1));
  }
  // The four barb procedures are removed so that their calls are not counted as symbols.
  for (const char* barb : {"Shb", "Lhb", "Svb", "Lvb"}) procedures.erase(barb);
  // A symbol is a line "x inch y inch name stroke" whose name is one of the remaining procedures.
  static const std::regex call(R"(\S+ inch \S+ inch (\S+) stroke)");
  // A label counts only when its shown text is one of the expected labels.
  static const std::regex label(R"(.* inch .* inch moveto \((.*)\) show)");
  Drawn d;
  bool tieLines = false, open = false;
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_match(line, m, call) && procedures.count(m[1]) > 0) ++d.symbols;
    if (std::regex_match(line, m, label) && labels.count(m[1]) > 0) ++d.labels;
    // Tie lines are searched for only between the tie-line marker and the symbols marker.
    if (line == "%% Draw Tielines and labels") tieLines = true;
    if (line == "%% Draw Symbols") tieLines = false;
    if (!tieLines) continue;
    // A color setting opens a candidate path, and its first lineto counts one spidergram and
    // closes it. For example, setrgbcolor followed by five linetos counts 1, and a color setting
    // with no lineto counts nothing.
    if (EndsWith(line, " setgray") || EndsWith(line, " setrgbcolor")) open = true;
    if (open && EndsWith(line, " lineto")) {
      ++d.spidergrams;
      open = false;
    }
  }
  return d;
}

// A symbol is the pen move "SPn;PA x,y;" ending its line, followed by the outlines of
// DrawHpSymbol; a spidergram is a tie-line line "SPn;PT..;LT..;" that puts the pen down.
Drawn CountHpgl(const std::string& doc, const std::set<std::string>& labels) {
  const std::vector<std::string> lines = Lines(doc);
  // The pen placement must end its line.
  static const std::regex place(R"((SP\d+;)+PA *-?\d+, *-?\d+;$)");
  // A tie line selects a pen, a width PT and a line type LT, and must put the pen down with PD
  // somewhere on the line.
  static const std::regex tieLine(R"((SP\d+;)+PT[\d.]+;LT[^;]*;.*PD;.*)");
  Drawn d;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& next = lines[i + 1];
    // Symbol outlines start on the next line with PT, either directly or after SP1;.
    if (std::regex_search(lines[i], place) &&
        (next.rfind("PT", 0) == 0 || next.rfind("SP1;PT", 0) == 0)) {
      ++d.symbols;
    }
    if (std::regex_match(lines[i], tieLine)) ++d.spidergrams;
  }
  for (const std::string& l : labels) {
    const std::string lb = "LB" + l + "\x03";
    // Searching from at + 1 counts every occurrence of LB label \x03 in the document, including
    // repeats of a label shared by several points.
    for (std::size_t at = doc.find(lb); at != std::string::npos; at = doc.find(lb, at + 1)) {
      ++d.labels;
    }
  }
  return d;
}

struct Kind {
  const char* name;
  std::vector<std::string> args;
  bool spider;
};

// Spider kinds draw one symbol for each positive normalised value rather than one per point, plus
// a connecting line per sample.
const Kind kKinds[] = {
    {"binary", {"--diagram", "binary", "--x", "SiO2", "--y", "Na2O+K2O"}, false},
    {"logx", {"--diagram", "logx", "--x", "Zr", "--y", "SiO2"}, false},
    {"logy", {"--diagram", "logy", "--x", "SiO2", "--y", "Rb/Sr"}, false},
    {"loglog", {"--diagram", "loglog", "--x", "Rb", "--y", "Sr"}, false},
    {"ternary", {"--diagram", "ternary", "--x", "Na2O+K2O", "--y", "Fe2O3", "--z", "MgO"}, false},
    {"spider",
     {"--diagram", "spider", "--spider-list", "C1SM89", "--elements", "La,Ce,Nd,Sm,Eu,Yb"},
     true},
    {"spider_inverse",
     {"--diagram", "spider-inverse", "--spider-list", "C1SM89", "--elements", "La,Ce,Nd,Sm,Eu,Yb"},
     true},
};

const char* const kFormats[] = {"ps", "hgl", "plt"};

class EveryKindAndFormat
    : public PlotExportTest,
      public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(EveryKindAndFormat, DrawsOneSymbolPerPlottedPointAndOneSpidergramPerSample) {
  const Kind& kind = kKinds[std::get<0>(GetParam())];
  const std::string format = kFormats[std::get<1>(GetParam())];
  std::vector<std::string> args = kind.args;
  args.insert(args.end(),
              {"--symbol-item", "Rock", "--color-item", "Rock", "--label-item", "Sample"});
  // The expectation comes from points --json with the same options, so both commands must agree on
  // the point set.
  const QJsonObject points = PointsJson(args);
  const QJsonArray list = points["Points"].toArray();
  ASSERT_FALSE(list.isEmpty());
  Drawn expected;
  std::set<std::string> labels;
  for (const auto& v : list) {
    const QJsonObject p = v.toObject();
    labels.insert(p["Label"].toString().toStdString());
    ++expected.labels;
    if (!kind.spider) {
      ++expected.symbols;
      continue;
    }
    int plotted = 0;
    // For example, a sample with five positive values out of six adds 5 symbols and 1 spidergram,
    // while one with a single positive value adds 1 symbol and no spidergram.
    for (const auto& value : p["NormValues"].toArray()) plotted += value.toDouble() > 0 ? 1 : 0;
    expected.symbols += plotted;
    expected.spidergrams += plotted > 1 ? 1 : 0;
  }

  // labelMuet=0 is added only to the plot run, and the expected count assumes one drawn label per
  // point.
  args.insert(args.end(), {"--set", "labelMuet=0"});
  const std::string doc = Plot(args, std::string("fig.") + format);
  ASSERT_FALSE(doc.empty());
  // Both .hgl and .plt are counted with the HP-GL counter.
  const Drawn drawn = format == "ps" ? CountPostScript(doc, labels) : CountHpgl(doc, labels);
  EXPECT_EQ(drawn, expected);
}

// Combines every kind with every format, giving 7 × 3 = 21 tests with names such as binary_ps.
INSTANTIATE_TEST_SUITE_P(PlotExport, EveryKindAndFormat,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kKinds)),
                                            ::testing::Range<std::size_t>(0, std::size(kFormats))),
                         [](const auto& info) {
                           return std::string(kKinds[std::get<0>(info.param)].name) + "_" +
                                  kFormats[std::get<1>(info.param)];
                         });

int Count(const std::string& doc, const std::regex& what) {
  // Counts the non-overlapping matches across the whole document.
  return static_cast<int>(
      std::distance(std::sregex_iterator(doc.begin(), doc.end(), what), std::sregex_iterator()));
}

// The lines of the grid drawing up to the end of its page set-up, as the document holds them.
std::string GridSetUp(const fs::path& eps) {
  // Re-emits each line with CRLF whatever its ending was, so the result can be found verbatim in a
  // CRLF document. Returns an empty string when no %%EndPageSetup line exists.
  std::istringstream in(ReadFileBytes(eps).value_or(""));
  std::string setUp;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    setUp += line + "\r\n";
    if (line.find("%%EndPageSetup") != std::string::npos) return setUp;
  }
  return {};
}

TEST_F(PlotExportTest, RegressionLinesAndTheGridReachTheDocuments) {
  const std::vector<std::string> tas = {"--diagram", "binary",   "--x",           "SiO2",
                                        "--y",       "Na2O+K2O", "--symbol-item", "Rock"};
  std::vector<std::string> analysed = tas;
  analysed.insert(analysed.end(), {"--regression", "--line", "0.2,-5", "--grid", "TAS"});
  const QJsonArray regression = PointsJson(analysed)["Regression"].toArray();
  ASSERT_EQ(regression.size(), 2) << "a fitted and an introduced line";
  // The grid text is read from the TAS.Eps installed under the root.
  const std::string grid = GridSetUp(root / "Exe" / "Grid" / "Ps" / "TAS.Eps");
  ASSERT_FALSE(grid.empty());

  // Both patterns match one straight segment: a moveto followed by a single lineto stroke, or a
  // pen move, PD, one PA and PU.
  static const std::regex psStroke(R"(inch moveto\r\n\S+ inch \S+ inch lineto stroke\r\n)");
  static const std::regex hpStroke(R"(SP1;PT[\d.]+;PA *-?\d+, *-?\d+;PD;PA *-?\d+, *-?\d+;PU;)");
  for (const char* format : kFormats) {
    SCOPED_TRACE(format);
    const bool ps = std::string(format) == "ps";
    const std::string plain = Plot(tas, std::string("plain.") + format);
    // Without regression and grid there is no such segment and no page set-up.
    EXPECT_EQ(Count(plain, ps ? psStroke : hpStroke), 0);
    EXPECT_EQ(plain.find("%%EndPageSetup"), std::string::npos);

    const std::string doc = Plot(analysed, std::string("fig.") + format);
    // Exactly two segments are expected: the fitted line and the introduced line.
    EXPECT_EQ(Count(doc, ps ? psStroke : hpStroke), 2);
    for (const auto& line : regression) {
      const std::string equation = line.toObject()["Equation"].toString().toStdString();
      // Each equation reported by points --json appears as text, either in parentheses before show
      // or after LB.
      EXPECT_NE(doc.find(ps ? "(" + equation + ") show" : "LB" + equation + "\x03"),
                std::string::npos)
          << equation;
    }
    if (ps) {
      const std::size_t at = doc.find(grid);
      ASSERT_NE(at, std::string::npos) << "the grid drawing";
      // The grid must come before the last showpage so that it lands on the page.
      EXPECT_LT(at, doc.rfind("showpage"));
    }
  }

  // Both interpreters take the documents whole.
  for (const char* format : kFormats) {
    SCOPED_TRACE(format);
    const bool ps = std::string(format) == "ps";
    const fs::path fig = dir / "out" / (std::string("fig.") + format);
    const test::InterpreterRun r = ps ? test::RenderPostScript(fig) : test::RenderHpgl(fig);
    // GTEST_SKIP ends the whole test at the first missing interpreter, so any later formats go
    // unchecked.
    if (!r.available) GTEST_SKIP() << (ps ? "Ghostscript (gs)" : "hp2xx") << " is not installed";
    EXPECT_TRUE(r.ok) << r.messages;
  }
}

}  // namespace
}  // namespace qvx::cli
