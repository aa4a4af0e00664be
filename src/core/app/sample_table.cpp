#include "app/sample_table.h"

#include <algorithm>
#include <utility>

#include "app/large_buffers.h"

namespace qvx {

void SampleTable::ClearRows() {
  names_.clear();
  values_.clear();
  sampleNo_.clear();
  nameWidth_ = header.NameItemCount;
  valueWidth_ = header.VariableCount;
}

void SampleTable::Reserve(std::size_t rows) {
  ReserveFaultedIn(names_, rows * static_cast<std::size_t>(nameWidth_));
  ReserveFaultedIn(values_, rows * static_cast<std::size_t>(valueWidth_));
  ReserveLarge(sampleNo_, rows);
}

void SampleTable::AppendRow(const std::string* names, const double* values, int sampleNo) {
  names_.insert(names_.end(), names, names + nameWidth_);
  values_.insert(values_.end(), values, values + valueWidth_);
  sampleNo_.push_back(sampleNo);
}

void SampleTable::AppendRow(const SampleRow& row) {
  AppendRow(row.Names.data() + 1, row.Values.data() + 1, row.SampleNo);
}

void SampleTable::TruncateRows(int first) {
  if (first < 0 || first >= SampleCount()) return;
  const auto f = static_cast<std::size_t>(first);
  names_.resize(f * static_cast<std::size_t>(nameWidth_));
  values_.resize(f * static_cast<std::size_t>(valueWidth_));
  sampleNo_.resize(f);
}

int SampleTable::AppendBlankRows(int rows) {
  const int first = SampleCount();
  const auto total = static_cast<std::size_t>(first + rows);
  names_.resize(total * static_cast<std::size_t>(nameWidth_));
  values_.resize(total * static_cast<std::size_t>(valueWidth_));
  sampleNo_.resize(total);
  return first;
}

void SampleTable::SetRow(int row, const std::string* names, const double* values) {
  const auto r = static_cast<std::size_t>(row);
  const auto nw = static_cast<std::size_t>(nameWidth_);
  for (std::size_t i = 0; i < nw; ++i) names_[r * nw + i] = names[i];
  std::copy(values, values + valueWidth_,
            values_.begin() + static_cast<std::ptrdiff_t>(r) * valueWidth_);
}

void SampleTable::MoveRow(int from, int to) {
  const auto f = static_cast<std::size_t>(from);
  const auto t = static_cast<std::size_t>(to);
  const auto nw = static_cast<std::size_t>(nameWidth_);
  const auto vw = static_cast<std::size_t>(valueWidth_);
  for (std::size_t i = 0; i < nw; ++i) names_[t * nw + i] = std::move(names_[f * nw + i]);
  std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(f * vw), vw,
              values_.begin() + static_cast<std::ptrdiff_t>(t * vw));
  sampleNo_[t] = sampleNo_[f];
}

SampleRow SampleTable::Row(int row) const {
  SampleRow r;
  for (int i = 1; i <= nameWidth_; ++i) r.Names[static_cast<std::size_t>(i)] = Name(row, i);
  for (int v = 1; v <= valueWidth_; ++v) r.Values[static_cast<std::size_t>(v)] = Value(row, v);
  r.SampleNo = SampleNo(row);
  return r;
}

}  // namespace qvx
