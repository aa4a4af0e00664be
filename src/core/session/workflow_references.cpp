// The references panel's controls: the list read afresh at each opening, and "Draw" and
// "Supress" for the references chosen in it.
#include "plot/references.h"
#include "plot/render.h"
#include "refdata/elements.h"
#include "session/draw.h"
#include "session/workflow.h"

namespace qvx {

namespace {

// The references at the given list positions; positions outside the list are left out.
std::vector<const Reference*> AtPositions(const ReferenceList& list,
                                          const std::vector<int>& positions) {
  // Each position is checked on its own, so a negative or too large position is dropped without
  // failing the call; the order of `positions` is kept, and a repeated position gives the same
  // reference twice.
  std::vector<const Reference*> chosen;
  for (const int p : positions)
    if (p >= 0 && p < static_cast<int>(list.refs.size()))
      chosen.push_back(&list.refs[static_cast<std::size_t>(p)]);
  return chosen;
}

}  // namespace

DiagramWorkflow::ReferenceItems DiagramWorkflow::OpenReferences() {
  ReferenceItems result;
  // References.Txt is read against the element table; if either load fails, `readable` stays false
  // and the item list stays empty.
  const ElementLoad elements = LoadElementTable(session_.paths.ExePath, said_);
  if (elements.endProgram) return result;
  const auto list = LoadReferences(session_.paths.ExePath, elements.table, said_);
  if (!list) return result;
  result.readable = true;
  result.badNumber = list->badNumber;
  // One item per reference, in file order, so a position in `items` is a position in `list->refs`.
  for (const Reference& r : list->refs) result.items.push_back(ReferenceListItem(r));
  return result;
}

Status DiagramWorkflow::DrawReferenceItems(const std::vector<int>& positions) {
  return ChangeReferences(positions, true);
}

Status DiagramWorkflow::SuppressReferenceItems(const std::vector<int>& positions) {
  return ChangeReferences(positions, false);
}

Status DiagramWorkflow::ChangeReferences(const std::vector<int>& positions, bool draw) {
  Session& s = session_;
  // The list is read again here rather than kept from OpenReferences, so positions match the items
  // shown only while References.Txt is unchanged between the two calls.
  const ElementLoad elements = LoadElementTable(s.paths.ExePath, said_);
  if (elements.endProgram)
    return Fail(Problem::Input, "the element table cannot be read", Subject::References);
  const auto list = LoadReferences(s.paths.ExePath, elements.table, said_);
  if (!list) return Fail(Problem::Input, "References.Txt cannot be read", Subject::References);
  if (draw)
    DrawReferences(AtPositions(*list, positions), s.table, s.analysis.synthetic, s.diagram,
                   s.settings, ReferenceColorOf(s));
  else
    SuppressReferences(AtPositions(*list, positions), s.table, s.analysis.synthetic, s.diagram);
  // The drawing or suppressing changes what the diagram shows, so it is evaluated again while the
  // current view is kept.
  ReevaluateKeepingView(s.table, s.settings, s.diagram, s.points, s.view, s.analysis, said_);
  return Done{};
}

}  // namespace qvx
