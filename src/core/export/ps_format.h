// Text forms shared by the PostScript documents: numbers, lengths, strings, fonts, colors.
#pragma once

#include <string>
#include <string_view>

#include "export/print_police.h"

namespace qvx {

// Line end of the exported documents.
inline constexpr std::string_view kPsLineEnd = "\r\n";

// The shortest general form with up to 15 significant digits and a decimal point.
std::string PsNumber(double value);
// "<v> inch".
std::string PsInch(double inches);
// "<x> inch <y> inch".
std::string PsXY(double x, double y);
// The same text appended to `out`, for the lines written once per point.
void AppendPsXY(std::string& out, double x, double y);
// A string literal "(...)": "(", ")" and "\" inside the text are escaped so that a label such
// as "Mt (2)" or a title with a backslash cannot end the string early.
std::string PsString(std::string_view text);
// "/Times-BoldItalic findfont" and its bold, italic and roman siblings.
std::string PsFontLine(bool bold, bool italic);
inline double InchesFromMm(double mm) {
  return mm * 0.1 / 2.54;
}
// "r g b setrgbcolor" with each component / 255.
std::string PsColorLine(const Rgb& color);

// Appends lines that end with the document's line end.
class PsLines {
 public:
  explicit PsLines(std::string& out) : out_(out) {}
  PsLines& operator()(std::string_view line) {
    out_ += line;
    out_ += kPsLineEnd;
    return *this;
  }
  // The font block: font line, "<size> scalefont", "setfont".
  void Font(bool bold, bool italic, double size);
  std::string& out() { return out_; }

 private:
  std::string& out_;
};

// Whether a text holds characters beyond ASCII: the standard encoding of the fonts would
// print other glyphs for them ("Blatn\xC6" for "Blatn\xE1").
bool NeedsCp1252Fonts(std::string_view text);
// Re-encodes the four Times fonts to the program's character set under their own names; the
// lines go before the first font line of a document that needs them.
void WriteCp1252Fonts(PsLines& ps);

}  // namespace qvx
