#include "core/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "import/converters.h"
#include "support.h"

namespace kavu {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

// One letter a line: _ blank, C control, S station, O orientation, D detail,
// P peg, d orientation distance, K check, M malformed, I ignored, U unread.
std::string Kinds(const std::vector<Record>& records) {
  std::string kinds;
  for (const Record& r : records) kinds += "_CSODPdKMIU"[static_cast<int>(r.kind)];
  return kinds;
}

TEST(Records, StationBlocksAsTheRunWalksThem) {
  const std::string shot = " 0 1 900000 1.5\r\n";
  const std::pair<std::string, std::string> cases[] = {
      // book, kinds
      {"TR ST1 1.45 X\r\nTR ST1 1.45\r\nDKD A\r\n   \r\n", "CSO_"},
      // Field 5: a code of two characters, a peg, a number, the station, the
      // orientation point, a check ("kt").
      {"TR STA 1\r\nDKD ORI\r\nP" + shot +
           "P 0 1 9 1 12\r\nP 0 1 9 1 M12\r\nP 0 1 9 1 1.25\r\n"
           "P 0 1 9 1 STA\r\nP 0 1 9 1 ORI N\r\nK 0 1 9 1 DC05 kt\r\n",
       "SODDPDddK"},
      // A station record where the orientation should stand starts the next
      // block; on the last line it is only the missing orientation.
      {"TR A 1\r\nTR B 2\r\nDKD C\r\nP" + shot + "TR D 1\r\nTR E 1\r\n", "SSODSM"},
      // A station record on the last line is never handled.
      {"TR A 1\r\nDKD B\r\nP" + shot + "TR C 1\r\n", "SODU"},
      {"TR1 A 1\r\nDKDX B\r\n", "SO"},
      // Names compare by their first 12 characters.
      {"TR STATION_NAME_1 1\r\nDKD B\r\nP 0 1 9 1 STATION_NAME_2\r\n", "SOd"},
      // No station record that a line follows: the run reads nothing.
      {"P" + shot + "TR A 1 2 3\r\nTR A 1\r\n", "UCU"},
      // Codes are case-sensitive; a block that cannot be computed keeps its
      // body's kinds.
      {"tr S 1\r\nDKD A\r\nP" + shot + "TR A 1\r\nX\r\nQ" + shot, "MODSMD"},
      // Body lines: too few fields (TR1 does not end the body), a short DKD,
      // more than 7 fields, a tab before the name (an empty field 0).
      {"TR A 1\r\nDKD B\r\nBAD 1 2\r\nTR1 X 1\r\nDKD 1 2\r\na b c d e f g h\r\n\tP" + shot,
       "SOMMIID"},
  };
  for (const auto& [book, kinds] : cases) EXPECT_EQ(Kinds(ReadRecords(book)), kinds) << book;
  EXPECT_EQ(ReadRecords(cases[8].first)[6].reading, "P");
}

TEST(RecordLines, ColumnsOfTheLayouts) {
  const std::tuple<std::string, const BookLayout&, std::string> cases[] = {
      // Empty first and last fields are set off by a tab; runs of blanks go.
      {"\t0  0 1 900000 1.5 C", kPlainBook, "\t0 0 1 900000 1.5 C"},
      {"TR P 1\t", kPlainBook, "TR P 1\t"},
      {"TR P 1 2 3 N\tE  F", kPlainBook, "TR P 1 2 3 N E  F"},
  };
  for (const auto& [line, layout, written] : cases) {
    // Body lines after an orientation record, station records before one.
    const std::string book = "TR S 1\r\nDKD A\r\n" + line + "\r\nDKD X\r\n";
    EXPECT_EQ(FormatRecord(ReadRecords(book)[2], layout), written) << line;
  }
}

// The control records of the converters, of the run's listing and of a peg
// file's head: one formatter, three column layouts.
TEST(RecordLines, ControlRecords) {
  struct Case {
    std::string name, x, y, h;
    RecordLayout columns;
    std::string written;
  };
  using namespace layout;
  const std::string x11 = "     1000.0", y10 = "    2000.0";
  const Case cases[] = {
      // Heights on with an empty height: the column is there, blank.
      {"KC1", x11, y10, "", ControlColumns(kListedControl, true),
       "TR KC1              1000.0     2000.0           "},
      {"ABCDEFGHIJKL", x11, y10, "       5.5", ControlColumns(kListedControl, true),
       "TR ABCDEFGHIJKL      1000.0     2000.0        5.5"},
      // A name is cut to 12, and a blank always follows it.
      {"ABCDEFGHIJKLM", "1000.5", "2000", "", ControlColumns(kPegControl, true),
       "TR ABCDEFGHIJKL 1000.5      2000                 "},
      {"KC1", "1000.5", "2000", "7.5", ControlColumns(kPegControl, false),
       "TR KC1          1000.5      2000      "},
      // Longer coordinates are written whole; the converters' H stays
      // blank-padded to 10.
      {"P", "123456789012.5", "-5", "", kControl, "TR P 123456789012.5          -5           "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatRecord(ControlRecord(c.name, c.x, c.y, c.h), c.columns), c.written) << c.name;
  // A converter's control record with an empty height reads back as a
  // control point without one.
  MadeRecords made;
  made.Control("P", "1", "2", "");
  const std::string book = made.Book(kSdrBook);
  const std::vector<Record> read = ReadRecords(book);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].kind, RecordKind::Control);
  EXPECT_FALSE(read[0].hValue);
}

