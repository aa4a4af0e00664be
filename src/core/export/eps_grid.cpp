/*
 * Places an EPS grid drawing on a diagram page. ReadCalibration takes two integer pairs that
 * follow the first two marker characters of the text. TransformEpsGrid builds a Mapping from those
 * pairs, the page box and the printed size, then copies the text line by line, sending each line
 * between the page-setup end and the page trailer through MapLine. MapLine rewrites the numeric
 * operands of a fixed set of drawing operators with the Mapping's X, Y, W and H, and any other
 * line stays as written. PrepareEpsGrid reads the file before the transform, and EpsGridFile finds
 * it whatever the case of its folder and file names.
 */
#include "export/eps_grid.h"

#include <cmath>
#include <vector>

#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"
#include "export/ps_format.h"

namespace qvx {
namespace {

constexpr char kMarker = '\xA4';

long long Rnd(double v) {
  return RoundHalfEven(v);
}

// Splits on spaces, tabs, CR and LF and drops empty runs: "  10  20 m" gives {"10", "20", "m"},
// and a blank line gives no tokens.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : line) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (!cur.empty()) out.push_back(std::move(cur));
      // The clear after the move is what makes the moved-from string empty again before the next
      // token starts.
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

// The two integers that follow each of the first two markers of the text.
struct Calibration {
  long long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// Finds a marker, takes the text up to the line end or the next marker, and needs its first two
// whitespace tokens to parse as integers; tokens beyond those two are ignored. A missing marker or
// an unreadable number sets `message` and returns nothing.
std::optional<Calibration> ReadCalibration(std::string_view text, std::string& message) {
  std::vector<long long> numbers;
  std::size_t at = 0;
  for (int corner = 0; corner < 2; ++corner) {
    const std::size_t marker = text.find(kMarker, at);
    if (marker == std::string_view::npos) {
      message = "The grid drawing has no calibration corner marked with \xA4.";
      return std::nullopt;
    }
    std::size_t end = text.find('\n', marker);
    if (end == std::string_view::npos) end = text.size();
    // The second marker may share the line of the first.
    const std::size_t next = text.find(kMarker, marker + 1);
    if (next != std::string_view::npos && next < end) end = next;
    const auto tokens = Tokens(TrimBlanks(text.substr(marker + 1, end - marker - 1)));
    for (std::size_t i = 0; i < 2; ++i) {
      const auto v = i < tokens.size() ? ParseInteger(tokens[i]) : std::nullopt;
      if (!v) {
        message = "The calibration corners of the grid drawing cannot be read.";
        return std::nullopt;
      }
      numbers.push_back(*v);
    }
    // Resuming at `end` instead of past the line lets the second corner be found on the same line;
    // the first corner then reads only the numbers before the second marker.
    at = end;
  }
  // Exactly four numbers are present here, since each corner either pushed two or returned early.
  return Calibration{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// X and Y map a coordinate: scale by sx or sy, stretch by (E + page size) / page size, shift by G,
// and round. W and H map a length the same way without the shift. For example, sx = 2, Ex = 0 and
// Gx = 100 give X(10) = 120.
struct Mapping {
  double sx = 0, sy = 0, Wp = 0, Hp = 0;
  long long Gx = 0, Gy = 0, Ex = 0, Ey = 0;
  double X(double x) const { return static_cast<double>(Rnd(x * sx * (Ex + Wp) / Wp + Gx)); }
  double Y(double y) const { return static_cast<double>(Rnd(y * sy * (Ey + Hp) / Hp + Gy)); }
  double W(double w) const { return static_cast<double>(Rnd(w * sx * (Ex + Wp) / Wp)); }
  double H(double h) const { return static_cast<double>(Rnd(h * sy * (Ey + Hp) / Hp)); }
};

// Rebuilds a line whose last token is a drawing operator, with its numbers mapped.
std::string MapLine(const std::vector<std::string>& tokens, const Mapping& m) {
  // The caller passes only non-empty token lists, so back() always exists.
  const std::string& op = tokens.back();
  const std::size_t n = tokens.size() - 1;  // tokens before the operator
  // A token that does not parse keeps an empty optional, and `map` then leaves it as written.
  std::vector<std::optional<double>> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = ParseDecimal(tokens[i]);
  std::vector<std::string> out(tokens.begin(), tokens.end());
  // `back` counts from the operator: 1 is the token just before it.
  auto map = [&](std::size_t back, double (Mapping::*f)(double) const) {
    // Positions beyond the operand count are skipped, so a short line maps only what it has: "5 m"
    // maps 5 as a Y at position 1 and skips the X.
    if (back == 0 || back > n || !values[n - back]) return;
    out[n - back] = PsNumber((m.*f)(*values[n - back]));
  };
  auto pair = [&](std::size_t backX) {
    map(backX, &Mapping::X);
    map(backX - 1, &Mapping::Y);
  };
  // Positions count back from the operator. m and r map their last two operands as a point, and v
  // maps its last six as three points. rt maps a height, a width and a point and leaves its last
  // operand alone. el, with at least five operands, maps a width, a height, a width and a point.
  if (op == "m" || op == "r") {
    pair(2);
  } else if (op == "v") {
    pair(6), pair(4), pair(2);
  } else if (op == "rt") {
    map(5, &Mapping::H);
    map(4, &Mapping::W);
    pair(3);
  } else if (op == "el" && n >= 5) {
    map(5, &Mapping::W);
    map(4, &Mapping::H);
    map(3, &Mapping::W);
    pair(2);
  } else if (op == "to") {
    // With an odd count the first operand is left alone: n = 5 runs back through 4 and then 2,
    // which maps tokens 1 to 4 and skips token 0.
    for (std::size_t back = n - n % 2; back >= 2; back -= 2) pair(back);
  } else if (op == "fnt") {
    for (std::size_t back = 1; back <= n; ++back) map(back, &Mapping::H);
  } else {
    // The empty string tells the caller to copy the line unchanged.
    return {};
  }
  std::string line;
  for (const auto& t : out) {
    if (!line.empty()) line += ' ';
    line += t;
  }
  return line;
}

}  // namespace

EpsGridResult TransformEpsGrid(std::string_view epsText, DiagramKind kind, const PageBox& box,
                               double widthMm, double heightMm) {
  // Every early return below leaves `ready` false with a message set.
  EpsGridResult r;
  const auto cal = ReadCalibration(epsText, r.message);
  if (!cal) return r;
  // Corners that share an X or a Y would make the divisor of sx or sy zero.
  if (cal->x1 == cal->x2 || cal->y1 == cal->y2) {
    r.message =
        "The two calibration corners of the grid drawing share a side; the grid is "
        "left out.";
    return r;
  }
  const double W = widthMm, H = heightMm;
  Mapping m;
  // Each side of the box is multiplied by 72 * 2.54 * 10 = 1828.8, so a box 2 wide gives Wp =
  // 3657.6.
  m.Wp = (box.X1 - box.X0) * 72 * 2.54 * 10;
  m.Hp = (box.Y1 - box.Y0) * 72 * 2.54 * 10;
  // Written as a negated comparison so that a NaN side is refused as well as a zero or negative
  // one.
  if (!(m.Wp > 0) || !(m.Hp > 0)) {
    r.message = "The diagram has no size; the grid is left out.";
    return r;
  }
  // Corners at x 100 and 600 with Wp = 3657.6 give sx = 3657.6 / 500 = 7.3152; fabs makes the
  // order of the corners irrelevant.
  m.sx = m.Wp / std::fabs(static_cast<double>(cal->x2 - cal->x1));
  m.sy = m.Hp / std::fabs(static_cast<double>(cal->y2 - cal->y1));
  const auto x1 = static_cast<double>(cal->x1);
  const auto y1 = static_cast<double>(cal->y1);
  // The ternary branch sets Hp, sy and Ey to 0.866 times Wp, sx and Ex, so the vertical mapping
  // follows the horizontal one.
  if (kind == DiagramKind::Ternary) {
    m.Gx = Rnd(3.24 * (200 - H)) - cal->x1 - Rnd(36 * W) + 7596;
    m.Gy = cal->y1 - Rnd(36 * H) - Rnd(7.056 * (200 - H)) - 9972;
    m.Ex = Rnd(6.625 * (W - 200)) + 1340;
    m.Ey = Rnd(0.866 * static_cast<double>(m.Ex));
    m.Hp = 0.866 * m.Wp;
    m.sy = 0.866 * m.sx;
  } else {
    // Spider kinds differ in the Gx factor, the Ex offset, and an Ey taken from the page ratio and
    // the printed size; all other kinds build Ey from the height the same way Ex is built from the
    // width.
    const bool spider = IsSpiderKind(kind);
    m.Gx = Rnd(7596 - x1 - 36 * W + 3.24 * (200 - H) - (spider ? 0.045 : 0.0425) * (m.Wp - m.Hp));
    m.Gy = static_cast<long long>(y1) + Rnd(3.24 * (200 - H)) - Rnd(36 * H) - 12024;
    if (spider) {
      m.Ex = Rnd(6.625 * (W - 200)) + 1350;
      m.Ey = Rnd(1330 * m.Hp / m.Wp - 6.624 * (200 - W) * H / W);
    } else {
      m.Ex = Rnd(6.625 * (W - 200)) + 1340;
      m.Ey = Rnd(6.625 * (H - 200)) + 1340;
    }
  }
  // A zero sum would collapse every mapped X or Y onto its offset and every width or height to
  // zero.
  if (m.Ex + m.Wp == 0 || m.Ey + m.Hp == 0) {
    r.message = "The grid drawing cannot be placed on a diagram of this size.";
    return r;
  }
  const std::vector<std::string> lines = SplitLines(epsText);
  std::vector<std::string> out;
  out.reserve(lines.size());
  std::size_t i = 0;
  // Every line up to and including the one holding %%EndPageSetup is copied unchanged; if no line
  // holds it, the whole text is copied and nothing is mapped.
  for (; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    if (lines[i].find("%%EndPageSetup") != std::string::npos) {
      ++i;
      break;
    }
  }
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The %%PageTrailer line and everything after it are dropped.
    if (line.find("%%PageTrailer") != std::string::npos) break;
    const auto tokens = Tokens(line);
    std::string mapped;
    // Resource lines are kept as written, and blank lines and lines that MapLine rejects fall back
    // to the original.
    if (!tokens.empty() && line.find("%%BeginResource:") == std::string::npos) {
      mapped = MapLine(tokens, m);
    }
    out.push_back(mapped.empty() ? line : mapped);
  }
  r.text = JoinCrLf(out);
  r.ready = true;
  return r;
}

EpsGridResult PrepareEpsGrid(const fs::path& epsFile, DiagramKind kind, const PageBox& box,
                             double widthMm, double heightMm) {
  const auto text = ReadFileBytes(epsFile);
  // An unreadable file gives a default result: not ready and with an empty message.
  if (!text) return {};
  return TransformEpsGrid(*text, kind, box, widthMm, heightMm);
}

fs::path EpsGridFile(const fs::path& root, std::string_view gridName) {
  // Each level is looked up from the one above it, so Exe, Grid, Ps and the .Eps name may have any
  // case.
  const fs::path folder = FindCaseInsensitive(FindCaseInsensitive(root / "Exe", "Grid"), "Ps");
  return FindCaseInsensitive(folder, std::string(gridName) + ".Eps");
}

}  // namespace qvx
