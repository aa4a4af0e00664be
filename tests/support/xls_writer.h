// Writes a small Excel 97-2003 workbook (BIFF8 inside a compound file): enough for the
// reader's tests, with numbers, shared strings and several sheets.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace qvx::test {

// A string value goes into the workbook's shared string table; a double is stored directly in its
// cell record.
struct XlsCell {
  int row;  // from 0
  int col;  // from 0
  std::variant<double, std::string> value;
};
struct XlsSheet {
  std::string name;
  std::vector<XlsCell> cells;
};

namespace xls_detail {
// Appends the low 16 bits, low byte first: 0x0600 appends the bytes 00 06.
inline void U16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void U32(std::string& s, std::uint32_t v) {
  U16(s, v & 0xFFFF);
  U16(s, v >> 16);
}
// Each record is its type, a 16-bit data length and the data, so data must stay under 65536 bytes.
inline void Record(std::string& s, unsigned type, const std::string& data) {
  U16(s, type);
  U16(s, static_cast<unsigned>(data.size()));
  s += data;
}
// `dt` tells what kind of substream follows: the globals pass 0x0005 and each sheet passes 0x0010.
inline std::string Bof(unsigned dt) {
  std::string d;
  U16(d, 0x0600);
  U16(d, dt);
  U16(d, 0x0DBB);
  U16(d, 0x07CC);
  U32(d, 0);
  U32(d, 6);
  return d;
}
}  // namespace xls_detail

