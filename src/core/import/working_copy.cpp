/*
 * Builds and manages the in-memory working copy that detection and reading use. CopyToWorkingFile
 * reads the chosen file with ReadWholeFile and decodes it with DecodeInputText. For a CSV file, or
 * when the copy goes to disk, it also normalizes line ends and converts CSV to tab-separated lines
 * before WriteWholeFile writes it. The result stays in WorkingBytes with WorkingLoaded set.
 * LoadWorkingCopy reloads the bytes from the working file when they are not loaded,
 * EnsureWholeWorkingCopy rebuilds a partly released copy from the chosen file, and
 * ReleaseWorkingCopy clears the loaded state before any rebuild.
 */
#include "import/working_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

#include "app/cp1252.h"
#include "app/files.h"
#include "app/large_buffers.h"
#include "app/run_both.h"
#include "app/text.h"

namespace qvx {

namespace {

// Bytes of a file from which its two halves are read at once.
constexpr std::size_t kReadInHalves = std::size_t{8} << 20;

// Reads up to `n` bytes at `offset`; -1 on an error, fewer at the end of the file.
std::int64_t ReadAt(int fd, char* to, std::size_t n, std::size_t offset) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t r = ::pread(fd, to + done, n - done, static_cast<off_t>(offset + done));
    // A read interrupted by a signal is retried. A return of 0 means the end of the file, so the
    // count can come out short.
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(done);
}

// Reads the first `n` bytes of the file into `to`, a large file in two halves at once: the
// copy out of the system's cache is most of the reading. Returns the bytes read from the start
// on, -1 on an error.
std::int64_t ReadStart(int fd, char* to, std::size_t n) {
  // A file under 8 MiB is read in one pass. A larger one is split so that the two calls given to
  // RunBoth each read one half.
  if (n < kReadInHalves) return ReadAt(fd, to, n, 0);
  const std::size_t half = n / 2;
  std::int64_t first = 0;
  std::int64_t second = 0;
  RunBoth([&] { first = ReadAt(fd, to, half, 0); },
          [&] { second = ReadAt(fd, to + half, n - half, half); });
  if (first < 0 || second < 0) return -1;
  // A file cut short meanwhile: only what follows on from the start counts.
  return static_cast<std::size_t>(first) < half ? first : first + second;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  std::error_code ec;
  // Only a regular file gives a size to read ahead. A pipe, or a size error, leaves data empty,
  // and the whole file then comes from the fread loop below.
  if (fs::is_regular_file(path, ec)) {
    const auto size = fs::file_size(path, ec);
    if (!ec) {
      ReserveFaultedIn(data, static_cast<std::size_t>(size));
      data.resize(static_cast<std::size_t>(size));
    }
  }
  const std::int64_t got = data.empty() ? 0 : ReadStart(::fileno(f), data.data(), data.size());
  // The rest follows the bytes read; a pipe is read from where it stands.
  bool bad = got < 0 || (got > 0 && std::fseek(f, static_cast<long>(got), SEEK_SET) != 0);
  data.resize(bad ? 0 : static_cast<std::size_t>(got));
  // A file that grew meanwhile (or a pipe) is read to its end.
  char buf[65536];
  for (std::size_t n; !bad && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
  bad = bad || std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;
  return data;
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose is checked as well, because buffered bytes that fail to flush are only reported there.
  return std::fclose(f) == 0 && ok;
}

DecodedText DecodeInputText(std::string bytes) {
  DecodedText d;
  // The byte-order mark is dropped before the checks, so a file holding only ASCII after it is
  // kept without transcoding.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  // Pure ASCII needs no transcoding. Text that is not valid UTF-8 is kept byte for byte.
  if (HasNonAscii(bytes) && IsValidUtf8(bytes)) {
    d.text = Utf8ToCp1252(bytes, &d.replaced);
  } else {
    d.text = std::move(bytes);
  }
  return d;
}

namespace {
bool IsNormalized(std::string_view t) {
  // Text counts as already normalized only when it is empty or ends in CR LF, has no 0x1A byte,
  // and has every CR followed by LF and every LF preceded by CR. Such text is returned without a
  // copy.
  if (!t.empty() && (t.size() < 2 || t[t.size() - 2] != '\r' || t.back() != '\n')) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '\x1a') return false;
    if (c == '\r' && (i + 1 >= t.size() || t[i + 1] != '\n')) return false;
    if (c == '\n' && (i == 0 || t[i - 1] != '\r')) return false;
  }
  return true;
}
}  // namespace

