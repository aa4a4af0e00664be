/*
 * Builds the element table that column headers are matched against as elements or oxide formulas.
 * LoadElementTable prefers the binary record file under Dat. When that file cannot be read, it
 * parses the text file under Doc, encodes each parsed element as a 24-byte record and writes the
 * record file for the next start. The built-in table only feeds DefaultElementText, which produces
 * the text file. IdentifyVariable then uses FindElement on the loaded table to fill a header's
 * per-variable formula fields.
 */
#include "refdata/elements.h"

#include <cstring>

#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"

namespace qvx {

namespace {

struct BuiltInElement {
  const char* symbol;
  const char* weight;  // exactly as published in the table
};

// Weights are kept as text so DefaultElementText can align them by their number of integer digits.
constexpr BuiltInElement kBuiltIn[] = {
    {"H", "1.008"},    {"Li", "6.939"},   {"Be", "9.012"},  {"B", "10.811"},   {"C", "12.011"},
    {"O", "15.999"},   {"F", "18.998"},   {"Na", "22.99"},  {"Mg", "24.312"},  {"Al", "26.982"},
    {"Si", "28.086"},  {"P", "30.974"},   {"S", "32.064"},  {"Cl", "35.453"},  {"K", "39.102"},
    {"Ca", "40.08"},   {"Sc", "44.956"},  {"Ti", "47.90"},  {"V", "50.942"},   {"Cr", "51.996"},
    {"Mn", "54.938"},  {"Fe", "55.847"},  {"Co", "58.933"}, {"Ni", "58.71"},   {"Cu", "63.546"},
    {"Zn", "65.37"},   {"Ga", "69.72"},   {"Ge", "72.59"},  {"As", "74.922"},  {"Se", "78.96"},
    {"Rb", "85.47"},   {"Sr", "87.62"},   {"Y", "88.905"},  {"Zr", "91.22"},   {"Nb", "92.906"},
    {"Mo", "95.94"},   {"Ag", "107.868"}, {"Cd", "112.4"},  {"In", "114.82"},  {"Sn", "118.69"},
    {"Sb", "121.75"},  {"Cs", "132.905"}, {"Ba", "137.34"}, {"La", "138.91"},  {"Ce", "140.12"},
    {"Pr", "140.907"}, {"Nd", "144.24"},  {"Pm", "145.0"},  {"Sm", "150.35"},  {"Eu", "151.96"},
    {"Gd", "157.25"},  {"Tb", "158.924"}, {"Dy", "162.5"},  {"Ho", "164.930"}, {"Er", "167.26"},
    {"Tm", "168.934"}, {"Yb", "173.04"},  {"Lu", "174.97"}, {"Hf", "178.49"},  {"Ta", "180.948"},
    {"W", "183.85"},   {"Os", "190.2"},   {"Ir", "192.2"},  {"Pt", "195.09"},  {"Au", "196.967"},
    {"Pb", "207.19"},  {"Bi", "208.980"}, {"Ac", "227"},    {"Th", "232.038"}, {"U", "238.03"},
};

const char* const kDatFile = "Fich_Ele.Dat";
const char* const kTxtFile = "Fich_Ele.Txt";

// Every ASCII letter except uppercase O counts, so the O of an oxide such as "SiO2" ends the
// symbol instead of joining it, while "Co" or "Mo" stay two-letter symbols.
bool IsSymbolLetter(char c) {
  return (c >= 'A' && c <= 'N') || (c >= 'P' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Returns nullopt when the file is missing or shorter than one record, and bytes after the last
// whole record are ignored. Index comes from the record's position because records do not store
// it.
std::optional<ElementTable> ReadRecordFile(const fs::path& file) {
  const auto bytes = ReadFileBytes(file);
  if (!bytes || bytes->size() < kElementRecordSize) return std::nullopt;
  ElementTable table;
  const std::size_t count = bytes->size() / kElementRecordSize;
  table.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    Element e = DecodeElementRecord(
        reinterpret_cast<const std::uint8_t*>(bytes->data() + i * kElementRecordSize));
    e.Index = static_cast<int>(i + 1);
    table.push_back(std::move(e));
  }
  return table;
}

}  // namespace

std::string DefaultElementText() {
  std::vector<std::string> lines;
  for (const auto& e : kBuiltIn) {
    std::string sym = e.symbol;
    if (sym.size() == 1) sym += ' ';
    const std::string w = e.weight;
    const auto dot = w.find('.');
    // Example: "Ca" with "40.08" has 2 integer digits, giving 7-2-2 = 3 blanks, so the line is "Ca
    // 40.08".
    const std::size_t intDigits = dot == std::string::npos ? w.size() : dot;
    // The last digit of the integer part stands in column 7.
    lines.push_back(sym + std::string(7 - 2 - intDigits, ' ') + w);
  }
  return JoinCrLf(lines);
}

Status WriteDefaultElementFile(const fs::path& docFolder) {
  return WriteFileAtomic(FindCaseInsensitive(docFolder, kTxtFile), DefaultElementText());
}

std::array<std::uint8_t, kElementRecordSize> EncodeElementRecord(const Element& e) {
  std::array<std::uint8_t, kElementRecordSize> r{};
  // Layout: byte 12 holds the symbol length (at most 2), bytes 13-14 the symbol, and bytes 16-23
  // the double's bit pattern little-endian. All other bytes stay zero, and Index is not stored.
  const std::size_t len = std::min<std::size_t>(e.Symbol.size(), 2);
  r[12] = static_cast<std::uint8_t>(len);
  for (std::size_t i = 0; i < len; ++i) r[13 + i] = static_cast<std::uint8_t>(e.Symbol[i]);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &e.AtomicWeight, sizeof bits);
  for (int i = 0; i < 8; ++i)
    r[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
  return r;
}

Element DecodeElementRecord(const std::uint8_t* record) {
  Element e;
  // The length byte is clamped to 2, so a bad length cannot read past the two-byte symbol field.
  const std::size_t len = std::min<std::size_t>(record[12], 2);
  e.Symbol.assign(reinterpret_cast<const char*>(record + 13), len);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(record[16 + i]) << (8 * i);
  std::memcpy(&e.AtomicWeight, &bits, sizeof bits);
  return e;
}

ElementTable ParseElementText(std::string_view text) {
  ElementTable table;
  for (const auto& line : SplitLines(text)) {
    // The symbol has one character only when the whole line is that short; it is then padded to
    // match two-character lookups. A missing or unreadable weight becomes 0.
    const std::string sym = line.substr(0, std::min<std::size_t>(2, line.size()));
    // An empty line or one with a blank symbol stops parsing, so any lines after it are dropped.
    if (TrimBlanks(sym).empty()) break;
    Element e;
    e.Symbol = sym.size() == 1 ? sym + " " : sym;
    e.AtomicWeight =
        ParseDecimal(line.size() > 2 ? std::string_view(line).substr(2) : "").value_or(0);
    e.Index = static_cast<int>(table.size() + 1);
    table.push_back(std::move(e));
  }
  return table;
}

ElementLoad LoadElementTable(const fs::path& exePath, Dialogs& dialogs) {
  ElementLoad load;
  const fs::path dat = FindCaseInsensitive(exePath / "Dat", kDatFile);
  // When the record file holds at least one record, it is used as it stands and the text file is
  // not read.
  if (auto table = ReadRecordFile(dat)) {
    load.table = std::move(*table);
    return load;
  }
  const auto text = ReadFileBytes(FindCaseInsensitive(exePath / "Doc", kTxtFile));
  ElementTable parsed = text ? ParseElementText(*text) : ElementTable{};
  // An empty result covers both a missing text file and one whose first line has a blank symbol.
  // The caller is expected to stop when endProgram is set.
  if (parsed.empty()) {
    dialogs.Inform("Qvx Applications\\Exe\\Doc\\Fich_Ele.TXT Not Found",
                   "Please, install a copy of Fich_Ele.TXT in the Qvx Applications\\Exe\\Doc "
                   "directory");
    load.endProgram = true;
    return load;
  }
  std::string bytes;
  bytes.reserve(parsed.size() * kElementRecordSize);
  // Records are encoded in parse order, so the next load assigns the same 1-based indices.
  for (const auto& e : parsed) {
    const auto r = EncodeElementRecord(e);
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  // A record file that cannot be written is rebuilt again next time; the table is still usable.
  (void)WriteFileAtomic(dat, bytes);
  load.table = std::move(parsed);
  return load;
}

const Element* FindElement(const ElementTable& table, std::string_view symbol) {
  for (const auto& e : table)
    if (e.Symbol == symbol) return &e;
  return nullptr;
}

void IdentifyVariable(TableHeader& header, int k, std::string_view headerText,
                      const ElementTable& table) {
  const auto idx = static_cast<std::size_t>(k);
  const std::string h = TrimBlanks(headerText);
  // All formula fields are reset first, so a header that is not identified keeps no values from an
  // earlier call. A TOTAL header (any letter case, blanks trimmed) only records the total column.
  header.OxygenCount[idx] = 0;
  header.CationCount[idx] = 1;
  header.Charge[idx] = 0;
  header.MolarWeight[idx] = 0;
  header.AtomicWeight[idx] = 0;
  if (UpperAscii(h) == "TOTAL") {
    header.TotalColumn = k;
    return;
  }
  // An unidentified header takes its variable name as its element name, and its formula fields
  // keep the reset values.
  auto notIdentified = [&] { header.ElementNames[idx] = header.VariableNames[idx]; };

  std::size_t n = 0;
  while (n < 2 && n < h.size() && IsSymbolLetter(h[n])) ++n;
  if (n == 0) return notIdentified();
  std::string symbol = h.substr(0, n);
  if (symbol.size() == 1) symbol += ' ';
  const Element* element = FindElement(table, symbol);
  if (!element) return notIdentified();

  std::string_view r = std::string_view(h).substr(n);
  int oxygens = 0;
  int cations = 1;
  auto isDigit29 = [](char c) { return c >= '2' && c <= '9'; };
  // After the symbol comes an optional cation digit 2-9, then O or S, then an optional oxygen
  // digit 2-9; O or S alone counts as one oxygen. Example: "Fe2O3" gives 2 cations and 3 oxygens,
  // and "K2O" gives 2 cations and 1 oxygen.
  if (!r.empty()) {
    oxygens = 1;
    if (isDigit29(r[0])) {
      cations = r[0] - '0';
      r.remove_prefix(1);
    }
    if (r.empty() || (r[0] != 'O' && r[0] != 'S')) return notIdentified();
    r.remove_prefix(1);
    if (!r.empty()) {
      if (r.size() != 1 || !isDigit29(r[0])) return notIdentified();
      oxygens = r[0] - '0';
    }
  }
  header.ElementNames[idx] = symbol;
  header.OxygenCount[idx] = static_cast<std::uint8_t>(oxygens);
  header.CationCount[idx] = static_cast<std::uint8_t>(cations);
  header.AtomicWeight[idx] = element->AtomicWeight;
  // Example: Fe2O3 gives 2*55.847 + 3*15.999 = 159.691, and its charge is 2*3/2 = 3. Integer
  // division truncates, so Fe3O4 gives a charge of 8/3 = 2.
  header.MolarWeight[idx] = cations * element->AtomicWeight + oxygens * kOxygenWeight;
  header.Charge[idx] = static_cast<std::uint8_t>(2 * oxygens / cations);
}

}  // namespace qvx
