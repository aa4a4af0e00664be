// A small JSON writer: texts go out as UTF-8, numbers in their shortest round-trip form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvx::cli {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  // `cp1252` is converted to UTF-8.
  JsonWriter& String(std::string_view cp1252);
  // Non-finite numbers are written as null: JSON has no NaN.
  JsonWriter& Number(double value);
  JsonWriter& Int(long long value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  const std::string& str() const { return out_; }

 private:
  void Separate();
  std::string out_;
  std::vector<bool> first_;  // per open container: no element written yet
  bool afterKey_ = false;
};

}  // namespace qvx::cli
