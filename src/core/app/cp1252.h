// Inside the program every text is Windows-1252; conversion happens only at the edges
// (input files in UTF-8, the GUI, JSON, SVG and PDF).
#pragma once

#include <string>
#include <string_view>

namespace qvx {

bool IsValidUtf8(std::string_view text);
bool HasNonAscii(std::string_view text);

// Characters outside Windows-1252 become '?'; `replaced` (if given) counts them.
std::string Utf8ToCp1252(std::string_view utf8, std::size_t* replaced = nullptr);
std::string Cp1252ToUtf8(std::string_view cp1252);
// A command-line argument as a Windows-1252 text: converted when it is UTF-8, else kept.
std::string FromUtf8Arg(const std::string& utf8);

}  // namespace qvx
