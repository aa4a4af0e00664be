// libFuzzer target for the text, CSV and native readers: whatever the bytes, the import must
// neither crash nor hang. The first byte chooses the path; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The import of `text` by the path `mode` chooses; with `ahead`, an automatic search reads the
// rows as it goes, as the command line does.
qvx::SampleTable Import(std::uint8_t mode, std::string text, bool ahead) {
  qvx::SampleTable table;
  qvx::Settings settings;
  qvx::Paths paths;
  qvx::RunFlags flags;
  qvx::ImportState st;
  qvx::ScriptedDialogs dialogs;
  qvx::ImportContext ctx{table, settings, paths, flags, st, dialogs};
  ctx.readWithDetection = ahead;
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
      if (!qvx::MeasureKnownHeaderLine(ctx)) return table;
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
  return table;
}

bool Same(const qvx::SampleTable& a, const qvx::SampleTable& b) {
  if (a.SampleCount() != b.SampleCount() || a.NameWidth() != b.NameWidth() ||
      a.ValueWidth() != b.ValueWidth())
    return false;
  for (int r = 0; r < a.SampleCount(); ++r) {
    if (a.SampleNo(r) != b.SampleNo(r)) return false;
    for (int i = 1; i <= a.NameWidth(); ++i)
      if (a.Name(r, i) != b.Name(r, i)) return false;
    for (int v = 1; v <= a.ValueWidth(); ++v)
      if (std::memcmp(a.RowValues(r) + v - 1, b.RowValues(r) + v - 1, sizeof(double)) != 0)
        return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text = qvx::DecodeInputText(std::move(bytes)).text;
  const qvx::SampleTable after = Import(mode, text, false);
  // Rows read with the search must be the rows read after it.
  if (mode % 4 == 0 && !Same(Import(mode, std::move(text), true), after)) __builtin_trap();
  return 0;
}
