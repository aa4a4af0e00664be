// The drawn grid of a legend panel: one 13-px row per class, its symbol at actual size or its
// color swatch, scrolled with the list of names beside it.
#pragma once

#include <QWidget>
#include <vector>

#include "plot/legend.h"

namespace qvx {

class DiagramWorkflow;

class LegendGrid : public QWidget {
  Q_OBJECT
 public:
  LegendGrid(DiagramWorkflow& workflow, bool symbols, QWidget* parent = nullptr);
  void SetRows(std::vector<LegendRow> rows);
  // The first row shown, as the list beside it scrolled.
  void SetTopRow(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DiagramWorkflow& workflow_;
  bool symbols_;
  std::vector<LegendRow> rows_;
  int top_ = 0;
};

}  // namespace qvx
