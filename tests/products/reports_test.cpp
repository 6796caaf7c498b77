#include "products/reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lines.h"

namespace kavu {
namespace {

// The head and the empty lines concern no record; a line that goes with the
// one before it has no empty line of its own; a message holding line breaks
// takes a line of the report for each of its lines.
TEST(ErrorReportBookLines, OneForEachLineOfTheReport) {
  Survey survey;
  survey.AddReport("Diem: A nhap so lieu bi dinh", "A", 5);
  survey.AddReport("Cac diem mia 1     - 9     khong duoc tinh", "", 9, false);
  survey.AddReport("Diem B two\r\nlines", "B", 12);
  survey.AddReport("lone\rCR\nand LF", "C", 0);
  survey.AddReport("Diem D last", "D", 40);
  TextOut report;
  WriteErrorReport(report, survey);
  const std::vector<std::uint32_t> expected = {0, 0, 0, 5, 9, 0, 12, 12, 0, 0, 0, 0, 0, 40};
  EXPECT_EQ(ErrorReportBookLines(survey), expected);
  EXPECT_EQ(SplitLines(report.Buffer()).size(), expected.size()) << report.Buffer();
  EXPECT_EQ(ErrorReportBookLines(Survey{}), (std::vector<std::uint32_t>{0, 0}));
}

// A known point's listing line gives its height only with heights on.
TEST(ControlListingLine, TheHeightOnlyWithHeights) {
  for (const bool height : {true, false}) {
    const std::string line =
        ControlListingLine(Survey{}, {"K1", std::nullopt, "100.000", "200.000", "12.345", height});
    EXPECT_EQ(line.find("12.345") != std::string::npos, height) << line;
  }
}

}  // namespace
}  // namespace kavu
