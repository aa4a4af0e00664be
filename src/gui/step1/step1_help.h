// The help text of Step 1.
#pragma once

#include <string>

namespace qvx {

// The help memo's text, line by line, with the example table (Windows-1252, LF line ends).
std::string Step1HelpText();

}  // namespace qvx
