/*
 * Reads the sheet names of a workbook and the texts of one sheet's cells from .xlsx/.xlsm, .ods
 * and .xls files, chosen by suffix. The zip-based formats are read part by part through QuaZip and
 * QXmlStreamReader. An .xls file goes to freexl only after its size and declared sheet sizes have
 * been checked. Every cell passes through SheetBuilder, which drops empty texts, enforces the row,
 * column and cell limits, and sorts the sheet when it goes away. The readers return an error text,
 * empty on success, which ReadSheetNames and ReadSheet turn into failures.
 */
#include "qt/workbook/workbook.h"

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "app/cp1252.h"
#include "app/text.h"
#include "import/working_copy.h"
#include "qt/qtext.h"
#include "qt/workbook/xls_dimensions.h"

namespace qvx {

namespace {

constexpr char kCannotOpen[] = "Qvx Application cannot open this workbook: ";

std::string Shortest(double v) {
  if (!std::isfinite(v)) return {};
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

enum class Kind { Xlsx, Ods, Xls, Unknown };

Kind KindOf(const std::filesystem::path& file) {
  // The suffix is compared in upper case, so ".Xlsx" counts the same as ".XLSX", and .xlsm is read
  // as .xlsx.
  const std::string ext = UpperAscii(file.extension().string());
  if (ext == ".XLSX" || ext == ".XLSM") return Kind::Xlsx;
  if (ext == ".ODS") return Kind::Ods;
  if (ext == ".XLS") return Kind::Xls;
  return Kind::Unknown;
}

constexpr char kTooManyCells[] = "the sheet has too many cells";

// The sheet being filled, cell by cell, with the limits checked as it grows. Only the cells
// that hold text count: empty ones cost nothing, wherever they lie.
class SheetBuilder {
 public:
  // Building starts by emptying the sheet's cells and counts, so nothing from an earlier load
  // survives.
  SheetBuilder(Sheet& s, const WorkbookLimits& l) : sheet_(s), limits_(l) {
    sheet_.cells.clear();
    sheet_.rowCount = 0;
    sheet_.columnCount = 0;
  }
  // Sorting in the destructor leaves the sheet ordered and free of duplicate positions on every
  // return, failed ones included.
  ~SheetBuilder() { sheet_.Sort(); }
  // Row and column from 1. Returns an error text or "".
  std::string Set(int row, int column, std::string text) {
    // Empty texts are dropped before any limit check, so blank cells never count toward maxCells
    // or the row and column counts.
    if (text.empty()) return {};
    if (column > limits_.maxColumns) return "the sheet has more than 16384 columns";
    if (row > limits_.maxRows) return "the sheet has more than 1048576 rows";
    if (!Fits(1)) return kTooManyCells;
    sheet_.Add(row, column, std::move(text));
    return {};
  }
  // Whether `more` cells still fit under the limit.
  bool Fits(std::uint64_t more) const { return sheet_.cells.size() + more <= limits_.maxCells; }

 private:
  Sheet& sheet_;
  const WorkbookLimits& limits_;
};

// ---- zip parts -------------------------------------------------------------------------------

class Zip {
 public:
  explicit Zip(const std::filesystem::path& file) : zip_(QString::fromStdString(file.string())) {}
  bool Open() { return zip_.open(QuaZip::mdUnzip); }
  // The part's bytes; an error text when missing, damaged or too large.
  std::string Read(const QString& name, QByteArray& out, const WorkbookLimits& limits) {
    // Names are matched case-insensitively; no match means the part is missing.
    if (!zip_.setCurrentFile(name, QuaZip::csInsensitive))
      return "missing part " + name.toStdString();
    QuaZipFileInfo64 info;
    if (!zip_.getCurrentFileInfo(&info)) return "damaged part " + name.toStdString();
    // The recorded size is checked first, so a large part is refused without being read.
    if (info.uncompressedSize > limits.maxPartBytes)
      return "a part is too large (" + name.toStdString() + ")";
    QuaZipFile f(&zip_);
    if (!f.open(QIODevice::ReadOnly)) return "damaged part " + name.toStdString();
    // Never trust the recorded size alone: read at most the limit.
    out = f.read(static_cast<qint64>(limits.maxPartBytes) + 1);
    const bool tooLarge = static_cast<std::size_t>(out.size()) > limits.maxPartBytes;
    f.close();
    if (tooLarge) return "a part is too large (" + name.toStdString() + ")";
    // An error the zip reader records by the time the file is closed marks the part damaged.
    if (f.getZipError() != UNZ_OK) return "damaged part " + name.toStdString();
    return {};
  }
  // This also makes the part current, as Read does.
  bool Has(const QString& name) { return zip_.setCurrentFile(name, QuaZip::csInsensitive); }

 private:
  QuaZip zip_;
};

std::string XmlError(const QXmlStreamReader& xml) {
  return "damaged XML (" + xml.errorString().toStdString() + ")";
}

// ---- xlsx ----------------------------------------------------------------------------------

struct XlsxSheetRef {
  std::string name;
  QString part;
};

std::string XlsxSheets(Zip& zip, std::vector<XlsxSheetRef>& sheets, const WorkbookLimits& limits) {
  QByteArray wb;
  QByteArray rels;
  if (auto e = zip.Read("xl/workbook.xml", wb, limits); !e.empty()) return e;
  if (auto e = zip.Read("xl/_rels/workbook.xml.rels", rels, limits); !e.empty()) return e;
  // Maps each relationship Id to the path of its part.
  std::map<QString, QString> targets;
  QXmlStreamReader r(rels);
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
      const auto a = r.attributes();
      QString t = a.value(QLatin1String("Target")).toString();
      // Targets are relative to xl/ unless they start with '/', which is dropped:
      // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
      // "/xl/worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml".
      t = t.startsWith('/') ? t.mid(1) : "xl/" + t;
      targets[a.value(QLatin1String("Id")).toString()] = t;
    }
  }
  if (r.hasError()) return XmlError(r);
  QXmlStreamReader x(wb);
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == QLatin1String("sheet")) {
      QString id;
      // The relationship id is the attribute named "id" in any namespace, found by its local name.
      for (const auto& at : x.attributes())
        if (at.name() == QLatin1String("id")) id = at.value().toString();
      // Sheets keep document order, which is the index LoadSheet takes. A sheet whose id has no
      // relationship gets an empty part.
      sheets.push_back({FromQString(x.attributes().value(QLatin1String("name")).toString()),
                        targets.count(id) ? targets[id] : QString()});
    }
  }
  if (x.hasError()) return XmlError(x);
  return {};
}

