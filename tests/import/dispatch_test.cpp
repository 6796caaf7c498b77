#include "import/dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavu {
namespace {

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
  } cases[] = {{"job.gsi", 10}, {"job.GSI.bak", 10}, {"ss.test.rw5", 12}, {"a.b.c", kOtherKind},
               {"job", kOtherKind}, {"job.txt.asc", 0}};
  for (const auto& c : cases) EXPECT_EQ(DeriveJobFiles(c.name).kind, c.kind) << c.name;
}

}  // namespace
}  // namespace kavu
