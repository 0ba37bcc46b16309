#pragma once

#include <string>
#include <vector>

// Reading the text tables' readable sources (assets/texts/NAME.tsv), which textc compiles and textfit
// measures.
namespace tools {

// The pieces of `line` between the separators; an empty piece stands where two meet, and a line
// without one is one piece.
std::vector<std::string> split(const std::string& line, char sep);

// A line the sources give to people: starting with "//", or blank (spaces and tabs only).
bool isCommentLine(const std::string& line);

}  // namespace tools
