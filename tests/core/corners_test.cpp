// Corner cases of the surveying rules, through the batch command on field
// books in a temp folder and through the pure rules. Each expected value is
// worked out by hand from the rule, not taken from a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/tcvn3.h"
#include "tests/cli/cli_support.h"

namespace kavu {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::FreshFolder;
using testing::WriteBytes;

// Station KC1 at (1000, 1000), H 10, instrument height 1.5; orientation KC2
// 100 m due south of it, so the orientation azimuth (KC2 to the station) is 0
// and its distance 100; KC3 100 m due east.
constexpr std::string_view kControl =
    "TR KC1 1000 1000 10\r\nTR KC2 900 1000 10\r\nTR KC3 1000 1100 10\r\n";
constexpr std::string_view kStation = "TR KC1 1.5\r\nDKD KC2\r\n";

struct Outcome {
  int code = -1;
  fs::path folder;
  std::string Product(std::string_view extension) const {
    return FileBytes(folder / ("job" + std::string(extension)));
  }
};

// Writes job + extension with the given body and runs the batch command on it.
Outcome Compute(std::string_view book, std::vector<std::string> options = {},
                std::string_view extension = ".asc") {
  Outcome run;
  run.folder = FreshFolder() / "data";
  fs::create_directories(run.folder);
  const fs::path file = run.folder / ("job" + std::string(extension));
  WriteBytes(file, std::string(book));
  options.insert(options.end(), {file.string(), "--seed=5"});
  run.code = testing::Cli(options).code;
  return run;
}

std::string Book(std::string_view body) {
  return std::string(kControl) + std::string(kStation) + std::string(body);
}

// A book's corner and what its products must show; the error report is
// compared whole after its head. The orientation distance against the
// tolerance of the scale asked for (the bands' edges are the station tests'),
// a difference equal to it reported; 60 seconds reported, 1234559.9 rounded
// for minutes only; 0 00 01.45 read as 1.5000... seconds (02, the even
// second), due south at 0.5 m; the .txt heights to the typed decimals, ties to
// even, a negative count as 0.
TEST(Corners, BooksAndWhatTheirProductsShow) {
  struct Case {
    std::vector<std::string> options;
    std::string body;
    std::string report;  // the error report after its head; "" when it has none
    std::vector<std::pair<std::string, std::string>> shown = {};  // product, text
  };
  const auto measured = [](const std::string& distance) {
    return "X1 0 " + distance + " 900000 1.5 KC2\r\n1 900000 10 900000 1.5\r\n";
  };
  const auto ds = [](const char* text) {
    return "\r\nTram KC1         " + Utf8ToTcvn3(msg::kOrientation) +
           "KC2         Sai canh dinh huong DS= " + text + "\r\n";
  };
  const std::string heights = "A 0 10 900000 0\r\nB 0 10 900000 -1.25\r\n";
  const auto txt = [](std::vector<std::string> lines) {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const std::string& line : lines) shown.emplace_back(".txt", line + "  \r\n");
    return shown;
  };
  const Case cases[] = {
      {{"--scale", "5000"}, measured("102"), ds(" 2 ")},
      {{}, "S 1234560 10 900000 1.5\r\n", "\r\nDiem S            nhap sai phan giay\r\n"},
      {{}, "S 1234559.9 10 900000 1.5\r\n", ""},
      {{}, "S 1234599.6 10 900000 1.5\r\n", ""},  // -0.4 seconds carried into 46 minutes
      {{}, "S 0 10 0895960 1.5\r\n", "\r\nDiem S            nhap sai phan giay\r\n"},
      {{"--asc", "--sketch"},
       "A 1.45 0.5 900000 0.5\r\n",
       "",
       {{".td1", "A         999.500    1000.000      11.000      .500\r\n"},
        {".sdo", "|A     |     .500 |     0 00 02  |"}}},
      {{"--txt"}, heights, "", txt({"       11.5", "      12.75"})},
      {{"--txt", "--height-decimals", "0"}, heights, "", txt({"         12", "         13"})},
      {{"--txt", "--height-decimals", "-1"}, heights, "", txt({"         13"})},
  };
  for (const Case& c : cases) {
    const Outcome run = Compute(Book(c.body), c.options);
    const std::string err = run.Product(".err");
    SCOPED_TRACE(c.body + err);
    EXPECT_EQ(run.code, c.report.empty() ? kExitOk : kExitDataErrors);
    if (!c.report.empty()) {
      EXPECT_EQ(err.substr(err.find("-\r\n") + 3), c.report);
    }
    for (const auto& [product, text] : c.shown)
      EXPECT_NE(run.Product(product).find(text), std::string::npos) << product << " " << text;
  }
}

// --kind overrides the extension.
TEST(Corners, KindOfTheBatchCommand) {
  const std::string book = Book("1 0 10 900000 1.5\r\n");
  EXPECT_EQ(Compute(book, {"--kind", "0", "--txt"}, ".dat").code, kExitOk);
  EXPECT_EQ(Compute(book, {"--txt"}, ".dat").code, kExitStopped);  // kind 9: job.asc needed
}

// A .gre file is an SDR recording, its numbers filling their columns up to
// the next: 1234 at zenith 89.5 is 1233.953 m, 45 turned to the backsight at
// 45.5 wraps to 359 30 00; heights kept as recorded; a description of two
// characters names no point, nor renames a listed backsight.
TEST(Corners, GreFileConvertedAsSdrColumnByColumn) {
  const std::string gre =
      "08KI0001  1000.000  1000.0000000010.00          KC1\r\n"
      "08KI0002   900.000  1000.0000000010.00          K2\r\n"
      "02TP0001                                   1.500\r\n"
      "07TP    0002\r\n"
      "09F1    000200000001000090.000000000045.50MOC5\r\n"
      "03NM000001.500\r\n"
      "09F1    000300000012340089.500000000000045\r\n";
  const Outcome run = Compute(gre, {"--txt"}, ".gre");
  EXPECT_EQ(run.code, kExitOk);
  EXPECT_EQ(run.Product(".asc"),
            "TR KC1    1000.000    1000.000 0000010.00\r\n"
            "TR DKC0002     900.000    1000.000 0000010.00\r\n"
            "TR KC1 1.500\r\n"
            "DKD DKC0002\r\n"
            "DKC0002    00000  100.000   900000    0.0 DKC0002\r\n"
            "3     3593000 1233.953   893000 000001.500 \r\n");
}

}  // namespace
}  // namespace kavu
