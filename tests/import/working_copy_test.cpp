#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "import/lines.h"
#include "import/working_copy.h"
#include "import_fixture.h"
#include "support/temp_dir.h"

namespace qvx::test {
namespace {

TEST(Csv, QuotingAndDelimiters) {
  struct Case {
    const char* name;
    std::string csv;
    std::string tab;
  };
  const Case cases[] = {
      {"plain", "a,b,c\n1,2,3\n", "a\tb\tc\r\n1\t2\t3\r\n"},
      {"quoted comma and doubled quote", "name,note\r\n\"DAY, 2017\",\"say \"\"hi\"\"\"\r\n",
       "name\tnote\r\nDAY, 2017\tsay \"hi\"\r\n"},
      // A line break or a tab inside a field becomes a blank: the row never splits.
      {"line break and tab in a field", "n,v\n\"two\nlines\",\"a\tb\"\n",
       "n\tv\r\ntwo lines\ta b\r\n"},
      {"semicolons with decimal commas", "Name;SiO2;TiO2\nA;50,1;1,2\nB;51,3;0,9\n",
       "Name\tSiO2\tTiO2\r\nA\t50,1\t1,2\r\nB\t51,3\t0,9\r\n"},
      {"empty fields and no final line end", "a,,c\n,,", "a\t\tc\r\n\t\t\r\n"},
      {"empty line kept", "a,b\n\n1,2\n", "a\tb\r\n\r\n1\t2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CsvToTabText(c.csv), c.tab);
  }
}

TEST(Csv, ImportsAsATextFileWouldAfterTheCopy) {
  ImportRun run;
  const std::string csv =
      "\xEF\xBB\xBFSample,Rock type,SiO2,Zr\r\n"
      "S1,\"Coarse sand, cinder\",50.5,120\r\n"
      "S2,\"Lava\",\"51,5\",n.d.\r\n";
  ASSERT_EQ(run.ImportTab("table.csv", csv), ImportResult::Accepted);
  EXPECT_EQ(run.NameItemHeaders(), (std::vector<std::string>{"Sample", "Rock_type"}));
  ASSERT_EQ(run.table().SampleCount(), 2);
  EXPECT_EQ(run.Names(0)[1], "Coarse_sand,_cinder");
  EXPECT_EQ(run.Values(1), (std::vector<double>{51.5, kMissing}));
}

TEST(TextDecoding, ByteOrderMarkAndUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    std::size_t replaced;
  };
  const Case cases[] = {
      {"bom dropped", "\xEF\xBB\xBFName", "Name", 0},
      {"utf-8 transcoded", "Telet\xC3\xADn \xE2\x80\xA0", "Telet\xEDn \x86", 0},
      {"outside the code page",
       "a\xE2\x88\x9A"
       "b\xEF\xBF\xBD",
       "a?b?", 2},
      // Not UTF-8: a Windows-1252 file stays byte for byte.
      {"single-byte text kept", "Telet\xEDn", "Telet\xEDn", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText d = DecodeInputText(c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.replaced, c.replaced);
  }
}

TEST(TextDecoding, OneMessageCountsTheReplacedCharacters) {
  ImportRun run;
  const std::string text =
      "Name\tSiO2\r\nM\xE2\x88\x9A"
      "1\t1\r\nM\xE2\x88\x9A"
      "2\t2\r\n";
  ASSERT_EQ(run.ImportTab("u.txt", text), ImportResult::Accepted);
  int encoding = 0;
  for (const auto& m : run.dialogs().Messages())
    if (m.caption == "Text encoding") {
      ++encoding;
      EXPECT_EQ(m.text.rfind("2 character", 0), 0u) << m.text;
    }
  EXPECT_EQ(encoding, 1);
  EXPECT_EQ(run.Names(1)[0], "M?2");
}

TEST(Lines, LineEndsAndTheEndOfFileByte) {
  const std::string text =
      "a\r\nb\rc\nd\x1a"
      "e\r\nf";
  std::vector<std::string> got;
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.Next(line)) got.emplace_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(NormalizeLineEnds(text), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(NormalizeLineEnds("x\r\n"), "x\r\n");
}

// The count a large table is sized by, in vectorised blocks, against the cursor itself; the
// long texts put line ends on both sides of the blocks' edges.
TEST(Lines, CountAgreesWithTheCursor) {
  std::vector<std::string> texts = {"",     "a",      "a\n",  "a\r\n",
                                    "\n\n", "\r\r\n", "a\rb", "a\r\nb\nc\r"};
  for (const char* end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (int i = 0; text.size() < 2000; ++i)
      text += std::string(static_cast<std::size_t>(i % 7), 'x') + end;
    texts.push_back(text);
    texts.push_back(text + "tail");
    texts.push_back(text.substr(0, 1021));  // a CR LF cut in two at the end
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    std::size_t lines = 0;
    std::string_view line;
    for (LineCursor cursor(text); cursor.Next(line);) ++lines;
    EXPECT_EQ(CountLines(text), lines);
  }
}

// A large table is read in two halves: every kind of line, wherever the halves meet, must come
// out as from a single reader, in order and numbered alike.
TEST(WorkingCopy, TwoReadersReadAsOne) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(end)));
    std::string text = std::string("Title") + end + end + "Name\tRock\tSiO2\tMgO" + end;
    const char* kinds[] = {"S%d\tBasalt\t50.%d\t7,5",
                           "S%d\t\t51\tn.d.",
                           "",
                           "\t\t%d\t2",
                           "S%d\tA (b)\twords\t-",
                           "S%d\tLava",
                           "S%d\tx\t1e%d\t<0.1"};
    for (int i = 0; i < 80000; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, kinds[i % 7], i, i % 300);
      text += line;
      text += end;
    }
    ASSERT_GT(text.size(), std::size_t{1} << 20);
    ImportRun one;
    ImportRun two;
    one.workingCopyOnDisk = two.workingCopyOnDisk = false;
    one.parallelRead = false;
    ASSERT_EQ(one.ImportTab("t.txt", text, 3, 2), ImportResult::Accepted);
    ASSERT_EQ(two.ImportTab("t.txt", text, 3, 2), ImportResult::Accepted);
    ASSERT_EQ(two.table().SampleCount(), one.table().SampleCount());
    EXPECT_GT(one.table().SampleCount(), 40000) << "rows dropped and kept";
    EXPECT_LT(one.table().SampleCount(), 80000);
    for (int r = 0; r < one.table().SampleCount(); ++r) {
      ASSERT_EQ(two.table().SampleNo(r), one.table().SampleNo(r));
      ASSERT_EQ(two.Names(r), one.Names(r)) << r;
      ASSERT_EQ(two.Values(r), one.Values(r)) << r;
    }
  }
}

