// The example tables shipped with the program: Install writes them into the root's "Data"
// folder, so that the first file dialog opens on them.
#pragma once

#include <string>
#include <vector>

namespace qvx {

struct ExampleTable {
  std::string name;   // file name
  std::string bytes;  // the file, byte for byte
};

std::vector<ExampleTable> BuiltInExampleTables();

// The example of the Step-1 help ("Help Example.txt").
std::string HelpExampleTable();

}  // namespace qvx
