#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The stored form of a text table (the ".csv" files under "twostory/"):
//  - every byte is mixed (exclusive or) with kTextTableKey;
//  - unmixed, the text is UTF-8 and starts with the 3-byte UTF-8 signature;
//  - a line ending in "\n" is a row (the first line is row 0), "\t" separates the cells, cell c being
//    language c; there is no header and no quoting;
//  - "#" inside a cell stands for a line break;
//  - text after the last "\n" is not part of the table.
class TextTableCodec {
  public:
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;

    // One key byte for every table file. Obfuscation only: the texts are not secret.
    static constexpr std::uint8_t kTextTableKey = 0xA7;
    static constexpr std::string_view kSignature = "\xEF\xBB\xBF";

    // Rows of cells with "#" already turned into "\n". nullopt, with a message in `error`, when the
    // unmixed bytes do not start with the signature (a file that is missing, empty or not a table).
    static std::optional<Rows> decode(std::string_view stored, std::string* error = nullptr);

    // Why stored bytes are not a sound table, "" when they are: the unmixed bytes lack the signature,
    // hold something other than UTF-8 text, tabs and line ends, or end inside a row (a file cut short).
    // An empty input is "" too: a missing file is not a damaged one.
    static std::string damage(std::string_view stored);
    // Length of the well-formed UTF-8 character at text[i] (no overlong forms, surrogates or values
    // past U+10FFFF), 0 when there is none.
    static std::size_t utf8Length(std::string_view text, std::size_t i);

    // The stored bytes of a table: a line break inside a cell is written as "#". nullopt, with a message
    // in `error`, when a cell holds a tab, a carriage return or a "#" (which would read back as a break).
    static std::optional<std::string> encode(const Rows& rows, std::string* error = nullptr);

    // Exclusive or with the key, both ways.
    static void mix(std::string& bytes);
};

}  // namespace qb
