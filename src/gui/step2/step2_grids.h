// The drawn controls of the symbols-and-colors panel: the symbol grid of the current list, the
// color grids (the defined palette and the owner colors), and the columns beside the class boxes
// that show what each class got. They paint the workflow's state and report clicks; they decide
// nothing.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "prep/assignment.h"

class QListWidget;

namespace qvx {

// 16 x 6 cells; position = column + 16 * row + 1. Marked positions on silver, others on cream,
// each symbol at twice its stored size.
class SymbolGridWidget : public QWidget {
  Q_OBJECT
 public:
  SymbolGridWidget(const AssignmentState& assignment, const SymbolShapes& shapes,
                   QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void positionClicked(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const AssignmentState& assignment_;
  const SymbolShapes& shapes_;
};

// A grid of color cells; an empty cell is white. Single and double clicks report the cell.
class ColorGridWidget : public QWidget {
  Q_OBJECT
 public:
  using ColorAt = std::function<std::optional<QColor>(int column, int row)>;
  ColorGridWidget(int columns, int rows, int cell, ColorAt colorAt, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // A framed cell (the owner color being modified); (-1, -1) for none.
  void SetFramed(int column, int row);

 signals:
  void cellClicked(int column, int row);
  void cellDoubleClicked(int column, int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool CellAt(const QPoint& at, int& column, int& row) const;

  int columns_;
  int rows_;
  int cell_;
  ColorAt colorAt_;
  int framedColumn_ = -1;
  int framedRow_ = -1;
};

// The column beside a class box: one cell per class, level with the box's rows and scrolled
// with it. Symbol classes show their symbol in their color, color classes a cell of their color.
class DrawnClassColumn : public QWidget {
  Q_OBJECT
 public:
  enum class Show { Symbols, Colors };
  // `classes` answers the classes shown, or none while the role is off.
  using Classes = std::function<const ItemClassList*()>;
  DrawnClassColumn(Show show, Classes classes, const SymbolShapes& shapes, QListWidget* box,
                   QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Show show_;
  Classes classes_;
  const SymbolShapes& shapes_;
  QListWidget* box_;
};

// A swatch of a color record ("Current :", "New :"); white when the record holds no color.
class ColorSwatch : public QWidget {
  Q_OBJECT
 public:
  explicit ColorSwatch(QWidget* parent = nullptr);
  void SetColor(const ColorRecord& color);
  QColor color() const { return color_; }
  QSize sizeHint() const override { return {48, 20}; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor color_ = Qt::white;
};

QColor RecordQColor(const ColorRecord& color);

}  // namespace qvx
