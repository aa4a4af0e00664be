// Evaluation of compiled expressions per sample and the computation of the binary and ternary
// point set. The class lookup and label helpers are shared with the spider computation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "app/progress.h"
#include "app/sample_table.h"
#include "app/settings.h"
#include "prep/diagram.h"
#include "prep/expression.h"
#include "prep/point_set.h"

namespace qvx {

inline constexpr const char* kZeroLogCaption = "Error: Ln= 0 :";
inline constexpr const char* kZeroLogText = "Use arithmetic value!";
inline constexpr const char* kEmptyGroupCaption = "Congratulation :";
inline constexpr const char* kEmptyGroupText =
    "Either your Item selection Or one of yours expressions X, Y ...constrtuct an EMPTY "
    "GROUP.";

// How an axis reads a sample's variables.
enum class ValueKind { Oxide, Metal, NbCat };

// Per-axis reading context. `header` supplies the formula data of the Metal and Nb Cat kinds.
struct EvalContext {
  const TableHeader* header = nullptr;
  double missingValue = -999999;
  ValueKind kind = ValueKind::Oxide;
  int zeroLogs = 0;  // logarithms of 0 met (each taken as 0)
};

// The value of variable k (1-based) under the context's kind: v / MolarWeight * CationCount *
// AtomicWeight (Metal) or v / MolarWeight * CationCount (Nb Cat); missing when v is missing or
// the formula is unknown. `values` holds variable 1 first.
double ReadVariable(const double* values, int k, const EvalContext& ctx);

// Evaluates `f` on one sample. Sets `excluded` when the value cannot be used (a missing value,
// a division by 0, the logarithm of a negative number, a non-finite result); the value is then
// the missing value.
double EvaluateFunction(const CompiledFunction& f, const double* values, EvalContext& ctx,
                        bool& excluded);
// A list expression: excludes the sample when one of its variables is missing or, on a
// logarithmic axis, not above 0. The axis value is 0.
void EvaluateList(const CompiledFunction& f, const double* values, const EvalContext& ctx,
                  bool logAxis, bool& excluded);

// The value label: the shortest text of the value in at most 8 characters, with fewer
// significant digits or the exponent form when needed (never a cut number).
std::string FormatVarLabel(double value);

// Class lookup of one sample. Fills Symbol/SymbolRank, Color/ColorValue/ColorRank and Selector
// of a point; false when the sample is excluded by its classes.
struct ClassMatch {
  int symbolClass = -1;  // indexes into the class lists, -1 when the role is off
  int colorClass = -1;
  int selectorClass = -1;
  std::int32_t Symbol = 1;
  std::int32_t SymbolRank = 0;
  std::int32_t Selector = 0;
  std::int32_t ColorValue = 0;
  std::int32_t ColorRank = 0;
  ColorRecord Color;
};

// Speeds up the class lookup of many samples: one hash map per role.
class ClassIndex {
 public:
  explicit ClassIndex(const DiagramDefinition& d);
  ~ClassIndex();
  // Index of the class of `content` in the role's list, or -1.
  int Find(Role role, std::string_view content) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

bool LookupClasses(const DiagramDefinition& d, const ClassIndex& index, const SampleTable& table,
                   int row, ClassMatch& match);

// Small: the SmallCharacterId occurs in the symbol, color or selector content.
bool IsSmallSample(const DiagramDefinition& d, const SampleTable& table, int row, char smallId);

// Computes the binary or ternary point set over every row of `table`. Sets the Used flags of
// the symbol and color classes. Returns false (after the "EMPTY GROUP" message) when no point
// is kept. With `plotSelectionActive` the points start not selected for plot. `progress` is
// asked between blocks of rows; a cancel returns false at once, with no message and the point set
// unfinished. A large table is evaluated by two threads unless `parallel` is false; the point
// set is the same either way.
bool ComputePointSet(const SampleTable& table, const Settings& settings, DiagramDefinition& d,
                     PointSet& points, Dialogs& dialogs, bool plotSelectionActive = false,
                     const Progress& progress = {}, bool parallel = true);

}  // namespace qvx
