// A workbook sheet shown in a table view, where the user selects the range of the table.
#pragma once

#include <QAbstractTableModel>

#include "import/selection.h"
#include "qt/qtext.h"
#include "qt/workbook/workbook.h"

namespace qvx {

// Shows sheet_ by reference, so the Sheet must outlive the model, and Reload must follow each
// replacement of its contents.
class SheetModel : public QAbstractTableModel {
 public:
  SheetModel(const Sheet& sheet, QObject* parent) : QAbstractTableModel(parent), sheet_(sheet) {}
  void Reload() {
    beginResetModel();
    endResetModel();
  }
  // Reports at least one row and one column, even for an empty sheet.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(1, sheet_.rowCount);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(1, sheet_.columnCount);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    // Sheet cells are 1-based, so model index (0, 0) reads Cell(1, 1).
    return ToQString(sheet_.Cell(index.row() + 1, index.column() + 1));
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    // Column headers use ColumnName of the 1-based column, and row headers the 1-based row number.
    return o == Qt::Horizontal ? QString::fromStdString(ColumnName(section + 1))
                               : QString::number(section + 1);
  }

 private:
  const Sheet& sheet_;
};

}  // namespace qvx