std::string XlsxSharedStrings(Zip& zip, std::vector<std::string>& strings,
                              const WorkbookLimits& limits) {
  // The shared strings part is optional; without it the list stays empty and cells of type "s"
  // come out empty.
  if (!zip.Has("xl/sharedStrings.xml")) return {};
  QByteArray data;
  if (auto e = zip.Read("xl/sharedStrings.xml", data, limits); !e.empty()) return e;
  QXmlStreamReader x(data);
  QString current;
  int phonetic = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      // Each <si> is one string, and its position in the list is its index. Its <t> texts are
      // joined, so rich-text runs read as one string. phonetic counts open <rPh> elements, whose
      // <t> readings are left out.
      if (x.name() == QLatin1String("si"))
        current.clear();
      else if (x.name() == QLatin1String("rPh"))
        ++phonetic;
      else if (x.name() == QLatin1String("t") && phonetic == 0)
        current += x.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (x.isEndElement()) {
      if (x.name() == QLatin1String("si"))
        strings.push_back(FromQString(current));
      else if (x.name() == QLatin1String("rPh"))
        --phonetic;
    }
  }
  if (x.hasError()) return XmlError(x);
  return {};
}

// "B12" -> column 2 (row ignored); 0 when absent or malformed.
int ColumnOf(QStringView ref) {
  int c = 0;
  for (QChar ch : ref) {
    // Letters read as a bijective base-26 number: "B12" gives 2, "Z" 26 and "AA1" 27. The first
    // non-letter, lower case included, ends the column.
    if (ch >= 'A' && ch <= 'Z')
      c = c * 26 + (ch.unicode() - 'A' + 1);
    else
      break;
    // Values above 1,000,000 stop at 1000001, so a long letter string cannot overflow int.
    if (c > 1000000) return 1000001;
  }
  return c;
}

