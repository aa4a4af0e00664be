/*
 * Finds the Step-1 help example among the built-in example tables by its file name.
 */
#include "import/examples.h"

namespace qvx {

std::string HelpExampleTable() {
  for (auto& t : BuiltInExampleTables())
    if (t.name == "Help Example.txt") return t.bytes;
  // With no table of that name, the result is an empty string.
  return {};
}

}  // namespace qvx
