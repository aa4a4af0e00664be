#include "plot/grids.h"

#include <cmath>
#include <system_error>

#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

namespace {

bool KindFits(std::string_view word, DiagramKind k) {
  if (word == "binary") return IsBinaryKind(k);
  if (word == "log/log") return k == DiagramKind::BinaryLogLog;
  if (word == "ternary") return k == DiagramKind::Ternary;
  if (word == "spider") return IsSpiderKind(k);
  if (word == "logX") return k == DiagramKind::BinaryLogX;
  if (word == "logY") return k == DiagramKind::BinaryLogY;
  return false;
}

// The catalogue's lines, trimmed.
std::vector<std::string> TrimmedLines(std::string_view text) {
  std::vector<std::string> lines = SplitLines(text);
  for (std::string& l : lines) l = TrimBlanks(l);
  return lines;
}

bool ElementsFit(std::string_view line, const std::vector<std::string>& elements) {
  std::size_t i = 0;
  std::size_t from = 0;
  const std::string s(line);
  while (from < s.size()) {
    std::size_t end = s.find(' ', from);
    if (end == std::string::npos) end = s.size();
    const std::string name = s.substr(from, end - from);
    if (!name.empty()) {
      if (i >= elements.size() || TrimBlanks(elements[i]) != name) return false;
      ++i;
    }
    from = end + 1;
  }
  return i > 0;
}

// The numbers of a range line: between 0xB5 and "#", and after "#".
std::optional<std::pair<double, double>> RangeOf(std::string_view line) {
  const std::size_t micro = line.find('\xB5');
  if (micro == std::string_view::npos) return std::nullopt;
  const std::size_t hash = line.find('#', micro + 1);
  if (hash == std::string_view::npos) return std::nullopt;
  const auto lo = ParseDecimal(TrimBlanks(line.substr(micro + 1, hash - micro - 1)));
  const auto hi = ParseDecimal(TrimBlanks(line.substr(hash + 1)));
  if (!lo || !hi) return std::nullopt;
  return std::pair{*lo, *hi};
}

}  // namespace

GridDiagram GridDiagramOf(const DiagramDefinition& d, std::string spiderReference,
                          std::vector<std::string> spiderElements) {
  GridDiagram g;
  g.kind = d.Kind;
  g.x = TrimBlanks(d.TypedX);
  g.y = TrimBlanks(d.TypedY);
  g.z = TrimBlanks(d.TypedZ);
  g.spiderReference = std::move(spiderReference);
  g.spiderElements = std::move(spiderElements);
  return g;
}

std::string GridWord(std::string_view line) {
  const std::string s = TrimBlanks(line);
  std::size_t end = s.find(' ');
  if (end == std::string::npos) end = s.find('\t');
  return end == std::string::npos ? s : s.substr(0, end);
}

std::vector<std::string> ListGrids(std::string_view catalogue, const GridDiagram& g) {
  std::vector<std::string> names;
  const std::vector<std::string> lines = TrimmedLines(catalogue);
  const bool spider = IsSpiderKind(g.kind);
  const bool ternary = g.kind == DiagramKind::Ternary;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != std::string(1, kGridRecordMark)) continue;
    const auto line = [&](std::size_t k) -> const std::string* {
      return i + k < lines.size() ? &lines[i + k] : nullptr;
    };
    const std::string* kind = line(1);
    const std::string* name = line(2);
    if (kind == nullptr || name == nullptr || name->empty()) continue;
    if (!KindFits(GridWord(*kind), g.kind)) continue;
    const std::string* xLine = line(3);
    const std::string* yLine = line(4);
    if (xLine == nullptr || yLine == nullptr) continue;
    if (GridWord(*xLine) != (spider ? g.spiderReference : g.x)) continue;
    if (!spider && GridWord(*yLine) != g.y) continue;
    if (ternary || spider) {
      const std::string* extra = line(5);
      if (extra == nullptr) continue;
      if (ternary && GridWord(*extra) != g.z) continue;
      if (spider && !ElementsFit(*extra, g.spiderElements)) continue;
    }
    names.push_back(*name);
  }
  return names;
}