// Sheet bodies are built first because writing their string cells fills `sst`, and the globals
// need the whole table.
inline std::string MakeXls(const std::vector<XlsSheet>& sheets) {
  using namespace xls_detail;
  // Shared strings.
  std::vector<std::string> sst;
  // Linear search: equal texts share one index, so the cells "a", "b", "a" get 0, 1, 0.
  auto sstIndex = [&](const std::string& t) {
    for (std::size_t i = 0; i < sst.size(); ++i)
      if (sst[i] == t) return static_cast<std::uint32_t>(i);
    sst.push_back(t);
    return static_cast<std::uint32_t>(sst.size() - 1);
  };
  std::vector<std::string> bodies;
  for (const auto& sh : sheets) {
    std::string b;
    Record(b, 0x0809, Bof(0x0010));
    // Each size is one past the largest index: cells at (2,0) and (0,3) give 3 rows and 4 columns,
    // and a sheet with no cells gives 0 and 0.
    int rows = 0, cols = 0;
    for (const auto& c : sh.cells) {
      rows = std::max(rows, c.row + 1);
      cols = std::max(cols, c.col + 1);
    }
    std::string dim;
    U32(dim, 0);
    U32(dim, static_cast<std::uint32_t>(rows));
    U16(dim, 0);
    U16(dim, static_cast<unsigned>(cols));
    U16(dim, 0);
    Record(b, 0x0200, dim);
    for (const auto& c : sh.cells) {
      std::string d;
      U16(d, static_cast<unsigned>(c.row));
      U16(d, static_cast<unsigned>(c.col));
      // Every cell points at format 15, the default cell format the globals write below.
      U16(d, 15);
      if (const double* v = std::get_if<double>(&c.value)) {
        // The double's 8 bytes are copied in host byte order, which matches the file's
        // little-endian layout only on a little-endian host.
        char raw[8];
        std::memcpy(raw, v, 8);
        d.append(raw, 8);
        Record(b, 0x0203, d);
      } else {
        U32(d, sstIndex(std::get<std::string>(c.value)));
        Record(b, 0x00FD, d);
      }
    }
    // An empty record of this type closes each sheet body, and one also closes the globals.
    Record(b, 0x000A, "");
    bodies.push_back(b);
  }
  std::string globals;
  Record(globals, 0x0809, Bof(0x0005));
  {
    std::string cp;
    U16(cp, 0x04B0);
    Record(globals, 0x0042, cp);
  }
  // Sixteen cell formats; 15 is the default cell format.
  for (int i = 0; i < 16; ++i) {
    std::string xf;
    U16(xf, 0);
    U16(xf, 0);
    U16(xf, i < 15 ? 0xFFF5 : 0x0001);
    xf.append(14, '\0');
    Record(globals, 0x00E0, xf);
  }
  {
    std::string d;
    U32(d, static_cast<std::uint32_t>(sst.size()));
    U32(d, static_cast<std::uint32_t>(sst.size()));
    for (const auto& t : sst) {
      // Each entry is a 16-bit length, a zero flag byte and the text at one byte per character, so
      // the length counts bytes.
      U16(d, static_cast<unsigned>(t.size()));
      d += '\0';
      d += t;
    }
    Record(globals, 0x00FC, d);
  }
  // BOUNDSHEET records point at the sheets' offsets: compute them after the globals' size.
  std::size_t boundSize = 0;
  // Each record is a 4-byte header, 8 bytes of fields and the name, so the sheet "Data" adds 16;
  // its one-byte length limits names to 255 bytes.
  for (const auto& sh : sheets) boundSize += 4 + 8 + sh.name.size();
  // With 300 bytes of globals and sheets "A" and "B", boundSize is 26 and the first sheet starts
  // at offset 330.
  std::size_t offset = globals.size() + boundSize + 4;  // + EOF
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    std::string d;
    U32(d, static_cast<std::uint32_t>(offset));
    d += '\0';
    d += '\0';
    d += static_cast<char>(sheets[i].name.size());
    d += '\0';
    d += sheets[i].name;
    Record(globals, 0x0085, d);
    offset += bodies[i].size();
  }
  Record(globals, 0x000A, "");
  std::string stream = globals;
  for (const auto& b : bodies) stream += b;
  // Streams under 4096 bytes would live in the mini stream: pad past it.
  if (stream.size() < 4096) stream.append(4096 - stream.size(), '\0');

  // Rounds up to whole 512-byte sectors, so 4096 bytes gives 8.
  const std::size_t sectors = (stream.size() + 511) / 512;
  std::string file(512, '\0');
  const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(file.data(), sig, 8);
  auto put16 = [&](std::size_t at, unsigned v) {
    file[at] = static_cast<char>(v & 0xFF);
    file[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  put16(24, 0x003E);
  put16(26, 0x0003);
  put16(28, 0xFFFE);
  put16(30, 9);
  put16(32, 6);
  put32(44, 1);           // FAT sectors
  put32(48, 1);           // first directory sector
  put32(56, 4096);        // mini stream cutoff
  put32(60, 0xFFFFFFFE);  // no mini FAT
  put32(68, 0xFFFFFFFE);  // no DIFAT sectors
  put32(76, 0);           // the FAT is sector 0
  // The remaining 108 header slots for FAT sector numbers are unused.
  for (std::size_t i = 1; i < 109; ++i) put32(76 + 4 * i, 0xFFFFFFFF);
  // FAT: sector 0 FAT, 1 directory, 2.. the stream.
  std::string fat;
  U32(fat, 0xFFFFFFFD);
  U32(fat, 0xFFFFFFFE);
  // Stream sector s sits at file sector s + 2, so its entry links to s + 3 and the last one ends
  // the chain; a single 128-entry FAT limits the stream to 126 sectors.
  for (std::size_t s = 0; s < sectors; ++s)
    U32(fat, s + 1 < sectors ? static_cast<std::uint32_t>(s + 3) : 0xFFFFFFFE);
  while (fat.size() < 512) U32(fat, 0xFFFFFFFF);
  file += fat;
  // The name length counts UTF-16 bytes including the terminator, so "Workbook" gives 18; both
  // sibling fields are set to none.
  auto entry = [](const std::u16string& name, int type, std::uint32_t child, std::uint32_t start,
                  std::uint32_t size) {
    std::string e(128, '\0');
    for (std::size_t i = 0; i < name.size(); ++i) {
      e[2 * i] = static_cast<char>(name[i] & 0xFF);
      e[2 * i + 1] = static_cast<char>(name[i] >> 8);
    }
    const unsigned len = name.empty() ? 0 : static_cast<unsigned>(2 * (name.size() + 1));
    e[64] = static_cast<char>(len);
    e[66] = static_cast<char>(type);
    e[67] = 1;
    for (std::size_t at : {68u, 72u}) std::memset(&e[at], 0xFF, 4);
    std::memcpy(&e[76], &child, 4);
    std::memcpy(&e[116], &start, 4);
    std::memcpy(&e[120], &size, 4);
    return e;
  };
  file += entry(u"Root Entry", 5, 1, 0xFFFFFFFE, 0);
  file += entry(u"Workbook", 2, 0xFFFFFFFF, 2, static_cast<std::uint32_t>(stream.size()));
  // Two empty entries fill the directory sector: four 128-byte entries make 512 bytes.
  file += entry(u"", 0, 0xFFFFFFFF, 0, 0);
  file += entry(u"", 0, 0xFFFFFFFF, 0, 0);
  // Padding the stream to whole sectors makes the file end on a sector boundary, as the FAT chain
  // counts.
  stream.resize(sectors * 512, '\0');
  file += stream;
  return file;
}

}  // namespace qvx::test
