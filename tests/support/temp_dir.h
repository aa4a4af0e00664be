// A fresh folder per test under the build tree, removed afterwards.
#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

namespace qvx::test {

class TempDir {
 public:
  // The name joins the process id with a counter shared by every TempDir in the process, so
  // parallel test processes and several folders in one test get distinct paths; a leftover folder
  // with that name is wiped first.
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::path(QVX_TEST_TMP) /
            ("t" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Copying is deleted because each copy would remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace qvx::test
