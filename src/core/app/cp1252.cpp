/*
 * Converts text between UTF-8 and Windows-1252 and checks it. A UTF-8 decoder that rejects
 * malformed sequences feeds both the validity test and the conversion to Windows-1252. The reverse
 * conversion writes each byte through a small UTF-8 encoder. Bytes 0x80..0x9F go through the kHigh
 * table in both directions, and every other byte equals its code point. FromUtf8Arg joins the
 * check and the conversion: text that is not valid UTF-8 is taken to be Windows-1252 already.
 */
#include "app/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qvx {

namespace {
// Code points of bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<std::uint16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, so it covers code points below 0x10000; the callers here pass a
// byte, a table entry or 0xFFFD. For example, 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when invalid.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, so the loop below never reads past the
  // end.
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are invalid.
  static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by length. For example, C0 80 decodes to 0, which is below kMin[2] = 0x80, so
  // it is rejected as overlong.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}
}  // namespace

bool IsValidUtf8(std::string_view text) {
  std::uint32_t cp = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = DecodeUtf8(text, i, cp);
    // One bad sequence anywhere makes the whole text invalid; empty text is valid.
    if (len == 0) return false;
    i += len;
  }
  return true;
}

bool HasNonAscii(std::string_view text) {
  // Whole files pass through here: eight bytes are looked at at once, and a block of them is
  // read to its end before the answer is taken, so that the loop vectorises.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  constexpr std::size_t kBlock = 256;
  const char* p = text.data();
  std::size_t n = text.size();
  for (; n >= kBlock; p += kBlock, n -= kBlock) {
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < kBlock; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      any |= word;
    }
    if ((any & kHighBits) != 0) return true;
  }
  // The tail shorter than a block is checked byte by byte.
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) >= 0x80) return true;
  return false;
}

std::string Utf8ToCp1252(std::string_view utf8, std::size_t* replaced) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t bad = 0;
  std::uint32_t cp = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t len = DecodeUtf8(utf8, i, cp);
    if (len == 0) {
      ++bad;
      out += '?';
      ++i;
      continue;
    }
    i += len;
    // Code points below 0x80 and from 0xA0 to 0xFF are the Windows-1252 byte itself; every other
    // code point is searched in kHigh.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    char c = '?';
    for (std::size_t k = 0; k < kHigh.size(); ++k) {
      // Zero entries mark undefined bytes and are never matched; a match at position k gives the
      // byte 0x80 + k.
      if (kHigh[k] != 0 && kHigh[k] == cp) {
        c = static_cast<char>(0x80 + k);
        break;
      }
    }
    if (c == '?') ++bad;
    out += c;
  }
  if (replaced) *replaced = bad;
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  // A quarter extra is reserved for multi-byte characters; the string still grows when more is
  // needed.
  out.reserve(cp1252.size() + cp1252.size() / 4);
  for (char ch : cp1252) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0) {
      // An undefined byte becomes U+FFFD, so such bytes do not survive a round trip back to
      // Windows-1252.
      const std::uint16_t cp = kHigh[b - 0x80];
      AppendUtf8(out, cp ? cp : 0xFFFD);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

std::string FromUtf8Arg(const std::string& utf8) {
  // Pure ASCII is valid UTF-8 and comes back unchanged; text that fails the check is returned as
  // it was.
  return IsValidUtf8(utf8) ? Utf8ToCp1252(utf8) : utf8;
}

}  // namespace qvx
