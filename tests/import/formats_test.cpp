#include "import/formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support.h"

namespace kavu {
namespace {

// The kinds keep their indices and names (settings and scripts store the
// index), their patterns and extensions; only those names and indices read.
// The families added after the first ten follow them, every extension of a
// row leading to it.
TEST(Formats, TheKindsKeepTheirIndicesPatternsAndExtensions) {
  const struct {
    const char* name;
    const char* pattern;
    std::vector<std::string> extensions;
  } kinds[] = {
      {"asc", "*.asc", {"ASC"}}, {"sdr", "*.sdr", {"SDR"}},
      {"obs", "*.obs", {"OBS"}}, {"set", "*.set", {"SET"}},
      {"raw", "*.raw", {"RAW"}}, {"idx", "*.idx", {"IDX"}},
      {"tcm", "*.tcm", {"TCM"}}, {"gre", "*.gre", {"GRE"}},
      {"dn7", "*.dn7", {"DN7"}}, {"other", "*.*", {}},
      {"gsi", "*.gsi", {"GSI"}}, {"gt7", "*.gt7 *.gts7 *.700 *.dat", {"GT7", "GTS7", "700", "DAT"}},
      {"rw5", "*.rw5", {"RW5"}}, {"job", "*.job", {"JOB"}},
      {"jxl", "*.jxl", {"JXL"}},
  };
  ASSERT_EQ(Formats().size(), std::size(kinds));
  for (int k = 0; k < static_cast<int>(std::size(kinds)); ++k) {
    const auto& kind = kinds[k];
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(FormatIndexOf(kind.name), k);
    EXPECT_EQ(FormatIndexOf(std::to_string(k)), k);
    EXPECT_EQ(PatternOfKind(k), kind.pattern);
    EXPECT_TRUE(FormatAt(k)->listText.ends_with("[" + std::string(kind.pattern) + "]"));
    for (const std::string& extension : kind.extensions) EXPECT_EQ(KindOfExtension(extension), k);
    // Every instrument family past the first ten is read and tested by content.
    EXPECT_TRUE(k < 10 || (FormatAt(k)->convert && FormatAt(k)->recognises));
  }
  const std::string beyond = std::to_string(Formats().size());
  for (const std::string refused : {"", "-1", "SDR", "sdr ", "1x", "auto", beyond.c_str()}) {
    EXPECT_EQ(FormatIndexOf(refused), std::nullopt) << refused;
  }
  for (const char* other : {"", "sdr", "TXT", "ASC2", "GT", "GTS"}) {
    EXPECT_EQ(KindOfExtension(other), 9) << other;
  }
  EXPECT_EQ(PatternOfKind(42), "*.*");
}

// The manual page and the README name every format by its number and name.
TEST(Formats, TheManualAndTheReadmeNameEveryFormat) {
  const std::string manual = testing::FileBytes(KAVU_SOURCE "/packaging/kavu-cli.1");
  const std::string readme = testing::FileBytes(KAVU_SOURCE "/README.md");
  int index = 0;
  for (const Format& format : Formats()) {
    const std::string entry = std::to_string(index++) + " " + std::string(format.name);
    EXPECT_NE(manual.find(entry), std::string::npos) << entry;
    EXPECT_NE(readme.find(entry), std::string::npos) << entry;
  }
}

}  // namespace
}  // namespace kavu
