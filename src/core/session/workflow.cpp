#include "session/workflow.h"

namespace qvx {

DiagramWorkflow::DiagramWorkflow(const fs::path& root, Dialogs& dialogs, WorkflowPolicy policy)
    : root_(root), dialogs_(dialogs), policy_(policy), session_(root) {
  choices_.X = &fieldX_;
  choices_.Y = &fieldY_;
  choices_.Z = &fieldZ_;
}

DiagramWorkflow::~DiagramWorkflow() = default;

}  // namespace qvx