std::string ReadXlsxSheet(Zip& zip, const QString& part, const std::vector<std::string>& strings,
                          SheetBuilder& b, const WorkbookLimits& limits) {
  QByteArray data;
  if (auto e = zip.Read(part, data, limits); !e.empty()) return e;
  QXmlStreamReader x(data);
  int row = 0;
  int col = 0;
  QString type;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    const auto name = x.name();
    if (name == QLatin1String("row")) {
      const auto r = x.attributes().value(QLatin1String("r"));
      // Without r, a row follows the previous one; an r that is not a number reads as 0 and is
      // refused.
      row = r.isEmpty() ? row + 1 : r.toInt();
      if (row < 1) return "damaged sheet (row number)";
      // Columns restart with each row.
      col = 0;
    } else if (name == QLatin1String("c")) {
      const auto a = x.attributes();
      const auto ref = a.value(QLatin1String("r"));
      // Without r, a cell follows the previous one in its row; e.g. r="C5" followed by a bare <c>
      // gives columns 3 and 4.
      col = ref.isEmpty() ? col + 1 : ColumnOf(ref);
      if (col < 1) return "damaged sheet (cell reference)";
      // A cell met before any <row> goes into row 1.
      if (row < 1) row = 1;
      type = a.value(QLatin1String("t")).toString();
      std::string text;
      // Read the cell's children: <v>, <is><t>, <f>.
      while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("v")) {
          const QString v = x.readElementText();
          // A shared-string index outside the list leaves the text empty, so the cell is dropped.
          if (type == QLatin1String("s")) {
            bool ok = false;
            const int k = v.toInt(&ok);
            if (ok && k >= 0 && k < static_cast<int>(strings.size()))
              text = strings[static_cast<std::size_t>(k)];
          } else if (type == QLatin1String("b")) {
            text = v.trimmed() == QLatin1String("1") ? "TRUE" : "FALSE";
          } else if (type.isEmpty() || type == QLatin1String("n")) {
            // Stored numbers in their shortest form, as the spreadsheet shows them.
            bool ok = false;
            const double d = v.toDouble(&ok);
            // A value that does not parse as a number is kept as written.
            text = ok ? Shortest(d) : FromQString(v);
          } else {
            // Other types, such as formula strings "str" or errors "e", keep their text.
            text = FromQString(v);
          }
        } else if (x.name() == QLatin1String("is")) {
          QString s;
          int phonetic = 0;
          // Reads until </is>, leaving out <rPh> readings as the shared strings do.
          while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("rPh"))
              ++phonetic;
            else if (x.isEndElement() && x.name() == QLatin1String("rPh"))
              --phonetic;
            else if (x.isStartElement() && x.name() == QLatin1String("t") && phonetic == 0)
              s += x.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (x.isEndElement() && x.name() == QLatin1String("is"))
              break;
          }
          text = FromQString(s);
        } else {
          // <f> formulas and any other children are skipped, so a formula cell shows only its
          // stored result.
          x.skipCurrentElement();
        }
      }
      // Set drops empty texts; an error text from it ends the sheet.
      if (auto e = b.Set(row, col, std::move(text)); !e.empty()) return e;
    }
  }
  if (x.hasError()) return XmlError(x);
  return {};
}

// ---- ods -----------------------------------------------------------------------------------

