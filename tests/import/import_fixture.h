// Runs imports the way Step 1 does, on an installed root of its own, with scripted answers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/files.h"
#include "app/install.h"
#include "import/detection.h"
#include "import/native.h"
#include "import/step1_flow.h"
#include "import/working_copy.h"
#include "session/installer.h"
#include "session/session.h"
#include "support/temp_dir.h"

namespace qvx::test {

// Reads a file from the test data import folder. A missing file records a non-fatal failure naming
// it and yields an empty string, so the test goes on with empty input.
inline std::string Fixture(const std::string& name) {
  const auto bytes = ReadFileBytes(std::filesystem::path(QVX_TEST_DATA) / "import" / name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

// Records what the report list showed.
class RecordingView : public ReportView {
 public:
  void Show(const std::vector<std::string>& items, int widthPx) override {
    shown.push_back(items);
    width = widthPx;
  }
  void Hide() override { ++hides; }
  std::vector<std::vector<std::string>> shown;
  int width = 0;
  int hides = 0;
};

// Members are built in declaration order: dir_ first, then root_ under it, then session_ from
// MakeRoot, which installs the defaults into root_ before the session is made. Reordering the
// fields would build from members not yet made.
class ImportRun {
 public:
  ImportRun() : root_(dir_ / "root"), session_(MakeRoot(root_)) {}

  Session& session() { return session_; }
  ScriptedDialogs& dialogs() { return dialogs_; }
  RecordingView& view() { return view_; }
  const TempDir& dir() const { return dir_; }
  const TableHeader& header() const { return session_.table.header; }
  const SampleTable& table() const { return session_.table; }
  ImportState& state() { return session_.import; }

  // As the command line imports: the working copy stays in memory.
  bool workingCopyOnDisk = true;
  bool parallelRead = true;
  // As the command line reads: the rows with the automatic search.
  bool readWithDetection = false;
  // Left empty unless a test sets it, and copied into every context.
  std::function<bool(std::int64_t, std::int64_t)> progress;

  // Built anew on each call from the public switches, so set them before Context() or ImportTab.
  ImportContext Context() {
    ImportContext c{session_.table, session_.settings, session_.paths,
                    session_.flags, session_.import,   dialogs_};
    c.view = &view_;
    c.workingCopyOnDisk = workingCopyOnDisk;
    c.parallelRead = parallelRead;
    c.readWithDetection = readWithDetection;
    c.progress = progress;
    return c;
  }

  // Writes `bytes` as `name` in the data folder and takes it as the chosen file.
  std::filesystem::path Choose(const std::string& name, std::string_view bytes) {
    const auto file = dir_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    TakeChosenFile(session_.paths, session_.flags, file);
    return file;
  }

  // Copy, detection (automatic when headerLine is 0) and, when accepted, the rows.
  ImportResult ImportTab(const std::string& name, std::string_view bytes, int headerLine = 0,
                         int nameItems = 0) {
    Choose(name, bytes);
    ImportContext c = Context();
    // A failed copy stops the run before detection and returns Stopped.
    if (!CopyToWorkingFile(c)) return ImportResult::Stopped;
    // 0 for the header line selects automatic detection.
    session_.import.UserHeaderLine = headerLine;
    session_.import.UserNameItemCount = nameItems;
    const ImportResult r = DetectFormat(c);
    if (r == ImportResult::Accepted) ReadSamples(c);
    return r;
  }

  // Same as ImportTab, but ReadNativeFile replaces detection and no user header line is set.
  ImportResult ImportNative(const std::string& name, std::string_view bytes) {
    Choose(name, bytes);
    ImportContext c = Context();
    if (!CopyToWorkingFile(c)) return ImportResult::Stopped;
    const ImportResult r = ReadNativeFile(c);
    if (r == ImportResult::Accepted) ReadSamples(c);
    return r;
  }

  // Rows count from 0, name items from 1 to NameWidth().
  std::vector<std::string> Names(int row) const {
    std::vector<std::string> v;
    for (int i = 1; i <= table().NameWidth(); ++i) v.emplace_back(table().Name(row, i));
    return v;
  }
  std::vector<double> Values(int row) const {
    std::vector<double> v;
    for (int i = 1; i <= table().ValueWidth(); ++i) v.push_back(table().Value(row, i));
    return v;
  }
  std::vector<std::string> VariableNames() const {
    std::vector<std::string> v;
    for (int i = 1; i <= header().VariableCount; ++i)
      v.push_back(header().VariableNames[static_cast<std::size_t>(i)]);
    return v;
  }
  std::vector<std::string> NameItemHeaders() const {
    std::vector<std::string> v;
    for (int i = 1; i <= header().NameItemCount; ++i)
      v.push_back(header().NameItemHeaders[static_cast<std::size_t>(i)]);
    return v;
  }

 private:
  // Static, so it can run in the member initializer list. It returns the same path reference so
  // session_ is built on the installed root, and an install failure is reported without aborting.
  static const std::filesystem::path& MakeRoot(const std::filesystem::path& root) {
    Paths paths;
    SetRootPaths(paths, root);
    RunFlags flags;
    const InstallReport r = InstallDefaults(paths, flags);
    EXPECT_TRUE(r.ok());
    return root;
  }

  TempDir dir_;
  std::filesystem::path root_;
  Session session_;
  ScriptedDialogs dialogs_;
  RecordingView view_;
};

// The value the table holds for a missing value, compared exactly.
inline constexpr double kMissing = -999999;
// Seven 0xB0 bytes, the name expected for a header cell that the import inserts.
inline const std::string kFold(7, '\xB0');

}  // namespace qvx::test