using Convert = std::function<Conversion(std::string_view)>;
const Convert kSdr = [](std::string_view file) { return ConvertSdr(file, 1); };
const Convert kObs = [](std::string_view file) { return ConvertObs(file, 2); };
struct Reader {
  const char* extension;
  Convert convert;
  const BookLayout& layout;
};
const Reader kReaders[] = {{".asc", nullptr, kPlainBook},  {".sdr", kSdr, kSdrBook},
                           {".gre", kSdr, kSdrBook},       {".obs", kObs, kSokkiaBook},
                           {".set", ConvertSet, kSetBook}, {".idx", ConvertIdx, kIdxBook},
                           {".tcm", ConvertTcm, kTcmBook}};

// Every field book and instrument file of a folder, read, written and read
// again: the same records, in the plain layout and in its converter's; a
// converter's book of the project written in its layout is its bytes again
// (the layout made them, not the lines as read). The number of books read.
std::size_t ReadBackAfterFormatting(const fs::path& folder, bool ours = true) {
  std::size_t books = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const Reader* reader =
        std::ranges::find(kReaders, entry.path().extension().string(), &Reader::extension);
    if (reader == std::end(kReaders) || !entry.is_regular_file()) continue;
    ++books;
    const std::string file = FileBytes(entry.path());
    const std::string book = reader->convert ? reader->convert(file).book : file;
    const std::vector<Record> records = ReadRecords(book);
    if (reader->convert && ours) {
      EXPECT_EQ(FormatBook(records, reader->layout), book) << entry.path();
      EXPECT_NE(FormatBook(records, kPlainBook), book) << entry.path();
    }
    for (const BookLayout* layout : {&kPlainBook, &reader->layout}) {
      const std::string written = FormatBook(records, *layout);
      const std::vector<Record> again = ReadRecords(written);
      EXPECT_EQ(again.size(), records.size()) << entry.path();
      for (std::size_t k = 0; k < std::min(records.size(), again.size()); ++k)
        EXPECT_TRUE(static_cast<const TypedRecord&>(again[k]) == records[k])
            << entry.path() << " line " << k + 1 << ": " << records[k].bytes;
    }
  }
  return books;
}

TEST(Records, EveryBookOfTheProjectReadsBackAfterFormatting) {
  EXPECT_EQ(ReadBackAfterFormatting(fs::path(KAVU_TEST_DATA).parent_path()) +
                ReadBackAfterFormatting(KAVU_EXAMPLES),
            19u);
}

TEST(Records, EveryRealRecordingReadsBackAfterFormatting) {
  if (!fs::is_directory(KAVU_REALDATA)) GTEST_SKIP() << "no real recordings at " << KAVU_REALDATA;
  EXPECT_GE(ReadBackAfterFormatting(KAVU_REALDATA, false), 10u);
}

}  // namespace
}  // namespace kavu
