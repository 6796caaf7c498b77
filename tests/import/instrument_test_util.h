// Reading and writing the test data of the instrument converters, and a batch
// run of an instrument file with the coordinates it computed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lines.h"
#include "core/numbers.h"
#include "core/text.h"
#include "import/converters.h"
#include "tests/cli/cli_support.h"

namespace kavu::testing {

// A record of a column file: its code, then texts placed at their columns
// (from 1).
inline std::string Rec(std::string code, std::vector<std::pair<std::size_t, std::string>> fields) {
  for (const auto& [column, text] : fields) {
    if (code.size() < column - 1) code.resize(column - 1, ' ');
    code.replace(column - 1, text.size(), text);
  }
  return code + "\r\n";
}

inline std::string TestData(const std::string& relative) {
  return FileBytes(std::filesystem::path(KAVU_TEST_DATA) / "import" / relative);
}

// The book's lines, trimmed, their fields set off by single blanks.
inline std::vector<std::string> BookLines(const Conversion& c) {
  std::vector<std::string> lines;
  for (std::string line : SplitLines(c.book)) {
    SplitFields(line = Trim(line));
    lines.push_back(line);
  }
  return lines;
}

// Report lines as one text, a line each.
inline std::string Joined(const std::vector<std::string>& report) {
  std::string out;
  for (const std::string& line : report) out += line + "\n";
  return out;
}

struct Xy {
  double x = 0, y = 0;
};

// The point `reading` degrees clockwise from the orientation point, seen from
// the station, at a horizontal distance.
inline Xy Polar(Xy station, Xy orientation, double reading, double distance) {
  const double pi = std::acos(-1.0);
  const double az =
      std::atan2(orientation.y - station.y, orientation.x - station.x) + reading * pi / 180;
  return {station.x + distance * std::cos(az), station.y + distance * std::sin(az)};
}

// The rows of a comma-separated table by its header's names.
inline std::vector<std::map<std::string, std::string>> Table(const std::filesystem::path& file) {
  std::vector<std::string> head;
  std::vector<std::map<std::string, std::string>> rows;
  for (const std::string& line : ReadLines(file).value_or(std::vector<std::string>())) {
    if (!head.empty()) rows.emplace_back();
    std::istringstream in(line);
    std::size_t c = 0;
    for (std::string cell; std::getline(in, cell, ','); ++c) {
      if (rows.empty()) head.push_back(cell);
      if (!rows.empty() && c < head.size()) rows.back()[head[c]] = cell;
    }
  }
  return rows;
}

// The JobXML job's reduced coordinates as the collector computed them
// (expected/...reductions.csv): name -> X, Y; empty when the file is absent.
inline std::map<std::string, Xy> JobXmlReductions() {
  std::map<std::string, Xy> reduced;
  for (const auto& row : Table(std::filesystem::path(KAVU_REALDATA) / "expected" /
                               "vargiattila-jobxml-APT_0321_V3.reductions.csv")) {
    const auto north = row.find("North"), east = row.find("East");
    if (north != row.end() && east != row.end() && !north->second.empty()) {
      reduced[row.at("name")] = {Val(north->second), Val(east->second)};
    }
  }
  return reduced;
}

// Batch runs in a folder of their own, and the coordinates they wrote.
class InstrumentRunTest : public ::testing::Test {
 protected:
  // Copies the file into the folder and runs the batch command on it.
  int Run(const std::filesystem::path& file, std::vector<std::string> args) {
    std::filesystem::copy_file(file, dir_ / file.filename());
    args.push_back((dir_ / file.filename()).string());
    return Cli(args).code;
  }

  // Name -> X, Y of the coordinate text file's lines "name X Y ..." (the last
  // line of a name wins); with the word "TR", of the lines "TR name X Y [H]"
  // of a .kc or of a field book's known points (the first line wins).
  std::map<std::string, Xy> Coordinates(const std::string& name, std::string_view word = {}) const {
    std::map<std::string, Xy> points;
    const std::size_t at = word.empty() ? 0 : 1;
    for (std::string line : ReadLines(dir_ / name).value_or(std::vector<std::string>())) {
      const std::vector<std::string> f = SplitFields(line = Trim(line));
      if (f.size() >= at + 3 && (word.empty() || f[0] == word)) {
        const Xy xy{Val(f[at + 1]), Val(f[at + 2])};
        if (!points.emplace(f[at], xy).second && word.empty()) points[f[at]] = xy;
      }
    }
    return points;
  }
  std::map<std::string, Xy> Control(const std::string& name) const {
    return Coordinates(name, "TR");
  }

  void ExpectNear(const std::map<std::string, Xy>& points, const std::string& name, Xy expected,
                  double tolerance = 0.001) const {
    const auto it = points.find(name);
    ASSERT_NE(it, points.end()) << name;
    EXPECT_NEAR(it->second.x, expected.x, tolerance) << name;
    EXPECT_NEAR(it->second.y, expected.y, tolerance) << name;
  }

  const std::filesystem::path dir_ = FreshFolder("kavu-instrument");
};

// The real recordings beside the tree: the tests that read them skip, saying
// why, when they are absent.
inline const std::filesystem::path kReal = KAVU_REALDATA;
class RealRecordingTest : public InstrumentRunTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(kReal)) GTEST_SKIP() << "no real recordings at " << kReal;
  }
  static std::string Real(const std::string& name) { return FileBytes(kReal / name); }
};

}  // namespace kavu::testing
