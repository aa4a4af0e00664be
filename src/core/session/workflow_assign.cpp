// The symbols-and-colors panel's controls: each one the assignment operation on the session's
// lists and definition, with the installation's list files and the front end's dialogs.
#include "prep/assignment.h"
#include "session/workflow.h"

namespace qvx {

SymbolGridAction DiagramWorkflow::ClickSymbolGrid(int position) {
  return ::qvx::ClickSymbolGrid(session_.assignment, position);
}

bool DiagramWorkflow::ApplyMarkedSymbol(const ClassSelection& selected) {
  return ApplySymbol(session_.assignment, session_.diagram, selected);
}

void DiagramWorkflow::TakeSymbolFrom(const ClassSelection& selected) {
  DeleteSymbolFromClasses(session_.assignment, session_.diagram, selected);
}

ListChange DiagramWorkflow::CreateSymbolList(std::string_view typedName) {
  Session& s = session_;
  return ::qvx::CreateSymbolList(s.assignment, s.diagram, s.paths.ExePath, s.shapes, typedName,
                                 said_);
}

ListChange DiagramWorkflow::DeleteSymbolList() {
  Session& s = session_;
  return DeleteCurrentSymbolList(s.assignment, s.diagram, s.paths.ExePath, s.shapes, said_);
}

ListChange DiagramWorkflow::RestoreSymbolLists() {
  Session& s = session_;
  return ::qvx::RestoreSymbolLists(s.assignment, s.diagram, s.paths.ExePath, s.shapes, said_);
}

void DiagramWorkflow::ClickPalette(int column, int row) {
  ::qvx::ClickPalette(session_.assignment, column, row);
}

void DiagramWorkflow::ClickOwnerColor(int column, int row) {
  ::qvx::ClickOwnerColor(session_.assignment, column, row);
}

bool DiagramWorkflow::ClickColorClass(int classIndex, bool selected) {
  return ::qvx::ClickColorClass(session_.assignment, session_.diagram, classIndex, selected);
}

void DiagramWorkflow::ScrollNewColor(Channel channel, int value) {
  ::qvx::ScrollNewColor(session_.assignment, channel, value);
}

std::string DiagramWorkflow::EditNewColor(Channel channel, std::string_view text) {
  return ::qvx::EditNewColor(session_.assignment, channel, text);
}

bool DiagramWorkflow::ApplyColor(const ClassSelection& selected, bool useNew) {
  return ::qvx::ApplyColor(session_.assignment, session_.diagram, selected, useNew);
}

void DiagramWorkflow::TakeColorFrom(const ClassSelection& selected) {
  DeleteColorFromClasses(session_.assignment, session_.diagram, selected);
}

bool DiagramWorkflow::StoreOwnerColor(bool useNew) {
  return ::qvx::StoreOwnerColor(session_.assignment, said_, useNew);
}

void DiagramWorkflow::DoubleClickOwnerColor(int column, int row) {
  ::qvx::DoubleClickOwnerColor(session_.assignment, column, row, said_);
}

ListChange DiagramWorkflow::CreateColorList(std::string_view typedName) {
  return ::qvx::CreateColorList(session_.assignment, session_.paths.ExePath, typedName, said_);
}

ListChange DiagramWorkflow::DeleteColorList() {
  return DeleteCurrentColorList(session_.assignment, session_.paths.ExePath, said_);
}

ListChange DiagramWorkflow::RestoreColorLists() {
  Session& s = session_;
  return ::qvx::RestoreColorLists(s.assignment, s.diagram, s.paths.ExePath, said_);
}

}  // namespace qvx