DiagramKind GridEntry::Kind() const {
  if (kindWord == "binary") return DiagramKind::Binary;
  if (kindWord == "logX") return DiagramKind::BinaryLogX;
  if (kindWord == "logY") return DiagramKind::BinaryLogY;
  if (kindWord == "log/log") return DiagramKind::BinaryLogLog;
  if (kindWord == "ternary") return DiagramKind::Ternary;
  if (kindWord == "spider") return DiagramKind::SpiderDataNorm;
  return DiagramKind::None;
}

std::vector<GridEntry> GridEntries(std::string_view catalogue) {
  std::vector<GridEntry> entries;
  const std::vector<std::string> lines = TrimmedLines(catalogue);
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
    if (lines[i] != std::string(1, kGridRecordMark)) continue;
    GridEntry e;
    e.kindWord = GridWord(lines[i + 1]);
    e.name = lines[i + 2];
    if (e.name.empty()) continue;
    const bool spider = e.kindWord == "spider";
    const bool ternary = e.kindWord == "ternary";
    e.x = GridWord(lines[i + 3]);
    if (!spider && i + 4 < lines.size()) e.y = GridWord(lines[i + 4]);
    if (ternary && i + 5 < lines.size()) e.z = GridWord(lines[i + 5]);
    e.listText = e.name + " : " + e.kindWord;
    if (ternary)
      e.listText += "  [ x=" + e.x + " vs y=" + e.y + " vs z=" + e.z + " ]";
    else if (spider)
      e.listText += "  [ " + e.x + " ]";
    else
      e.listText += "  [ x=" + e.x + " vs y=" + e.y + " ]";
    entries.push_back(std::move(e));
  }
  return entries;
}

bool IsSafeGridName(std::string_view name) {
  const std::string n = TrimBlanks(name);
  return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos &&
         n.find("..") == std::string::npos && n.find(':') == std::string::npos &&
         n.find('\0') == std::string::npos;
}

std::optional<GridRanges> ReadGridRanges(std::string_view catalogue, std::string_view name,
                                         DiagramKind kind) {
  const std::vector<std::string> lines = TrimmedLines(catalogue);
  const std::string wanted = TrimBlanks(name);
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i] != wanted) continue;
    const auto x = RangeOf(lines[i + 1]);
    const auto y = RangeOf(lines[i + 2]);
    if (!x || !y) return std::nullopt;
    GridRanges r;
    r.XMin = x->first;
    r.XMax = IsSpiderKind(kind) ? x->second - 1 : x->second;
    r.YMin = y->first;
    r.YMax = y->second;
    if (kind == DiagramKind::Ternary) {
      // The window lies inside the triangle, in tenths; any other is no window.
      const double xLimit = std::nearbyint(10 * r.XMin);
      const double yLimit = std::nearbyint(10 * r.YMin);
      const double size = std::nearbyint(10 * (r.XMax - r.XMin));
      if (!(xLimit >= 0 && yLimit >= 0 && size >= 1 && xLimit + yLimit + size <= 10))
        return std::nullopt;
      r.XLimit = static_cast<int>(xLimit);
      r.YLimit = static_cast<int>(yLimit);
      r.Size = static_cast<int>(size);
    }
    return r;
  }
  return std::nullopt;
}

std::optional<GridFiles> GridFilesOf(const std::filesystem::path& exePath, std::string_view name) {
  if (!IsSafeGridName(name)) return std::nullopt;
  const std::string n = TrimBlanks(name);
  return GridFiles{FindCaseInsensitive(exePath / "Grid" / "Bmp", n + ".bmp"),
                   FindCaseInsensitive(exePath / "Grid" / "Ps", n + ".Eps")};
}

std::optional<GridRanges> LoadGrid(const std::filesystem::path& exePath, std::string_view name,
                                   DiagramKind kind, GridState& state) {
  state.Unload();
  const auto files = GridFilesOf(exePath, name);
  if (!files) return std::nullopt;
  state.Name = TrimBlanks(name);
  state.Label = kGridLabelPrefix + state.Name;
  const auto catalogue = ReadFileBytes(FindCaseInsensitive(exePath / "Grid", kGridCatalogue));
  if (!catalogue) return std::nullopt;
  auto ranges = ReadGridRanges(*catalogue, state.Name, kind);
  std::error_code ec;
  if (ranges && std::filesystem::is_regular_file(files->bitmap, ec)) {
    state.Loaded = true;
    state.Bitmap = files->bitmap;
  }
  return ranges;
}

}  // namespace qvx
