#include "step1/step1_help.h"

#include "app/files.h"
#include "import/examples.h"

namespace qvx {

std::string Step1HelpText() {
  std::string t =
      "Input File format:\n"
      "\n"
      "      Quorvix Uses either a selected part of an active .xls Excel sheet or a  .txt Excel "
      "sheet saved as Text-File, with Separator Tabulation.\n"
      "\n"
      "First line (facultative) : the content of the first cell is the Title of the file;\n"
      "2d Line                      : the content the first  k cells (1 word per cell; k<=6 "
      "cells max), represent k  Name Items used\n"
      "                                    the  j following cells (128 max) contain the name of "
      "the j variables used\n"
      "other Lines                : k words-cells plus j real-cells\n"
      "\n"
      "Example: 3 cells for name items and 9 cells for chemical variables\n"
      "\n";
  for (const auto& line : SplitLines(HelpExampleTable())) t += line + "\n";
  t += "\n"
       "The first  name items may use numeric characters (first columns), but at least one of "
       "the last name-item (in the \n"
       "last name-item column) must be obviously alphanumeric\n"
       "\n"
       "See readme for more details";
  return t;
}

}  // namespace qvx
