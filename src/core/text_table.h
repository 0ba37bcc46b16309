#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The game's text tables: mixed tab-separated files under "twostory/", one row per text id and one
// column per language (the stored form is TextTableCodec's).
class TextTable {
  public:
    using Rows = std::vector<std::vector<std::string>>;

    // Cell [row][current language] of a per-feature table ("lifeboat_sales.csv" under "twostory/").
    // Read and parsed anew on every call. Empty when the row, or the cell in that row, does not exist.
    static std::string getString(const std::string& fileName, int row);

    // Rows of a stored table. A table written without the UTF-8 signature is read all the same;
    // a missing or empty file gives no rows. With a `name`, a damaged table (TextTableCodec::damage)
    // is reported on stderr, once per name in a run, and read as far as it goes.
    static Rows parse(std::string_view stored, const std::string& name = {});

    // "," between groups of three digits counted from the right: 1000 -> "1,000", 999 -> "999".
    // A negative number keeps its sign in front ("-1,234").
    static std::string formatThousands(int value);
    // The same for a text of digits.
    static std::string formatThousands(const std::string& digits);
};

}  // namespace qb
