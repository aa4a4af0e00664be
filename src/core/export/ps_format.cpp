/*
 * Formats numbers, inch lengths, coordinate pairs, escaped strings, font lines and color lines as
 * PostScript text, and writes the block that re-encodes the Times fonts. PsInch and the XY forms
 * use the same number text as PsNumber, and PsLines::Font chains three lines through PsLines.
 * WriteCp1252Fonts redefines each font under its own name, so its lines must come before the first
 * font line that uses them.
 */
#include "export/ps_format.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/numbers.h"

namespace qvx {

std::string PsNumber(double value) {
  return FloatToStr(value);  // which writes 0 and -0 as "0"
}

std::string PsInch(double inches) {
  return PsNumber(inches) + " inch";
}

void AppendPsXY(std::string& out, double x, double y) {
  // Composed in place and appended once: this is written for every point of a diagram.
  constexpr std::string_view kInch = " inch";
  // Room for two numbers, each followed by " inch" and one more byte; the first byte is taken by
  // the separating space.
  char buf[2 * (kFloatTextMax + kInch.size() + 1)];
  std::size_t n = WriteFloatToStr(buf, x);
  // Copies " inch " (kInch plus a trailing space), so the space between the x and y parts comes
  // with it.
  std::memcpy(buf + n, " inch ", kInch.size() + 1);
  n += kInch.size() + 1;
  n += WriteFloatToStr(buf + n, y);
  std::memcpy(buf + n, kInch.data(), kInch.size());
  n += kInch.size();
  out.append(buf, n);
}

std::string PsXY(double x, double y) {
  std::string out;
  AppendPsXY(out, x, y);
  return out;
}

std::string PsString(std::string_view text) {
  std::string out;
  // Two more bytes for the parentheses; each escape can still grow the string past this.
  out.reserve(text.size() + 2);
  out += '(';
  for (char ch : text) {
    // A label "Mt (2)" is written as "(Mt \(2\))", so the parentheses inside do not end the
    // literal.
    if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
    out += ch;
  }
  out += ')';
  return out;
}

std::string PsFontLine(bool bold, bool italic) {
  if (bold && italic) return "/Times-BoldItalic findfont";
  if (bold) return "/Times-Bold findfont";
  if (italic) return "/Times-Italic findfont";
  return "/Times-Roman findfont";
}

std::string PsColorLine(const Rgb& c) {
  // Components run from 0 to 255, so the setrgbcolor operands lie between 0 and 1: red 255 is
  // written "1", and 0 is written "0".
  return PsNumber(c.red / 255.0) + " " + PsNumber(c.green / 255.0) + " " +
         PsNumber(c.blue / 255.0) + " setrgbcolor";
}

void PsLines::Font(bool bold, bool italic, double size) {
  (*this)(PsFontLine(bold, italic))(PsNumber(size) + " scalefont")("setfont");
}

bool NeedsCp1252Fonts(std::string_view text) {
  // The cast is needed because char may be signed, and then bytes from 0x80 up would compare as
  // negative.
  return std::any_of(text.begin(), text.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
}

void WriteCp1252Fonts(PsLines& ps) {
  // The glyphs of bytes 128 to 255 in the program's character set, 16 a line.
  static constexpr std::string_view kUpperHalf[] = {
      "/Euro /.notdef /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl "
      "/circumflex /perthousand /Scaron /guilsinglleft /OE /.notdef /Zcaron /.notdef",
      "/.notdef /quoteleft /quoteright /quotedblleft /quotedblright /bullet /endash /emdash /tilde "
      "/trademark /scaron /guilsinglright /oe /.notdef /zcaron /Ydieresis",
      "/space /exclamdown /cent /sterling /currency /yen /brokenbar /section /dieresis /copyright "
      "/ordfeminine /guillemotleft /logicalnot /hyphen /registered /macron",
      "/degree /plusminus /twosuperior /threesuperior /acute /mu /paragraph /periodcentered "
      "/cedilla /onesuperior /ordmasculine /guillemotright /onequarter /onehalf /threequarters "
      "/questiondown",
      "/Agrave /Aacute /Acircumflex /Atilde /Adieresis /Aring /AE /Ccedilla /Egrave /Eacute "
      "/Ecircumflex /Edieresis /Igrave /Iacute /Icircumflex /Idieresis",
      "/Eth /Ntilde /Ograve /Oacute /Ocircumflex /Otilde /Odieresis /multiply /Oslash /Ugrave "
      "/Uacute /Ucircumflex /Udieresis /Yacute /Thorn /germandbls",
      "/agrave /aacute /acircumflex /atilde /adieresis /aring /ae /ccedilla /egrave /eacute "
      "/ecircumflex /edieresis /igrave /iacute /icircumflex /idieresis",
      "/eth /ntilde /ograve /oacute /ocircumflex /otilde /odieresis /divide /oslash /ugrave "
      "/uacute /ucircumflex /udieresis /yacute /thorn /ydieresis",
  };
  ps("%% the fonts re-encoded to the character set of the texts");
  // A copy of StandardEncoding, so codes 0 to 127 keep their standard glyphs.
  ps("/Cp1252Encoding StandardEncoding 256 array copy def");
  // putinterval at index 128 overwrites codes 128 to 255 with the eight rows of 16 names.
  ps("Cp1252Encoding 128 [");
  for (const std::string_view row : kUpperHalf) ps(row);
  ps("] putinterval");
  // Each font is defined again under its own name, so the font lines stay as they are.
  ps("/ReEncode { findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse }");
  ps("  forall /Encoding Cp1252Encoding def currentdict end definefont pop } bind def");
  for (const char* font : {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"})
    ps(std::string("/") + font + " /" + font + " ReEncode");
  ps("");
}

}  // namespace qvx
