/*
 * Sets PrintPolice settings by name from text, through one table that links each field name to a
 * value kind and to an accessor for its member. SetPoliceField finds the name in any letter case,
 * then parses and checks the value for its kind and stores it. It returns an empty string on
 * success and an error message otherwise, leaving the member unchanged on failure.
 * SplitAssignments cuts a "name=value,name=value" text into pairs so the names can be passed on
 * one at a time. PoliceDisplayName and PoliceNameMatches treat a leading '\x01' in a stored name
 * as a marker that is not shown.
 */
#include "export/police_fields.h"

#include <cctype>
#include <functional>

#include "app/cp1252.h"
#include "app/numbers.h"
#include "app/text.h"

namespace qvx {
namespace {

enum class Kind { Flag, Size, Text, Color, BarbMode, Style };

// `at` returns the member's address as void*. `kind` decides which type SetPoliceField casts it
// to, so kind and member type must agree. `capacity` is used only by the Text and BarbMode kinds.
struct Field {
  const char* name;
  Kind kind;
  std::function<void*(PrintPolice&)> at;
  std::size_t capacity = 0;
};

template <class T>
std::function<void*(PrintPolice&)> Member(T PrintPolice::*m) {
  return [m](PrintPolice& p) -> void* { return &(p.*m); };
}

const std::vector<Field>& Fields() {
  using P = PrintPolice;
  // The table is built once, on first use, and shared by every later call.
  static const std::vector<Field> fields = {
      {"portrait", Kind::Flag, Member(&P::portrait)},
      {"borderHalf", Kind::Flag, Member(&P::borderHalf)},
      {"borderBarbs", Kind::Flag, Member(&P::borderBarbs)},
      {"titleOn", Kind::Flag, Member(&P::titleOn)},
      {"title", Kind::Text, Member(&P::title), kPoliceNameCapacity},
      {"dateOn", Kind::Flag, Member(&P::dateOn)},
      {"dateText", Kind::Text, Member(&P::dateText), kPoliceNameCapacity},
      {"backgroundOn", Kind::Flag, Member(&P::backgroundOn)},
      {"backgroundForSlides", Kind::Flag, Member(&P::backgroundForSlides)},
      {"backgroundColour", Kind::Color, Member(&P::backgroundColor)},
      {"symbolListOn", Kind::Flag, Member(&P::symbolListOn)},
      {"colourListOn", Kind::Flag, Member(&P::colorListOn)},
      {"monochrome", Kind::Flag, Member(&P::monochrome)},
      {"symbolSize", Kind::Size, Member(&P::symbolSize)},
      {"contourAuto", Kind::Flag, Member(&P::contourAuto)},
      {"contourThickness", Kind::Size, Member(&P::contourThickness)},
      {"spiderLineThickness", Kind::Size, Member(&P::spiderLineThickness)},
      {"tieLineStyle", Kind::Style, nullptr},
      {"tieLineAutoPermute", Kind::Flag, Member(&P::tieLineAutoPermute)},
      {"tieLineColoured", Kind::Flag, Member(&P::tieLineColored)},
      {"labelItalic", Kind::Flag, Member(&P::labelItalic)},
      {"labelBold", Kind::Flag, Member(&P::labelBold)},
      {"labelMuet", Kind::Flag, Member(&P::labelMuet)},
      {"labelColourOn", Kind::Flag, Member(&P::labelColorOn)},
      {"labelColour", Kind::Color, Member(&P::labelColor)},
      {"labelHeight", Kind::Size, Member(&P::labelHeight)},
      {"labelWidth", Kind::Size, Member(&P::labelWidth)},
      {"labelThickness", Kind::Size, Member(&P::labelThickness)},
      {"labelPoliceSize", Kind::Size, Member(&P::labelPoliceSize)},
      {"functionItalic", Kind::Flag, Member(&P::functionItalic)},
      {"functionBold", Kind::Flag, Member(&P::functionBold)},
      {"functionColourOn", Kind::Flag, Member(&P::functionColorOn)},
      {"functionColour", Kind::Color, Member(&P::functionColor)},
      {"functionHeight", Kind::Size, Member(&P::functionHeight)},
      {"functionWidth", Kind::Size, Member(&P::functionWidth)},
      {"functionThickness", Kind::Size, Member(&P::functionThickness)},
      {"functionPoliceSize", Kind::Size, Member(&P::functionPoliceSize)},
      {"rewriteX", Kind::Text, Member(&P::rewriteX), kPoliceRewriteCapacity},
      {"rewriteY", Kind::Text, Member(&P::rewriteY), kPoliceRewriteCapacity},
      {"rewriteZ", Kind::Text, Member(&P::rewriteZ), kPoliceRewriteCapacity},
      {"axesThickness", Kind::Size, Member(&P::axesThickness)},
      {"diagramWidth", Kind::Size, Member(&P::diagramWidth)},
      {"diagramHeight", Kind::Size, Member(&P::diagramHeight)},
      {"square", Kind::Flag, Member(&P::square)},
      {"spiderModuleHeight", Kind::Size, Member(&P::spiderModuleHeight)},
      {"barbModeX", Kind::BarbMode, Member(&P::barbModeX), kPoliceNameCapacity},
      {"barbModeY", Kind::BarbMode, Member(&P::barbModeY), kPoliceNameCapacity},
      {"barbLabelItalic", Kind::Flag, Member(&P::barbLabelItalic)},
      {"barbLabelBold", Kind::Flag, Member(&P::barbLabelBold)},
      {"barbLabelPoliceSize", Kind::Size, Member(&P::barbLabelPoliceSize)},
      {"hpBarbLabelHeight", Kind::Size, Member(&P::hpBarbLabelHeight)},
      {"hpBarbLabelWidth", Kind::Size, Member(&P::hpBarbLabelWidth)},
      {"hpBarbLabelThickness", Kind::Size, Member(&P::hpBarbLabelThickness)},
      {"psBarbVLength", Kind::Size, Member(&P::psBarbVLength)},
      {"psBarbHLength", Kind::Size, Member(&P::psBarbHLength)},
      {"psBarbThickness", Kind::Size, Member(&P::psBarbThickness)},
  };
  return fields;
}

// Surrounding blanks and letter case are ignored, so " yes " gives true. Anything outside the
// eight words gives no value.
std::optional<bool> ParseFlag(std::string_view text) {
  const std::string t = UpperAscii(TrimBlanks(text));
  if (t == "1" || t == "YES" || t == "TRUE" || t == "ON") return true;
  if (t == "0" || t == "NO" || t == "FALSE" || t == "OFF") return false;
  return std::nullopt;
}

// True for one or more ASCII letters followed by '='. So "portrait=1" is a start, while
// "b,portrait" and "=1" are not.
bool IsFieldStart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
  return i > 0 && i < text.size() && text[i] == '=';
}

}  // namespace

