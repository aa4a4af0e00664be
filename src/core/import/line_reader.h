// A data line into a row's names and values: the reading of the rows, and of the rows read
// in the same walk as the detection's classes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/sample_table.h"
#include "import/cells.h"
#include "import/lines.h"

namespace qvx {

// What a line is read with: the name items and variables of the header, the columns before
// the first variable, the missing value and the name of an empty name cell.
struct RowLayout {
  int nameCount = 0;
  int varCount = 0;
  int nameColumns = 0;
  double missing = 0;
  std::string fold;
  bool operator==(const RowLayout&) const = default;
};

// Rows read in the same walk as the detection's scan, with the layout they were read with. The
// lines up to `headerLine` are no rows, and the bytes of the text up to `keepBytes` (the lines
// the layout was found in) are kept: those past them are given back to the system as the rows
// are read, so that a large file is never held whole beside its rows.
struct RowsReadAhead {
  RowLayout layout;
  int headerLine = 0;
  std::size_t keepBytes = 0;
  SampleTable rows;        // in line order, numbered from 1, once read
  bool cancelled = false;  // the progress answered no: no rows, and none are to be read
};

class LineReader {
 public:
  explicit LineReader(const RowLayout& layout) : layout_(layout) {}

  // True when the line is a sample; its names and values are then in names() and values().
  bool Read(std::string_view line) {
    if (line.empty()) return false;
    Start();
    int i = 0;
    ForEachDataCell(line, [&](std::string_view cell, const CellInfo& info) {
      ++i;
      return Take(i, cell, info);
    });
    return Finish(i);
  }

  // Read() of a non-empty line, and the class of each of its cells, as QuickClass gives it,
  // appended to `classes`: the cells are classified once for both. `any` tells whether a cell
  // is not empty.
  bool ReadClassing(std::string_view line, std::vector<CellClass>& classes, bool& any) {
    Start();
    int i = 0;
    bool reading = true;
    any = false;
    ForEachDataCell(line, [&](std::string_view cell, const CellInfo& info) {
      classes.push_back(info.cls);
      any = any || info.cls != CellClass::Empty;
      if (reading) {
        ++i;
        reading = Take(i, cell, info);
      }
      return true;
    });
    return Finish(i);
  }

  const std::string* names() const { return names_.data() + 1; }
  const double* values() const { return values_.data() + 1; }

 private:
  void Start() {
    std::fill(values_.begin() + 1, values_.begin() + 1 + layout_.varCount, layout_.missing);
    hasName_ = hasValue_ = hasNumber_ = false;
  }

  // Cell `i` (from 1) and its class in data mode. False once the rest of the line is no part
  // of the row.
  bool Take(int i, std::string_view cell, const CellInfo& info) {
    if (i <= layout_.nameCount) {
      const std::string_view t = TrimView(cell);
      std::string& name = names_[static_cast<std::size_t>(i)];
      // A name cell's class differs from its data class only for "<", a missing code in data.
      const CellInfo nameInfo = !t.empty() && t.front() == '<' ? ClassifyCell(t, true) : info;
      if (nameInfo.missing || nameInfo.cls == CellClass::Empty) {
        name = layout_.fold;
        return true;
      }
      hasName_ = true;
      name.assign(t.data(), t.size());
      bool commaDone = nameInfo.cls != CellClass::Number;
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
    const int v = i - layout_.nameColumns;
    if (v < 1) return true;
    if (v > layout_.varCount || (layout_.nameCount > 0 && !hasName_)) return false;
    if (info.cls == CellClass::Word) return true;  // stays missing
    hasValue_ = true;
    if (!info.missing) {
      values_[static_cast<std::size_t>(v)] = info.value;
      hasNumber_ = true;
    }
    return true;
  }

  // `cells` cells were taken.
  bool Finish(int cells) {
    // Name cells the line does not have read as empty cells.
    for (int k = std::max(cells, 0) + 1; k <= layout_.nameCount; ++k)
      names_[static_cast<std::size_t>(k)] = layout_.fold;
    // Without name items a line needs at least one number to be a sample.
    return layout_.nameCount > 0 ? hasName_ && hasValue_ : hasNumber_;
  }

  const RowLayout& layout_;
  bool hasName_ = false;
  bool hasValue_ = false;
  bool hasNumber_ = false;
  std::array<std::string, kMaxNameItems + 1> names_;
  std::array<double, kMaxVariables + 1> values_{};
};

}  // namespace qvx
