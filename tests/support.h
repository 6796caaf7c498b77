// Shared helpers of the tests: a fresh folder per test, file bytes, and a
// host that records what the run shows and answers as told.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/lines.h"

namespace kavu::testing {

// An empty folder of its own for the running test.
inline std::filesystem::path FreshFolder(const std::string& area = "kavu") {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / area /
                                       (std::string(info->test_suite_name()) + "." + info->name());
  // Windows refuses to delete a read-only file (a copied data file may be one).
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The file copied into the folder, made when missing; the copy's path.
inline std::filesystem::path CopyInto(const std::filesystem::path& file,
                                      const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(file, folder / file.filename());
  return folder / file.filename();
}

inline std::string FileBytes(const std::filesystem::path& path) {
  return ReadFileBytes(path).value_or("<missing " + path.string() + ">");
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  TextOut out(path);
  out.Write(bytes);
  out.close();
}

class RecordingHost : public Host {
 public:
  std::vector<std::string> titles;

  void SetTitle(std::string_view title) override { titles.emplace_back(title); }
};

}  // namespace kavu::testing
