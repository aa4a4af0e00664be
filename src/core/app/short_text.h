// A text of a few characters held in place: no allocation and no pointer per text, for the
// labels of many points. A longer text is cut to the capacity.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvx {

template <std::size_t N>
class ShortText {
  static_assert(N < 256, "the length is held in one byte");

 public:
  ShortText() = default;
  ShortText& operator=(std::string_view text) {
    size_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::copy_n(text.data(), size_, chars_.data());
    return *this;
  }

  std::string_view view() const { return {chars_.data(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: read like a string
  std::string str() const { return std::string(view()); }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, N> chars_{};
  std::uint8_t size_ = 0;
};

}  // namespace qvx
