// File helpers: whole-file reads, atomic rewrites and case-insensitive lookup inside the root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/result.h"

namespace qvx {

namespace fs = std::filesystem;

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const fs::path& path);

// Splits text into lines at LF, dropping a CR before it; a last line without LF counts.
std::vector<std::string> SplitLines(std::string_view text);

// A new file written piece by piece: created exclusively (an existing file is never touched),
// flushed to disk by Finish(). Dropped before a successful Finish(), it removes what it wrote.
class NewFile {
 public:
  explicit NewFile(fs::path path);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool created() const { return fd_ >= 0 || finished_; }
  // False once creating or any write has failed; later writes are skipped. A large file is
  // handed to the disk as it is written, so that the flush of Finish() waits only for its end.
  bool Write(std::string_view bytes);
  // Flushes and closes; false, with the file removed, when anything failed.
  bool Finish();

 private:
  fs::path path_;
  int fd_ = -1;
  bool failed_ = false;
  bool finished_ = false;
  std::uint64_t written_ = 0;  // bytes written
  std::uint64_t handed_ = 0;   // bytes whose writing to the disk has been started
};

// Writes `bytes` to a temporary file in the same folder, flushes it and renames it over
// `path`, so an interrupted write leaves the old file intact.
Status WriteFileAtomic(const fs::path& path, std::string_view bytes);

// Copies an existing file to "<path>.bak" (replacing an older .bak); nothing to do when there is
// no file.
Status KeepBackup(const fs::path& path);

// `dir / name` when it exists; otherwise the entry of `dir` whose name matches ignoring ASCII
// case; otherwise `dir / name` (the spelling to create).
fs::path FindCaseInsensitive(const fs::path& dir, std::string_view name);

bool IsDirectory(const fs::path& path);

// A private folder made under `parent` (created when missing) and removed, with everything in
// it, when the object goes. The path is empty when the folder could not be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Lines joined with CR LF, the line end of every text file the program writes.
std::string JoinCrLf(const std::vector<std::string>& lines);

}  // namespace qvx
