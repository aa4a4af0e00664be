# Writes a C++ source holding the example tables of data/examples as built-in texts, so that
# Install finds them whatever the program's location.
file(GLOB tables RELATIVE "${DIR}" "${DIR}/*.txt")
list(SORT tables)
set(body "")
foreach(name IN LISTS tables)
  file(READ "${DIR}/${name}" hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  # Split the literal every 64 bytes to keep lines short.
  string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){64})" "\\1\"\n      \"" escaped "${escaped}")
  string(APPEND body "      {\"${name}\", std::string(\n      \"${escaped}\",\n      ${size})},\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from data/examples by embed_examples.cmake.\n#include \"import/examples.h\"\n\nnamespace qvx {\n\nstd::vector<ExampleTable> BuiltInExampleTables() {\n  return {\n${body}  };\n}\n\n}  // namespace qvx\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
