/*
 * Turns the diagram's symbol and color classes into legend rows and draws them as two panels in
 * the column below the tools group, symbols first and colors 4 px under them. FillLegends builds
 * the rows. DrawLegends works out how many rows fit above the diagram's bottom and splits them
 * between the panels with LegendRowsShown. It hands each panel to DrawLegendBox, whose per-row
 * callback paints either a symbol on the background or a color swatch; rows past a panel's share
 * are not drawn.
 */
#include "plot/legend.h"

#include <algorithm>

#include "app/text.h"
#include "plot/colors.h"

namespace qvx {

namespace {

constexpr ColorRef kListBackground = 0xFFFFFF;
constexpr ColorRef kListText = 0x000000;
constexpr ColorRef kListTextExcluded = 0x808080;
constexpr ColorRef kLegendFrame = 0x808080;
constexpr int kCellWidth = 24;

std::string RowName(const ItemClass& c) {
  return TrimBlanks(c.Content.empty() ? c.Name : c.Content);
}

// Draws one panel of `rows` rows from its top; returns the panel's bottom.
template <typename DrawCell>
int DrawLegendBox(Canvas& canvas, const std::vector<LegendRow>& rows, int count,
                  const LegendPlacement& place, int top, DrawCell drawCell) {
  // A panel of 3 rows has 3 × 13 + 4 = 43 px of grid plus 2 for the frame, so it is 45 px tall.
  const int gridHeight = count * kLegendRowHeight + 4;
  const PixelRect panel{place.left, top, place.left + place.width, top + gridHeight + 2};
  canvas.SetBrush(Brush{kListBackground});
  canvas.FillRect(panel);
  canvas.SetBrush(Brush{kLegendFrame});
  canvas.FrameRect(panel);
  canvas.SetFont(Font{"Arial", 8, kListText});
  const int cellLeft = panel.Left + 3;
  const int textLeft = cellLeft + kCellWidth + 4;
  for (int i = 0; i < count; ++i) {
    const LegendRow& row = rows[static_cast<std::size_t>(i)];
    // Rows start 3 px inside the panel; each cell is 24 px wide and 12 tall, so the row's 13th
    // pixel stays a gap.
    const int rowTop = top + 3 + i * kLegendRowHeight;
    const PixelRect cell{cellLeft, rowTop, cellLeft + kCellWidth, rowTop + kLegendRowHeight - 1};
    drawCell(row, cell);
    Font f = canvas.font();
    f.color = row.selected ? kListText : kListTextExcluded;
    canvas.SetFont(f);
    canvas.SetBrush(Brush{kListBackground, BrushStyle::Clear});
    const TextSize size = canvas.TextExtent(row.name);
    // The name is cut to the panel, as a list box cuts its entries.
    std::string name = row.name;
    int width = size.width;
    // Characters are dropped from the end one at a time, measuring again after each, until the
    // text ends 2 px inside the right frame; a name that never fits ends empty.
    while (!name.empty() && textLeft + width > panel.Right - 2) {
      name.pop_back();
      width = canvas.TextExtent(name).width;
    }
    // The text is centered on the height of the full name measured before cutting, e.g. a 10 px
    // text sits (12 − 10) / 2 = 1 px below the row top.
    canvas.TextOut(textLeft, rowTop + (kLegendRowHeight - 1 - size.height) / 2, name);
  }
  return panel.Bottom;
}

}  // namespace

Legends FillLegends(const DiagramDefinition& d, const DrawingColors& colors) {
  Legends legends;
  const bool sameItem = d.SymbolOn && d.ColorOn && d.SymbolItem == d.ColorItem;
  if (d.SymbolOn) {
    for (const ItemClass& c : d.SymbolClasses) {
      LegendRow row;
      row.name = RowName(c);
      row.selected = c.Value > 0;
      row.shown = c.Selected != 0;
      row.symbol = c.Value;
      // With symbols and colors on different items a symbol stands for samples of any
      // color: it is shown in the frame color.
      row.color = sameItem ? RecordColor(c.Color, ToRgb(colors.BorderLineColor))
                           : ToRgb(colors.BorderLineColor);
      legends.symbols.push_back(row);
    }
  }
  if (d.ColorOn) {
    for (const ItemClass& c : d.ColorClasses) {
      LegendRow row;
      row.name = RowName(c);
      row.selected = c.Value > 0;
      row.shown = c.Selected != 0 && c.Color.Defined();
      row.color = RecordColor(c.Color, ToRgb(colors.BorderLineColor));
      legends.colors.push_back(row);
    }
  }
  return legends;
}

LegendRowCounts LegendRowsShown(int symbols, int colors, int available) {
  available = std::max(0, available);
  if (symbols + colors <= available) return {symbols, colors};
  if (symbols == 0) return {0, available};
  if (colors == 0) return {available, 0};
  // An empty role gives all the room to the other; otherwise symbols get their share rounded down
  // and colors the rest. For example, 10 symbols, 30 colors and 20 rows give 200 / 40 = 5 and 15.
  // A small count can round to 0 rows, and that panel is then not drawn. The product is taken in
  // 64 bits, so it cannot overflow int.
  const int s = static_cast<int>(static_cast<long long>(available) * symbols / (symbols + colors));
  return {s, available - s};
}

void DrawLegends(Canvas& canvas, const Legends& legends, const LegendPlacement& place,
                 int diagramBottom, const ShapeIndex& shapes, const DrawingColors& colors,
                 bool monoColor) {
  if (!place.show) return;
  const int top = place.toolsTop + place.toolsHeight + 4;
  // These are the rows between the tools group and the diagram's bottom, less 8 px of margins.
  // With the default placement (top 14, height 300) and a bottom of 600 that is 278 / 13 = 21
  // rows.
  const int available = (diagramBottom - place.toolsTop - place.toolsHeight - 8) / kLegendRowHeight;
  const LegendRowCounts counts = LegendRowsShown(
      static_cast<int>(legends.symbols.size()), static_cast<int>(legends.colors.size()), available);
  const ColorRef background = ToRgb(colors.BackgroundColor);
  int next = top;
  if (counts.symbols > 0) {
    const int bottom = DrawLegendBox(
        canvas, legends.symbols, counts.symbols, place, next,
        [&](const LegendRow& row, const PixelRect& cell) {
          canvas.SetBrush(Brush{background});
          canvas.FillRect(cell);
          // The cell is cleared to the diagram background first, so a class that is not shown
          // leaves an empty cell.
          if (!row.shown) return;
          DrawSymbol(canvas, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2, row.symbol,
                     row.color, shapes, colors, monoColor, SymbolScale::Legend);
        });
    next = bottom + 4;
  }
  if (counts.colors > 0) {
    DrawLegendBox(canvas, legends.colors, counts.colors, place, next,
                  [&](const LegendRow& row, const PixelRect& cell) {
                    canvas.SetBrush(Brush{row.shown ? row.color : background});
                    canvas.FillRect(cell);
                  });
  }
}

}  // namespace qvx