// The text of a <text:p> with its spaces, tabs and line breaks.
void AppendParagraph(QXmlStreamReader& x, QString& out) {
  // Called just after the start of a <text:p>. depth tracks nested elements, and the loop returns
  // after the paragraph's own end element.
  int depth = 1;
  while (depth > 0 && !x.atEnd()) {
    x.readNext();
    if (x.isCharacters()) {
      out += x.text();
    } else if (x.isStartElement()) {
      ++depth;
      const auto n = x.name();
      if (n == QLatin1String("s")) {
        bool ok = false;
        const int c = x.attributes().value(QLatin1String("text:c")).toInt(&ok);
        // A <text:s> stands for text:c spaces: one when the count is absent or unreadable, and at
        // most 1000.
        out += QString(ok ? std::min(c, 1000) : 1, ' ');
      } else if (n == QLatin1String("tab") || n == QLatin1String("line-break")) {
        out += ' ';
      }
    } else if (x.isEndElement()) {
      --depth;
    }
  }
}

// With wanted −1, only the table names go into names and every table is skipped. With wanted ≥ 0,
// b must be given and the rows of that table are placed in it. Tables are counted in document
// order, and only those whose namespace ends with ":table:1.0" count.
std::string ReadOds(Zip& zip, int wanted, std::vector<std::string>* names, SheetBuilder* b,
                    std::string* sheetName, const WorkbookLimits& limits) {
  QByteArray data;
  if (auto e = zip.Read("content.xml", data, limits); !e.empty()) return e;
  QXmlStreamReader x(data);
  int table = -1;
  int row = 0;
  int col = 0;
  // Empty rows and cells are only counted; they become real when something follows them.
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      const auto n = x.name();
      if (n == QLatin1String("table") && x.namespaceUri().endsWith(QLatin1String(":table:1.0"))) {
        ++table;
        const std::string nm =
            FromQString(x.attributes().value(QLatin1String("table:name")).toString());
        if (names) names->push_back(nm);
        if (table == wanted && sheetName) *sheetName = nm;
        row = 0;
        // Other tables are skipped whole, nested content included.
        if (table != wanted) x.skipCurrentElement();
      } else if (n == QLatin1String("table-row") && wanted >= 0 && table == wanted) {
        bool ok = false;
        const int rep =
            x.attributes().value(QLatin1String("table:number-rows-repeated")).toInt(&ok);
        // A repeat count below 2 or unreadable means one row.
        const int repeat = ok && rep > 1 ? rep : 1;
        // Read the row's cells once, then place them `repeat` times.
        std::vector<std::pair<int, std::string>> cells;
        col = 0;
        while (x.readNextStartElement()) {
          const auto cn = x.name();
          if (cn != QLatin1String("table-cell") && cn != QLatin1String("covered-table-cell")) {
            x.skipCurrentElement();
            continue;
          }
          const auto a = x.attributes();
          bool rok = false;
          const int crep = a.value(QLatin1String("table:number-columns-repeated")).toInt(&rok);
          const int crepeat = rok && crep > 1 ? crep : 1;
          const QString vt = a.value(QLatin1String("office:value-type")).toString();
          QString text;
          // Numeric types take their value from office:value, dates the stored date text, and
          // booleans TRUE or FALSE. Other cells, and numbers whose value does not parse, fall back
          // to their paragraphs.
          if (vt == QLatin1String("float") || vt == QLatin1String("percentage") ||
              vt == QLatin1String("currency")) {
            bool dok = false;
            const double d = a.value(QLatin1String("office:value")).toDouble(&dok);
            if (dok) text = QString::fromStdString(Shortest(d));
          } else if (vt == QLatin1String("date")) {
            text = a.value(QLatin1String("office:date-value")).toString();
          } else if (vt == QLatin1String("boolean")) {
            text = a.value(QLatin1String("office:boolean-value")) == QLatin1String("true")
                       ? "TRUE"
                       : "FALSE";
          }
          const bool fromAttribute = !text.isEmpty();
          QString para;
          int paragraphs = 0;
          while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("p")) {
              // Several paragraphs are joined by one space.
              if (paragraphs++) para += ' ';
              AppendParagraph(x, para);
            } else {
              x.skipCurrentElement();
            }
          }
          if (!fromAttribute) text = para;
          // A blank cell only moves the column on. Past the column limit it stays at limit + 1, so
          // trailing blank runs are no error, while a value placed after them is refused.
          if (text.isEmpty()) {
            col += crepeat;
            if (col > limits.maxColumns) col = limits.maxColumns + 1;  // trailing blanks
            continue;
          }
          const std::string t = FromQString(text);
          // A repeated value is placed at each column it covers; the loop stops at most one column
          // past the limit.
          for (int k = 0; k < crepeat; ++k) {
            ++col;
            if (col > limits.maxColumns) return "the sheet has more than 16384 columns";
            cells.emplace_back(col, t);
          }
        }
        // Blank rows only advance the row, clamped at limit + 1. Otherwise the row needs repeat ×
        // cells cells, counted in 64 bits before any is placed: three values in a row repeated
        // 1,000,000 times need 3,000,000 cells and are refused at once if that exceeds the limit.
        if (cells.empty()) {
          row += repeat;
          if (row > limits.maxRows) row = limits.maxRows + 1;  // trailing blank rows
          continue;
        }
        // A repeated row of values is as many rows of cells: refused before it is placed.
        if (!b->Fits(static_cast<std::uint64_t>(repeat) * cells.size())) return kTooManyCells;
        for (int k = 0; k < repeat; ++k) {
          ++row;
          for (const auto& [c, t] : cells)
            if (auto e = b->Set(row, c, t); !e.empty()) return e;
        }
      }
    } else if (x.isEndElement() && x.name() == QLatin1String("table") && table == wanted &&
               wanted >= 0) {
      // The wanted table has ended, so later tables are not read.
      return {};
    }
  }
  if (x.hasError()) return XmlError(x);
  // Fewer tables than wanted + 1 means the index is out of range.
  if (wanted >= 0 && table < wanted) return "the workbook has no such sheet";
  return {};
}

