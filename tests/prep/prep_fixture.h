// Small sample tables for the prep tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "app/sample_table.h"

namespace qvx::test {

// Variables 1..11: Na2O MgO SiO2 CaO Al2O3 K2O FeO TiO2 La Rb Sr (SiO2, Al2O3 and TiO2 are 3, 5
// and 8 as in the compile examples), with their formula data.
inline TableHeader MakeHeader(int nameItems = 2) {
  TableHeader h;
  struct V {
    const char* name;
    const char* element;
    int cations;
    int oxygens;
    double molar;
    double atomic;
  };
  const V vars[] = {
      {"Na2O", "Na", 2, 1, 61.979, 22.990},   {"MgO", "Mg", 1, 1, 40.304, 24.305},
      {"SiO2", "Si", 1, 2, 60.083, 28.085},   {"CaO", "Ca", 1, 1, 56.077, 40.078},
      {"Al2O3", "Al", 2, 3, 101.961, 26.982}, {"K2O", "K", 2, 1, 94.195, 39.098},
      {"FeO", "Fe", 1, 1, 71.844, 55.845},    {"TiO2", "Ti", 1, 2, 79.865, 47.867},
      {"La", "La", 1, 0, 138.905, 138.905},   {"Rb", "Rb", 1, 0, 85.468, 85.468},
      {"Sr", "Sr", 1, 0, 87.62, 87.62},
  };
  int k = 0;
  for (const V& v : vars) {
    ++k;
    const auto i = static_cast<std::size_t>(k);
    h.VariableNames[i] = v.name;
    h.ElementNames[i] = v.element;
    h.CationCount[i] = static_cast<std::uint8_t>(v.cations);
    h.OxygenCount[i] = static_cast<std::uint8_t>(v.oxygens);
    h.MolarWeight[i] = v.molar;
    h.AtomicWeight[i] = v.atomic;
  }
  h.VariableCount = k;
  h.NameItemCount = nameItems;
  for (int i = 1; i <= nameItems; ++i)
    h.NameItemHeaders[static_cast<std::size_t>(i)] = "Item" + std::to_string(i);
  return h;
}

struct Row {
  std::vector<std::string> names;
  std::vector<double> values;  // variables 1..n; the rest are missing
};

// A table on MakeHeader: missing values fill the variables a row does not give.
inline SampleTable MakeTable(const std::vector<Row>& rows, int nameItems = 2,
                             double missing = -999999) {
  SampleTable t;
  t.header = MakeHeader(nameItems);
  t.ClearRows();
  int no = 0;
  for (const Row& r : rows) {
    std::vector<std::string> names(static_cast<std::size_t>(nameItems));
    for (std::size_t i = 0; i < names.size() && i < r.names.size(); ++i) names[i] = r.names[i];
    std::vector<double> values(static_cast<std::size_t>(t.header.VariableCount), missing);
    for (std::size_t i = 0; i < values.size() && i < r.values.size(); ++i) values[i] = r.values[i];
    t.AppendRow(names.data(), values.data(), ++no);
  }
  return t;
}

}  // namespace qvx::test
