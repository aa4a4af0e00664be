// Runs the documents the writers produce through real interpreters: Ghostscript for
// PostScript, hp2xx for HP-GL. A missing tool skips the check (the caller tests `available`).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace qvx::test {

struct InterpreterRun {
  bool available = false;  // the tool is installed
  bool ok = false;         // accepted and a non-empty picture written
  std::string messages;    // what the tool printed on stderr
};

inline bool ToolOnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool NonEmptyFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec) && std::filesystem::file_size(p, ec) > 0;
}

// Ghostscript must exit 0 and write the page.
inline InterpreterRun RenderPostScript(const std::filesystem::path& ps) {
  InterpreterRun run;
  run.available = ToolOnPath("gs");
  if (!run.available) return run;
  const auto png = std::filesystem::path(ps.string() + ".png");
  const auto log = std::filesystem::path(ps.string() + ".gs.log");
  std::filesystem::remove(png);
  const std::string cmd =
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r50 "
      "-sstdout=%stderr -sOutputFile='" +
      png.string() + "' '" + ps.string() + "' >'" + log.string() + "' 2>&1 </dev/null";
  const int rc = std::system(cmd.c_str());
  run.messages = Slurp(log);
  run.ok = rc == 0 && NonEmptyFile(png) && run.messages.find("Error") == std::string::npos;
  return run;
}

// Black pixels of a binary PBM ("P4") picture; 0 when it cannot be read.
inline long long InkOfPbm(const std::filesystem::path& pbm) {
  const std::string bytes = Slurp(pbm);
  std::istringstream in(bytes);
  std::string magic;
  long long w = 0, h = 0;
  in >> magic >> w >> h;
  if (magic != "P4" || w <= 0 || h <= 0) return 0;
  in.get();  // the single blank after the header
  long long ink = 0;
  for (auto pos = static_cast<std::size_t>(in.tellg()); pos < bytes.size(); ++pos) {
    ink += __builtin_popcount(static_cast<unsigned char>(bytes[pos]));
  }
  return ink;
}

// hp2xx always exits 0: it must have ignored no command and drawn something. With `keepPng`
// the drawing is also written as "<file>.png".
inline InterpreterRun RenderHpgl(const std::filesystem::path& hpgl, bool keepPng = false) {
  InterpreterRun run;
  run.available = ToolOnPath("hp2xx");
  if (!run.available) return run;
  const auto pbm = std::filesystem::path(hpgl.string() + ".pbm");
  const auto log = std::filesystem::path(hpgl.string() + ".hp2xx.log");
  std::filesystem::remove(pbm);
  const std::string cmd = "hp2xx -m pbm -f '" + pbm.string() + "' '" + hpgl.string() + "' >'" +
                          log.string() + "' 2>&1 </dev/null";
  (void)std::system(cmd.c_str());
  run.messages = Slurp(log);
  const bool noneIgnored = run.messages.find("command(s) ignored: 0") != std::string::npos &&
                           !std::regex_search(run.messages, std::regex("[A-Z]{2}: ignored"));
  run.ok = noneIgnored && InkOfPbm(pbm) > 0;
  if (keepPng) {
    (void)std::system(("hp2xx -m png -f '" + hpgl.string() + ".png' '" + hpgl.string() +
                       "' >/dev/null 2>&1 </dev/null")
                          .c_str());
  }
  return run;
}

}  // namespace qvx::test