// ---- xls -----------------------------------------------------------------------------------

struct XlsHandle {
  // Holds the freexl handle and closes it when the holder goes.
  const void* h = nullptr;
  ~XlsHandle() {
    if (h) freexl_close(h);
  }
};

std::string OpenXls(const std::filesystem::path& file, XlsHandle& xh,
                    const WorkbookLimits& limits) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // 256u << 20 is 268,435,456 bytes. Larger files, and files whose size cannot be read, are
  // refused.
  if (ec || size > (256u << 20)) return std::string(kCannotOpen) + "too large or unreadable";
  // freexl allocates every cell a sheet declares as soon as the workbook opens: the sizes are
  // read first.
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return std::string(kCannotOpen) + "too large or unreadable";
  // A compound file that cannot be followed to its workbook stream is not handed to freexl,
  // whose reading of a damaged directory corrupts memory.
  const auto declared = LargestDeclaredSheet(*bytes);
  if (!declared) return std::string(kCannotOpen) + "not an Excel 97-2003 workbook, or damaged";
  // The sheet sizes are checked before freexl_open, so an oversized declaration is refused before
  // freexl allocates its cells.
  if (*declared > limits.maxCells)
    return std::string(kCannotOpen) + kTooManyCells + " (a sheet declares " +
           std::to_string(*declared) + ")";
  // A failed open still holds what freexl allocated: the handle is closed all the same.
  if (freexl_open(file.c_str(), &xh.h) != FREEXL_OK)
    return std::string(kCannotOpen) + "not an Excel 97-2003 workbook, or damaged";
  unsigned int pw = 0;
  if (freexl_get_info(xh.h, FREEXL_BIFF_PASSWORD, &pw) == FREEXL_OK && pw == FREEXL_BIFF_OBFUSCATED)
    return std::string(kCannotOpen) + "it is protected by a password";
  return {};
}

}  // namespace

