/*
 * Keeps a side list of marks for synthetic rows appended at the tail of a SampleTable, and
 * appends, recognises and removes those rows without touching the rows before them.
 * AppendSynthetic appends a row and records its sample number, name, value and a fingerprint of
 * the row as stored. MarkOfRow and RemoveSynthetic accept a mark only while the row at FirstRow +
 * i still has that sample number and fingerprint, so a table replaced since is not taken for the
 * marked rows. RemoveSynthetic rebuilds the tail by truncating at FirstRow and appending the kept
 * rows again in order.
 */
#include "plot/synthetic.h"

#include "prep/item_class.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace qvx {

const SyntheticMark* SyntheticSamples::MarkOfRow(const SampleTable& table, int row) const {
  // Rows before FirstRow are imported rows, and rows past the table's end have no mark.
  if (FirstRow < 0 || row < FirstRow || row >= table.SampleCount()) return nullptr;
  const auto i = static_cast<std::size_t>(row - FirstRow);
  // Both the sample number and the fingerprint must match: a new table whose rows reuse the
  // numbers but differ in names or values gets no mark.
  if (i >= Marks.size() || Marks[i].SampleNo != table.SampleNo(row) ||
      Marks[i].Fingerprint != RowFingerprint(table, row))
    return nullptr;
  return &Marks[i];
}

// Starts from the sample number's hash, then folds in each name item 1..NameWidth and finally the
// raw bytes of the row's ValueWidth doubles as one string view, so values are compared bit for
// bit.
std::size_t RowFingerprint(const SampleTable& table, int row) {
  std::size_t h = std::hash<int>{}(table.SampleNo(row));
  // Combines each part's hash with shifted copies of the running hash, so the order of the parts
  // affects the result.
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
  for (int i = 1; i <= table.NameWidth(); ++i)
    mix(std::hash<std::string_view>{}(table.Name(row, i)));
  const double* v = table.RowValues(row);
  mix(std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(v),
                       static_cast<std::size_t>(table.ValueWidth()) * sizeof(double))));
  return h;
}

int NextSampleNo(const SampleTable& table) {
  // Example: with the last row numbered 41 the next synthetic row gets 42, and an empty table
  // starts at 1.
  return table.empty() ? 1 : table.SampleNo(table.SampleCount() - 1) + 1;
}

std::string ReadableClassName(const std::string& content, const SyntheticSamples& marks) {
  const bool references = content == kRefClassName;
  if (!references && content != kMixClassName) return content;
  constexpr std::string_view kRef = "Ref:", kMix = "Mix";
  std::vector<std::string> names;
  for (const SyntheticMark& m : marks.Marks) {
    const std::string_view mark = m.Name0;
    std::string name;
    if (references && mark.starts_with(kRef)) name = std::string(mark.substr(kRef.size()));
    if (!references && mark.starts_with(kMix))
      name = "Mixing line " + std::string(mark.substr(kMix.size()));
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(std::move(name));
  }
  if (names.empty()) return content;
  std::string joined = names.front();
  for (std::size_t i = 1; i < names.size(); ++i) joined += ", " + names[i];
  return joined;
}

void AppendSynthetic(SampleTable& table, SyntheticSamples& marks, const SampleRow& row,
                     std::string name0, double value0) {
  // Marks left from an earlier table (or a table that grew by other means) are dropped: the
  // marks must describe exactly the rows from FirstRow to the end.
  if (marks.FirstRow < 0 ||
      marks.FirstRow + static_cast<int>(marks.Marks.size()) != table.SampleCount()) {
    // This also covers the first append (FirstRow -1): the new mark list starts at the row about
    // to be appended.
    marks.Marks.clear();
    marks.FirstRow = table.SampleCount();
  }
  table.AppendRow(row);
  // The fingerprint is taken from the row as stored, after AppendRow, so later checks hash the
  // same data.
  marks.Marks.push_back(
      {row.SampleNo, std::move(name0), value0, RowFingerprint(table, table.SampleCount() - 1)});
}

int RemoveSynthetic(SampleTable& table, SyntheticSamples& marks,
                    const std::function<bool(const SyntheticMark&)>& remove) {
  // Marks out of step with the table's length remove nothing and are left as they are.
  if (marks.FirstRow < 0 ||
      marks.FirstRow + static_cast<int>(marks.Marks.size()) != table.SampleCount())
    return 0;
  for (std::size_t i = 0; i < marks.Marks.size(); ++i) {
    // Every mark must still match its row. A single mismatch means the table was replaced, so all
    // marks are forgotten before anything is removed.
    if (marks.MarkOfRow(table, marks.FirstRow + static_cast<int>(i)) == nullptr) {
      marks.Clear();
      return 0;
    }
  }
  // Kept rows are copied out first, because TruncateRows discards the tail they live in.
  std::vector<SampleRow> keptRows;
  std::vector<SyntheticMark> keptMarks;
  int removed = 0;
  for (std::size_t i = 0; i < marks.Marks.size(); ++i) {
    if (remove(marks.Marks[i])) {
      ++removed;
      continue;
    }
    keptRows.push_back(table.Row(marks.FirstRow + static_cast<int>(i)));
    keptMarks.push_back(std::move(marks.Marks[i]));
  }
  // When nothing matched, the table is not rebuilt.
  if (removed == 0) return 0;
  table.TruncateRows(marks.FirstRow);
  for (const SampleRow& r : keptRows) table.AppendRow(r);
  // The kept marks stay in the order of their rows, so Marks[i] again belongs to row FirstRow + i.
  marks.Marks = std::move(keptMarks);
  // Rows moved up keep their names, values and numbers, and so their fingerprints.
  if (marks.Marks.empty()) marks.FirstRow = -1;
  return removed;
}

}  // namespace qvx
