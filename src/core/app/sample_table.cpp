#include "app/sample_table.h"

#include <algorithm>
#include <utility>

#include "app/large_buffers.h"

namespace qvx {

void NameList::Truncate(std::size_t count) {
  if (count >= ends_.size()) return;
  ends_.resize(count);
  chars_.resize(count == 0 ? 0 : ends_.back());
}

void NameList::Reserve(std::size_t count, std::size_t chars) {
  ReserveLarge(ends_, ends_.size() + count);
  ReserveLarge(chars_, chars_.size() + chars);
}

void NameList::Append(const NameList& other) {
  const std::size_t base = chars_.size();
  chars_.append(other.chars_);
  ends_.reserve(ends_.size() + other.ends_.size());
  for (const std::size_t end : other.ends_) ends_.push_back(base + end);
}

void SampleTable::ClearRows() {
  names_.clear();
  values_.clear();
  sampleNo_.clear();
  nameWidth_ = header.NameItemCount;
  valueWidth_ = header.VariableCount;
}

void SampleTable::Reserve(std::size_t rows) {
  // Names take a few characters each; the list grows past that if they are longer.
  names_.Reserve(rows * static_cast<std::size_t>(nameWidth_),
                 rows * static_cast<std::size_t>(nameWidth_) * 8);
  ReserveLarge(values_, rows * static_cast<std::size_t>(valueWidth_));
  ReserveLarge(sampleNo_, rows);
}

void SampleTable::AppendRow(const std::string* names, const double* values, int sampleNo) {
  for (int i = 0; i < nameWidth_; ++i) names_.push_back(names[i]);
  values_.insert(values_.end(), values, values + valueWidth_);
  sampleNo_.push_back(sampleNo);
}

void SampleTable::AppendRow(const SampleRow& row) {
  AppendRow(row.Names.data() + 1, row.Values.data() + 1, row.SampleNo);
}

void SampleTable::TruncateRows(int first) {
  if (first < 0 || first >= SampleCount()) return;
  const auto f = static_cast<std::size_t>(first);
  names_.Truncate(f * static_cast<std::size_t>(nameWidth_));
  values_.resize(f * static_cast<std::size_t>(valueWidth_));
  sampleNo_.resize(f);
}

int SampleTable::AppendBlankRows(int rows) {
  const int first = SampleCount();
  const auto total = static_cast<std::size_t>(first + rows);
  values_.resize(total * static_cast<std::size_t>(valueWidth_));
  sampleNo_.resize(total);
  return first;
}

void SampleTable::SetRowValues(int row, const double* values) {
  std::copy(values, values + valueWidth_,
            values_.begin() + static_cast<std::ptrdiff_t>(row) * valueWidth_);
}

void SampleTable::MoveRowValues(int from, int to) {
  const auto vw = static_cast<std::size_t>(valueWidth_);
  std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(from) * vw),
              vw, values_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(to) * vw));
  sampleNo_[static_cast<std::size_t>(to)] = sampleNo_[static_cast<std::size_t>(from)];
}

void SampleTable::AppendNames(NameList&& names) {
  if (names_.size() == 0) {
    names_ = std::move(names);
  } else {
    names_.Append(names);
  }
}

SampleRow SampleTable::Row(int row) const {
  SampleRow r;
  for (int i = 1; i <= nameWidth_; ++i) r.Names[static_cast<std::size_t>(i)] = Name(row, i);
  for (int v = 1; v <= valueWidth_; ++v) r.Values[static_cast<std::size_t>(v)] = Value(row, v);
  r.SampleNo = SampleNo(row);
  return r;
}

}  // namespace qvx
