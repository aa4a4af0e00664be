// Step 1's header mode without widgets: the typed header line and number of name items are
// refused, ignored or taken into the format search.
#include "step1/import_presenter.h"

#include <gtest/gtest.h>

#include "session/installer.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

TEST(ImportPresenter, TypedValuesAreRefusedIgnoredOrTaken) {
  test::TempDir dir;
  ASSERT_TRUE(EnsureInstalled(dir / "root").ok());
  const fs::path file = dir / "data" / "suite.txt";
  fs::create_directories(file.parent_path());
  fs::copy_file(fs::path(QVX_TEST_DATA) / "session" / "small_suite.txt", file);
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow(dir / "root", dialogs);
  workflow.StartDataSet(/*throughProfile=*/false);
  ASSERT_TRUE(workflow.TakeFile(file).ok());
  ASSERT_EQ(workflow.DispatchFile(), Dispatch::HeaderMode);
  ImportPresenter import(workflow);

  for (const char* refused : {"x", "0", "-1", ""}) {
    SCOPED_TRACE(refused);
    dialogs.Clear();
    EXPECT_FALSE(import.TakeHeaderLine(refused));
    EXPECT_TRUE(dialogs.Saw("The line number must be a whole number from 1"));
  }
  ASSERT_TRUE(import.TakeHeaderLine("1"));
  dialogs.Clear();
  EXPECT_EQ(import.TakeNameItemCount("two"), std::nullopt);  // ignored, said nowhere
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(import.TakeNameItemCount("-2"), std::nullopt);
  EXPECT_TRUE(dialogs.Saw("The number of name items must be a whole number from 0"));
  EXPECT_EQ(import.TakeNameItemCount("2"), ImportResult::Accepted);
  ASSERT_TRUE(workflow.ReadRows().ok());
  EXPECT_EQ(workflow.header().NameItemCount, 2);
  EXPECT_EQ(workflow.header().VariableCount, 14);
}

}  // namespace
}  // namespace qvx
