// A fresh installation, the small suite imported, a binary diagram of SiO2 against `y` defined,
// evaluated and drawn once headless: where the Step-3 panels are tried.
#pragma once

#include <filesystem>

#include "app/dialogs.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "support/temp_dir.h"

namespace qvx::test {

struct DrawnDiagram {
  explicit DrawnDiagram(const char* y = "MgO", int labelItem = 0) {
    (void)EnsureInstalled(dir / "root");
    ready = workflow.Import({std::filesystem::path(QVX_TEST_DATA) / "session" / "small_suite.txt"})
                .ok();
    DiagramRequest r;
    r.kind = DiagramKind::Binary;
    r.x = "SiO2";
    r.y = y;
    r.roles.label = labelItem;
    ready = ready && workflow.DefineDiagram(r).ok() && workflow.Evaluate().ok();
    workflow.FirstDrawHeadless(1000, 800);
  }

  TempDir dir;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};
  bool ready = false;
};

}  // namespace qvx::test
