// The fuzzers' run: a file written whole, and one computation run with every
// product ticked, as the compute button makes it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/host.h"
#include "core/lines.h"
#include "run/run.h"

namespace kavu::fuzzing {

// A folder of this fuzzing process: runs write their products there.
inline std::filesystem::path Folder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid())) / "data";
  std::filesystem::create_directories(folder);
  return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  TextOut out(path);
  out.Write(bytes);
  out.commit();
}

// A run of the field book with every product; with a common control-point
// file when one is named.
inline void RunEveryProduct(const std::filesystem::path& book,
                            const std::string& controlFile = "") {
  RunOptions st;
  st.file = book.string();
  if (!controlFile.empty()) st.controlFile = controlFile;
  st.seed = 1;
  st.products = {true, true, true, true, true, true};
  QuietHost host;
  (void)ComputeJob(st, host);
}

}  // namespace kavu::fuzzing
