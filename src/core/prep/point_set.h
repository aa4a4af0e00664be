// The plotted point set: one record per plotted sample, with what every diagram, tool and
// export reads. Points refer to their sample's row of the SampleTable for the raw values, so a
// large table is not copied; the table must not change while a point set computed from it is
// in use (tools that add samples recompute the point set).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sample_table.h"
#include "app/short_text.h"
#include "refdata/color_record.h"

namespace qvx {

inline constexpr std::size_t kLabelCapacity = 8;
inline constexpr double kExtentStart = 1.7E38;

struct DataExtent {
  double XMin = kExtentStart;
  double YMin = kExtentStart;
  double ZMin = kExtentStart;
  double XMax = -kExtentStart;
  double YMax = -kExtentStart;
  double ZMax = -kExtentStart;
};

// The ternary window in tenths of the full triangle.
struct SubTriangle {
  int XLimit = 0;
  int YLimit = 0;
  int Size = 10;
  bool operator==(const SubTriangle&) const = default;
};

// Binary and ternary point.
struct PlotPoint {
  double XValue = 0, YValue = 0, ZValue = 0;
  double PlotX = 0, PlotY = 0, PlotZ = 0;
  // 0-based row in the SampleTable: the raw values are table.RowValues(Row) and the name-item
  // contents table.Name(Row, item), read there rather than copied for every point.
  int Row = -1;
  std::int32_t ScreenX = 0, ScreenY = 0;
  std::int32_t Symbol = 0;
  std::int32_t Selector = 0;
  std::int32_t PointNo = 0;  // 1-based position in the point set
  std::int32_t SampleNo = 0;
  std::int32_t SymbolRank = 0;
  std::int32_t ColorRank = 0;
  std::int32_t ColorValue = 0;
  // The PostScript procedure of the point is found by the export's own tables.
  ColorRecord Color;
  // Held in place: a large point set carries no text allocation per point.
  ShortText<kLabelCapacity> Label;
  ShortText<kLabelCapacity> VarLabel;
  bool Small = false;
  bool SelectedForPlot = false;
  bool InRegression = false;
  bool NotDeleted = false;
};

// Spider point.
struct SpiderPoint {
  NameTexts Names;
  int Row = -1;                                        // as for PlotPoint
  std::array<double, kMaxVariables + 1> NormValues{};  // element i at index i; 0 = not plotted
  std::int32_t ScreenX = 0, ScreenY = 0;  // the two fields Step 3 uses (last plotted element)
  std::int32_t Symbol = 0;
  std::int32_t Selector = 0;
  std::int32_t PointNo = 0;
  std::int32_t SymbolRank = 0;
  std::int32_t ColorRank = 0;
  std::int32_t ColorValue = 0;
  ColorRecord Color;
  std::string Label;
  std::string VarLabel;
  bool SelectedForPlot = false;
  bool Small = false;
  bool NotDeleted = false;
  std::int32_t PlottedCount = 0;
  std::int32_t SampleNo = 0;
};

struct PointSet {
  std::vector<PlotPoint> Points;          // binary and ternary, in sample order
  std::vector<SpiderPoint> SpiderPoints;  // spider, in sample order
  int PointCount = 0;                     // points of the last computation
  DataExtent Extent;
  SubTriangle Triangle;
  // The Step-3 switches that show labels and variable labels start as the diagram's roles.
  bool ShowLabels = false;
  bool ShowVarLabels = false;
  // Logarithms of 0 met by the last computation (each was taken as 0).
  int ZeroLogCount = 0;

  void Clear() { *this = PointSet{}; }
};

}  // namespace qvx
