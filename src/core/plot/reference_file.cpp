/*
 * Builds the default text of the references file that ParseReferences reads. It starts with four
 * header lines beginning with '@', which that parser skips. Then comes one line per kMinerals
 * entry, in the form name, separator byte, label, '#', formula. The lines are joined with
 * JoinCrLf.
 */
#include "plot/reference_file.h"

#include <vector>

#include "app/files.h"

namespace qvx {

namespace {

// Holds the three fields of one line, in the order the line writes them. ParseReferences trims the
// blanks written around the separator and the '#'.
struct Mineral {
  const char* name;
  const char* label;
  const char* formula;
};

// Ideal end-member formulas (a few common intermediate members with fixed proportions).
// Labels are the usual short mineral symbols.
constexpr Mineral kMinerals[] = {
    {"Forsterite", "Fo", "Mg2SiO4"},
    {"Fayalite", "Fa", "Fe2SiO4"},
    {"Olivine Fo90", "Ol", "Mg1.8Fe0.2SiO4"},
    {"Enstatite", "En", "Mg2Si2O6"},
    {"Ferrosilite", "Fs", "Fe2Si2O6"},
    {"Diopside", "Di", "CaMgSi2O6"},
    {"Hedenbergite", "Hd", "CaFeSi2O6"},
    {"Jadeite", "Jd", "NaAlSi2O6"},
    {"Aegirine", "Aeg", "NaFeSi2O6"},
    {"Wollastonite", "Wo", "CaSiO3"},
    {"Albite", "Ab", "NaAlSi3O8"},
    {"Anorthite", "An", "CaAl2Si2O8"},
    {"Labradorite An60", "Lab", "Na0.4Ca0.6Al1.6Si2.4O8"},
    {"Orthoclase", "Or", "KAlSi3O8"},
    {"Nepheline", "Ne", "NaAlSiO4"},
    {"Leucite", "Lct", "KAlSi2O6"},
    {"Quartz", "Qz", "SiO2"},
    {"Muscovite", "Ms", "KAl2(AlSi3O10)(OH)2"},
    {"Phlogopite", "Phl", "KMg3(AlSi3O10)(OH)2"},
    {"Annite", "Ann", "KFe3(AlSi3O10)(OH)2"},
    {"Tremolite", "Tr", "Ca2Mg5Si8O22(OH)2"},
    {"Pargasite", "Prg", "NaCa2(Mg4Al)(Si6Al2)O22(OH)2"},
    {"Glaucophane", "Gln", "Na2Mg3Al2Si8O22(OH)2"},
    {"Pyrope", "Prp", "Mg3Al2Si3O12"},
    {"Almandine", "Alm", "Fe3Al2Si3O12"},
    {"Grossular", "Grs", "Ca3Al2Si3O12"},
    {"Spessartine", "Sps", "Mn3Al2Si3O12"},
    {"Andradite", "Adr", "Ca3Fe2Si3O12"},
    {"Magnetite", "Mag", "Fe3O4"},
    {"Hematite", "Hem", "Fe2O3"},
    {"Ilmenite", "Ilm", "FeTiO3"},
    {"Ulvospinel", "Usp", "Fe2TiO4"},
    {"Rutile", "Rt", "TiO2"},
    {"Spinel", "Spl", "MgAl2O4"},
    {"Chromite", "Chr", "FeCr2O4"},
    {"Corundum", "Crn", "Al2O3"},
    {"Kyanite", "Ky", "Al2SiO5"},
    {"Cordierite", "Crd", "Mg2Al4Si5O18"},
    {"Epidote", "Ep", "Ca2Al2Fe(SiO4)(Si2O7)O(OH)"},
    {"Clinochlore", "Clc", "Mg5Al(AlSi3O10)(OH)8"},
    {"Serpentine", "Srp", "Mg3Si2O5(OH)4"},
    {"Talc", "Tlc", "Mg3Si4O10(OH)2"},
    {"Kaolinite", "Kln", "Al2Si2O5(OH)4"},
    {"Titanite", "Ttn", "CaTiSiO5"},
    {"Zircon", "Zrn", "ZrSiO4"},
    {"Apatite", "Ap", "Ca5(PO4)3(OH)"},
    {"Calcite", "Cal", "CaCO3"},
    {"Dolomite", "Dol", "CaMg(CO3)2"},
    {"Magnesite", "Mgs", "MgCO3"},
    {"Pyrite", "Py", "FeS2"},
};

}  // namespace

std::string DefaultReferencesText() {
  // Each header line needs '@' in its very first column, because ParseReferences tests that
  // character before trimming. The group syntax these lines describe is the one ParseFormula
  // reads.
  std::vector<std::string> lines = {
      "@ Reference minerals: name \xB5 label # formula",
      "@ A formula is a run of element symbols with optional coefficients; a group such as",
      "@ (Mg,Fe)2 gives each of its elements the group's multiplier. Lines starting with @ are",
      "@ comments.",
  };
  // The separator is the same byte as kMicro in ParseReferences. A name may hold blanks, as in
  // "Olivine Fo90", since everything before the separator becomes the name.
  for (const Mineral& m : kMinerals)
    lines.push_back(std::string(m.name) + " \xB5 " + m.label + " # " + m.formula);
  return JoinCrLf(lines);
}

}  // namespace qvx
