/*
 * Holds the 39 built-in normalisation lists and moves them between that table, the text of
 * "ReeList.Txt" and NormalisationList records. DefaultNormalisationText writes four lines per
 * list: the code, the note, the tab-separated element names and the tab-separated values.
 * WriteDefaultNormalisationFile puts that text into a given folder. ParseNormalisationText reads
 * the same layout back, numbering the lists in file order and keeping a warning for each list cut
 * to 128 cells. LoadNormalisationLists reads the file from the "Doc" folder and shows those
 * warnings through the dialogs.
 */
#include "refdata/normlists.h"

#include "app/files.h"
#include "app/numbers.h"
#include "app/text.h"

namespace qvx {
namespace {

// One row of the built-in table, turned into four file lines by DefaultNormalisationText.
// ParseNormalisationText takes ElementCount from the values, not the names, so a row with fewer
// values than names leaves its last names uncounted.
struct BuiltInList {
  const char* code;
  const char* note;
  const char* elements;  // blank-separated here, tab-separated in the file
  const char* values;    // exactly as the file writes them
};

// Rows are written in this order, so after the default file is parsed, each list's ListNo is its
// position here, starting at 1 for "NoNorm".
constexpr BuiltInList kBuiltInLists[kBuiltInNormalisationListCount] = {
    {"NoNorm", "list of values =1 for a Non normalisation (=X/1)",
     "La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
    {"C1AG89",
     "CI carbonaceous chondrite after Anders and Grevesse (1989), Geochim. Cosmochim. Acta 53",
     "Cs Rb Ba Th U K Nb Ta La Ce Pr Sr Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.187 2.3 2.34 0.0294 0.0081 558 0.246 0.0142 0.2347 0.6032 0.0891 7.8 0.4524 0 0.1471 3.94 "
     "0.104 0.056 436 0.1966 0.0363 0.2427 1.56 0.0556 0.1589 0.0242 0.1625 0.0243"},
    {"C1AGZu1", "Rare earths of CI chondrite after Anders and Grevesse (1989)",
     "La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu",
     "0.2347 0.6032 0.0891 0.4524 0 0.1471 0.056 0.1966 0.0363 0.2427 0.0556 0.1589 0.0242 0.1625 "
     "0.0243"},
    {"C1AGZuY", "Rare earths of the Leedey chondrite (Masuda et al. 1973) divided by 1.20",
     "La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu",
     "0.315 0.813 0.115 0.597 0 0.192 0.072 0.259 0.047 0.325 0.072 0.213 0.033 0.208 0.032"},
    {"C1Kivor",
     "Leedey chondrite rare earths divided by 1.20 (Masuda et al. 1973), with revised Tb, Ho, Tm "
     "and Lu",
     "La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu",
     "0.315 0.813 0.115 0.597 0 0.192 0.072 0.259 0.052 0.325 0.0723 0.213 0.034 0.208 0.0323"},
    {"C1Tes74", "Chondrite values for Ba, K and the rare earths (1974 set)",
     "Ba K La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu",
     "7.57 509 0.261 0.668 0.1004 0.49 0 0.159 0.0592 0.21 0.037 0.259 0.0582 0.171 0.03 0.177 "
     "0.0262"},
    {"C1TesLu", "Chondrite rare earths of the 1974 set (C1Tes74), La to Yb",
     "La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb",
     "0.261 0.668 0.1004 0.49 0 0.159 0.0592 0.21 0.037 0.259 0.0582 0.171 0.03 0.177"},
    {"C1TesSM",
     "Rare earths of the 1974 chondrite set with Th, U, Nb, Ta, P, Zr, Hf, Ti and Y after Sun and "
     "McDonough (1989)",
     "Th U Nb Ta La Ce Pr P Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.029 0.008 0.246 0.014 0.261 0.668 0.1004 1220 0.49 0 0.159 3.87 0.1066 0.0592 445 0.21 "
     "0.037 0.259 1.57 0 0.171 0.03 0.177 0.0262"},
    {"C1SM89", "CI chondrite after Sun and McDonough (1989), Geol. Soc. London Spec. Publ. 42",
     "Cs Rb Sr Ba Th U K Nb Ta La Ce Pr P Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.188 2.32 7.26 2.41 0.029 0.008 545 0.246 0.014 0.237 0.612 0.095 1220 0.467 0 0.153 3.87 "
     "0.1066 0.058 445 0.2055 0.0374 0.254 1.57 0.0566 0.1655 0.0255 0.17 0.0254"},
    {"C1SM2", "Rare earths and Y of CI chondrite after Sun and McDonough (1989)",
     "La Ce Pr Nd Sm Eu Gd Tb Dy Y Er Tm Yb Lu",
     "0.237 0.612 0.095 0.467 0.153 0.058 0.2055 0.0374 0.254 1.57 0.1655 0.0255 0.17 0.0254"},
    {"C1MS95",
     "CI chondrite after McDonough and Sun (1995), Chem. Geol. 120, with Sc, V, Cr, Co and Ni",
     "Cs Rb Ba Th U K Nb Ta La Ce Pr P Sr Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu Sc V Cr "
     "Co Ni",
     "0.19 2.3 2.41 0.029 0.0074 550 0.24 0.0136 0.237 0.613 0.0928 1080 7.25 0.457 0 0.148 3.82 "
     "0.103 0.0563 440 0.199 0.0361 0.246 1.57 0.0546 0.16 0.0247 0.161 0.0246 5.92 56 2650 500 "
     "10500"},
    {"C1MS2", "CI chondrite after McDonough and Sun (1995), incompatible elements only",
     "Cs Rb Ba Th U K Nb Ta La Ce Pr Sr Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.19 2.3 2.41 0.029 0.0074 550 0.24 0.0136 0.237 0.613 0.0928 7.25 0.457 0 0.148 3.82 0.103 "
     "0.0563 440 0.199 0.0361 0.246 1.57 0.0546 0.16 0.0247 0.161 0.0246"},
    {"CHCI-Qa", "Chondrite rare earths after Evensen, Hamilton and O'Nions (1978)",
     "La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu",
     "0.2446 0.6379 0.09637 0.4738 0 0.154 0.05802 0.2043 0.0374 0.2541 0.0567 0.166 0.02561 "
     "0.1651 0.02539"},
    {"CH-Dolm", "Chondrite rare earths after Haskin et al. (1968); no value for Dy",
     "La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu",
     "0.33 0.88 0.112 0.6 0 0.181 0.069 0.249 0.047 0 0.07 0.2 0.03 0.2 0.034"},
    {"CH-Ulvex", "Average chondrite rare earths of an older compilation",
     "La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu",
     "0.32 0.787 0.12 0.58 0 0.185 0.071 0.256 0.05 0.303 0.073 0.182 0.033 0.188 0.034"},
    {"PM-Zi88", "Primitive mantle after Hofmann (1988), Earth Planet. Sci. Lett. 90",
     "K Rb Cs Sr Ba Th U Nb Ta La Ce Pr P Nd Pm Sm Zr Hf Eu TiO2 Gd Tb Dy Y Ho Er Tm Yb Lu",
     "258 0.5353 0.0268 18.21 6.049 0.0813 0.0203 0.6175 0.0351 0.6139 1.6011 0.2419 95 1.1892 0 "
     "0.3865 9.714 0.2676 0.1456 0.181 0.5128 0.094 0.6378 3.94 0.1423 0.4167 0.0643 0.4144 "
     "0.0637"},
    {"PM-SM89", "Primitive mantle after Sun and McDonough (1989)",
     "Cs Rb Sr Ba Th U K Nb Ta La Ce Pr P Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.032 0.635 21.1 6.989 0.085 0.021 250 0.713 0.041 0.687 1.775 0.276 95 1.354 0 0.444 11.2 "
     "0.309 0.168 1300 0.596 0.108 0.737 4.55 0.164 0.48 0.074 0.493 0.074"},
    {"Py-MS95",
     "Pyrolite (primitive mantle) after McDonough and Sun (1995), with Sc, V, Cr, Co and Ni",
     "Cs Rb Ba Th U K Nb Ta La Ce Pr P Sr Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu Sc V Cr "
     "Co Ni",
     "0.021 0.6 6.6 0.0795 0.0203 240 0.658 0.037 0.648 1.675 0.254 90 19.9 1.25 0 0.406 10.5 "
     "0.283 0.154 1205 0.544 0.099 0.674 4.3 0.149 0.438 0.068 0.441 0.0675 16.2 82 2625 105 1960"},
    {"MTL-Brix",
     "Chondrite values for spider diagrams after Thompson (1982), British Tertiary province",
     "Ba Rb Th K Nb Ta La Ce Sr Nd P Sm Zr Hf Ti Tb Y Tm Yb",
     "6.9 0.35 0.042 120 0.35 0.02 0.328 0.865 11.8 0.63 46 0.203 6.84 0.2 620 0.052 2 0.034 0.22"},
    {"DM-Yuqo", "Depleted mantle reference composition",
     "Th Nb Ta La Ce Sr P Nd Sm Zr Hf Ti Tb Y Yb",
     "0.02 0.31 0.022 0.31 0.95 13.2 144 0.86 0.32 11.4 0.34 1100 0.08 4.1 0.39"},
    {"MorbP82", "MORB after Pearce (1982)", "Th Ta Nb Ce P Zr Hf Sm Ti Y Yb Sc",
     "0.2 0.18 3.5 10 524 90 2.4 3.3 9000 30 3.4 40"},
    {"MorbP83", "MORB after Pearce (1983), with Sr, K, Rb and Ba",
     "Sr K Rb Ba Th Ta Nb Ce P Zr Hf Sm Ti Y Yb",
     "120 1245 2 20 0.2 0.18 3.5 10 524 90 2.4 3.3 9000 30 3.4"},
    {"Nb-P83", "MORB after Pearce (1983), Nb to Yb", "Nb Ce P Zr Hf Sm Ti Y Yb",
     "3.5 10 524 90 2.4 3.3 9000 30 3.4"},
    {"K-P83", "MORB after Pearce (1983), Th to Yb with La", "Th Nb La Ce Zr Sm Ti Y Yb",
     "0.2 3.5 3 10 90 3.3 9000 30 3.4"},
    {"MORB-P84", "MORB values used by Pearce, Harris and Tindle (1984)",
     "K Rb Ba Th Ta Nb Ce Hf Zr Sm Y Yb", "830 1 12.5 0.2 0.2 3 10 2.4 90 3.3 30 3.4"},
    {"MorbS84", "N-MORB after Saunders and Tarney (1984)",
     "Rb Ba Th K La Ce Sr Nb Ta Nd P Hf Zr Eu Ti Tb Y Yb Ni Cr",
     "1 12 0.2 830 3 10 136 2.5 0.17 8 1087 2.5 88 1.2 8400 0.71 35 3.5 138 290"},
    {"MorbPS", "Composite MORB from the Pearce and the Saunders and Tarney values",
     "Th Nb La Ce Nd Hf Zr Sm Ti Y Yb", "0.2 3.5 3 10 8 2.45 89 3.3 8692 32.5 3.45"},
    {"NMorbSM", "N-MORB after Sun and McDonough (1989)",
     "Th U Nb Ta La Ce Pr P Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.12 0.047 2.33 0.132 2.5 7.5 1.32 510 7.3 0 2.63 74 2.05 1.02 7600 3.68 0.67 4.55 28 1.01 "
     "2.97 0.456 3.05 0.455"},
    {"MorbSMP", "MORB after Sun and McDonough (1989) with Rb, Ba, Th and K after Pearce",
     "Rb Ba U Th K Nb Ta La Ce Pr P Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er",
     "1 12.5 0.047 0.2 830 2.33 0.132 2.5 7.5 1.32 510 7.3 0 2.63 74 2.05 1.02 7600 3.68 0.67 4.55 "
     "28 1.01 2.97"},
    {"EMorbSM", "E-MORB after Sun and McDonough (1989)",
     "Th U Nb Ta La Ce Pr P Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.6 0.18 8.3 0.47 6.3 15 2.05 620 9 0 2.6 73 2.03 0.91 6000 2.97 0.53 3.55 22 0.79 2.31 "
     "0.356 2.37 0.354"},
    {"OIBSM89", "Ocean island basalt after Sun and McDonough (1989)",
     "Cs Rb Sr Ba Th U K Nb Ta La Ce Pr P Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.387 31 660 350 4 1.02 12000 48 2.7 37 80 9.7 2700 38.5 0 10 280 7.8 3 17200 7.62 1.05 5.6 "
     "29 1.06 2.62 0.35 2.16 0.3"},
    {"ORG-P84", "Ocean ridge granite after Pearce, Harris and Tindle (1984)",
     "K Rb Ba Th Ta Nb Ce Hf Zr Sm Y Yb", "3320 4 50 0.8 0.7 10 35 9 340 9 70 8"},
    {"ORG-K&V", "Ocean ridge granite after Pearce, Harris and Tindle (1984), eight elements",
     "K Rb Nb Ce Zr Sm Y Yb", "3320 4 10 35 340 9 70 8"},
    {"ATypeWC", "Average A-type granite after Whalen, Currie and Chappell (1987)",
     "SiO2 TiO2 Al2O3 Fe2O3 MnO MgO CaO Na2O K2O P2O5 Cr Ni Sc V Rb Sr Ba Ga Nb Zr Y La Ce Nd",
     "73.6 0.33 12.69 2.9 0.06 0.33 1.09 3.34 4.51 0.09 3 2 14 10 199 105 605 21 22 342 76 55 134 "
     "56"},
    {"All-1", "All values are 1.0",
     "SiO2 Al2O3 FeO MnO MgO CaO Na2O K2O TiO2 P2O5 PF Total Fe2O3 Ba Co Cr Cu Ga Hf Nb Ni Rb Sc "
     "Sn Sr Ta Th U V Y Zn Zr La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu",
     "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 "
     "1"},
    {"32G2", "Analysis of sample 32G2 used as the normaliser",
     "Rb Ba Th U K2O Nb Ta La Ce Pr Sr Nd Pm Sm Zr Hf Eu TiO2 Gd Tb Dy Y Ho Er Tm Yb Lu",
     "67.4 482 22.8 5.08 4.42 17.9 1.86 52.1 114.5 13.61 123 51.3 0 11.21 151.8 6.73 0.3 0.11 "
     "10.79 1.61 10.22 56.8 2.29 5.94 1.07 7.01 1.08"},
    {"AUW6", "Analysis of sample AUW6 used as the normaliser",
     "SiO2 Al2O3 FeOt MnO MgO CaO Na2O P2O5 Rb Ba Th U K2O Nb Ta La Ce Pr Sr Nd Sm Zr Hf Eu TiO2 "
     "Gd Tb Dy Y Ho Er Tm Yb Lu",
     "77.09 12.02 0.57 0.01 0.09 0.19 2.92 0.01 149.5 376 18.19 2.74 5.75 51.6 6.24 3.7 15 1.44 "
     "69.3 6.9 3.08 355 14.7 0.25 0.11 5.47 1.17 8.42 57.3 2.22 5.43 0.94 5.99 0.75"},
    {"OL5", "Analysis of sample OL5 used as the normaliser",
     "SiO2 Al2O3 Fe2O3 MnO MgO CaO Na2O K2O TiO2 P2O5 Loi Total MgI Sc V Cr Co Ni Ga Rb Sr Y Zr Nb "
     "La Ce Nd Sm Eu Gd Tb",
     "48.43 16.57 12.61 0.2 8.55 9.91 2.7 0.54 1.69 0.26 0.58 102.04 57 40 248 170 39 0 0 11 246 "
     "29 127 7 8.59 21.27 15.24 4.48 1.59 4.82 0.72"},
    {"MORB-396", "Analysis of MORB sample 396 used as the normaliser",
     "Th U Ta Nb La Ce Pr P Nd Pm Sm Zr Hf Eu Ti Gd Tb Dy Y Ho Er Tm Yb Lu",
     "0.1 0 0.1 3 3.64 8.79 0 480 9.3 0 3.01 89 2.49 1.03 7494 3.9 0.68 0 30 0 0 0 2.86 0"},
};

// Every tab is dropped, not just leading or trailing ones. A code line "C1SM89\tx" therefore
// becomes the display name "C1SM89x".
std::string RemoveTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\t') out += c;
  return out;
}

// The line is passed through TrimBlanks and then split at each tab. The loop runs while start <=
// size, so an empty line still gives one empty cell, and two tabs in a row give an empty cell
// between them: "La\t\tCe" gives "La", "", "Ce". Both callers skip the empty cells.
std::vector<std::string> TabCells(std::string_view line) {
  std::vector<std::string> cells;
  const std::string trimmed = TrimBlanks(line);
  std::size_t start = 0;
  while (start <= trimmed.size()) {
    std::size_t end = trimmed.find('\t', start);
    if (end == std::string::npos) end = trimmed.size();
    cells.push_back(trimmed.substr(start, end - start));
    start = end + 1;
  }
  return cells;
}

// Turns a built-in row into its file form. Each single blank becomes one tab, so "La Ce" is
// written as "La\tCe", and TabCells reads it back as two cells.
std::string Blanks2Tabs(const char* text) {
  std::string s(text);
  for (char& c : s)
    if (c == ' ') c = '\t';
  return s;
}

}  // namespace

// Builds the lists in file order and collects the cut warnings. It never fails: unreadable values
// and missing lines only give default contents.
NormalisationParse ParseNormalisationText(std::string_view text) {
  NormalisationParse result;
  const auto lines = SplitLines(text);
  // Every four lines make one list: the code line, the note, the element names and the values. One
  // to three lines left at the end still make a list. The missing lines read as empty through
  // line(k), so such a list has no elements.
  for (std::size_t i = 0; i < lines.size(); i += 4) {
    auto line = [&](std::size_t k) -> std::string_view {
      return i + k < lines.size() ? std::string_view(lines[i + k]) : std::string_view();
    };
    NormalisationList list;
    // DisplayName keeps the whole code line without its tabs. ListCode is that name passed through
    // CutTo with kListCodeCapacity (12), so a long code line is still shown in full in
    // DisplayName.
    list.DisplayName = RemoveTabs(line(0));
    list.ListCode = CutTo(list.DisplayName, kListCodeCapacity);
    list.Note = RemoveTabs(line(1));

    // Names and values are counted separately. Only the value count becomes ElementCount, so names
    // beyond the last value stay in Elements but are not counted.
    int names = 0;
    bool cut = false;
    for (const auto& cell : TabCells(line(2))) {
      const std::string name = TrimBlanks(cell);
      // Name cells are trimmed and blank ones are skipped, so stray tabs don't shift the names
      // that follow.
      if (name.empty()) continue;
      // The loop stops at the 129th non-empty cell and sets the cut flag. Because ++names
      // increments before indexing, the first name goes to Elements[1] and index 0 stays unused.
      if (names == kMaxSpiderElements) {
        cut = true;
        break;
      }
      list.Elements[static_cast<std::size_t>(++names)] = name;
    }
    int count = 0;
    for (const auto& cell : TabCells(line(3))) {
      // A value cell is skipped only when it is completely empty, not after trimming, so a cell of
      // blanks is still counted. A cell that ParseDecimal cannot read gets 1.0: for example,
      // "0.2\tn/a" gives RefValues[1] = 0.2 and RefValues[2] = 1.0, with count 2.
      if (cell.empty()) continue;
      if (count == kMaxSpiderElements) {
        cut = true;
        break;
      }
      const auto v = ParseDecimal(cell);
      list.RefValues[static_cast<std::size_t>(++count)] = v ? *v : 1.0;
    }
    // One warning per list, even when both the names line and the values line were cut.
    if (cut)
      result.warnings.push_back("List " + list.DisplayName +
                                ": more than 128 elements, only the first 128 are kept.");
    // NonZeroCount skips values equal to 0, such as the 0 several built-in lists hold for Pm.
    // HasData and Shown are set only for positions 1..count.
    list.ElementCount = count;
    list.NonZeroCount = 0;
    for (int k = 1; k <= count; ++k) {
      if (list.RefValues[static_cast<std::size_t>(k)] != 0) ++list.NonZeroCount;
      list.HasData[static_cast<std::size_t>(k)] = true;
      list.Shown[static_cast<std::size_t>(k)] = true;
    }
    list.ListNo = static_cast<int>(result.lists.size()) + 1;
    result.lists.push_back(std::move(list));
  }
  return result;
}

// Produces 4 × 39 lines. Codes and notes are written unchanged, while element and value rows have
// their blanks turned into tabs.
std::string DefaultNormalisationText() {
  std::vector<std::string> lines;
  lines.reserve(4 * kBuiltInNormalisationListCount);
  for (const auto& l : kBuiltInLists) {
    lines.emplace_back(l.code);
    lines.emplace_back(l.note);
    lines.push_back(Blanks2Tabs(l.elements));
    lines.push_back(Blanks2Tabs(l.values));
  }
  return JoinCrLf(lines);
}

// The file name is looked up with FindCaseInsensitive in docFolder, and WriteFileAtomic then
// writes the default text to that path.
Status WriteDefaultNormalisationFile(const fs::path& docFolder) {
  return WriteFileAtomic(FindCaseInsensitive(docFolder, "ReeList.Txt"), DefaultNormalisationText());
}

// Reads "ReeList.Txt" from the "Doc" folder under exePath. If ReadFileBytes returns nothing, the
// error is shown and the load comes back with ok false and no lists. The file is not rewritten
// here.
NormalisationLoad LoadNormalisationLists(const fs::path& exePath, Dialogs& dialogs) {
  NormalisationLoad load;
  const fs::path file = FindCaseInsensitive(exePath / "Doc", "ReeList.Txt");
  const auto bytes = ReadFileBytes(file);
  if (!bytes) {
    dialogs.Inform("Input/output error", "File " + file.string() + " cannot be read.");
    return load;
  }
  NormalisationParse parsed = ParseNormalisationText(*bytes);
  // Each cut warning is shown as its own message. ok is set once the bytes were read, whatever
  // number of lists the parse produced.
  for (const auto& w : parsed.warnings) dialogs.Inform("ReeList.Txt :", w);
  load.lists = std::move(parsed.lists);
  load.ok = true;
  return load;
}

}  // namespace qvx
