// The converters against field books checked line by line by hand: the
// golden files of the SDR, Sokkia, SET, Topcom keyword and column files, and
// short recordings for the rules the golden files do not hold.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "import/converters.h"
#include "import/formats.h"
#include "tests/import/instrument_test_util.h"

namespace kavu::testing {
namespace {

// Each converter's golden file, every quirk of its kind in it, converted as
// the kind list's row of its kind converts it, against the book checked by
// hand.
TEST(Converters, MatchHandCheckedBooksByteForByte) {
  const struct {
    const char* file;
    int kind;
  } cases[] = {
      // Every record code and quirk (08CO and 08KI of one id, padded ids,
      // blocks without orientation, the backsight found through its
      // description or observed twice, prism heights before any); .gre files
      // (kind 7) read alike.
      {"sdr/codes.sdr", 1},
      {"sdr/codes.sdr", 7},
      // Keyed-in and set-up points, a point before its backsight, a backsight
      // name over its column, a blank distance, a backsight never observed.
      {"obs/codes.obs", 2},
      // Observations before and set-ups without observations, an orientation
      // before any prism height, long targets and lines, the 360 wrap, a
      // shot without identifier named by its code cut to 12.
      {"set/codes.set", 3},
      // Header lines, faces 1 and 2, heights and prisms as written, names
      // with blanks, blocks without END SLOPE; each block turned to its first
      // shot.
      {"idx/quirks.idx", 5},
      // The header line, set-ups in a row or last, number-0 lines that orient,
      // blank zenith, distance, prism and height, readings over 360 and turned
      // across 0, TCVN3 descriptions.
      {"tcm/quirks.tcm", 6},
  };
  for (const auto& c : cases) {
    const std::string file = c.file;
    EXPECT_EQ(FormatAt(c.kind)->convert({TestData(file), c.kind, {}}).book,
              TestData(file.substr(0, file.size() - 3) + "asc"))
        << file << " as kind " << c.kind;
  }
}

// An observation line: point number in 26-31, reading in 32-35 and 37-40,
// zenith in 41-44 and 46-49, distance 59-67, prism 68-73, description 75-84.
std::string Obs(std::string_view number, std::string_view deg, std::string_view mmss,
                std::string_view desc = "") {
  return std::string(31 - number.size(), ' ') + std::string(number) +
         std::string(4 - deg.size(), ' ') + std::string(deg) + " " + std::string(mmss) +
         "  90 0000            10.000  1.50 " + std::string(desc);
}

TEST(Converters, ShortRecordingsOfTheirRules) {
  std::string run_together = Obs("8", "90", "0000", "ABC");
  run_together[73] = '*';
  const struct {
    Conversion (*convert)(std::string_view);
    std::string file, book;
  } cases[] = {
      // Degrees, minutes and seconds: Q at 45.3000 is 45 30 00. P's two faces,
      // 0 10 00 and 179 50 00 at zenith 270 (359 50 00), straddle 0: their mean
      // is 0 00 00, not 180.
      {ConvertIdx,
       "ANGULAR DMS\nSTN_ID \"S\"\nINST_HT 1.5;\n\n\n1,\"B\",1,0,90,10,0\n"
       "2,\"Q\",1,45.3000,90,10,0\n3,\"P\",1,0.1000,90,10,0\n4,\"P\",1,179.5000,270,10,0\n",
       "TR S  1.5 \r\nDKD B\r\nB        00000   10.000   900000      0\r\n"
       "Q       453000   10.000   900000      0\r\nP        00000   10.000   900000      0\r\n"},
      // Gon and feet as declared: the backsight B at 0 and P at 100 gon (90
      // degrees) on face 1, 10 ft (3.048 m) at a zenith of 100 gon; R on face 2
      // at 350 and 320 gon (315 and 288 degrees, reduced to 135 and 72), then
      // on face 1 at 150 and 79.9 gon (135 and 71.91 degrees): the mean zenith
      // 71 57 18 turns the 10 ft slope into 2.898 m. Instrument and prism
      // heights are in feet too.
      {ConvertIdx,
       "ANGULAR GON\nLINEAR FEET\nSTN_ID \"S\"\nINST_HT 5;\n\n\n1,\"B\",1,0,100,10,1\n"
       "2,\"P\",1,100,100,10,1\n3,\"R\",1,350,320,10,1\n4,\"R\",1,150,79.9,10,1\n",
       "TR S  1.524 \r\nDKD B\r\nB        00000    3.048   900000  .3048\r\n"
       "P       900000    3.048   900000  .3048\r\nR      1350000    2.898   715718  .3048\r\n"},
      // 360 00 00 turns to 0; a reading of 0 00 05 still orients, and 90 00 00
      // then turns to 89 59 55; column 74, run into, is no part of the
      // description.
      {ConvertTcm,
       "h\nA\n" + Obs("0", "0", "0000", "DC05") + "\n" + Obs("7", "360", "0000") + "\nB\n" +
           Obs("1", "0", "0005", "DC06") + "\n" + run_together,
       "TR A 0.0\r\nDKD DC05\r\n0              0    10.000    900000    1.50 DC05\r\n"
       "7          00000    10.000    900000    1.50 \r\nTR B 0.0\r\nDKD DC06\r\n"
       "1          00005    10.000    900000    1.50 DC06\r\n"
       "8         895955    10.000    900000    1.50 ABC\r\n"},
      // Lines shorter than the columns read: a set-up without height, an
      // observation with nothing after its point number.
      {ConvertTcm, "h\nS\n                         12",
       "TR S 0.0\r\nDKD \r\n12             0       0.0               0.0 \r\n"},
      // The header line read as none, though an observation follows it; not
      // numbers: readings without a value become "0" (and orient), the
      // distance and prism texts are copied.
      {ConvertTcm,
       "h\n" + std::string(25, ' ') + "     9 abc defg hij klmn" + std::string(9, ' ') +
           "    x.yz   abc",
       "DKD \r\n9              0      x.yz         0     abc \r\n"},
      // A .gre file is an SDR recording, its numbers filling their columns up
      // to the next: 1234 at zenith 89.5 is 1233.953 m, 45 turned to the
      // backsight at 45.5 wraps to 359 30 00; heights kept as recorded; a
      // description of two characters names no point, nor renames a listed
      // backsight.
      {[](std::string_view gre) {
         return FormatAt(7)->convert({gre, 7, {}});
       },
       "08KI0001  1000.000  1000.0000000010.00          KC1\r\n"
       "08KI0002   900.000  1000.0000000010.00          K2\r\n"
       "02TP0001                                   1.500\r\n07TP    0002\r\n"
       "09F1    000200000001000090.000000000045.50MOC5\r\n03NM000001.500\r\n"
       "09F1    000300000012340089.500000000000045\r\n",
       "TR KC1    1000.000    1000.000 0000010.00\r\nTR DKC0002     900.000    1000.000 "
       "0000010.00\r\n"
       "TR KC1 1.500\r\nDKD DKC0002\r\nDKC0002    00000  100.000   900000    0.0 DKC0002\r\n"
       "3     3593000 1233.953   893000 000001.500 \r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.convert(c.file).book, c.book) << c.file;
  EXPECT_EQ(ConvertIdx("ANGULAR RAD\n").report,
            std::vector<std::string>{"Khong hieu khai bao cua File: ANGULAR RAD"});
}
}  // namespace
}  // namespace kavu::testing
