#include "core/text_table.h"

#include <cstdio>
#include <set>

#include "core/localisation.h"
#include "eng/io/file_utils.h"
#include "formats/text_table_codec.h"

namespace qb {

TextTable::Rows TextTable::parse(std::string_view stored, const std::string& name) {
    if (stored.empty()) return {};
    if (!name.empty()) {
        // Read anew on every lookup, a table would otherwise repeat its complaint on every text.
        static std::set<std::string> reported;
        const std::string why = TextTableCodec::damage(stored);
        if (!why.empty() && reported.insert(name).second)
            std::fprintf(stderr,
                         "quimbo: the text table %s is damaged (%s); some texts will be wrong or empty\n",
                         name.c_str(), why.c_str());
    }
    std::string bytes(stored);
    std::string head = bytes.substr(0, TextTableCodec::kSignature.size());
    TextTableCodec::mix(head);
    if (head != TextTableCodec::kSignature) {
        // A table saved without the signature is still a table: put the (mixed) signature in front
        // rather than lose its first three bytes or the whole file.
        std::string signature(TextTableCodec::kSignature);
        TextTableCodec::mix(signature);
        bytes.insert(0, signature);
    }
    std::optional<Rows> rows = TextTableCodec::decode(bytes);
    return rows ? std::move(*rows) : Rows{};
}

std::string TextTable::getString(const std::string& fileName, int row) {
    const std::string path = "twostory/" + fileName;
    const Rows rows = parse(eng::FileUtils::getInstance()->getDataFromFile(path), path);
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return {};
    const auto& cells = rows[static_cast<size_t>(row)];
    const size_t column = static_cast<size_t>(getLanguageIndex());
    // A short row (a language not translated in that file) reads as empty, not past its end.
    return column < cells.size() ? cells[column] : std::string();
}

std::string TextTable::formatThousands(const std::string& digits) {
    // The sign stays in front of the groups: "-1,234", not "-,1,234" or "-,123".
    const bool negative = !digits.empty() && digits[0] == '-';
    const std::string body = negative ? digits.substr(1) : digits;
    std::string out;
    int count = 0;
    for (size_t i = body.size(); i-- > 0;) {
        out.insert(out.begin(), body[i]);
        if (++count % 3 == 0 && i != 0) out.insert(out.begin(), ',');
    }
    return negative ? "-" + out : out;
}

std::string TextTable::formatThousands(int value) { return formatThousands(std::to_string(value)); }

}  // namespace qb
