#include "step3/step3_legend_grid.h"

#include <QImage>
#include <QPainter>

#include "plot/colors.h"
#include "plot/symbols.h"
#include "qt/painter_canvas.h"
#include "session/workflow.h"

namespace qvx {

namespace {

// The lines between the cells.
constexpr ColorRef kGridLines = 0x808080;

}  // namespace

LegendGrid::LegendGrid(DiagramWorkflow& workflow, bool symbols, QWidget* parent)
    : QWidget(parent), workflow_(workflow), symbols_(symbols) {
  setObjectName(symbols ? "DrawSymbolItemsScreen" : "DrawColorItemsScreen");
}

void LegendGrid::SetRows(std::vector<LegendRow> rows) {
  rows_ = std::move(rows);
  top_ = 0;
  update();
}

void LegendGrid::SetTopRow(int row) {
  top_ = std::max(0, row);
  update();
}

void LegendGrid::paintEvent(QPaintEvent*) {
  const ViewState& view = workflow_.view();
  DrawingColors colors = view.Colors;
  DeriveColors(colors);
  const ColorRef background = ToRgb(colors.BackgroundColor);
  QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  image.fill(ToQColor(kGridLines));
  {
    QPainter painter(&image);
    PainterCanvas canvas(painter, image.width(), image.height(), &image, kGridLines);
    const ShapeIndex shapes(&workflow_.shapes());
    for (int i = top_, y = 2; i < static_cast<int>(rows_.size()) && y < height();
         ++i, y += kLegendRowHeight) {
      const LegendRow& row = rows_[static_cast<std::size_t>(i)];
      const PixelRect cell{2, y, width() - 2, y + kLegendRowHeight - 1};
      canvas.SetBrush(Brush{symbols_ || !row.shown ? background : row.color});
      canvas.FillRect(cell);
      if (symbols_ && row.shown)
        DrawSymbol(canvas, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2, row.symbol,
                   row.color, shapes, colors, view.MonoColorMode, SymbolScale::Legend);
    }
  }
  QPainter(this).drawImage(0, 0, image);
}

}  // namespace qvx
