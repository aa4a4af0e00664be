// Writes zip archives for the workbook tests (.xlsx, .ods made on the fly).
#pragma once

#include <quazip.h>
#include <quazipfile.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qvx::test {

inline bool WriteZip(const std::filesystem::path& file,
                     const std::vector<std::pair<std::string, std::string>>& parts) {
  QuaZip zip(QString::fromStdString(file.string()));
  if (!zip.open(QuaZip::mdCreate)) return false;
  for (const auto& [name, bytes] : parts) {
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(name)))) return false;
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
  }
  zip.close();
  return zip.getZipError() == 0;
}

}  // namespace qvx::test
