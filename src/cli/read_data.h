// Reading a data file as Step 1 does, for the subcommands that start from one (info, points).
// The import works on private copies and rewrites no file of the root, nor the user's file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli.h"
#include "session/session.h"

namespace qvx::cli {

// Answers as CliDialogs does, except that the command accepts the format itself and never
// lets the user's file be rewritten; keeps every message shown, in order.
class ImportDialogs : public Dialogs {
 public:
  explicit ImportDialogs(bool yes) : inner_(yes) {}
  Answer Message(std::string_view caption, std::string_view text, Buttons buttons) override;
  const std::string& RefusedQuestion() const { return inner_.RefusedQuestion(); }
  std::vector<RecordedMessage> shown;

 private:
  CliDialogs inner_;
};

// A private folder for the working copies of one run, removed at the end.
class PrivateFolder {
 public:
  explicit PrivateFolder(const std::filesystem::path& parent);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The value options of the import: --header-line, --name-items, --sheet, --range.
inline const std::vector<std::string>& ImportOptions() {
  static const std::vector<std::string> options = {"header-line", "name-items", "sheet", "range"};
  return options;
}

struct DataRead {
  int exitCode = kExitOk;  // kExitOk when the rows are in session.table
  int formWidth = 1280;    // the width the format report is fitted to
};

// Imports ctx.positional[0] into `session` (installation created when missing, settings read
// from a private copy). On failure the reason is on ctx.err and exitCode says why.
DataRead ReadDataFile(Context& ctx, Session& session, ImportDialogs& dialogs);

}  // namespace qvx::cli
