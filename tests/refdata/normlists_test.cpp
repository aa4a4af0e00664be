/*
 * Tests the normalisation lists. The built-in ReeList text gives each of its 39 lists four CR LF
 * lines: a code, a note, tab-separated element names and tab-separated values. The tests cover how
 * that text parses into lists with 1-based element arrays, how odd lists parse, the 128-value
 * limit, and loading from Doc. The Expected table holds every built-in list as Pairs prints it, so
 * a change to any built-in value shows up there.
 */
#include <gtest/gtest.h>

#include "app/files.h"
#include "app/numbers.h"
#include "refdata/normlists.h"
#include "support/temp_dir.h"

namespace qvx {
namespace {

namespace fs = std::filesystem;

// One built-in list as the test expects it after parsing: code is ListCode, count is ElementCount
// and nonZero is NonZeroCount.
struct ExpectedList {
  const char* code;
  int count;
  // This counts the values other than zero. MORB-396 has 24 elements, of which U, Pr, Pm, Dy, Ho,
  // Er, Tm and Lu are 0, leaving 16.
  int nonZero;
  const char* pairs;  // "element value, element value, ..." as the reference table writes them
};

// The table is built once, on first use, and returned by reference. Its rows follow the order of
// the lists in the built-in text, which the parse keeps.
const std::vector<ExpectedList>& Expected() {
  // Zero values such as Pm still count as elements and only lower nonZero, so C1AGZu1 has 15
  // elements and 14 non-zero values.
  static const std::vector<ExpectedList> table = {
      {"NoNorm", 15, 15,
       "La 1, Ce 1, Pr 1, Nd 1, Pm 1, Sm 1, Eu 1, Gd 1, Tb 1, Dy 1, Ho 1, Er 1, Tm 1, Yb 1, Lu 1"},
      {"C1AG89", 28, 27,
       "Cs 0.187, Rb 2.3, Ba 2.34, Th 0.0294, U 0.0081, K 558, Nb 0.246, Ta 0.0142, La 0.2347, Ce "
       "0.6032, Pr 0.0891, Sr 7.8, Nd 0.4524, Pm 0, Sm 0.1471, Zr 3.94, Hf 0.104, Eu 0.056, Ti "
       "436, Gd 0.1966, Tb 0.0363, Dy 0.2427, Y 1.56, Ho 0.0556, Er 0.1589, Tm 0.0242, Yb 0.1625, "
       "Lu 0.0243"},
      {"C1AGZu1", 15, 14,
       "La 0.2347, Ce 0.6032, Pr 0.0891, Nd 0.4524, Pm 0, Sm 0.1471, Eu 0.056, Gd 0.1966, Tb "
       "0.0363, Dy 0.2427, Ho 0.0556, Er 0.1589, Tm 0.0242, Yb 0.1625, Lu 0.0243"},
      {"C1AGZuY", 15, 14,
       "La 0.315, Ce 0.813, Pr 0.115, Nd 0.597, Pm 0, Sm 0.192, Eu 0.072, Gd 0.259, Tb 0.047, Dy "
       "0.325, Ho 0.072, Er 0.213, Tm 0.033, Yb 0.208, Lu 0.032"},
      {"C1Kivor", 15, 14,
       "La 0.315, Ce 0.813, Pr 0.115, Nd 0.597, Pm 0, Sm 0.192, Eu 0.072, Gd 0.259, Tb 0.052, Dy "
       "0.325, Ho 0.0723, Er 0.213, Tm 0.034, Yb 0.208, Lu 0.0323"},
      {"C1Tes74", 17, 16,
       "Ba 7.57, K 509, La 0.261, Ce 0.668, Pr 0.1004, Nd 0.49, Pm 0, Sm 0.159, Eu 0.0592, Gd "
       "0.21, Tb 0.037, Dy 0.259, Ho 0.0582, Er 0.171, Tm 0.03, Yb 0.177, Lu 0.0262"},
      {"C1TesLu", 14, 13,
       "La 0.261, Ce 0.668, Pr 0.1004, Nd 0.49, Pm 0, Sm 0.159, Eu 0.0592, Gd 0.21, Tb 0.037, Dy "
       "0.259, Ho 0.0582, Er 0.171, Tm 0.03, Yb 0.177"},
      {"C1TesSM", 24, 22,
       "Th 0.029, U 0.008, Nb 0.246, Ta 0.014, La 0.261, Ce 0.668, Pr 0.1004, P 1220, Nd 0.49, Pm "
       "0, Sm 0.159, Zr 3.87, Hf 0.1066, Eu 0.0592, Ti 445, Gd 0.21, Tb 0.037, Dy 0.259, Y 1.57, "
       "Ho 0, Er 0.171, Tm 0.03, Yb 0.177, Lu 0.0262"},
      {"C1SM89", 29, 28,
       "Cs 0.188, Rb 2.32, Sr 7.26, Ba 2.41, Th 0.029, U 0.008, K 545, Nb 0.246, Ta 0.014, La "
       "0.237, Ce 0.612, Pr 0.095, P 1220, Nd 0.467, Pm 0, Sm 0.153, Zr 3.87, Hf 0.1066, Eu 0.058, "
       "Ti 445, Gd 0.2055, Tb 0.0374, Dy 0.254, Y 1.57, Ho 0.0566, Er 0.1655, Tm 0.0255, Yb 0.17, "
       "Lu 0.0254"},
      {"C1SM2", 14, 14,
       "La 0.237, Ce 0.612, Pr 0.095, Nd 0.467, Sm 0.153, Eu 0.058, Gd 0.2055, Tb 0.0374, Dy "
       "0.254, Y 1.57, Er 0.1655, Tm 0.0255, Yb 0.17, Lu 0.0254"},
      {"C1MS95", 34, 33,
       "Cs 0.19, Rb 2.3, Ba 2.41, Th 0.029, U 0.0074, K 550, Nb 0.24, Ta 0.0136, La 0.237, Ce "
       "0.613, Pr 0.0928, P 1080, Sr 7.25, Nd 0.457, Pm 0, Sm 0.148, Zr 3.82, Hf 0.103, Eu 0.0563, "
       "Ti 440, Gd 0.199, Tb 0.0361, Dy 0.246, Y 1.57, Ho 0.0546, Er 0.16, Tm 0.0247, Yb 0.161, Lu "
       "0.0246, Sc 5.92, V 56, Cr 2650, Co 500, Ni 10500"},
      {"C1MS2", 28, 27,
       "Cs 0.19, Rb 2.3, Ba 2.41, Th 0.029, U 0.0074, K 550, Nb 0.24, Ta 0.0136, La 0.237, Ce "
       "0.613, Pr 0.0928, Sr 7.25, Nd 0.457, Pm 0, Sm 0.148, Zr 3.82, Hf 0.103, Eu 0.0563, Ti 440, "
       "Gd 0.199, Tb 0.0361, Dy 0.246, Y 1.57, Ho 0.0546, Er 0.16, Tm 0.0247, Yb 0.161, Lu 0.0246"},
      {"CHCI-Qa", 15, 14,
       "La 0.2446, Ce 0.6379, Pr 0.09637, Nd 0.4738, Pm 0, Sm 0.154, Eu 0.05802, Gd 0.2043, Tb "
       "0.0374, Dy 0.2541, Ho 0.0567, Er 0.166, Tm 0.02561, Yb 0.1651, Lu 0.02539"},
      {"CH-Dolm", 15, 13,
       "La 0.33, Ce 0.88, Pr 0.112, Nd 0.6, Pm 0, Sm 0.181, Eu 0.069, Gd 0.249, Tb 0.047, Dy 0, Ho "
       "0.07, Er 0.2, Tm 0.03, Yb 0.2, Lu 0.034"},
      {"CH-Ulvex", 15, 14,
       "La 0.32, Ce 0.787, Pr 0.12, Nd 0.58, Pm 0, Sm 0.185, Eu 0.071, Gd 0.256, Tb 0.05, Dy "
       "0.303, Ho 0.073, Er 0.182, Tm 0.033, Yb 0.188, Lu 0.034"},
      {"PM-Zi88", 29, 28,
       "K 258, Rb 0.5353, Cs 0.0268, Sr 18.21, Ba 6.049, Th 0.0813, U 0.0203, Nb 0.6175, Ta "
       "0.0351, La 0.6139, Ce 1.6011, Pr 0.2419, P 95, Nd 1.1892, Pm 0, Sm 0.3865, Zr 9.714, Hf "
       "0.2676, Eu 0.1456, TiO2 0.181, Gd 0.5128, Tb 0.094, Dy 0.6378, Y 3.94, Ho 0.1423, Er "
       "0.4167, Tm 0.0643, Yb 0.4144, Lu 0.0637"},
      {"PM-SM89", 29, 28,
       "Cs 0.032, Rb 0.635, Sr 21.1, Ba 6.989, Th 0.085, U 0.021, K 250, Nb 0.713, Ta 0.041, La "
       "0.687, Ce 1.775, Pr 0.276, P 95, Nd 1.354, Pm 0, Sm 0.444, Zr 11.2, Hf 0.309, Eu 0.168, Ti "
       "1300, Gd 0.596, Tb 0.108, Dy 0.737, Y 4.55, Ho 0.164, Er 0.48, Tm 0.074, Yb 0.493, Lu "
       "0.074"},
      {"Py-MS95", 34, 33,
       "Cs 0.021, Rb 0.6, Ba 6.6, Th 0.0795, U 0.0203, K 240, Nb 0.658, Ta 0.037, La 0.648, Ce "
       "1.675, Pr 0.254, P 90, Sr 19.9, Nd 1.25, Pm 0, Sm 0.406, Zr 10.5, Hf 0.283, Eu 0.154, Ti "
       "1205, Gd 0.544, Tb 0.099, Dy 0.674, Y 4.3, Ho 0.149, Er 0.438, Tm 0.068, Yb 0.441, Lu "
       "0.0675, Sc 16.2, V 82, Cr 2625, Co 105, Ni 1960"},
      {"MTL-Brix", 19, 19,
       "Ba 6.9, Rb 0.35, Th 0.042, K 120, Nb 0.35, Ta 0.02, La 0.328, Ce 0.865, Sr 11.8, Nd 0.63, "
       "P 46, Sm 0.203, Zr 6.84, Hf 0.2, Ti 620, Tb 0.052, Y 2, Tm 0.034, Yb 0.22"},
      {"DM-Yuqo", 15, 15,
       "Th 0.02, Nb 0.31, Ta 0.022, La 0.31, Ce 0.95, Sr 13.2, P 144, Nd 0.86, Sm 0.32, Zr 11.4, "
       "Hf 0.34, Ti 1100, Tb 0.08, Y 4.1, Yb 0.39"},
      {"MorbP82", 12, 12,
       "Th 0.2, Ta 0.18, Nb 3.5, Ce 10, P 524, Zr 90, Hf 2.4, Sm 3.3, Ti 9000, Y 30, Yb 3.4, Sc "
       "40"},
      {"MorbP83", 15, 15,
       "Sr 120, K 1245, Rb 2, Ba 20, Th 0.2, Ta 0.18, Nb 3.5, Ce 10, P 524, Zr 90, Hf 2.4, Sm 3.3, "
       "Ti 9000, Y 30, Yb 3.4"},
      {"Nb-P83", 9, 9, "Nb 3.5, Ce 10, P 524, Zr 90, Hf 2.4, Sm 3.3, Ti 9000, Y 30, Yb 3.4"},
      {"K-P83", 9, 9, "Th 0.2, Nb 3.5, La 3, Ce 10, Zr 90, Sm 3.3, Ti 9000, Y 30, Yb 3.4"},
      {"MORB-P84", 12, 12,
       "K 830, Rb 1, Ba 12.5, Th 0.2, Ta 0.2, Nb 3, Ce 10, Hf 2.4, Zr 90, Sm 3.3, Y 30, Yb 3.4"},
      {"MorbS84", 20, 20,
       "Rb 1, Ba 12, Th 0.2, K 830, La 3, Ce 10, Sr 136, Nb 2.5, Ta 0.17, Nd 8, P 1087, Hf 2.5, Zr "
       "88, Eu 1.2, Ti 8400, Tb 0.71, Y 35, Yb 3.5, Ni 138, Cr 290"},
      {"MorbPS", 11, 11,
       "Th 0.2, Nb 3.5, La 3, Ce 10, Nd 8, Hf 2.45, Zr 89, Sm 3.3, Ti 8692, Y 32.5, Yb 3.45"},
      {"NMorbSM", 24, 23,
       "Th 0.12, U 0.047, Nb 2.33, Ta 0.132, La 2.5, Ce 7.5, Pr 1.32, P 510, Nd 7.3, Pm 0, Sm "
       "2.63, Zr 74, Hf 2.05, Eu 1.02, Ti 7600, Gd 3.68, Tb 0.67, Dy 4.55, Y 28, Ho 1.01, Er 2.97, "
       "Tm 0.456, Yb 3.05, Lu 0.455"},
      {"MorbSMP", 24, 23,
       "Rb 1, Ba 12.5, U 0.047, Th 0.2, K 830, Nb 2.33, Ta 0.132, La 2.5, Ce 7.5, Pr 1.32, P 510, "
       "Nd 7.3, Pm 0, Sm 2.63, Zr 74, Hf 2.05, Eu 1.02, Ti 7600, Gd 3.68, Tb 0.67, Dy 4.55, Y 28, "
       "Ho 1.01, Er 2.97"},
      {"EMorbSM", 24, 23,
       "Th 0.6, U 0.18, Nb 8.3, Ta 0.47, La 6.3, Ce 15, Pr 2.05, P 620, Nd 9, Pm 0, Sm 2.6, Zr 73, "
       "Hf 2.03, Eu 0.91, Ti 6000, Gd 2.97, Tb 0.53, Dy 3.55, Y 22, Ho 0.79, Er 2.31, Tm 0.356, Yb "
       "2.37, Lu 0.354"},
      {"OIBSM89", 29, 28,
       "Cs 0.387, Rb 31, Sr 660, Ba 350, Th 4, U 1.02, K 12000, Nb 48, Ta 2.7, La 37, Ce 80, Pr "
       "9.7, P 2700, Nd 38.5, Pm 0, Sm 10, Zr 280, Hf 7.8, Eu 3, Ti 17200, Gd 7.62, Tb 1.05, Dy "
       "5.6, Y 29, Ho 1.06, Er 2.62, Tm 0.35, Yb 2.16, Lu 0.3"},
      {"ORG-P84", 12, 12,
       "K 3320, Rb 4, Ba 50, Th 0.8, Ta 0.7, Nb 10, Ce 35, Hf 9, Zr 340, Sm 9, Y 70, Yb 8"},
      {"ORG-K&V", 8, 8, "K 3320, Rb 4, Nb 10, Ce 35, Zr 340, Sm 9, Y 70, Yb 8"},
      {"ATypeWC", 24, 24,
       "SiO2 73.6, TiO2 0.33, Al2O3 12.69, Fe2O3 2.9, MnO 0.06, MgO 0.33, CaO 1.09, Na2O 3.34, K2O "
       "4.51, P2O5 0.09, Cr 3, Ni 2, Sc 14, V 10, Rb 199, Sr 105, Ba 605, Ga 21, Nb 22, Zr 342, Y "
       "76, La 55, Ce 134, Nd 56"},
      {"All-1", 47, 47,
       "SiO2 1, Al2O3 1, FeO 1, MnO 1, MgO 1, CaO 1, Na2O 1, K2O 1, TiO2 1, P2O5 1, PF 1, Total 1, "
       "Fe2O3 1, Ba 1, Co 1, Cr 1, Cu 1, Ga 1, Hf 1, Nb 1, Ni 1, Rb 1, Sc 1, Sn 1, Sr 1, Ta 1, Th "
       "1, U 1, V 1, Y 1, Zn 1, Zr 1, La 1, Ce 1, Pr 1, Nd 1, Pm 1, Sm 1, Eu 1, Gd 1, Tb 1, Dy 1, "
       "Ho 1, Er 1, Tm 1, Yb 1, Lu 1"},
      {"32G2", 27, 26,
       "Rb 67.4, Ba 482, Th 22.8, U 5.08, K2O 4.42, Nb 17.9, Ta 1.86, La 52.1, Ce 114.5, Pr 13.61, "
       "Sr 123, Nd 51.3, Pm 0, Sm 11.21, Zr 151.8, Hf 6.73, Eu 0.3, TiO2 0.11, Gd 10.79, Tb 1.61, "
       "Dy 10.22, Y 56.8, Ho 2.29, Er 5.94, Tm 1.07, Yb 7.01, Lu 1.08"},
      {"AUW6", 34, 34,
       "SiO2 77.09, Al2O3 12.02, FeOt 0.57, MnO 0.01, MgO 0.09, CaO 0.19, Na2O 2.92, P2O5 0.01, Rb "
       "149.5, Ba 376, Th 18.19, U 2.74, K2O 5.75, Nb 51.6, Ta 6.24, La 3.7, Ce 15, Pr 1.44, Sr "
       "69.3, Nd 6.9, Sm 3.08, Zr 355, Hf 14.7, Eu 0.25, TiO2 0.11, Gd 5.47, Tb 1.17, Dy 8.42, Y "
       "57.3, Ho 2.22, Er 5.43, Tm 0.94, Yb 5.99, Lu 0.75"},
      {"OL5", 31, 29,
       "SiO2 48.43, Al2O3 16.57, Fe2O3 12.61, MnO 0.2, MgO 8.55, CaO 9.91, Na2O 2.7, K2O 0.54, "
       "TiO2 1.69, P2O5 0.26, Loi 0.58, Total 102.04, MgI 57, Sc 40, V 248, Cr 170, Co 39, Ni 0, "
       "Ga 0, Rb 11, Sr 246, Y 29, Zr 127, Nb 7, La 8.59, Ce 21.27, Nd 15.24, Sm 4.48, Eu 1.59, Gd "
       "4.82, Tb 0.72"},
      {"MORB-396", 24, 16,
       "Th 0.1, U 0, Ta 0.1, Nb 3, La 3.64, Ce 8.79, Pr 0, P 480, Nd 9.3, Pm 0, Sm 3.01, Zr 89, Hf "
       "2.49, Eu 1.03, Ti 7494, Gd 3.9, Tb 0.68, Dy 0, Y 30, Ho 0, Er 0, Tm 0, Yb 2.86, Lu 0"},
  };
  return table;
}

// Prints elements 1 to ElementCount as "name value" pairs joined by ", ", with values through
// FloatToStr, so an element with an empty name prints as " 4" after the separator.
std::string Pairs(const NormalisationList& l) {
  std::string s;
  // Element arrays are 1-based, and slot 0 is not read here.
  for (int k = 1; k <= l.ElementCount; ++k) {
    if (k > 1) s += ", ";
    s += l.Elements[k] + " " + FloatToStr(l.RefValues[k]);
  }
  return s;
}

// Every parsed list is compared with its Expected row. ListNo counts from 1 in text order, so row
// i matches list i + 1.
TEST(BuiltInNormalisationLists, EveryListAsTheTableGivesIt) {
  const auto parsed = ParseNormalisationText(DefaultNormalisationText());
  EXPECT_TRUE(parsed.warnings.empty());
  // The parsed count must match the Expected table as well as the fixed 39.
  ASSERT_EQ(parsed.lists.size(), Expected().size());
  ASSERT_EQ(parsed.lists.size(), 39u);
  for (std::size_t i = 0; i < parsed.lists.size(); ++i) {
    const auto& l = parsed.lists[i];
    const auto& e = Expected()[i];
    SCOPED_TRACE(e.code);
    EXPECT_EQ(l.ListCode, e.code);
    EXPECT_EQ(l.ListNo, static_cast<int>(i) + 1);
    EXPECT_EQ(l.ElementCount, e.count);
    EXPECT_EQ(l.NonZeroCount, e.nonZero);
    EXPECT_EQ(Pairs(l), e.pairs);
    EXPECT_FALSE(l.Note.empty());
    EXPECT_EQ(l.Note.find('\t'), std::string::npos);
    // Shown and HasData are set for every listed element, and the slot after the last element
    // stays unshown, so the arrays end at ElementCount.
    for (int k = 1; k <= l.ElementCount; ++k) {
      EXPECT_TRUE(l.Shown[k]);
      EXPECT_TRUE(l.HasData[k]);
    }
    EXPECT_FALSE(l.Shown[l.ElementCount + 1]);
  }
  // The note is the second line of each list; list 35, All-1, carries the note for its 47 ones.
  EXPECT_EQ(parsed.lists[0].Note, "list of values =1 for a Non normalisation (=X/1)");
  EXPECT_EQ(parsed.lists[34].Note, "All values are 1.0");
  // List 9, C1SM89, has Pm at 0, so 28 of its 29 values are non-zero.
  EXPECT_EQ(parsed.lists[8].ListCode, "C1SM89");
  EXPECT_EQ(parsed.lists[8].ElementCount, 29);
  EXPECT_EQ(parsed.lists[8].NonZeroCount, 28);
}

TEST(BuiltInNormalisationLists, FileBytes) {
  const std::string text = DefaultNormalisationText();
  EXPECT_EQ(text, DefaultNormalisationText());
  const auto lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 156u);
  EXPECT_EQ(lines[0], "NoNorm");
  EXPECT_EQ(lines[2], "La\tCe\tPr\tNd\tPm\tSm\tEu\tGd\tTb\tDy\tHo\tEr\tTm\tYb\tLu");
  EXPECT_EQ(lines[3], "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1");
  EXPECT_EQ(lines[128], "ORG-K&V");
  EXPECT_EQ(lines[130], "K\tRb\tNb\tCe\tZr\tSm\tY\tYb");
  EXPECT_EQ(lines[131], "3320\t4\t10\t35\t340\t9\t70\t8");
  EXPECT_EQ(lines[155],
            "0.1\t0\t0.1\t3\t3.64\t8.79\t0\t480\t9.3\t0\t3.01\t89\t2.49\t1.03\t7494\t3.9\t"
            "0.68\t0\t30\t0\t0\t0\t2.86\t0");
  // The file ends with CR LF after the last values line.
  EXPECT_EQ(text.substr(text.size() - 8), "2.86\t0\r\n");
}

// Each case text is one list. The cases cover a code cut to 12 characters in ListCode while
// DisplayName keeps it whole, and tabs removed from the code. They also cover a value that is no
// number read as 1, and a value without a name kept under an empty name. Finally, empty cells are
// dropped from both lines, names are trimmed, and a list whose values line is missing is kept with
// no elements.
TEST(NormalisationText, OddLists) {
  const struct {
    const char* name;
    const char* text;
    const char* code;
    const char* display;
    int count;
    int nonZero;
    const char* pairs;
  } cases[] = {
      {"long code cut to 12", "ABCDEFGHIJKLMNOP\r\nnote\r\nLa\tCe\r\n1\t2\r\n", "ABCDEFGHIJKL",
       "ABCDEFGHIJKLMNOP", 2, 2, "La 1, Ce 2"},
      {"tabs removed from the code", "A\tB\r\nn\tote\r\nLa\r\n3\r\n", "AB", "AB", 1, 1, "La 3"},
      {"a text value gives 1", "X\r\nn\r\nLa\tCe\tNd\r\n2\tn.d.\t0\r\n", "X", "X", 3, 2,
       "La 2, Ce 1, Nd 0"},
      {"three names, four values", "X\r\nn\r\nLa\tCe\tNd\r\n1\t2\t3\t4\r\n", "X", "X", 4, 4,
       "La 1, Ce 2, Nd 3,  4"},
      {"empty cells skipped, names trimmed", "X\r\nn\r\n La \t\tCe\r\n\t5\t\t6\t\r\n", "X", "X", 2,
       2, "La 5, Ce 6"},
      {"values line missing at the end", "X\r\nn\r\nLa\tCe", "X", "X", 0, 0, ""},
  };
  // In "a text value gives 1", n.d. becomes 1 and only Nd is 0, so 2 of the 3 values count as
  // non-zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = ParseNormalisationText(c.text);
    // One code, note and names line yield exactly one list, even when the values line is missing.
    ASSERT_EQ(parsed.lists.size(), 1u);
    const auto& l = parsed.lists[0];
    EXPECT_EQ(l.ListCode, c.code);
    EXPECT_EQ(l.DisplayName, c.display);
    EXPECT_EQ(l.ElementCount, c.count);
    EXPECT_EQ(l.NonZeroCount, c.nonZero);
    EXPECT_EQ(Pairs(l), c.pairs);
  }
  // With two lists back to back, the second starts on the line after the first list's values and
  // gets ListNo 2.
  const auto twoLists = ParseNormalisationText("A\r\nn\r\nLa\r\n1\r\nB\r\nn\r\nCe\r\n2\r\n");
  ASSERT_EQ(twoLists.lists.size(), 2u);
  EXPECT_EQ(twoLists.lists[1].ListNo, 2);
  EXPECT_EQ(twoLists.lists[1].ListCode, "B");
}

