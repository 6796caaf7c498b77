// The readers of raw total-station downloads. Each is a pure function from
// the file's bytes to its observations (import/observations.h), with a
// content test that tells its files from any other, and the conversion to a
// field book that the table of formats calls.
#pragma once

#include <string_view>

#include "import/converters.h"
#include "import/observations.h"

namespace kavu {

// Leica GSI-8 and GSI-16 words (.gsi, and the .gre of the Wild and Leica
// recorders).
bool LooksLikeGsi(std::string_view content);
Recording ReadGsi(std::string_view content);
Conversion ConvertGsi(const InstrumentFile& file);

// Topcon GTS-7 text, and the same layout from South (.gt7, .gts7, .700, .dat).
bool LooksLikeGts7(std::string_view content);
Recording ReadGts7(std::string_view content);
Conversion ConvertGts7(const InstrumentFile& file);

// Carlson RW5 (.rw5).
bool LooksLikeRw5(std::string_view content);
Recording ReadRw5(std::string_view content);
Conversion ConvertRw5(const InstrumentFile& file);

// Nikon RAW V2.00 (.raw, .dn7).
bool LooksLikeNikon(std::string_view content);
Recording ReadNikon(std::string_view content);
Conversion ConvertNikon(const InstrumentFile& file);

// Geodimeter label files: the job (.job, or a .raw of labels) and the area
// file of coordinates beside it (.are).
bool LooksLikeGeodimeter(std::string_view content);
Recording ReadGeodimeter(std::string_view job, std::string_view area);
Conversion ConvertGeodimeter(const InstrumentFile& file);

// The .raw of the kind list: Geodimeter labels or Nikon records, by content.
bool LooksLikeRaw(std::string_view content);
Conversion ConvertRaw(const InstrumentFile& file);

// Trimble JobXML (.jxl). Without an XML library in the build, every .jxl is
// refused with the reason.
bool LooksLikeJobXml(std::string_view content);
Recording ReadJobXml(std::string_view content);
Conversion ConvertJobXml(const InstrumentFile& file);
// Whether this build reads JobXML.
bool ReadsJobXml();

// The SDR family (.sdr, .obs, .set, older .gre): records of two digits and
// two capitals ("00NM", "02TP", "09F1").
bool LooksLikeSdr(std::string_view content);

// The field book of a recording, refused when it holds no set-up and no
// known point (with the reason the reader's report gives).
Conversion BookOf(const Recording& recording);

}  // namespace kavu
