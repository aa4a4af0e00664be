/*
 * Builds and shows the format report, the list of text items that sums up a parsed header, and
 * records whether the user accepts it. BuildFormatReport fills ten fixed slots, with item 0 empty,
 * then adds one row per group of variable names and a closing empty item. It widens the list for
 * long items. ShowFormatReport feeds it the header, LongestHeader and the form width from the
 * context, shows the list and asks the question.
 */
#include "import/report.h"

#include <algorithm>

#include "app/text.h"

namespace qvx {

std::string DisplayName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  // Only these eight characters are dropped; letters, digits and characters such as '.' stay, so
  // "Pb (ppm)" shows as "Pbppm".
  for (char c : name) {
    if (c == ' ' || c == '+' || c == '-' || c == '*' || c == '/' || c == ':' || c == '(' ||
        c == ')')
      continue;
    out += c;
  }
  return out;
}

FormatReport BuildFormatReport(const TableHeader& h, int longestHeader, int formWidth) {
  // Each name takes the longest header plus 3 characters, reckoned at 8 pixels a character.
  const int cell = longestHeader + 3;
  std::vector<std::string> rows;
  for (int k = 1; k <= h.VariableCount;) {
    std::string row = "    ";
    int count = 0;
    do {
      row += PadLeft(DisplayName(h.VariableNames[static_cast<std::size_t>(k)]), cell);
      ++count;
      ++k;
    } while (k <= h.VariableCount && count < 10 && (count + 1) * cell * 8 <= formWidth - 50);
    rows.push_back(std::move(row));
  }

  FormatReport r;
  r.items.assign(10, std::string());
  auto widen = [&](const std::string& item) {
    const int len = static_cast<int>(item.size());
    // The width only grows: an item of 110 characters needs 880 px, above the default 800, so the
    // list becomes 920 px, with five characters to spare.
    if (r.widthPx < 8 * len) r.widthPx = 8 * (len + 5);
  };
  r.items[1] = "Title = " + h.Title;
  widen(r.items[1]);
  r.items[2] = "Number of :    Variables         ITEMS";
  r.items[3] =
      PadLeft(std::to_string(h.VariableCount), 20) + PadLeft(std::to_string(h.NameItemCount), 17);
  widen(r.items[3]);
  r.items[4] = "Number of Variables per Line :";
  for (int i = 1; i <= std::min(h.VariableLineCount, kMaxVariableLines); ++i) {
    const std::string piece = " Line " + std::to_string(i) + " = " +
                              std::to_string(h.VariablesPerLine[static_cast<std::size_t>(i - 1)]) +
                              "; ";
    // Each "Line k = n;" piece is cut to 32 characters, and all of them go on item 5.
    r.items[5] += CutTo(piece, 32);
  }
  widen(r.items[5]);
  r.items[6] = h.TotalColumn > 0
                   ? "TOTAL is present as the " + std::to_string(h.TotalColumn) + "\xB0 variable"
                   : "TOTAL is not present";
  r.items[7] = "Name Items :";
  r.items[8] = "    ";
  for (int i = 1; i <= h.NameItemCount; ++i)
    r.items[8] += PadLeft(h.NameItemHeaders[static_cast<std::size_t>(i)], cell);
  widen(r.items[8]);
  r.items[9] = "Variable Items :";
  for (auto& row : rows) {
    widen(row);
    r.items.push_back(std::move(row));
  }
  r.items.emplace_back();
  return r;
}

bool ShowFormatReport(ImportContext& ctx) {
  const FormatReport report =
      BuildFormatReport(ctx.table.header, ctx.state.LongestHeader, ctx.formWidth);
  if (ctx.view) ctx.view->Show(report.items, report.widthPx);
  const Answer a =
      ctx.dialogs.Ask(Question::FormatIsOk, "File Format :", "Format is Ok", Buttons::YesNo);
  if (ctx.view) ctx.view->Hide();
  // Only Yes accepts; No or any other answer leaves FormatAccepted false.
  ctx.flags.FormatAccepted = a == Answer::Yes;
  return ctx.flags.FormatAccepted;
}

}  // namespace qvx