std::string NormalizeLineEnds(std::string text) {
  if (IsNormalized(text)) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '\x1a') {
      out += "\r\n";
      return out;
    }
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // A CR LF pair makes one line end, while a lone CR or a lone LF each make one. So "a\rb"
      // becomes "a\r\nb\r\n".
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    out += c;
    ++i;
  }
  // A last line without an ending gets CR LF.
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out;
}

namespace {

// Splits CSV into records of fields; calls `record(fields)` for each.
template <class F>
void ParseCsv(std::string_view csv, char delim, F&& record) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  bool fieldStarted = false;
  const std::size_t n = csv.size();
  auto endField = [&] {
    fields.push_back(field);
    field.clear();
    fieldStarted = false;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < n && csv[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
      }
      continue;
    }
    // A quote opens a quoted field only at the start of a field. Elsewhere it is kept as a plain
    // character, and text after a closing quote is added to the same field.
    if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == delim) {
      endField();
    } else if (c == '\r' || c == '\n') {
      // A CR LF pair ends one record, not two.
      if (c == '\r' && i + 1 < n && csv[i + 1] == '\n') ++i;
      endField();
      record(fields);
      fields.clear();
    } else {
      field += c == '\t' ? ' ' : c;
      fieldStarted = true;
    }
  }
  // After a final line end nothing is pending, so no extra empty record is emitted.
  if (fieldStarted || !field.empty() || !fields.empty() || quoted) {
    endField();
    record(fields);
  }
}

}  // namespace

char DetectCsvDelimiter(std::string_view csv) {
  // The delimiter that splits the first lines into the same number of fields wins; a
  // decimal comma inside ";"-separated fields must not fool it.
  char best = ',';
  double bestScore = -1;
  for (char d : {',', ';'}) {
    std::vector<std::size_t> counts;
    ParseCsv(csv.substr(0, 65536), d, [&](const std::vector<std::string>& f) {
      // Only the first 50 records of the first 64 KiB are counted, and blank lines (one empty
      // field) are skipped.
      if (counts.size() < 50 && !(f.size() == 1 && f[0].empty())) counts.push_back(f.size());
    });
    if (counts.empty()) continue;
    std::size_t same = 0;
    for (auto c : counts) same += c == counts.front();
    // A delimiter whose first record has fewer than two fields cannot win. If neither delimiter
    // qualifies, ',' is returned.
    if (counts.front() < 2) continue;
    // Agreement with the first record dominates the score, and the field count breaks ties. Counts
    // 3,3,3,2 score 3/4*1000+3 = 753.
    const double score = static_cast<double>(same) / static_cast<double>(counts.size()) * 1000 +
                         static_cast<double>(counts.front());
    if (score > bestScore) {
      bestScore = score;
      best = d;
    }
  }
  return best;
}

std::string CsvToTabText(std::string_view csv, char delimiter) {
  if (delimiter == 0) delimiter = DetectCsvDelimiter(csv);
  std::string out;
  out.reserve(csv.size() + csv.size() / 16 + 2);
  ParseCsv(csv, delimiter, [&](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) out += '\t';
      out += fields[i];
    }
    out += "\r\n";
  });
  return out;
}

bool HasCsvSuffix(std::string_view fileName) {
  // Only the last four characters are compared, without regard to case.
  return fileName.size() >= 4 && EqualsIgnoreCase(fileName.substr(fileName.size() - 4), ".csv");
}

fs::path DefaultWorkingFile(const Paths& paths) {
  return FindCaseInsensitive(paths.ExePath, "Temp.txt");
}

