#pragma once
// A fresh temporary folder that becomes the working directory while it lives
// (the games read and write beside themselves), removed afterwards with
// everything in it. Used by tests and benchmarks alike.

#include <unistd.h>

#include <filesystem>
#include <string>

class TempWorkingFolder {
 public:
  explicit TempWorkingFolder(const std::string& prefix = "game-test") {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    folder_ = mkdtemp(pattern.data());
    std::filesystem::current_path(folder_);
  }
  ~TempWorkingFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // A test may have taken the owner's rights away to make a save fail.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  TempWorkingFolder(const TempWorkingFolder&) = delete;
  TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};
