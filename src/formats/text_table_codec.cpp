/*
 * Converts text tables between their stored bytes and rows of cells. decode and encode mirror each
 * other around mix(), which is applied first when reading and last when writing. damage() is the
 * stricter check: it walks the text with utf8Length and wants a finished last row, while decode
 * asks only for the signature. Nothing is kept between calls.
 */
#include "formats/text_table_codec.h"

namespace qb {

void TextTableCodec::mix(std::string& bytes) {
    // Exclusive or with the same byte twice gives the first value back, so one function serves
    // both directions.
    for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kTextTableKey);
}

// The caller must pass i below text.size(), because the first byte is read without a check.
std::size_t TextTableCodec::utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms; they end in the
    // return of 0 below, as do stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;   // overlong
        if (c == 0xED) high = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;   // overlong
        if (c == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so the second byte is read only when it exists. E0 80 80 fails
    // here, since 0x80 is below the 0xA0 that E0 demands.
    if (i + n > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return n;
}

namespace {}  // namespace

std::string TextTableCodec::damage(std::string_view stored) {
    if (stored.empty()) return "";
    std::string text(stored);
    mix(text);
    if (text.compare(0, kSignature.size(), kSignature) != 0)
        return "it does not start with the UTF-8 signature";
    for (std::size_t i = kSignature.size(); i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = utf8Length(text, i);
        // A length of 0 has to leave the loop, or i would never advance. A carriage return is
        // refused here too.
        if (n == 0 || (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
            return "byte " + std::to_string(i) + " is not text";
        i += n;
    }
    // The signature alone passes, as a table with no rows.
    if (text.size() > kSignature.size() && text.back() != '\n') return "its last row is cut short";
    return "";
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
            // A moved-from string has no specified content, so it is cleared before the next cell
            // is collected.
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

// A row without cells is written as a bare line end, which decode reads back as one empty cell.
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
