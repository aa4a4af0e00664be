// The samples that Step-3 tools append to the sample table (mixing-line points, reference
// minerals). Each carries a mark, the classic name item 0 and value 0 ("Mix" + line and the
// step; "Ref:" + the reference name), kept beside the table so that the imported rows are
// never touched: synthetic rows always follow every imported row, and removing them rebuilds
// only the tail of the table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sample_table.h"

namespace qvx {

struct SyntheticMark {
  int SampleNo = 0;
  std::string Name0;  // "Mix" + line number, or "Ref:" + reference name
  double Value0 = 0;  // mixing: the step n of the line
  // The row's names and values when it was appended: a table read since (whose rows may
  // carry the same numbers) is never taken for the synthetic rows.
  std::size_t Fingerprint = 0;
};

struct SyntheticSamples {
  int FirstRow = -1;                 // row of the first synthetic sample, -1 when none
  std::vector<SyntheticMark> Marks;  // Marks[i] belongs to row FirstRow + i

  // The mark of a table row, nullptr for an imported row (or a table read since).
  const SyntheticMark* MarkOfRow(const SampleTable& table, int row) const;
  // Forgets every mark (a new data file was read).
  void Clear() { *this = SyntheticSamples{}; }
};

// What a legend row of the class `content` shows: the reference minerals ("Albite, Quartz")
// or the mixing lines ("Mixing line 1") the synthetic samples of that class stand for; the
// content itself for any other class. The class keys of synthetic samples mean nothing to a
// reader.
std::string ReadableClassName(const std::string& content, const SyntheticSamples& marks);

// The number after the last sample's (0 for an empty table).
int NextSampleNo(const SampleTable& table);

// Appends `row` with its mark.
void AppendSynthetic(SampleTable& table, SyntheticSamples& marks, const SampleRow& row,
                     std::string name0, double value0);

// A hash of a row's names and values.
std::size_t RowFingerprint(const SampleTable& table, int row);

// Removes every synthetic row whose mark matches; imported rows stay as they are. Marks that no
// longer describe the table (a new data file was read) are forgotten and nothing is removed.
// Returns the number of rows removed.
int RemoveSynthetic(SampleTable& table, SyntheticSamples& marks,
                    const std::function<bool(const SyntheticMark&)>& remove);

}  // namespace qvx