bool CopyToWorkingFile(ImportContext& ctx) {
  ImportState& st = ctx.state;
  // Old bytes and read-ahead rows are freed first, so a failure below leaves nothing loaded.
  ReleaseWorkingCopy(st, false);
  if (st.WorkingFile.empty()) st.WorkingFile = DefaultWorkingFile(ctx.paths);
  auto bytes = ReadWholeFile(ctx.paths.SelectedFile);
  if (!bytes) {
    ctx.dialogs.Inform(kCaution, "Cannot read " + ctx.paths.SelectedFile.string());
    return false;
  }
  DecodedText decoded = DecodeInputText(std::move(*bytes));
  bytes.reset();
  if (decoded.replaced > 0) {
    ctx.dialogs.Inform("Text encoding",
                       std::to_string(decoded.replaced) +
                           " character(s) of the file have no place in the Windows-1252 code "
                           "page and were replaced by \"?\"");
  }
  const bool csv = HasCsvSuffix(ctx.paths.DataFileName);
  // In memory and not CSV, the decoded bytes are kept as they are, without line-end normalization.
  if (!ctx.workingCopyOnDisk && !csv) {
    st.WorkingBytes = std::move(decoded.text);
    st.WorkingLoaded = true;
    return true;
  }
  // Line ends are normalized before the CSV parse, so each record ends in CR LF.
  std::string text = csv ? CsvToTabText(NormalizeLineEnds(std::move(decoded.text)))
                         : NormalizeLineEnds(std::move(decoded.text));
  if (ctx.workingCopyOnDisk && !WriteWholeFile(st.WorkingFile, text)) {
    ctx.dialogs.Inform(kCaution, "Cannot write the working copy " + st.WorkingFile.string());
    return false;
  }
  // The detection that follows reads these very bytes: no second read of a large file.
  st.WorkingBytes = std::move(text);
  st.WorkingLoaded = true;
  return true;
}

bool LoadWorkingCopy(ImportContext& ctx, bool automatic) {
  ImportState& st = ctx.state;
  if (st.WorkingLoaded) return true;
  if (st.WorkingFile.empty()) st.WorkingFile = DefaultWorkingFile(ctx.paths);
  for (int attempt = 0;; ++attempt) {
    if (auto bytes = ReadWholeFile(st.WorkingFile)) {
      st.WorkingBytes = std::move(*bytes);
      st.WorkingLoaded = true;
      return true;
    }
    if (!automatic) {
      ctx.dialogs.Inform(kCaution, "Qvx Application cannot open your .txt file");
      return false;
    }
    const Answer a = ctx.dialogs.Ask(Question::WorkingCopyOpenElsewhere,
                                     "Your .txt File is Already Open by another application",
                                     "... Please, close it and click OK button", Buttons::OkCancel);
    if (a != Answer::Ok) return false;
    // A maxOpenRetries of 0 or less leaves the question repeating until Cancel. With 3, a third
    // failed attempt ends the loop even after OK.
    if (ctx.maxOpenRetries > 0 && attempt + 1 >= ctx.maxOpenRetries) return false;
  }
}

bool EnsureWholeWorkingCopy(ImportContext& ctx) {
  ImportState& st = ctx.state;
  if (!st.WorkingPartlyReleased) return LoadWorkingCopy(ctx, true);
  ReleaseWorkingCopy(st, false);
  // The rebuild reports to a silent ScriptedDialogs, and one message is given only if the rebuild
  // fails.
  ScriptedDialogs quiet;
  ImportContext again{ctx.table, ctx.settings, ctx.paths, ctx.flags, st, quiet};
  again.mayRewriteUserFile = ctx.mayRewriteUserFile;
  again.workingCopyOnDisk = ctx.workingCopyOnDisk;
  if (CopyToWorkingFile(again)) return true;
  ctx.dialogs.Inform(kCaution, "Cannot read " + ctx.paths.SelectedFile.string());
  return false;
}

void ReleaseWorkingCopy(ImportState& st, bool remove) {
  st.WorkingBytes.clear();
  // shrink_to_fit asks for the buffer of a large copy to be given back, which clear alone does not
  // do.
  st.WorkingBytes.shrink_to_fit();
  st.WorkingLoaded = false;
  st.WorkingPartlyReleased = false;
  st.ReadAhead.reset();
  if (remove && !st.WorkingFile.empty()) {
    std::error_code ec;
    fs::remove(st.WorkingFile, ec);
  }
}

}  // namespace qvx