namespace {
// Row-major order: all of row 1 comes before row 2, with columns ascending within a row.
bool Before(const SheetCell& c, int row, int column) {
  return c.row < row || (c.row == row && c.column < column);
}
}  // namespace

const std::string& Sheet::Cell(int row, int column) const {
  static const std::string kEmpty;
  // A binary search, so the cells must be in the order Sort leaves them. An absent position gets a
  // reference to the shared empty string.
  const auto it = std::lower_bound(cells.begin(), cells.end(), std::pair{row, column},
                                   [](const SheetCell& c, const std::pair<int, int>& at) {
                                     return Before(c, at.first, at.second);
                                   });
  return it != cells.end() && it->row == row && it->column == column ? it->text : kEmpty;
}

void Sheet::Add(int row, int column, std::string text) {
  cells.push_back({row, column, std::move(text)});
  // The counts follow the largest row and column that hold text. Add does not keep the cells in
  // order; Sort restores it.
  rowCount = std::max(rowCount, row);
  columnCount = std::max(columnCount, column);
}

void Sheet::Sort() {
  const auto less = [](const SheetCell& a, const SheetCell& b) {
    return Before(a, b.row, b.column);
  };
  // is_sorted with a strict less allows equal neighbours, so duplicates are checked separately.
  // Cells that are already ordered and unique return without copying.
  if (std::is_sorted(cells.begin(), cells.end(), less) &&
      std::adjacent_find(cells.begin(), cells.end(), [](const SheetCell& a, const SheetCell& b) {
        return a.row == b.row && a.column == b.column;
      }) == cells.end())
    return;
  // stable_sort keeps the write order of cells at one position: (1,2,"a"), (1,1,"b"), (1,2,"c")
  // sort to (1,1,"b"), (1,2,"a"), (1,2,"c"), and (1,1,"b"), (1,2,"c") are kept.
  std::stable_sort(cells.begin(), cells.end(), less);
  // Of the cells written at one position, the last counts, as a later write would.
  std::vector<SheetCell> kept;
  kept.reserve(cells.size());
  for (SheetCell& c : cells) {
    if (!kept.empty() && kept.back().row == c.row && kept.back().column == c.column)
      kept.back() = std::move(c);
    else
      kept.push_back(std::move(c));
  }
  cells = std::move(kept);
}

namespace {

// The readers below say what stopped them as the text of the message, empty when nothing did;
// the public functions at the end turn it into the failure.
std::string ListSheetNames(const std::filesystem::path& file, std::vector<std::string>& names,
                           const WorkbookLimits& limits) {
  names.clear();
  const Kind kind = KindOf(file);
  if (kind == Kind::Xls) {
    XlsHandle xh;
    if (auto e = OpenXls(file, xh, limits); !e.empty()) return e;
    unsigned int count = 0;
    // A failed count query leaves count at 0 and the list empty.
    freexl_get_info(xh.h, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int i = 0; i < count; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(xh.h, static_cast<unsigned short>(i), &name) != FREEXL_OK)
        return std::string(kCannotOpen) + "damaged sheet list";
      // freexl gives names in UTF-8, which are converted to Windows-1252; a null name becomes "".
      names.push_back(Utf8ToCp1252(name ? name : ""));
    }
    return {};
  }
  if (kind == Kind::Unknown) return std::string(kCannotOpen) + "unknown workbook suffix";
  Zip zip(file);
  if (!zip.Open())
    return std::string(kCannotOpen) + "not a zip archive (damaged, or protected by a password)";
  if (kind == Kind::Ods) {
    // Error texts from ReadOds lack the prefix, while those from OpenXls already carry it.
    const std::string e = ReadOds(zip, -1, &names, nullptr, nullptr, limits);
    return e.empty() ? e : kCannotOpen + e;
  }
  std::vector<XlsxSheetRef> refs;
  if (auto e = XlsxSheets(zip, refs, limits); !e.empty()) return kCannotOpen + e;
  for (auto& r : refs) names.push_back(r.name);
  return {};
}