std::vector<std::string> PoliceFieldNames() {
  std::vector<std::string> names;
  for (const auto& f : Fields()) names.emplace_back(f.name);
  return names;
}

std::string SetPoliceField(PrintPolice& police, std::string_view field, std::string_view value) {
  const Field* found = nullptr;
  for (const auto& f : Fields()) {
    // There is no break, so the last match wins, and every name in the table differs from the
    // others even ignoring case.
    if (EqualsIgnoreCase(f.name, field)) found = &f;
  }
  if (found == nullptr) return "--set: no police field " + std::string(field);
  const std::string name = found->name;
  switch (found->kind) {
    case Kind::Flag: {
      const auto v = ParseFlag(value);
      if (!v) return "--set " + name + ": wants 1 or 0";
      *static_cast<bool*>(found->at(police)) = *v;
      return {};
    }
    case Kind::Size: {
      const auto v = ParseDecimal(TrimBlanks(value));
      if (!v || *v < 0 || *v > kMaxPoliceSize)
        return "--set " + name + ": wants a number from 0 to 10000";
      // Zero is allowed for the other sizes but not for the two diagram dimensions.
      if (*v == 0 && (name == "diagramWidth" || name == "diagramHeight")) {
        return "--set " + name + ": the diagram needs a size greater than 0 mm";
      }
      *static_cast<double*>(found->at(police)) = *v;
      return {};
    }
    case Kind::Text:
      *static_cast<std::string*>(found->at(police)) = CutTo(Utf8ToCp1252(value), found->capacity);
      return {};
    case Kind::BarbMode: {
      const std::string text = TrimBlanks(value);
      // The value is trimmed and then accepted only if it is 2 to `capacity` characters long and
      // made only of '!', '.' and '-'.
      if (text.size() < 2 || text.size() > found->capacity ||
          text.find_first_not_of("!.-") != std::string::npos) {
        return "--set " + name + ": wants 2 to 64 of the characters ! . -";
      }
      *static_cast<std::string*>(found->at(police)) = text;
      return {};
    }
    case Kind::Color: {
      int parts[3];
      std::string_view rest = value;
      for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(',');
        const auto v = ParseInteger(TrimBlanks(rest.substr(0, comma)));
        // The first two parts must end in a comma and the third must not. "1,2" fails at the
        // second part for lacking a comma, and "1,2,3,4" fails at the third for having one.
        if (!v || *v < 0 || *v > 255 || (i < 2) == (comma == std::string_view::npos)) {
          return "--set " + name + ": wants red,green,blue from 0 to 255";
        }
        parts[i] = *v;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
      *static_cast<Rgb*>(found->at(police)) = Rgb{parts[0], parts[1], parts[2]};
      return {};
    }
    case Kind::Style: {
      const auto v = ParseInteger(TrimBlanks(value));
      if (!v || *v < 0 || *v > 4) return "--set tieLineStyle: wants 0 (solid) to 4";
      // Exactly one of the five flags ends up true, and automatic permutation is switched off so
      // the chosen style stays as set.
      for (int i = 0; i < 5; ++i) police.tieLineStyle[static_cast<std::size_t>(i)] = i == *v;
      police.tieLineAutoPermute = false;
      return {};
    }
  }
  // Reached only for a kind value outside the listed cases.
  return {};
}

// A comma splits the text only where a field start follows it. So "title=a,b,portrait=1" gives
// ("title", "a,b") and ("portrait", "1"). Names are trimmed but values are kept as written. A part
// without '=' becomes a name with an empty value, and an empty text yields one empty pair.
std::vector<std::pair<std::string, std::string>> SplitAssignments(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = start;
    while (true) {
      end = text.find(',', end);
      if (end == std::string_view::npos || IsFieldStart(text.substr(end + 1))) break;
      ++end;
    }
    const std::string_view part =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    const std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      out.emplace_back(TrimBlanks(part), std::string());
    } else {
      out.emplace_back(TrimBlanks(part.substr(0, eq)), std::string(part.substr(eq + 1)));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

// A typed name matches the shown name, or the full stored name including the marker when the
// marker is present. Case is ignored in both.
bool PoliceNameMatches(std::string_view stored, std::string_view typed) {
  return EqualsIgnoreCase(PoliceDisplayName(stored), typed) ||
         (!stored.empty() && stored.front() == '\x01' && EqualsIgnoreCase(stored, typed));
}

std::string PoliceDisplayName(std::string_view stored) {
  if (!stored.empty() && stored.front() == '\x01') stored.remove_prefix(1);
  return std::string(stored);
}

}  // namespace qvx
