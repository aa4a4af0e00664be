// Reading the data lines into the rows: the hot path of every import. The working copy is read
// once, lines and cells are views into it, numbers go through ParseDecimal, and a row's names
// and values are assembled in buffers reused from line to line.
#include <algorithm>
#include <array>
#include <cstring>

#include "import/cells.h"
#include "import/detection.h"
#include "import/lines.h"
#include "import/working_copy.h"

namespace qvx {

void ReadSamples(ImportContext& ctx) {
  ImportState& st = ctx.state;
  SampleTable& table = ctx.table;
  const Form_Data& h = table.header;
  table.ClearRows();
  if (!st.WorkingLoaded && !LoadWorkingCopy(ctx, true)) return;
  const std::string_view text = st.WorkingBytes;
  const int nameCount = h.NameItemCount;
  const int varCount = h.VariableCount;
  const int nameColumns = st.NameItemColumns;
  const double missing = ctx.settings.MissingValue;
  const std::string& fold = ctx.settings.DefaultFoldName;

  LineCursor cursor(text);
  std::string_view line;
  for (int k = 0; k < h.HeaderLineCount && cursor.Next(line);) ++k;
  if (nameCount + varCount > 0) {
    // Reserve once from the line count so the value array never regrows.
    std::size_t lines = 0;
    for (LineCursor probe = cursor; probe.Next(line);) ++lines;
    table.Reserve(lines);
  }

  std::array<std::string, kMaxNameItems + 1> names;
  std::array<double, kMaxVariables + 1> values{};
  int sampleNo = 0;
  while (cursor.Next(line)) {
    if (line.empty()) continue;
    std::fill(values.begin() + 1, values.begin() + 1 + varCount, missing);
    bool hasName = false;
    bool hasValue = false;
    bool hasNumber = false;
    int i = 0;
    ForEachCell(line, [&](std::string_view cell) {
      ++i;
      if (i <= nameCount) {
        const std::string_view t = TrimView(cell);
        std::string& name = names[static_cast<std::size_t>(i)];
        const CellInfo info = ClassifyCell(t, true);
        if (info.missing || info.cls == CellClass::Empty) {
          name = fold;
          return true;
        }
        hasName = true;
        name.assign(t.data(), t.size());
        bool commaDone = info.cls != CellClass::Number;
        for (char& c : name) {
          if (c == ' ') {
            c = '_';
          } else if (c == '(' || c == ')') {
            c = '\xA7';
          } else if (c == '\xB2') {
            c = '\xFD';
          } else if (c == ',' && !commaDone) {
            c = '.';
            commaDone = true;
          }
        }
        return true;
      }
      const int v = i - nameColumns;
      if (v < 1) return true;
      if (v > varCount || (nameCount > 0 && !hasName)) return false;
      const CellInfo info = ClassifyCell(cell, false);
      if (info.cls == CellClass::Word) return true;  // stays missing
      hasValue = true;
      if (!info.missing) {
        values[static_cast<std::size_t>(v)] = info.value;
        hasNumber = true;
      }
      return true;
    });
    // Name cells the line does not have read as empty cells.
    for (int k = std::max(i, 0) + 1; k <= nameCount; ++k) names[static_cast<std::size_t>(k)] = fold;
    // Without name items a line needs at least one number to be a sample.
    const bool keep = nameCount > 0 ? hasName && hasValue : hasNumber;
    if (!keep) continue;
    table.AppendRow(names.data() + 1, values.data() + 1, ++sampleNo);
  }
  ReleaseWorkingCopy(st, true);
}

}  // namespace qvx
