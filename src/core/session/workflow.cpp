/*
 * Constructs the workflow: keeps the root, the dialogs and the policy, and builds a session on
 * that same root.
 */
#include "session/workflow.h"

namespace qvx {

DiagramWorkflow::DiagramWorkflow(const fs::path& root, Dialogs& dialogs, WorkflowPolicy policy)
    : root_(root), dialogs_(dialogs), policy_(policy), session_(root) {}

DiagramWorkflow::~DiagramWorkflow() = default;

}  // namespace qvx
