// The fields of a print police by name, set from their texts, and saved polices found by the
// name the user types: what the command line's --police and --set take.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/print_police.h"

namespace qvx {

// The names --set accepts, in the order --help lists them.
std::vector<std::string> PoliceFieldNames();

// Sets one field from its text; an error text (unknown field, not a number, out of range) or "".
std::string SetPoliceField(PrintPolice& police, std::string_view field, std::string_view value);

// Splits "a=1,b=2" into its assignments; a comma belongs to the value unless a field name and
// "=" follow it, so a title may hold commas.
std::vector<std::pair<std::string, std::string>> SplitAssignments(std::string_view text);

// A police name as the user types it: the name stored for the built-in police starts with
// code 1, which nobody types, so "Default" finds it too.
bool PoliceNameMatches(std::string_view stored, std::string_view typed);
std::string PoliceDisplayName(std::string_view stored);

}  // namespace qvx
