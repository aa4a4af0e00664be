// libFuzzer target for the native data file (.xlo): the header with its counts, comment blocks
// and variable lines, the offer to rewrite an obsolete comment, the format report and the rows.
// Whatever the bytes, nothing may crash or hang, and the header must stay within its bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/files.h"
#include "import/detection.h"
#include "import/native.h"
#include "import/report.h"
#include "import/working_copy.h"
#include "refdata/elements.h"

namespace {

const qvx::ElementTable& Elements() {
  static const qvx::ElementTable table = qvx::ParseElementText(qvx::DefaultElementText());
  return table;
}

// One file per process: the rewrite offer reads the user's file from disk.
const std::filesystem::path& DataFile() {
  static const std::filesystem::path file = [] {
    char dir[] = "/tmp/fuzz_native.XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    return std::filesystem::path(dir) / "data.xlo";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!qvx::WriteWholeFile(DataFile(), bytes)) std::abort();
  qvx::SampleTable table;
  qvx::Settings settings;
  qvx::Paths paths;
  paths.SelectedFile = DataFile();
  qvx::RunFlags flags;
  qvx::ImportState st;
  qvx::ScriptedDialogs dialogs;
  qvx::ImportContext ctx{table, settings, paths, flags, st, dialogs};
  ctx.workingCopyOnDisk = false;
  const std::string text = qvx::DecodeInputText(std::string(bytes)).text;
  qvx::NativeHeader nh;
  qvx::ParseNativeHeader(ctx, Elements(), text, &nh);
  const qvx::TableHeader& h = table.header;
  if (h.NameItemCount < 0 || h.NameItemCount > qvx::kMaxNameItems || h.VariableCount < 0 ||
      h.VariableCount > qvx::kMaxVariables) {
    std::fprintf(stderr, "header counts out of bounds\n");
    std::abort();
  }
  if (nh.obsoleteComment) {
    std::string rewritten;
    qvx::ConvertOldComment(ctx, [&](const std::filesystem::path&, std::string_view b) {
      rewritten = b;
      return qvx::Status(qvx::Done{});
    });
    if (!rewritten.empty() && rewritten.size() != bytes.size()) {
      std::fprintf(stderr, "the rewrite changed the file's size\n");
      std::abort();
    }
  }
  qvx::BuildFormatReport(h, st.LongestHeader, 1280);
  st.WorkingBytes = qvx::NormalizeLineEnds(std::string(text));
  st.WorkingLoaded = true;
  qvx::ReadSamples(ctx);
  return 0;
}
