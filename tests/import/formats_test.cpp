// The kinds of file and the names of a job's files.
#include "import/formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/dispatch.h"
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

// The names of a path, native on each system: on Windows with drive letters
// and backslashes (the system's absolute path gives the TRIDO folder).
TEST(DeriveJobFiles, ProductsAreNamedAfterTheFileNameOnly) {
  struct Case {
    const char *path, *folder, *stem, *extension, *tridoFolder, *regeneratedBook;
  };
  const Case cases[] = {
#ifdef _WIN32
      // A dot in a folder name does not rename the products.
      {"D:\\Đo vẽ\\My.Data\\Job1.v2.ASC", "D:\\Đo vẽ\\My.Data\\", "D:\\Đo vẽ\\My.Data\\Job1", "v2",
       "D:\\Đo vẽ\\TRIDO\\", "D:\\Đo vẽ\\TRIDO\\Job1.asc"},
      // Forward slashes are separators too.
      {"C:/data/survey/job1.sdr", "C:/data/survey/", "C:/data/survey/job1", "sdr",
       "C:\\data\\TRIDO\\", "C:\\data\\TRIDO\\job1.asc"},
      // At the drive root the folder has no parent: TRIDO goes into it.
      {"C:\\job1.asc", "C:\\", "C:\\job1", "asc", "C:\\TRIDO\\", "C:\\TRIDO\\job1.asc"},
      // A UNC path keeps its server and share; at the share's root TRIDO goes
      // into it.
      {"\\\\server\\Đo vẽ\\Xã 1\\job1.asc", "\\\\server\\Đo vẽ\\Xã 1\\",
       "\\\\server\\Đo vẽ\\Xã 1\\job1", "asc", "\\\\server\\Đo vẽ\\TRIDO\\",
       "\\\\server\\Đo vẽ\\TRIDO\\job1.asc"},
      {"//server/share/data/job1.sdr", "//server/share/data/", "//server/share/data/job1", "sdr",
       "\\\\server\\share\\TRIDO\\", "\\\\server\\share\\TRIDO\\job1.asc"},
      {"\\\\server\\share\\job1.asc", "\\\\server\\share\\", "\\\\server\\share\\job1", "asc",
       "\\\\server\\share\\TRIDO\\", "\\\\server\\share\\TRIDO\\job1.asc"},
#else
      // A dot in a folder name does not rename the products.
      {"/data/My.Data/Job1.v2.ASC", "/data/My.Data/", "/data/My.Data/Job1", "v2", "/data/TRIDO/",
       "/data/TRIDO/Job1.asc"},
      // At the root the folder has no parent: TRIDO goes into it.
      {"/job1.asc", "/", "/job1", "asc", "/TRIDO/", "/TRIDO/job1.asc"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const JobFiles job = DeriveJobFiles(c.path);
    using Names = std::vector<std::string>;
    EXPECT_EQ((Names{job.chosen, job.folder, job.stem, job.extension, job.tridoFolder,
                     job.regeneratedBook}),
              (Names{c.path, c.folder, c.stem, c.extension, c.tridoFolder, c.regeneratedBook}));
  }
}

// The kind is the first extension's; a name whose first extension names no
// kind ("ss.test.rw5", a data collector's habit) takes its last one's.
TEST(DeriveJobFiles, TheKindComesFromTheFirstExtensionThatNamesOne) {
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"job.gsi", 10},       {"job.GSI.bak", 10}, {"ss.test.rw5", 12},
               {"a.b.c", kOtherKind}, {"job", kOtherKind}, {"job.txt.asc", 0}};
  for (const auto& c : cases) EXPECT_EQ(DeriveJobFiles(c.name).kind, c.kind) << c.name;
}

}  // namespace
}  // namespace kavu
