// The batch command's pictures of a run: the map as PNG and SVG, the field
// sketch as PDF. Built only with Qt; without it the options are refused.
#pragma once

#include <string>
#include <vector>

#include "core/survey.h"

namespace kavu {

struct PictureFiles {
  std::string png, svg, pdf;  // UTF-8 paths; empty when not asked for
};

// Draws the survey of a completed run and prints its field sketch (the file
// sketchFile); no picture replaces one of the files the run read (inputs).
// Returns the files that could not be written.
std::vector<std::string> WritePictures(const Survey& survey, const std::string& sketchFile,
                                       const std::vector<std::string>& inputs,
                                       const PictureFiles& files);

}  // namespace kavu
