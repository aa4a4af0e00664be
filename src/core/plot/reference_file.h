// The built-in "References.Txt": common rock-forming and accessory minerals with their ideal
// formulas, written by Install.
#pragma once

#include <string>

namespace qvx {

std::string DefaultReferencesText();

}  // namespace qvx
