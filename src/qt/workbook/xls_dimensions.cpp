#include "qt/workbook/xls_dimensions.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qvx {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

std::uint32_t U16(std::string_view s, std::size_t at) {
  if (at + 2 > s.size()) return 0;
  return static_cast<unsigned char>(s[at]) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8;
}
std::uint32_t U32(std::string_view s, std::size_t at) {
  if (at + 4 > s.size()) return 0;
  return U16(s, at) | U16(s, at + 2) << 16;
}

// The compound file's sectors and allocation tables, every index checked against the file.
class CompoundFile {
 public:
  explicit CompoundFile(std::string_view f) : f_(f) {}

  bool Open() {
    static constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (f_.size() < 512 || f_.substr(0, 8) != std::string_view(kSignature, 8)) return false;
    shift_ = U16(f_, 30);
    if (shift_ != 9 && shift_ != 12) return false;
    miniShift_ = U16(f_, 32);
    if (miniShift_ != 6) return false;
    cutoff_ = U32(f_, 56);
    // The allocation table's sectors: 109 in the header, then the chain of DIFAT sectors.
    std::vector<std::uint32_t> fatSectors;
    const std::uint32_t fatCount = U32(f_, 44);
    for (std::size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
      fatSectors.push_back(U32(f_, 76 + 4 * i));
    std::uint32_t difat = U32(f_, 68);
    const std::size_t perSector = SectorSize() / 4 - 1;
    for (std::size_t guard = 0; fatSectors.size() < fatCount && guard < SectorCount(); ++guard) {
      if (!Valid(difat)) return false;
      const std::size_t at = Offset(difat);
      for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(U32(f_, at + 4 * i));
      difat = U32(f_, at + 4 * perSector);
    }
    for (std::uint32_t s : fatSectors) {
      if (!Valid(s)) return false;
      for (std::size_t i = 0; i < SectorSize() / 4; ++i) fat_.push_back(U32(f_, Offset(s) + 4 * i));
    }
    return true;
  }

  // The bytes of the stream that starts at `start`, at most `size` of them.
  std::string Stream(std::uint32_t start, std::uint64_t size) const {
    return Follow(fat_, start, size, SectorSize(), [&](std::uint32_t s) -> std::string_view {
      return Valid(s) ? f_.substr(Offset(s), SectorSize()) : std::string_view();
    });
  }
  std::string MiniStream(const std::string& container, const std::vector<std::uint32_t>& miniFat,
                         std::uint32_t start, std::uint64_t size) const {
    const std::size_t mini = std::size_t{1} << miniShift_;
    return Follow(miniFat, start, size, mini, [&](std::uint32_t s) -> std::string_view {
      const std::size_t at = static_cast<std::size_t>(s) * mini;
      return at + mini <= container.size() ? std::string_view(container).substr(at, mini)
                                           : std::string_view();
    });
  }
  std::uint32_t Cutoff() const { return cutoff_; }
  static std::vector<std::uint32_t> Words(std::string_view bytes) {
    std::vector<std::uint32_t> out;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) out.push_back(U32(bytes, at));
    return out;
  }

 private:
  std::size_t SectorSize() const { return std::size_t{1} << shift_; }
  std::size_t SectorCount() const { return f_.size() / SectorSize(); }
  std::size_t Offset(std::uint32_t s) const { return (static_cast<std::size_t>(s) + 1) << shift_; }
  bool Valid(std::uint32_t s) const { return Offset(s) + SectorSize() <= f_.size(); }

  // A chain of the table `table`, each link read by `sector`; a loop or a broken link ends it.
  template <class SectorOf>
  static std::string Follow(const std::vector<std::uint32_t>& table, std::uint32_t start,
                            std::uint64_t size, std::size_t sectorSize, SectorOf sector) {
    std::string out;
    std::uint32_t s = start;
    for (std::size_t guard = 0; s != kEndOfChain && guard <= table.size() && out.size() < size;
         ++guard) {
      const std::string_view bytes = sector(s);
      if (bytes.size() != sectorSize || s >= table.size()) break;
      out.append(bytes);
      s = table[s];
    }
    if (out.size() > size) out.resize(static_cast<std::size_t>(size));
    return out;
  }

  std::string_view f_;
  std::uint32_t shift_ = 9;
  std::uint32_t miniShift_ = 6;
  std::uint32_t cutoff_ = 4096;
  std::vector<std::uint32_t> fat_;
};

bool IsWorkbookName(std::string_view entry, std::uint32_t nameBytes) {
  std::string name;
  for (std::size_t i = 0; i + 1 < std::min<std::size_t>(nameBytes, 64); i += 2) {
    if (entry[i + 1] != 0 || entry[i] == 0) break;
    name += static_cast<char>(entry[i] | 0x20);
  }
  return name == "workbook" || name == "book";
}

constexpr std::uint32_t kMaxRecord = 8224;  // the largest record body BIFF8 allows

