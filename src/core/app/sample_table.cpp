/*
 * Keeps the sample rows flat: every name item in one NameList with nameWidth_ items per row, every
 * value in one double vector with valueWidth_ per row, and one sample number per row. NameList
 * stores all characters in a single string. Each item's end is recorded as an offset from the
 * start of its group of kGroup items, so the ends fit in 32 bits while the string itself may grow
 * past 4 GiB. ClearRows takes both widths from the header, and every row appended afterwards uses
 * them.
 */
#include "app/sample_table.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "app/large_buffers.h"

namespace qvx {

void NameList::push_back(std::string_view text) {
  // Every kGroup items a new group begins at the current string length, and this item's end is
  // measured from that start.
  if (ends_.size() % kGroup == 0) groupStarts_.push_back(chars_.size());
  const std::size_t end = chars_.size() + text.size() - groupStarts_.back();
  // An offset beyond 32 bits would wrap when stored, so the check throws before anything is
  // appended.
  if (end > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("name items of more than 4 GiB in 256 rows");
  chars_.append(text);
  ends_.push_back(static_cast<std::uint32_t>(end));
}

void NameList::Truncate(std::size_t count) {
  if (count >= ends_.size()) return;
  // The string keeps characters only up to the end of the last remaining item, and a count of 0
  // empties it.
  chars_.resize(count == 0 ? 0 : End(count - 1));
  ends_.resize(count);
  // Only the groups that still hold an item are kept: count divided by kGroup, rounded up.
  groupStarts_.resize((count + kGroup - 1) / kGroup);
}

void NameList::Reserve(std::size_t count, std::size_t chars) {
  ReserveLarge(ends_, ends_.size() + count);
  groupStarts_.reserve(groupStarts_.size() + count / kGroup + 1);
  ReserveLarge(chars_, chars_.size() + chars);
}

void NameList::ReserveFaultedIn(std::size_t count, std::size_t chars) {
  Reserve(count, chars);
  // Faulting in begins past the used part, so only the room just reserved is touched.
  FaultIn(ends_.data() + ends_.size(), count * sizeof(std::uint32_t));
  FaultIn(chars_.data() + chars_.size(), chars);
}

void NameList::Append(const NameList& other) {
  // The other list's characters come over at once; its groups need not start on ours, so its
  // ends are counted again from our groups' starts.
  const std::size_t base = chars_.size();
  chars_.append(other.chars_);
  ends_.reserve(ends_.size() + other.size());
  groupStarts_.reserve(groupStarts_.size() + other.size() / kGroup + 1);
  std::size_t begin = base;
  for (std::size_t i = 0; i < other.size(); ++i) {
    // The groups are counted by our own item count, so the other list's items are regrouped from
    // our group starts.
    if (ends_.size() % kGroup == 0) groupStarts_.push_back(begin);
    const std::size_t end = base + other.End(i);
    if (end - groupStarts_.back() > std::numeric_limits<std::uint32_t>::max())
      throw std::length_error("name items of more than 4 GiB in 256 rows");
    ends_.push_back(static_cast<std::uint32_t>(end - groupStarts_.back()));
    begin = end;
  }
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
  // The arrays of a SampleRow are 1-based, so slot 0 is skipped, as Row fills them from 1.
  AppendRow(row.Names.data() + 1, row.Values.data() + 1, row.SampleNo);
}

void SampleTable::TruncateRows(int first) {
  // A negative start or one at or past the row count leaves the table unchanged.
  if (first < 0 || first >= SampleCount()) return;
  const auto f = static_cast<std::size_t>(first);
  names_.Truncate(f * static_cast<std::size_t>(nameWidth_));
  values_.resize(f * static_cast<std::size_t>(valueWidth_));
  sampleNo_.resize(f);
}

int SampleTable::AppendBlankRows(int rows) {
  const int first = SampleCount();
  const auto total = static_cast<std::size_t>(first + rows);
  // Blank rows get zero values and sample number 0, but no name items are added for them.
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
  // Only the values and the sample number move, while the names stay in place.
  sampleNo_[static_cast<std::size_t>(to)] = sampleNo_[static_cast<std::size_t>(from)];
}

void SampleTable::AppendNames(NameList&& names) {
  if (names_.size() == 0) {
    // An empty list is simply replaced, which avoids copying the characters and rebasing every
    // end.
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
