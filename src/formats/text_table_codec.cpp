#include "formats/text_table_codec.h"

namespace qb {

void TextTableCodec::mix(std::string& bytes) {
    for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kTextTableKey);
}

std::optional<TextTableCodec::Rows> TextTableCodec::decode(std::string_view stored, std::string* error) {
    std::string text(stored);
    mix(text);
    if (text.compare(0, kSignature.size(), kSignature) != 0) {
        if (error)
            *error =
                stored.empty() ? "empty text table" : "text table does not start with the UTF-8 signature";
        return std::nullopt;
    }
    Rows rows;
    Row row;
    std::string cell;
    for (std::size_t i = kSignature.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
        } else {
            cell.push_back(c == '#' ? '\n' : c);
        }
    }
    // Whatever follows the last line end is dropped, as the game's reader does.
    return rows;
}

std::optional<std::string> TextTableCodec::encode(const Rows& rows, std::string* error) {
    std::string text(kSignature);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) text.push_back('\t');
            for (char ch : rows[r][c]) {
                if (ch == '\t' || ch == '\r' || ch == '#') {
                    if (error) {
                        *error = "row " + std::to_string(r) + ", cell " + std::to_string(c) +
                                 ": a tab, carriage return or '#' cannot be stored in a cell";
                    }
                    return std::nullopt;
                }
                text.push_back(ch == '\n' ? '#' : ch);
            }
        }
        text.push_back('\n');
    }
    mix(text);
    return text;
}

}  // namespace qb
