// The kinds of input the program reads, in one table: the window's kind
// list, the batch command's --kind, the dispatch, the help, the manual page
// and the fuzz target all read it. A new format is one reader and one row.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "import/converters.h"

namespace kavu {

struct Format {
  std::string_view name;  // short name for --kind ("sdr")
  std::string_view listText;  // the window's kind list (UTF-8)
  // Upper case, without the dot, several set off by blanks ("GT7 GTS7");
  // empty: any other file.
  std::string_view extension;
  std::string_view pattern;  // the file lists' patterns ("*.sdr", "*.gt7 *.gts7")
  std::string_view about;    // what the file is, in a few words (help texts)
  // The reader that turns the file into a field book; none for the kinds
  // whose field book NAME.asc must already exist.
  Conversion (*convert)(const InstrumentFile& file) = nullptr;
  // The content test: a file of the kind that fails it is refused before
  // anything is written. None: any content is read.
  bool (*recognises)(std::string_view content) = nullptr;
  // The upper-case extension of the file of the same name that the reader
  // reads beside this one, when there is one ("ARE").
  std::string_view companion = {};
};

// Every format, by its index in the kind list: the field book itself first,
// then the kinds of the window's list up to any other file (index 9), then
// the instrument families added since, which keep their indices as well.
std::span<const Format> Formats();
// The format of an index; none outside the table.
const Format* FormatAt(int index);
// The index of a format named by its short name or by its index ("sdr", "1").
std::optional<int> FormatIndexOf(std::string_view nameOrIndex);
// The highest index of the kind list.
int LastFormatIndex();
// The index of any other file.
inline constexpr int kOtherKind = 9;

// Index in the kind list of an upper-case extension ("SDR" -> 1); any other
// file's (9) for an extension of no format.
int KindOfExtension(std::string_view upperExtension);
// The file pattern of a kind ("*.sdr"); "*.*" outside the table.
std::string_view PatternOfKind(int kind);

}  // namespace kavu
