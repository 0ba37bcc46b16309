/*
 * Cuts a table line at its separators and tells which lines carry no data.
 */
#include "common/text_source.h"

namespace tools {

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(sep, start);
        // "a,,b" cut at commas gives "a", "" and "b"; an empty line gives one empty piece.
        parts.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

bool isCommentLine(const std::string& line) {
    // Only at the very start: with a space before the slashes the line counts as data.
    if (line.rfind("//", 0) == 0) return true;
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace tools
