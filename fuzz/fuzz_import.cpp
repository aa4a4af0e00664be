// libFuzzer target for the text, CSV and native readers: whatever the bytes, the import must
// neither crash nor hang. The first byte chooses the path; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  qvx::SampleTable table;
  qvx::Settings settings;
  qvx::Paths paths;
  qvx::RunFlags flags;
  qvx::ImportState st;
  qvx::ScriptedDialogs dialogs;
  qvx::ImportContext ctx{table, settings, paths, flags, st, dialogs};
  std::string text = qvx::DecodeInputText(std::move(bytes)).text;
  if (mode % 4 == 3) {
    qvx::ParseNativeHeader(ctx, Elements(), text);
  } else {
    text = qvx::NormalizeLineEnds(std::move(text));
    if (mode % 4 == 2) text = qvx::CsvToTabText(text);
    st.WorkingBytes = std::move(text);
    st.WorkingLoaded = true;
    if (mode % 4 == 1) {
      st.HeaderLine = 1 + (mode >> 2) % 8;
      st.UserNameItemCount = (mode >> 5) % 8;
      if (!qvx::MeasureKnownHeaderLine(ctx)) return 0;
    } else {
      qvx::FindHeaderLine(ctx);
    }
    qvx::ReadHeaderLine(ctx, Elements());
    table.header.HeaderLineCount = st.HeaderLine;
  }
  qvx::BuildFormatReport(table.header, st.LongestHeader, 1280);
  if (!st.WorkingLoaded) {
    st.WorkingBytes = qvx::NormalizeLineEnds(std::string(text));
    st.WorkingLoaded = true;
  }
  qvx::ReadSamples(ctx);
  return 0;
}