// The file's pages are given back as the rows are read, every 65 536 lines: the line being
// read at that moment keeps its bytes. Long lines around that count cover whole pages
// wherever the text happens to lie in memory.
TEST(WorkingCopy, TheLineReadWhenPagesAreGivenBackKeepsItsBytes) {
  std::string text = "Name\tSiO2\n";
  const auto name = [](int i) {
    return (i > 65500 && i < 65600 ? std::string(9000, 'L') : std::string("S")) + std::to_string(i);
  };
  for (int i = 0; i < 70000; ++i) text += name(i) + "\t" + std::to_string(40 + i % 30) + "\n";
  for (const bool parallel : {false, true}) {
    SCOPED_TRACE(parallel);
    ImportRun run;
    run.workingCopyOnDisk = false;
    run.parallelRead = parallel;
    ASSERT_EQ(run.ImportTab("long.txt", text, 1, 1), ImportResult::Accepted);
    ASSERT_EQ(run.table().SampleCount(), 70000);
    for (int r = 0; r < 70000; ++r) ASSERT_EQ(run.Names(r)[0], name(r)) << r;
  }
}

// A read of a large table reports between blocks of lines on the calling thread, and a cancel
// stops both readers: no rows are left, and the working copy is released.
TEST(WorkingCopy, ACancelledReadStopsBothReaders) {
  std::string text = "Name\tRock\tSiO2\tMgO\r\n";
  for (int i = 0; i < 300000; ++i)
    text += "S" + std::to_string(i) + "\tBasalt\t" + std::to_string(40 + i % 40) + "\t7.5\r\n";
  for (const int stopAfter : {1, 2}) {
    SCOPED_TRACE(stopAfter);
    ImportRun run;
    run.workingCopyOnDisk = false;
    int calls = 0;
    run.progress = [&](std::int64_t done, std::int64_t total) {
      EXPECT_GT(done, 0);
      EXPECT_GE(total, done);
      return ++calls < stopAfter;
    };
    run.Choose("t.txt", text);
    ImportContext c = run.Context();
    ASSERT_TRUE(CopyToWorkingFile(c));
    ASSERT_EQ(DetectFormat(c), ImportResult::Accepted);
    EXPECT_FALSE(ReadSamples(c));
    EXPECT_EQ(calls, stopAfter);
    EXPECT_EQ(run.table().SampleCount(), 0);
    EXPECT_FALSE(run.state().WorkingLoaded);
  }
  ImportRun run;
  run.workingCopyOnDisk = false;
  int calls = 0;
  run.progress = [&](std::int64_t, std::int64_t) { return ++calls > 0; };
  ASSERT_EQ(run.ImportTab("t.txt", text), ImportResult::Accepted);
  EXPECT_EQ(run.table().SampleCount(), 300000);
  EXPECT_GE(calls, 2) << "the first half reports every block of lines";
}

