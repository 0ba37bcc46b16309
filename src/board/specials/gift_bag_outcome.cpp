// The gift-bag outcome table: per level and bag kind, what an opened bag becomes.
#include "board/specials/gift_bag_outcome.h"

#include <string_view>

namespace qb {

namespace {

// A cell of the table. Choices are separated by '/', each with an equal chance: a blast kind 6..9,
// "m" a charge of a meter colour, "c1".."c3" a charge of that colour, "t" a target of a board colour.
// "m+..." gives the meter charge half the chances and shares the other half among the choices after
// it. "-" keeps the bag.
struct TableRow {
    // Compared with the 0-based level index that giftBagOutcome receives, so a row for 230 serves
    // the level at index 230.
    int level;
    // One cell for each bag kind from 66 to 69, read at bagKind - 66: on level 234 a bag of kind
    // 66 becomes a 9, the other three kinds a 6.
    const char* cells[4];
};

// Cells are parsed at run time with no check of their spelling: a token other than "m", "t" or a
// two-character "c" form counts as a kind by its first character alone. A kind of two digits would
// therefore be cut to its first. Each level has one row here; with two, the later would win.
constexpr TableRow kTable[] = {
    {230, {"6", "-", "-", "-"}},
    {231, {"-", "-", "m", "-"}},
    {232, {"7/8", "t", "t", "t"}},
    {233, {"6/7/8/9", "m", "m", "m"}},
    {234, {"9", "6", "6", "6"}},
    {235, {"m+6/7/8/9", "-", "-", "-"}},
    {236, {"m", "-", "-", "-"}},
    {237, {"m", "-", "-", "-"}},
    {238, {"m", "t", "m", "m"}},
    {239, {"6/7/8/9", "-", "-", "-"}},
    {252, {"6/7", "-", "-", "-"}},
    {255, {"-", "7/t", "-", "-"}},
    {283, {"m", "-", "-", "-"}},
    {298, {"6/c2", "t", "c3/t", "t"}},
    {299, {"m+6/7/8/9", "m+6/7/8/9", "c1", "m+6/7/8/9"}},
    {308, {"6", "m", "m", "m"}},
    {310, {"m/t", "6/7", "6/7", "6/7"}},
    {321, {"9/m", "9/m", "9/m", "-"}},
    {342, {"6/7/8/9", "8/9", "6/7/9", "-"}},
    {359, {"-", "6/9", "6/9", "-"}},
    {369, {"7", "6/9", "-", "6/7"}},
    {380, {"m+8/9", "8/9", "8", "9/m"}},
    {386, {"9/m", "8/9", "9/m", "-"}},
    {394, {"6/8/9", "6/8/9", "6/9", "-"}},
    {419, {"6/9", "m", "6/7/9", "-"}},
    {425, {"-", "6/8/9", "6/7", "6/8"}},
    {430, {"6/m/t", "9/t", "7/t", "6/m/t"}},
    {447, {"6/7/8", "6/7/8", "6/7/8", "-"}},
    {451, {"6/7/8", "6/8", "-", "-"}},
    {477, {"6/7", "6/8", "9", "-"}},
    {498, {"6/7", "6/m", "6/m", "6/7"}},
    {501, {"6/9", "-", "-", "-"}},
    {510, {"6/8", "6/8", "6/9", "6/9"}},
    {520, {"6/8", "6/8", "-", "-"}},
    {546, {"6/8", "6/7/8", "6/9", "-"}},
    {550, {"6/8", "-", "-", "-"}},
    {554, {"6/9", "6", "6/8", "-"}},
    {559, {"7", "6", "6/7", "-"}},
    {565, {"6/7/8", "6/7/9", "6/7/9", "-"}},
    {575, {"6/7/9", "6/9", "6/8/9", "-"}},
    {581, {"6/9", "m", "9", "-"}},
    {592, {"6/7/8/9", "6/7/9", "6/7", "-"}},
    {597, {"6/8", "7/8", "6/7", "-"}},
    {598, {"6/7/8", "6/7/8", "6/8", "-"}},
    {602, {"6/9", "6/7", "-", "-"}},
    {610, {"6/9", "m+6/9", "6/9", "m+6/9"}},
    {639, {"7/8/9", "6/8", "6/8/9", "7/9"}},
    {645, {"6/7/8", "-", "-", "6/9"}},
    {647, {"6/7", "6/9", "6/8", "-"}},
    {659, {"6/8/9", "6/8", "6/7", "6/9"}},
    {668, {"6/9", "7", "6/8", "6/8/9"}},
    {675, {"6/7/8/9", "6/7/9", "6/7", "6/8"}},
    {678, {"6/7/8", "6/7/8", "-", "-"}},
    {682, {"7", "6/8", "6/9", "8/9"}},
    {683, {"6/8", "6/9", "9", "6/7"}},
    {706, {"m", "6/m", "6/m", "m"}},
    {726, {"7/8", "7", "6", "7/9"}},
    {736, {"6/7", "8/9", "6/9", "6/8"}},
    {773, {"6/9", "7/8/9", "6/7", "7/9"}},
    {788, {"8", "7", "6/9", "9"}},
    {803, {"6/8", "6/8", "-", "-"}},
    {808, {"9/m/t", "9/m/t", "9/m/t", "9/m/t"}},
    {812, {"6/7/9", "6/9", "9", "-"}},
    {818, {"6/8/9", "6/7/8", "6/9", "8/9"}},
    {826, {"7", "6", "9", "8"}},
    {835, {"6/8", "6", "-", "-"}},
    {853, {"6", "7", "8", "9"}},
    {869, {"6", "7", "8", "9"}},
    {908, {"6/8", "6", "6/7", "-"}},
    {943, {"7", "6", "6/9", "-"}},
    {948, {"6", "7", "8", "9"}},
    {975, {"6/7/9", "m", "7", "-"}},
    {981, {"6/9", "-", "m", "6/9"}},
    {983, {"6", "7", "-", "9"}},
    {999, {"6/7", "7/9", "7/9", "6/9"}},
    {1056, {"6/8", "6/8", "6", "-"}},
    {1102, {"6", "9", "-", "-"}},
    {1103, {"6", "9", "-", "8"}},
    {1105, {"6", "9", "-", "-"}},
    {1146, {"-", "6/9", "6/9", "-"}},
};

// Picks one of the colours that are not 0; false when there is none.
bool pickColour(const std::vector<BubbleType>& colours, const std::function<long()>& random,
                BubbleType& out) {
    // Only the 0 entries are dropped. Duplicates stay, so a colour listed twice is twice as likely
    // to be picked.
    std::vector<BubbleType> candidates;
    for (BubbleType c : colours)
        if (c != 0) candidates.push_back(c);
    if (candidates.empty()) return false;
    // The random number has to be zero or more, since a negative remainder would become a huge
    // index after the cast.
    out = candidates[static_cast<std::size_t>(random() % static_cast<long>(candidates.size()))];
    return true;
}

// The rule for levels without a row and for choices that found no colour. A remainder of 0 gives
// kind 6, while 1, 2 and 3 give 9, 8 and 7, so the four kinds are equally likely.
GiftOutcome defaultOutcome(const std::function<long()>& random) {
    const long r = random() % 4;
    return {GiftForm::kKind, r == 0 ? 6 : static_cast<BubbleType>(10 - r)};
}

// One choice of a cell; false when it needs a colour that no list holds.
bool choice(std::string_view token, const std::function<long()>& random,
            const std::vector<BubbleType>& meters, const std::vector<BubbleType>& board, GiftOutcome& out) {
    if (token == "m") {
        // The form is written before the colour is known, so on a false return out is half filled
        // and the caller has to discard it.
        out.form = GiftForm::kCharged;
        return pickColour(meters, random, out.kind);
    }
    if (token == "t") {
        out.form = GiftForm::kTarget;
        return pickColour(board, random, out.kind);
    }
    if (token.size() == 2 && token[0] == 'c') {
        // The digit is the colour itself and needs no list: "c2" gives a charge of colour 2, so
        // this choice can't fail.
        out = {GiftForm::kCharged, token[1] - '0'};
        return true;
    }
    out = {GiftForm::kKind, token[0] - '0'};
    return true;
}

// Cuts a cell at its slashes: "6/7/9" gives three parts, and a cell without a slash gives one. The
// parts are views into the text passed in, here the table's string literals, so they outlive this
// call.
std::vector<std::string_view> split(std::string_view cell) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= cell.size(); ++i) {
        // The loop runs one step past the last character so that the final part, which has no
        // slash after it, is stored too.
        if (i == cell.size() || cell[i] == '/') {
            parts.push_back(cell.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

GiftOutcome giftBagOutcome(int levelIndex, BubbleType bagKind, const std::function<long()>& random,
                           const std::vector<BubbleType>& meterColours,
                           const std::vector<BubbleType>& boardColours) {
    // Any other kind gets the default outcome, which is kKeep with kind 0. A "-" cell also keeps
    // the bag but returns the bag's own kind.
    if (bagKind < 66 || bagKind > 69) return {};
    const TableRow* row = nullptr;
    for (const TableRow& r : kTable)
        if (r.level == levelIndex) row = &r;
    // A level without a row draws from the default rule, whereas a "-" in a row draws no random
    // number.
    if (!row) return defaultOutcome(random);
    std::string_view cell = row->cells[bagKind - 66];
    if (cell == "-") return {GiftForm::kKeep, bagKind};
    GiftOutcome out;
    bool ok = true;
    if (cell.substr(0, 2) == "m+") {
        // Half the chances to the meter charge, the other half shared by the rest.
        const std::vector<std::string_view> rest = split(cell.substr(2));
        const long n = static_cast<long>(rest.size());
        // With "m+6/7/8/9" n is 4 and r runs from 0 to 7: 0 to 3 give the meter charge, 4 to 7 the
        // kinds 6 to 9. The charge thus has a chance of 1/2 and each kind 1/8.
        const long r = random() % (2 * n);
        ok = choice(r < n ? std::string_view("m") : rest[static_cast<std::size_t>(r - n)], random,
                    meterColours, boardColours, out);
    } else {
        const std::vector<std::string_view> options = split(cell);
        // A lone option is taken without drawing a random number, though an "m" or "t" still draws
        // one for its colour.
        const long r = options.size() > 1 ? random() % static_cast<long>(options.size()) : 0;
        ok = choice(options[static_cast<std::size_t>(r)], random, meterColours, boardColours, out);
    }
    // A failed colour pick, such as "m" with no meter colour other than 0, drops the partial
    // outcome and draws a blast kind.
    return ok ? out : defaultOutcome(random);
}

}  // namespace qb
