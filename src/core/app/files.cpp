/*
 * Implements the file helpers on POSIX calls. NewFile wraps an exclusively created descriptor
 * whose destructor deletes the file unless Finish succeeded. WriteFileAtomic builds on NewFile by
 * writing a randomly named hidden sibling and renaming it over the target. The remaining functions
 * read whole files, split and join lines, back up a file, look up names ignoring case and manage a
 * mkdtemp scratch folder that is removed with its contents.
 */
#include "app/files.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "app/text.h"

namespace qvx {

std::optional<std::string> ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // The size only sets the reservation, so failing to get it is harmless and the read goes on.
  if (!ec) data.reserve(static_cast<std::size_t>(size));
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // bad() marks a read error; reaching the end sets only eof and fail, so a complete read still
  // succeeds.
  if (in.bad()) return std::nullopt;
  return data;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::size_t stop = end;
    // Only one CR directly before the LF is dropped. For example, "a\r\n\r\nb" gives "a", "", "b",
    // and a trailing LF adds no empty line.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = last ? text.size() : end + 1;
  }
  return lines;
}

NewFile::NewFile(fs::path path) : path_(std::move(path)) {
  // O_EXCL makes the open fail when the path exists, so an existing file is never truncated;
  // failed_ then stops every Write.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  failed_ = fd_ < 0;
}

NewFile::~NewFile() {
  // After Finish the descriptor is -1 and the function returns here, so a failed Finish, which
  // unlinks the file itself, is not unlinked twice.
  if (finished_ || fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
}

namespace {
// Written bytes handed to the disk at a time: a large export is then mostly on the disk when it
// is flushed, instead of all of it waiting for the flush at its end.
constexpr std::uint64_t kHandOverBytes = std::uint64_t{4} << 20;
}  // namespace

bool NewFile::Write(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    // A zero or negative result, including an interrupted call, ends writing for good; a short
    // write drops only the written prefix and loops.
    if (n <= 0) {
      failed_ = true;
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      written_ += static_cast<std::uint64_t>(n);
    }
  }
#ifdef SYNC_FILE_RANGE_WRITE
  // Once 4 MiB have built up since the last hand-over, the range from handed_ to written_ is
  // started. For example, a single 5 MiB write hands over all 5 MiB at once.
  if (!failed_ && written_ - handed_ >= kHandOverBytes) {
    // Starts the writing without waiting for it; Finish() still flushes and waits for all.
    (void)::sync_file_range(fd_, static_cast<off_t>(handed_),
                            static_cast<off_t>(written_ - handed_), SYNC_FILE_RANGE_WRITE);
    handed_ = written_;
  }
#endif
  return !failed_;
}

bool NewFile::Finish() {
  if (finished_) return true;
  if (fd_ < 0) return false;
  // fsync is skipped after a failed write, but close is still attempted so the descriptor is
  // released.
  const bool ok = !failed_ && ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (ok && closed) {
    finished_ = true;
    return true;
  }
  ::unlink(path_.c_str());
  return false;
}

Status WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  std::random_device rd;
  const fs::path tmp =
      path.parent_path() / (".~" + path.filename().string() + "." + std::to_string(rd() % 1000000));
  NewFile file(tmp);
  if (!file.created()) return Fail(Problem::Input, "Cannot create " + tmp.string(), Subject::File);
  if (!file.Write(bytes) || !file.Finish())
    return Fail(Problem::Input, "Cannot write " + path.string(), Subject::File);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return Fail(Problem::Input, "Cannot replace " + path.string(), Subject::File);
  }
  return Done{};
}

Status KeepBackup(const fs::path& path) {
  std::error_code ec;
  // An error while checking for the file counts as no file and reports done.
  if (!fs::exists(path, ec)) return Done{};
  fs::path bak = path;
  bak += ".bak";
  fs::copy_file(path, bak, fs::copy_options::overwrite_existing, ec);
  if (ec)
    return Fail(Problem::Input, "Cannot keep a copy of " + path.string() + ": " + ec.message(),
                Subject::File);
  return Done{};
}

fs::path FindCaseInsensitive(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  fs::path exact = dir / std::string(name);
  if (fs::exists(exact, ec)) return exact;
  // When several names differ only in case, the first entry in directory order wins; an unreadable
  // folder yields no entries.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (EqualsIgnoreCase(entry.path().filename().string(), name)) return entry.path();
  }
  return exact;
}

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  // An empty path is never a directory here, and an error counts as not a directory.
  return !path.empty() && fs::is_directory(path, ec);
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

ScratchFolder::ScratchFolder(const fs::path& parent) {
  std::error_code ec;
  fs::create_directories(parent, ec);
  std::string pattern = (parent / "cli-XXXXXX").string();
  // mkdtemp replaces the X's in the pattern's buffer. On failure path_ stays empty and the
  // destructor removes nothing.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

}  // namespace qvx
