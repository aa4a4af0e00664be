#include "app/sample_table.h"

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
  ReserveLarge(names_, rows * static_cast<std::size_t>(nameWidth_));
  ReserveLarge(values_, rows * static_cast<std::size_t>(valueWidth_));
  ReserveLarge(sampleNo_, rows);
}

void SampleTable::AppendRow(const std::string* names, const double* values, int sampleNo) {
  names_.insert(names_.end(), names, names + nameWidth_);
  values_.insert(values_.end(), values, values + valueWidth_);
  sampleNo_.push_back(sampleNo);
}

void SampleTable::AppendRow(const Rec_Anap& row) {
  AppendRow(row.Names.data() + 1, row.Values.data() + 1, row.SampleNo);
}

void SampleTable::TruncateRows(int first) {
  if (first < 0 || first >= SampleCount()) return;
  const auto f = static_cast<std::size_t>(first);
  names_.resize(f * static_cast<std::size_t>(nameWidth_));
  values_.resize(f * static_cast<std::size_t>(valueWidth_));
  sampleNo_.resize(f);
}

Rec_Anap SampleTable::Row(int row) const {
  Rec_Anap r;
  for (int i = 1; i <= nameWidth_; ++i) r.Names[static_cast<std::size_t>(i)] = Name(row, i);
  for (int v = 1; v <= valueWidth_; ++v) r.Values[static_cast<std::size_t>(v)] = Value(row, v);
  r.SampleNo = SampleNo(row);
  return r;
}

}  // namespace qvx
