#pragma once

#include <string>

namespace qb {

// Records every text the label functions set (setTextFitRecorder) by appending a line per text to the
// file at `path`, what tools/textfit reads: id, font size, box width and height, layout box (1/0),
// lines, line width, text ("#" for a line break), tab-separated. False, with a message on stderr, when
// the file cannot be written.
bool startTextFitLog(const std::string& path);

}  // namespace qb
