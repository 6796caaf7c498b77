// PROJ_DATA for the scope of one test: PROJ's database is looked for there
// alone (it takes the place of the program's own folder).
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kavu::testing {

class ProjDataSet {
 public:
  explicit ProjDataSet(const std::string& folder) {
    if (const char* before = std::getenv("PROJ_DATA")) saved_ = before;
    Set(folder.c_str());
  }
  ~ProjDataSet() { Set(saved_ ? saved_->c_str() : nullptr); }
  ProjDataSet(const ProjDataSet&) = delete;
  ProjDataSet& operator=(const ProjDataSet&) = delete;

 private:
  static void Set(const char* value) {
#ifdef _WIN32
    _putenv_s("PROJ_DATA", value ? value : "");
#else
    value ? setenv("PROJ_DATA", value, 1) : unsetenv("PROJ_DATA");
#endif
  }
  std::optional<std::string> saved_;
};

}  // namespace kavu::testing
