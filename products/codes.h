// The code table of the drawing: for each point code of the field book, the
// drawing layer, its colour and the level of the cadastral level table that
// the drawing offices' CAD puts it on; and the same for the control points,
// the stations, the labels (point names) and the codes the table lacks.
//
// The table is a text file, TCVN3 as the field book, one entry a line:
//   CODE LAYER COLOUR LEVEL
// fields set off by spaces or tabs; COLOUR a number of the DXF colour table
// (1 to 255), LEVEL 1 to 63; "#" begins a comment, empty lines count for
// nothing. The entries *KHONGCHE (control points), *TRAM (stations), *NHAN
// (labels) and *KHAC (other codes, and points without a code) must be there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavu {

struct CodeStyle {
  std::string layer;
  int colour = 7;
  int level = 1;
};

struct CodeTable {
  CodeStyle control, station, label, other;
  std::vector<std::pair<std::string, CodeStyle>> codes;  // in the table's order

  // The style of a point code (exact bytes); other for one the table lacks.
  const CodeStyle& Of(std::string_view code) const;
  // Every layer once, in the order of first use: control, station, label,
  // other, then the codes'.
  std::vector<const CodeStyle*> Layers() const;
};

struct CodeTableRead {
  std::optional<CodeTable> table;
  std::size_t badLine = 0;  // the first line that cannot be read (from 1), when none is
  std::string missing;      // or the special entry that is missing
};
CodeTableRead ReadCodeTable(std::string_view bytes);

// The code table of a file (the one FindCodeTable finds when path is empty),
// or why there is none: the words the summary puts after the drawing's path.
struct CodeTableLoad {
  std::optional<CodeTable> table;
  std::string why;
};
CodeTableLoad LoadCodeTable(const std::string& path);

// The file name of the code table, installed beside the program's other data.
inline constexpr std::string_view kCodeTableName = "dxf_codes.txt";

// The code table to use: the user's own copy (the user's configuration
// folder, kavu/dxf_codes.txt) when there is one, otherwise the one installed
// with the program (beside it, or in ../share/kavu/ from its folder); empty
// when none is there.
std::string FindCodeTable();
// The folder of the running program.
std::filesystem::path ProgramFolder();

}  // namespace kavu
