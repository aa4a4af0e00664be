// Conversions between the program's Windows-1252 texts and Qt strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qvx {

QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);  // characters outside the code page become '?'

}  // namespace qvx