// Whether a record's text, `count` characters from `at` (the flags byte first when `flagged`,
// else one byte per character), lies inside the record: freexl converts as many characters as
// the record claims, reading past its end otherwise.
bool TextFits(std::string_view body, std::size_t at, std::uint32_t count, bool flagged) {
  if (!flagged) return at + count <= body.size();
  if (at >= body.size()) return count == 0;
  const bool wide = (static_cast<unsigned char>(body[at]) & 0x01) != 0;
  return at + 1 + std::uint64_t{count} * (wide ? 2 : 1) <= body.size();
}

// Every record of the stream lies inside it, and the texts freexl converts directly from a
// record (sheet names, labels, number formats) lie inside their records.
bool RecordsHold(std::string_view biff) {
  const bool biff8 = U16(biff, 4) == 0x0600;
  for (std::size_t at = 0; at + 4 <= biff.size();) {
    const std::uint32_t type = U16(biff, at);
    const std::uint32_t len = U16(biff, at + 2);
    if (len > kMaxRecord || at + 4 + len > biff.size()) return false;
    const std::string_view body = biff.substr(at + 4, len);
    bool fits = true;
    switch (type) {
      case 0x0085:  // BOUNDSHEET: a one-byte length, then the name
        fits = body.size() >= 7 && TextFits(body, 7, U16(body, 6) & 0xFF, biff8);
        break;
      case 0x0204:  // LABEL
      case 0x00D6:  // RSTRING
        fits = body.size() >= 8 && TextFits(body, 8, U16(body, 6), biff8);
        break;
      case 0x041E:  // FORMAT
        fits = biff8 ? body.size() >= 4 && TextFits(body, 4, U16(body, 2), true)
                     : body.size() >= 3 && TextFits(body, 3, U16(body, 2) & 0xFF, false);
        break;
      default:
        break;
    }
    if (!fits) return false;
    at += 4 + len;
  }
  return true;
}

// The largest declared sheet of a BIFF stream: each BOUNDSHEET record points at a sheet, whose
// DIMENSIONS record holds its last row and column (plus one).
std::optional<std::uint64_t> LargestInStream(std::string_view biff) {
  // A workbook stream opens with a BOF record and names at least one sheet that it holds.
  if (U16(biff, 0) != 0x0809 || !RecordsHold(biff)) return std::nullopt;
  std::vector<std::uint32_t> sheets;
  for (std::size_t at = 0; at + 4 <= biff.size();) {
    const std::uint32_t type = U16(biff, at);
    const std::uint32_t len = U16(biff, at + 2);
    if (type == 0x0085 && len >= 6) sheets.push_back(U32(biff, at + 4));
    if (type == 0x000A) break;  // the end of the workbook's globals
    at += 4 + len;
  }
  if (sheets.empty()) return std::nullopt;
  std::uint64_t largest = 0;
  for (const std::uint32_t start : sheets) {
    if (U16(biff, start) != 0x0809) return std::nullopt;
    for (std::size_t at = start; at + 4 <= biff.size();) {
      const std::uint32_t type = U16(biff, at);
      const std::uint32_t len = U16(biff, at + 2);
      if (type == 0x0200) {
        const std::uint64_t rows = len >= 14 ? U32(biff, at + 8) : U16(biff, at + 6);
        const std::uint64_t columns = len >= 14 ? U16(biff, at + 14) : U16(biff, at + 10);
        largest = std::max(largest, rows * columns);
        break;
      }
      if (type == 0x000A) break;
      at += 4 + len;
    }
  }
  return largest;
}

}  // namespace

std::optional<std::uint64_t> LargestDeclaredSheet(std::string_view file) {
  CompoundFile cf(file);
  if (!cf.Open()) return std::nullopt;
  const std::string directory = cf.Stream(U32(file, 48), file.size());
  if (directory.size() < 128) return std::nullopt;
  const std::string_view root(directory.data(), 128);
  for (std::size_t at = 0; at + 128 <= directory.size(); at += 128) {
    const std::string_view entry(directory.data() + at, 128);
    if (entry[66] != 2 || !IsWorkbookName(entry, U16(entry, 64))) continue;
    const std::uint32_t start = U32(entry, 116);
    const std::uint64_t size = U32(entry, 120);
    // A stream whose chain ends before the size its entry gives is damaged: freexl would read
    // on past the sectors it has.
    if (size >= cf.Cutoff()) {
      const std::string stream = cf.Stream(start, size);
      return stream.size() == size ? LargestInStream(stream) : std::nullopt;
    }
    // A small stream lives in the mini stream, which the root entry holds.
    const std::vector<std::uint32_t> miniFat =
        CompoundFile::Words(cf.Stream(U32(file, 60), std::uint64_t{U32(file, 64)} << 12));
    const std::string container = cf.Stream(U32(root, 116), U32(root, 120));
    const std::string stream = cf.MiniStream(container, miniFat, start, size);
    return stream.size() == size ? LargestInStream(stream) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qvx
