#include "export/ps_format.h"

#include "app/numbers.h"

namespace qvx {

std::string PsNumber(double value) {
  return FloatToStr(value);  // which writes 0 and -0 as "0"
}

std::string PsInch(double inches) {
  return PsNumber(inches) + " inch";
}

void AppendPsXY(std::string& out, double x, double y) {
  AppendFloatToStr(out, x);
  out += " inch ";
  AppendFloatToStr(out, y);
  out += " inch";
}

std::string PsXY(double x, double y) {
  std::string out;
  AppendPsXY(out, x, y);
  return out;
}

std::string PsString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '(';
  for (char ch : text) {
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
  return PsNumber(c.red / 255.0) + " " + PsNumber(c.green / 255.0) + " " +
         PsNumber(c.blue / 255.0) + " setrgbcolor";
}

void PsLines::Font(bool bold, bool italic, double size) {
  (*this)(PsFontLine(bold, italic))(PsNumber(size) + " scalefont")("setfont");
}

}  // namespace qvx
