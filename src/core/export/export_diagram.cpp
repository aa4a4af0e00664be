/*
 * Adapts an ExportDiagram and the print settings to the shared plot code. It gives the barbs of
 * one axis, the values written at the ends of a logarithmic axis, the ternary corner titles, and
 * the point keys and PostScript tables. The keys and tables come from the spider samples for
 * spider kinds and from the points otherwise. The HP-GL writer uses the axis and corner functions
 * so that it shows what the screen shows.
 */
#include "export/export_diagram.h"

#include "app/large_buffers.h"
#include "plot/geometry.h"
#include "plot/render.h"

namespace qvx {

AxisBarbs ExportAxisBarbs(const ExportDiagram& d, const PrintPolice& police, bool xAxis) {
  AxisBarbInputs in;
  in.reader = BarbReader::Export;
  in.active = xAxis ? d.activeX : d.activeY;
  in.drawn = xAxis ? d.drawnX : d.drawnY;
  in.mode = xAxis ? police.barbModeX : police.barbModeY;
  // A log axis takes precedence, so the spider X axis becomes the element list only when the kind
  // has no log X; otherwise in.kind keeps its default.
  if (xAxis ? d.LogXAxis() : d.LogYAxis()) {
    in.kind = AxisKind::Log;
  } else if (xAxis && d.IsSpider()) {
    in.kind = AxisKind::Elements;
    in.elementNames = d.elementNames;
  }
  return ComputeAxisBarbs(in);
}

LogEndTexts ExportLogEnds(const AxisBarbs& axis, const ExportRange& drawn) {
  // Counts the labelled barbs on the axis, keeps the fraction of the first one and whether any
  // sits at either end, and lets LogAxisEnds decide which ends need a value; those ends get the
  // drawn minimum or maximum.
  int labels = 0;
  double first = 0;
  bool atStart = false, atEnd = false;
  for (const AxisBarb& b : axis.barbs) {
    if (!b.labelled || !b.OnAxis()) continue;
    // The post-increment compares the old count, so only the first labelled barb sets `first`.
    if (labels++ == 0) first = b.fraction;
    atStart = atStart || b.AtStart();
    atEnd = atEnd || b.AtEnd();
  }
  const LogEnds ends = LogAxisEnds(labels, first, 1 - first, 1, atStart, atEnd);
  LogEndTexts texts;
  if (ends.start) texts.start = LinearBarbLabel(drawn.min);
  if (ends.end) texts.end = LinearBarbLabel(drawn.max);
  return texts;
}

std::array<std::string, 3> ExportCornerTitles(const ExportDiagram& d, const PrintPolice& police) {
  // The window is clamped before the corner values are taken from it.
  const SubTriangle window = ClampSubTriangle({d.subXLimit, d.subYLimit, d.subSize});
  return TernaryCornerTitles({police.rewriteX, police.rewriteY, police.rewriteZ}, window);
}

std::vector<PsPointKey> PsKeysOf(const ExportDiagram& d) {
  std::vector<PsPointKey> keys;
  if (d.IsSpider()) {
    keys.reserve(d.spiders.size());
    // Spider samples have no small flag, so their keys always carry false.
    for (const auto& s : d.spiders) keys.push_back({s.symbol, false, s.colorValue, s.color});
  } else {
    ReserveFaultedIn(keys, d.points.size());
    for (const auto& p : d.points) keys.push_back({p.symbol, p.small, p.colorValue, p.color});
  }
  return keys;
}

// Gives the same keys as PsKeysOf, handed to BuildPostScriptTables one index at a time instead of
// as a vector.
PsTables PostScriptTablesOf(const ExportDiagram& d, const std::vector<ExportShape>& shapes,
                            const PsClassLists& classes) {
  if (d.IsSpider()) {
    return BuildPostScriptTables(
        d.spiders.size(),
        [&](std::size_t i) {
          const ExportSpiderSample& s = d.spiders[i];
          return PsPointKey{s.symbol, false, s.colorValue, s.color};
        },
        shapes, classes);
  }
  return BuildPostScriptTables(
      d.points.size(),
      [&](std::size_t i) {
        const ExportPoint& p = d.points[i];
        return PsPointKey{p.symbol, p.small, p.colorValue, p.color};
      },
      shapes, classes);
}

}  // namespace qvx
