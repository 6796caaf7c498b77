#include "import/formats.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kavu {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The kinds keep their indices and names (settings and scripts store the
// index), their patterns and extensions; only those names and indices read.
TEST(Formats, TheKindsKeepTheirIndicesAndPatterns) {
  const std::vector<std::string> names = {"asc", "sdr", "obs", "set", "raw",
                                          "idx", "tcm", "gre", "dn7", "other"};
  ASSERT_GT(Formats().size(), names.size());
  for (std::size_t k = 0; k < names.size(); ++k) {
    const int index = static_cast<int>(k);
    const std::string pattern = k + 1 < names.size() ? "*." + names[k] : "*.*";
    EXPECT_EQ(FormatIndexOf(names[k]), index);
    EXPECT_EQ(FormatIndexOf(std::to_string(k)), index);
    EXPECT_EQ(PatternOfKind(index), pattern);
    EXPECT_TRUE(Formats()[k].listText.ends_with("[" + pattern + "]")) << Formats()[k].listText;
    EXPECT_EQ(KindOfExtension(Formats()[k].extension), k + 1 < names.size() ? index : 9);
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

// The families added after the first ten kinds: every extension of a row
// leads to it, its list text ends with its patterns, and it reads content.
TEST(Formats, EveryExtensionOfAnAddedFamilyLeadsToIt) {
  const struct {
    const char* name;
    std::vector<std::string> extensions;
  } families[] = {
      {"gsi", {"GSI"}},
      {"gt7", {"GT7", "GTS7", "700", "DAT"}},
      {"rw5", {"RW5"}},
  };
  for (const auto& family : families) {
    const std::optional<int> index = FormatIndexOf(family.name);
    ASSERT_TRUE(index) << family.name;
    EXPECT_GE(*index, 10);
    const Format& format = *FormatAt(*index);
    EXPECT_NE(format.convert, nullptr) << family.name;
    EXPECT_NE(format.recognises, nullptr) << family.name;
    std::string patterns;
    for (const std::string& extension : family.extensions) {
      EXPECT_EQ(KindOfExtension(extension), *index) << extension;
      std::string lower = extension;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      patterns += (patterns.empty() ? "*." : " *.") + lower;
    }
    EXPECT_EQ(format.pattern, patterns);
    EXPECT_TRUE(format.listText.ends_with("[" + patterns + "]")) << format.listText;
  }
}

// The manual page and the README name every format by its number and name.
TEST(Formats, TheManualAndTheReadmeNameEveryFormat) {
  const std::string manual = FileText(KAVU_SOURCE "/packaging/kavu-cli.1");
  const std::string readme = FileText(KAVU_SOURCE "/README.md");
  ASSERT_FALSE(manual.empty());
  int index = 0;
  for (const Format& format : Formats()) {
    const std::string entry = std::to_string(index++) + " " + std::string(format.name);
    EXPECT_NE(manual.find(entry), std::string::npos) << entry;
    EXPECT_NE(readme.find(entry), std::string::npos) << entry;
  }
}

}  // namespace
}  // namespace kavu
