/*
 * Paints the Step-2 symbol grid, the color grids, the class columns and the swatches, and turns
 * mouse presses into position or cell signals. Apart from the framed owner cell, the widgets hold
 * no state of their own: the symbol grid reads the AssignmentState it references on every paint,
 * the color grids ask their ColorAt callback for each cell, and the class columns read their
 * Classes callback and follow the geometry of the QListWidget they sit beside. The window
 * therefore has to call update() after each workflow change for the new state to show.
 */
#include "step2/step2_grids.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "plot/symbols.h"
#include "qt/painter_canvas.h"

namespace qvx {

namespace {

constexpr int kSymbolColumns = 16;
// Integer division, so any cells beyond a whole number of 16-cell rows are neither drawn nor
// clickable.
constexpr int kSymbolRows = kSymbolGridCells / kSymbolColumns;
constexpr int kSymbolCell = 26;            // room for the largest shape at twice its size
const QColor kMarked(0xC0, 0xC0, 0xC0);    // silver
const QColor kUnmarked(0xFF, 0xFB, 0xF0);  // cream
// ColorRef 0 is the black used for symbol outlines and for grid symbols, which are drawn
// uncoloured.
constexpr ColorRef kBlack = 0;

// Draws a symbol centred on `centre` at `scale` times its stored size.
// Hollow shapes are filled with `background`, outlines of the background's color drawn black.
void PaintSymbol(QPainter& painter, const QPointF& centre, double scale, int number, ColorRef color,
                 const QColor& background, const ShapeIndex& index) {
  // The translate and scale apply only to this symbol; without save/restore they would pile up
  // across the grid's cells and shift every later symbol.
  painter.save();
  painter.translate(centre);
  painter.scale(scale, scale);
  PainterCanvas canvas(painter, 1, 1);
  DrawingColors colors;
  colors.BackgroundColor = FromQColor(background);
  colors.BorderLineColor = kBlack;
  // After the translate the symbol is drawn at the origin, so it lands on `centre`.
  DrawSymbol(canvas, 0, 0, number, color, index, colors, false, SymbolScale::Legend);
  painter.restore();
}

}  // namespace

// A record without a color gives white. Components are clamped to 0..255, so Red 300 becomes 255
// and -4 becomes 0, which keeps QColor from getting an out-of-range value.
QColor RecordQColor(const ColorRecord& color) {
  if (!color.Defined()) return Qt::white;
  return QColor(std::clamp(color.Red, 0, 255), std::clamp(color.Green, 0, 255),
                std::clamp(color.Blue, 0, 255));
}

// ---- Symbol grid --------------------------------------------------------------------------------

SymbolGridWidget::SymbolGridWidget(const AssignmentState& assignment, const SymbolShapes& shapes,
                                   QWidget* parent)
    : QWidget(parent), assignment_(assignment), shapes_(shapes) {
  setObjectName("GridSymbols");
  setToolTip("Click symbols to mark them");
  setFocusPolicy(Qt::StrongFocus);
}

// The +1 leaves room for the right and bottom border that drawRect puts one pixel past the last
// cell: 16 * 26 + 1 = 417 wide.
QSize SymbolGridWidget::sizeHint() const {
  return {kSymbolColumns * kSymbolCell + 1, kSymbolRows * kSymbolCell + 1};
}

void SymbolGridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // With no current list the count is 0, so every cell is drawn empty on the Base color and `list`
  // is never dereferenced.
  const SymbolList* list = assignment_.CurrentSymbols();
  const int count = list ? list->SymbolCount : 0;
  const ShapeIndex index(&shapes_);
  for (int row = 0; row < kSymbolRows; ++row) {
    for (int column = 0; column < kSymbolColumns; ++column) {
      // Positions are 1-based and Marked is 0-based. For column 3, row 1: position 3 + 16 + 1 =
      // 20, read from Marked[19].
      const int position = column + kSymbolColumns * row + 1;
      const QRect cell(column * kSymbolCell, row * kSymbolCell, kSymbolCell, kSymbolCell);
      // Cells past the list's SymbolCount are drawn blank, and clicks on them are still reported.
      const bool inList = position <= count;
      const bool marked = inList && list->Marked[static_cast<std::size_t>(position - 1)];
      const QColor ground = !inList  ? palette().color(QPalette::Base)
                            : marked ? kMarked
                                     : kUnmarked;
      painter.fillRect(cell, ground);
      painter.setPen(QColor(0x80, 0x80, 0x80));
      painter.drawRect(cell);
      if (inList)
        PaintSymbol(painter, QRectF(cell).center(), 2.0, list->Symbol(position), kBlack, ground,
                    index);
    }
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// Every mouse button counts here, unlike the color grids, which take only the left button.
void SymbolGridWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int column = at.x() / kSymbolCell;
  const int row = at.y() / kSymbolCell;
  // Presses to the right of or below the last cell, for example x = 420 giving column 16, are
  // dropped.
  if (column < 0 || column >= kSymbolColumns || row < 0 || row >= kSymbolRows) return;
  // The signal reaches the window's slot directly before update() runs, so the repaint already
  // shows the marking the workflow changed.
  emit positionClicked(column + kSymbolColumns * row + 1);
  update();
}

// ---- Color grids --------------------------------------------------------------------------------

ColorGridWidget::ColorGridWidget(int columns, int rows, int cell, ColorAt colorAt, QWidget* parent)
    : QWidget(parent), columns_(columns), rows_(rows), cell_(cell), colorAt_(std::move(colorAt)) {
  setFocusPolicy(Qt::StrongFocus);
}

QSize ColorGridWidget::sizeHint() const {
  return {columns_ * cell_ + 1, rows_ * cell_ + 1};
}

// A negative column turns the frame off; paintEvent checks only the column.
void ColorGridWidget::SetFramed(int column, int row) {
  framedColumn_ = column;
  framedRow_ = row;
  update();
}

void ColorGridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int column = 0; column < columns_; ++column) {
    for (int row = 0; row < rows_; ++row) {
      const QRect cell(column * cell_, row * cell_, cell_, cell_);
      // An empty optional, such as an undefined owner entry, paints as white.
      painter.fillRect(cell, colorAt_(column, row).value_or(Qt::white));
      painter.setPen(QColor(0x80, 0x80, 0x80));
      painter.drawRect(cell);
    }
  }
  if (framedColumn_ >= 0) {
    painter.setPen(QPen(Qt::black, 2));
    // Drawn with a 2-pixel pen and inset by one pixel so it stays inside the cell's grey border.
    painter.drawRect(
        QRect(framedColumn_ * cell_, framedRow_ * cell_, cell_, cell_).adjusted(1, 1, -1, -1));
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// The sign is tested on the point, not on the quotient, because integer division truncates toward
// zero: x = -5 would give column 0.
bool ColorGridWidget::CellAt(const QPoint& at, int& column, int& row) const {
  column = at.x() / cell_;
  row = at.y() / cell_;
  return at.x() >= 0 && at.y() >= 0 && column < columns_ && row < rows_;
}

// Only left presses inside the grid are reported; a press on the trailing border pixel gives
// column == columns_ and is rejected.
void ColorGridWidget::mousePressEvent(QMouseEvent* event) {
  int column = 0;
  int row = 0;
  if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), column, row))
    emit cellClicked(column, row);
}

void ColorGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  int column = 0;
  int row = 0;
  if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), column, row))
    emit cellDoubleClicked(column, row);
}

// ---- Drawn class columns ------------------------------------------------------------------------

DrawnClassColumn::DrawnClassColumn(Show show, Classes classes, const SymbolShapes& shapes,
                                   QListWidget* box, QWidget* parent)
    : QWidget(parent), show_(show), classes_(std::move(classes)), shapes_(shapes), box_(box) {
  // Scrolling, a model reset and inserted rows all repaint the column. Text changes made through
  // setText do not, which is why ShowAssignedClasses calls update() itself.
  setObjectName(show == Show::Symbols ? "DrawSymbolItems" : "DrawColorItems");
  // Level with the box's rows: repaint whenever the box scrolls or changes.
  connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
  connect(box->model(), &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
  connect(box->model(), &QAbstractItemModel::rowsInserted, this, qOverload<>(&QWidget::update));
}

QSize DrawnClassColumn::sizeHint() const {
  // The width is fixed and the height follows the box, so the two line up in ClassBoxRow.
  return {28, box_->sizeHint().height()};
}

void DrawnClassColumn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // A null list means the role is off: only the background is painted.
  const ItemClassList* classes = classes_();
  if (!classes) return;
  const ShapeIndex index(&shapes_);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The box's viewport sits inside its frame; the column follows the viewport's rows.
  const int offset = box_->viewport()->mapTo(box_, QPoint(0, 0)).y() + box_->y() - y();
  // Uses the smaller of the two counts, so a box and class list briefly out of step never index
  // past either.
  const int n = std::min(box_->count(), static_cast<int>(classes->size()));
  for (int i = 0; i < n; ++i) {
    QRect row = box_->visualItemRect(box_->item(i));
    // Rows scrolled above or below the viewport are skipped.
    if (row.bottom() < 0 || row.top() > box_->viewport()->height()) continue;
    row.translate(0, offset);
    const QRect cell(2, row.top() + 1, width() - 4, row.height() - 2);
    const ItemClass& c = (*classes)[static_cast<std::size_t>(i)];
    if (show_ == Show::Colors) {
      // A color class gets a cell only when it is selected and its color is defined; otherwise the
      // row stays blank.
      if (c.Selected != 0 && c.Color.Defined()) painter.fillRect(cell, RecordQColor(c.Color));
    } else if (c.Value != 0) {
      // A symbol class with no color is drawn black. Otherwise its color passes through
      // RecordQColor and is clamped to 0..255.
      const ColorRef color = c.Color.Defined() ? FromQColor(RecordQColor(c.Color)) : kBlack;
      PaintSymbol(painter, QRectF(cell).center(), 1.0, c.Value, color,
                  palette().color(QPalette::Window), index);
    }
  }
}

// ---- Swatch -------------------------------------------------------------------------------------

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {}

void ColorSwatch::SetColor(const ColorRecord& color) {
  color_ = RecordQColor(color);
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Only the left button emits clicked; the window connects it to storing the current color as an
// owner color.
void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace qvx
