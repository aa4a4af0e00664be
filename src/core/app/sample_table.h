// The table of analyses: one header (column layout and per-variable formula data) and the rows
// read from the data file. Values live in one contiguous array so that large compilations stay
// lean; rows are addressed by their 0-based position, samples by their 1-based SampleNo.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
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

// An allocator whose resize() leaves new numbers unset: rows read in place are written once,
// by their reader, instead of being zeroed first by the calling thread, which would make the
// whole table resident before the first line is read.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <class U>
  explicit UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Texts one after another in one buffer, addressed by their 0-based position: the name items of
// a million samples as a few bytes each, rather than a string object (and its own block for a
// long name) per cell. Where a text ends is held in 32 bits from the start of its group of
// kGroup texts, whose start is held in full.
class NameList {
 public:
  static constexpr std::size_t kGroup = 256;

  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : End(i - 1);
    return {chars_.data() + begin, End(i) - begin};
  }
  // Throws std::length_error when a group's texts would pass 4 GiB, which only texts of more
  // than 16 MiB on average can make them.
  void push_back(std::string_view text);
  // Keeps the first `count` texts.
  void Truncate(std::size_t count);
  // Room for `count` more texts of `chars` characters in all.
  void Reserve(std::size_t count, std::size_t chars);
  // Reserve(), and the room for those texts faulted in at once, on two threads when large.
  void ReserveFaultedIn(std::size_t count, std::size_t chars);
  std::size_t chars() const { return chars_.size(); }  // characters of all the texts
  void Append(const NameList& other);
  void clear() {
    chars_.clear();
    ends_.clear();
    groupStarts_.clear();
  }

 private:
  std::size_t End(std::size_t i) const { return groupStarts_[i / kGroup] + ends_[i]; }

  std::string chars_;
  std::vector<std::uint32_t> ends_;       // where each text ends, from its group's start
  std::vector<std::size_t> groupStarts_;  // where each group starts in chars_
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

  // Rows written in place, by several readers at once: AppendBlankRows adds `rows` rows (values
  // unset, sample number 0) and returns the first of them; SetRowValues fills a row's values,
  // MoveRowValues moves them to an earlier row. Different rows may be set from different
  // threads. The names of those rows are collected by each reader in a NameList of its own and
  // appended in row order by AppendNames once the rows are final: a row's name is read only
  // after that.
  int AppendBlankRows(int rows);
  void SetRowValues(int row, const double* values);
  void MoveRowValues(int from, int to);
  void AppendNames(NameList&& names);
  // Room for `count` more names of `chars` characters in all, faulted in: for names appended
  // from other lists.
  void ReserveNamesFaultedIn(std::size_t count, std::size_t chars) {
    names_.ReserveFaultedIn(count, chars);
  }
  void SetSampleNo(int row, int sampleNo) { sampleNo_[static_cast<std::size_t>(row)] = sampleNo; }

  // Accessors: `row` 0-based, `item` 1..NameItemCount, `var` 1..VariableCount.
  std::string_view Name(int row, int item) const {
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
  NameList names_;
  std::vector<double, UninitializedAllocator<double>> values_;
  std::vector<int> sampleNo_;
};

}  // namespace qvx