std::string LoadSheet(const std::filesystem::path& file, int index, Sheet& sheet,
                      const WorkbookLimits& limits) {
  // The builder is made first, so the sheet is cleared on entry and sorted on every return, a
  // negative index included.
  SheetBuilder b(sheet, limits);
  const Kind kind = KindOf(file);
  if (index < 0) return std::string(kCannotOpen) + "the workbook has no such sheet";
  if (kind == Kind::Xls) {
    XlsHandle xh;
    if (auto e = OpenXls(file, xh, limits); !e.empty()) return e;
    const char* name = nullptr;
    // The index must name a sheet and make it the active one before its dimensions and cells can
    // be read.
    if (freexl_get_worksheet_name(xh.h, static_cast<unsigned short>(index), &name) != FREEXL_OK ||
        freexl_select_active_worksheet(xh.h, static_cast<unsigned short>(index)) != FREEXL_OK)
      return std::string(kCannotOpen) + "the workbook has no such sheet";
    sheet.name = Utf8ToCp1252(name ? name : "");
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(xh.h, &rows, &cols) != FREEXL_OK)
      return std::string(kCannotOpen) + "damaged sheet";
    // Every position within the declared dimensions is queried. Cells that fail to read are
    // skipped, and types not listed below, empty cells among them, give "" and are dropped by Set.
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(xh.h, r, c, &v) != FREEXL_OK) continue;
        std::string text;
        switch (v.type) {
          case FREEXL_CELL_INT:
            text = std::to_string(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            text = Shortest(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            text = Utf8ToCp1252(v.value.text_value ? v.value.text_value : "");
            break;
          default:
            break;
        }
        // freexl counts rows and columns from 0, the sheet from 1.
        if (auto e = b.Set(static_cast<int>(r) + 1, c + 1, std::move(text)); !e.empty())
          return kCannotOpen + e;
      }
    }
    return {};
  }
  if (kind == Kind::Unknown) return std::string(kCannotOpen) + "unknown workbook suffix";
  Zip zip(file);
  if (!zip.Open())
    return std::string(kCannotOpen) + "not a zip archive (damaged, or protected by a password)";
  if (kind == Kind::Ods) {
    const std::string e = ReadOds(zip, index, nullptr, &b, &sheet.name, limits);
    return e.empty() ? e : kCannotOpen + e;
  }
  std::vector<XlsxSheetRef> refs;
  if (auto e = XlsxSheets(zip, refs, limits); !e.empty()) return kCannotOpen + e;
  // An index past the list, or a sheet without a resolved part, counts as no such sheet.
  if (index >= static_cast<int>(refs.size()) ||
      refs[static_cast<std::size_t>(index)].part.isEmpty())
    return std::string(kCannotOpen) + "the workbook has no such sheet";
  sheet.name = refs[static_cast<std::size_t>(index)].name;
  std::vector<std::string> strings;
  // Shared strings are read only after the sheet is known to exist.
  if (auto e = XlsxSharedStrings(zip, strings, limits); !e.empty()) return kCannotOpen + e;
  if (auto e = ReadXlsxSheet(zip, refs[static_cast<std::size_t>(index)].part, strings, b, limits);
      !e.empty())
    return kCannotOpen + e;
  return {};
}

}  // namespace

Result<std::vector<std::string>> ReadSheetNames(const std::filesystem::path& file,
                                                const WorkbookLimits& limits) {
  std::vector<std::string> names;
  // The error text becomes the failure's message, with the file as its subject.
  if (std::string e = ListSheetNames(file, names, limits); !e.empty())
    return Fail(Problem::Input, std::move(e), Subject::File);
  return names;
}

Result<Sheet> ReadSheet(const std::filesystem::path& file, int index,
                        const WorkbookLimits& limits) {
  Sheet sheet;
  // A failure while reading a sheet names the sheet as its subject.
  if (std::string e = LoadSheet(file, index, sheet, limits); !e.empty())
    return Fail(Problem::Input, std::move(e), Subject::Sheet);
  return sheet;
}

}  // namespace qvx