// The text gives 130 names and values. ElementCount stops at 128, element 128 keeps its own name
// and value, and one warning is raised for the cut.
TEST(NormalisationText, MoreThan128ValuesKeepsTheFirst) {
  std::string names, values;
  for (int k = 1; k <= 130; ++k) {
    names += "E" + std::to_string(k) + "\t";
    values += std::to_string(k) + "\t";
  }
  const auto parsed = ParseNormalisationText("Big\r\nn\r\n" + names + "\r\n" + values + "\r\n");
  ASSERT_EQ(parsed.lists.size(), 1u);
  EXPECT_EQ(parsed.lists[0].ElementCount, 128);
  EXPECT_EQ(parsed.lists[0].Elements[128], "E128");
  EXPECT_EQ(parsed.lists[0].RefValues[128], 128);
  ASSERT_EQ(parsed.warnings.size(), 1u);
}

// The load reads Doc/ReeList.Txt under the given folder. When the file is missing, the load is not
// ok, one message is shown and the file stays missing; once the default file is written with the
// built-in text, all 39 lists load.
TEST(LoadNormalisationLists, MissingFileAndInstalledFile) {
  test::TempDir dir;
  fs::create_directories(dir / "Doc");
  ScriptedDialogs dialogs;
  EXPECT_FALSE(LoadNormalisationLists(dir.path(), dialogs).ok);
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_FALSE(fs::exists(dir / "Doc" / "ReeList.Txt"));  // never recreated by the reader

  ASSERT_TRUE(WriteDefaultNormalisationFile(dir / "Doc").ok());
  EXPECT_EQ(*ReadFileBytes(dir / "Doc" / "ReeList.Txt"), DefaultNormalisationText());
  const auto load = LoadNormalisationLists(dir.path(), dialogs);
  EXPECT_TRUE(load.ok);
  EXPECT_EQ(load.lists.size(), 39u);
}

}  // namespace
}  // namespace qvx