// The automatic search scans a large table in two halves: the header (a second one, in the
// second half), the columns and the messages (a line too wide, late in the table) must be those
// of a single scan.
TEST(WorkingCopy, TwoScansFindTheHeaderAsOne) {
  std::string text = "Survey 2019\n\nName\tSiO2\tMgO\tNa2O\n";
  for (int i = 0; i < 90000; ++i) {
    text += "S" + std::to_string(i) + "\t" + std::to_string(40 + i % 30) + ".5\t7\t";
    text += i % 5 == 0 ? "" : "3.25";
    text += i == 70000 ? std::string(200, '\t') + "1\n" : "\n";
    if (i % 1000 == 0) text += "\n";
    if (i == 60000) text += "Name\tSiO2\tMgO\tK2O\n";
  }
  ASSERT_GT(text.size(), std::size_t{1} << 20);
  ImportRun one;
  ImportRun two;
  one.parallelRead = false;
  ASSERT_EQ(one.ImportTab("t.txt", text), ImportResult::Accepted);
  ASSERT_EQ(two.ImportTab("t.txt", text), ImportResult::Accepted);
  EXPECT_GT(one.header().HeaderLineCount, 60000);
  EXPECT_EQ(one.VariableNames()[2], "K2O");
  EXPECT_EQ(two.header().HeaderLineCount, one.header().HeaderLineCount);
  EXPECT_EQ(two.NameItemHeaders(), one.NameItemHeaders());
  EXPECT_EQ(two.VariableNames(), one.VariableNames());
  EXPECT_EQ(two.state().EmptyColumns, one.state().EmptyColumns);
  ASSERT_FALSE(one.dialogs().Messages().empty());
  ASSERT_EQ(two.dialogs().Messages().size(), one.dialogs().Messages().size());
  for (std::size_t m = 0; m < one.dialogs().Messages().size(); ++m)
    EXPECT_EQ(two.dialogs().Messages()[m].text, one.dialogs().Messages()[m].text);
  ASSERT_EQ(two.table().SampleCount(), one.table().SampleCount());
  EXPECT_EQ(two.Values(0), one.Values(0));
}

// Kept in memory, the copy is not normalised: the rows must come out as from the file copy.
TEST(WorkingCopy, InMemoryReadsAsTheFileCopy) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"LF", "Name\tSiO2\tMgO\nA\t50\t7\nB\t51\t6\n"},
      {"CR", "Name\tSiO2\tMgO\rA\t50\t7\rB\t51\t6"},
      {"CR LF and empty lines", "Title\r\n\r\nName\tSiO2\tMgO\r\nA\t50\t7\r\n\r\nB\t51\t6\r\n"},
      {"mixed", "Name\tSiO2\tMgO\r\nA\t50\t7\rB\t51\t6\nC\t52\t5"},
      {"end-of-file byte", "Name\tSiO2\tMgO\nA\t50\t7\nB\t51\t6\x1a\nC\t52\t5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun disk;
    ImportRun memory;
    memory.workingCopyOnDisk = false;
    ASSERT_EQ(disk.ImportTab("t.txt", c.text), ImportResult::Accepted);
    ASSERT_EQ(memory.ImportTab("t.txt", c.text), ImportResult::Accepted);
    EXPECT_EQ(memory.header().HeaderLineCount, disk.header().HeaderLineCount);
    EXPECT_EQ(memory.VariableNames(), disk.VariableNames());
    ASSERT_EQ(memory.table().SampleCount(), disk.table().SampleCount());
    EXPECT_GE(disk.table().SampleCount(), 2);
    for (int r = 0; r < disk.table().SampleCount(); ++r) {
      EXPECT_EQ(memory.Names(r), disk.Names(r));
      EXPECT_EQ(memory.Values(r), disk.Values(r));
    }
    EXPECT_FALSE(std::filesystem::exists(memory.state().WorkingFile)) << "nothing on disk";
  }
}

// A large file is read in two halves at once, a pipe as it comes: the bytes are the file's.
TEST(ReadWholeFile, ReadsEveryByteOfAFileOrAPipe) {
  TempDir dir;
  std::string bytes(9 * (1 << 20) + 7, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) % 251);
  for (std::size_t size : {std::size_t{0}, std::size_t{5}, bytes.size()}) {
    SCOPED_TRACE(size);
    const std::string file(bytes, 0, size);
    ASSERT_TRUE(WriteFileAtomic(dir / "t.txt", file).ok());
    const auto read = ReadWholeFile(dir / "t.txt");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == file);
  }
  const std::filesystem::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer(
      [&] { EXPECT_TRUE(WriteWholeFile(pipe, std::string_view(bytes).substr(0, 300000))); });
  const auto read = ReadWholeFile(pipe);
  writer.join();
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(*read == bytes.substr(0, 300000));
  EXPECT_FALSE(ReadWholeFile(dir / "none.txt").has_value());
}

}  // namespace
}  // namespace qvx::test
