// A small table drawn once headless, as the Step-3 window finds it, for the presenters to work
// on through the workflow.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "app/dialogs.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "support/temp_dir.h"

namespace qvx::test {

struct DrawnWorkflow : ::testing::Test {
  TempDir dir;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};

  void SetUp() override { ASSERT_TRUE(EnsureInstalled(dir / "root").ok()); }

  // SiO2 against Na2O+K2O, or the ternary Na2O+K2O, Fe2O3, MgO; symbols and colours by rock;
  // with labels, the sample names and the SiO2 values.
  void Drawn(DiagramKind kind, bool labels = false) {
    const std::filesystem::path suite =
        std::filesystem::path(QVX_TEST_DATA) / "session" / "small_suite.txt";
    ASSERT_TRUE(workflow.Import({suite}).ok());
    DiagramRequest r;
    r.kind = kind;
    r.roles.symbol = r.roles.color = 2;
    if (labels) {
      r.roles.label = 1;
      r.varLabel = 1;
    }
    r.x = kind == DiagramKind::Ternary ? "Na2O+K2O" : "SiO2";
    r.y = kind == DiagramKind::Ternary ? "Fe2O3" : "Na2O+K2O";
    if (kind == DiagramKind::Ternary) r.z = "MgO";
    ASSERT_TRUE(workflow.DefineDiagram(r).ok());
    ASSERT_TRUE(workflow.AssignSymbolsAndColors({}).ok());
    ASSERT_TRUE(workflow.Evaluate().ok());
    workflow.FirstDrawHeadless(1200, 900);
  }
};

}  // namespace qvx::test
