#include "session/classify.h"

#include <cmath>

#include "app/cp1252.h"
#include "plot/grid_classify.h"
#include "prep/evaluate.h"
#include "prep/expression.h"

namespace qvx {

namespace {

// A grid expression compiled against the table, with the variables it reads: a missing one
// is told apart from an arithmetic that fails.
struct AxisProgram {
  CompiledFunction function;
  std::vector<int> variables;
};

Result<AxisProgram> CompileAxis(const std::string& text, char axis, const TableHeader& header) {
  std::string typed = text;
  AxisProgram p;
  if (!CompileFunction(typed, p.function, header) || p.function.isList)
    return Fail(Problem::Input,
                std::string("the grid's ") + axis + " expression \"" + Cp1252ToUtf8(text) +
                    "\" does not fit this table's variables",
                Subject::Grid);
  for (const CompiledStatement& st : p.function.statements)
    for (const ExprToken& t : st.tokens)
      if (t.kind == ExprTokenKind::Variable) p.variables.push_back(t.index);
  return p;
}

// One expression over every row still placed, before the next: the same few tokens walked a
// million times in a row.
bool EvaluateColumn(const AxisProgram& p, char axis, const SampleTable& table, double missing,
                    bool logAxis, std::vector<ClassifiedSample>& out, double ClassifiedSample::*to,
                    const Progress& progress) {
  EvalContext cx{&table.header, missing, ValueKind::Oxide, 0};
  const int rows = table.SampleCount();
  const int width = table.header.VariableCount;
  for (int row = 0; row < rows; ++row) {
    if (ReportsAt(row, rows) && !Report(progress, row, rows)) return false;
    ClassifiedSample& c = out[static_cast<std::size_t>(row)];
    if (c.unplaced != Unplaced::None) continue;
    const double* values = table.RowValues(row);
    Unplaced why = Unplaced::None;
    for (const int k : p.variables)
      if (k > width || values[k - 1] == missing) why = Unplaced::MissingValue;
    if (why == Unplaced::None) {
      bool excluded = false;
      const double v = EvaluateFunction(p.function, values, cx, excluded);
      if (excluded)
        why = Unplaced::NotEvaluable;
      else if (logAxis && !(v > 0))
        why = Unplaced::NotPositiveOnLog;
      else
        c.*to = v;
    }
    if (why != Unplaced::None) {
      c.unplaced = why;
      c.axis = axis;
    }
  }
  return true;
}

}  // namespace

const char* UnplacedText(Unplaced why) {
  switch (why) {
    case Unplaced::None:
      return "";
    case Unplaced::MissingValue:
      return "missing value";
    case Unplaced::NotEvaluable:
      return "cannot be evaluated";
    case Unplaced::NotPositiveOnLog:
      return "not positive on a logarithmic axis";
    case Unplaced::SumNotPositive:
      return "the three values add up to 0 or less";
  }
  return "";
}

Result<Classification> ClassifySamples(const SampleTable& table, double missingValue,
                                       const GridDrawing& grid, const Progress& progress) {
  Classification out;
  out.grid = grid.name;
  out.ternary = grid.ternary;
  out.x = grid.x;
  out.y = grid.y;
  out.z = grid.ternary ? grid.z : std::string();
  for (const GridField& f : grid.fields) out.fields.push_back(f.name);
  out.counts.assign(out.fields.size(), 0);

  const auto px = CompileAxis(grid.x, 'X', table.header);
  if (!px) return px.failure();
  const auto py = CompileAxis(grid.y, 'Y', table.header);
  if (!py) return py.failure();
  std::optional<Result<AxisProgram>> pz;
  if (grid.ternary) {
    pz.emplace(CompileAxis(grid.z, 'Z', table.header));
    if (!*pz) return pz->failure();
  }

  const int rows = table.SampleCount();
  out.samples.resize(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    ClassifiedSample& c = out.samples[static_cast<std::size_t>(row)];
    c.row = row;
    c.sampleNo = table.SampleNo(row);
  }
  const bool logX = !grid.ternary && grid.xLog;
  const bool logY = !grid.ternary && grid.yLog;
  if (!EvaluateColumn(px.value(), 'X', table, missingValue, logX, out.samples, &ClassifiedSample::x,
                      progress) ||
      !EvaluateColumn(py.value(), 'Y', table, missingValue, logY, out.samples, &ClassifiedSample::y,
                      progress) ||
      (pz && !EvaluateColumn(pz->value(), 'Z', table, missingValue, false, out.samples,
                             &ClassifiedSample::z, progress)))
    return Cancelled();

  const FieldLocator locator(grid);
  for (int row = 0; row < rows; ++row) {
    if (ReportsAt(row, rows) && !Report(progress, row, rows)) return Cancelled();
    ClassifiedSample& c = out.samples[static_cast<std::size_t>(row)];
    if (c.unplaced == Unplaced::None && grid.ternary) {
      const double sum = c.x + c.y + c.z;
      if (sum > 0 && std::isfinite(sum)) {
        c.x /= sum;
        c.y /= sum;
        c.z /= sum;
      } else {
        c.unplaced = Unplaced::SumNotPositive;
      }
    }
    if (c.unplaced != Unplaced::None) {
      ++out.unplaced;
      continue;
    }
    ++out.placed;
    c.field = locator.Locate(c.x, c.y);
    if (c.field < 0)
      ++out.outside;
    else
      ++out.counts[static_cast<std::size_t>(c.field)];
  }
  return out;
}

}  // namespace qvx
