// The table of analyses: one header (column layout and per-variable formula data) and the rows
// read from the data file. Values live in one contiguous array so that large compilations stay
// lean; rows are addressed by their 0-based position, samples by their 1-based SampleNo.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {

inline constexpr int kMaxNameItems = 6;
inline constexpr int kMaxVariables = 128;
inline constexpr int kMaxCells = 134;
inline constexpr int kMaxHeaderLine = 255;
inline constexpr int kMaxVariableLines = 6;
inline constexpr std::size_t kTitleCapacity = 80;

using NameTexts = std::array<std::string, kMaxNameItems + 1>;      // index 0..6
using VariableTexts = std::array<std::string, kMaxVariables + 1>;  // index 1..128, 0 unused

// The header of the table.
struct TableHeader {
  std::string Title;  // at most 80 characters
  NameTexts NameItemHeaders{"Var"};
  VariableTexts VariableNames;
  VariableTexts ElementNames;
  std::array<std::uint8_t, kMaxVariables + 1> OxygenCount{};
  std::array<std::uint8_t, kMaxVariables + 1> CationCount{};
  std::array<std::uint8_t, kMaxVariables + 1> Charge{};
  std::array<double, kMaxVariables + 1> MolarWeight{};
  std::array<double, kMaxVariables + 1> AtomicWeight{};
  int VariableCount = 0;
  int NameItemCount = 0;
  int VariableLineCount = 0;
  std::array<std::uint8_t, kMaxVariableLines> VariablesPerLine{};
  // Held as an integer so a header line beyond the limit is reported, never wrapped.
  int HeaderLineCount = 0;
  int TotalColumn = 0;

  // All headers empty except "Var", all counts and per-variable values 0.
  void Reset() { *this = TableHeader{}; }
};

// One sample as a value: what a reader produces and an appender consumes.
struct SampleRow {
  NameTexts Names;                                 // 1..NameItemCount
  std::array<double, kMaxVariables + 1> Values{};  // 1..VariableCount
  int SampleNo = 0;
};

class SampleTable {
 public:
  TableHeader header;

  int SampleCount() const { return static_cast<int>(sampleNo_.size()); }
  bool empty() const { return sampleNo_.empty(); }

  // Drops every row and fixes the row width to the header's current counts.
  void ClearRows();
  void Reserve(std::size_t rows);

  // Appends a row; `names` holds NameItemCount entries, `values` VariableCount entries.
  void AppendRow(const std::string* names, const double* values, int sampleNo);
  void AppendRow(const SampleRow& row);
  // Removes rows [first, SampleCount()), e.g. the synthetic samples appended by a tool.
  void TruncateRows(int first);

  // Rows written in place, by several readers at once: AppendBlankRows adds `rows` rows (empty
  // names, values 0, sample number 0) and returns the first of them; SetRow fills a row's
  // names and values, MoveRow moves one to an earlier place. Different rows may be set from
  // different threads.
  int AppendBlankRows(int rows);
  void SetRow(int row, const std::string* names, const double* values);
  void MoveRow(int from, int to);
  void SetSampleNo(int row, int sampleNo) { sampleNo_[static_cast<std::size_t>(row)] = sampleNo; }

  // Accessors: `row` 0-based, `item` 1..NameItemCount, `var` 1..VariableCount.
  const std::string& Name(int row, int item) const {
    return names_[static_cast<std::size_t>(row) * static_cast<std::size_t>(nameWidth_) +
                  static_cast<std::size_t>(item - 1)];
  }
  double Value(int row, int var) const {
    return values_[static_cast<std::size_t>(row) * static_cast<std::size_t>(valueWidth_) +
                   static_cast<std::size_t>(var - 1)];
  }
  void SetValue(int row, int var, double v) {
    values_[static_cast<std::size_t>(row) * static_cast<std::size_t>(valueWidth_) +
            static_cast<std::size_t>(var - 1)] = v;
  }
  // The values of one row, VariableCount of them, variable 1 first.
  const double* RowValues(int row) const {
    return values_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(valueWidth_);
  }
  int SampleNo(int row) const { return sampleNo_[static_cast<std::size_t>(row)]; }
  SampleRow Row(int row) const;

  int NameWidth() const { return nameWidth_; }
  int ValueWidth() const { return valueWidth_; }

 private:
  int nameWidth_ = 0;
  int valueWidth_ = 0;
  std::vector<std::string> names_;
  std::vector<double> values_;
  std::vector<int> sampleNo_;
};

}  // namespace qvx
