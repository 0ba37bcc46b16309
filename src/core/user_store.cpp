/*
 * Passes single settings through to the shared key-value store, checks the form of stored number
 * lists, and reports damaged values once per key.
 */
#include "core/user_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "eng/io/key_value_store.h"

namespace qb {

int getStoredInt(const std::string& key, int defaultValue) {
    return eng::KeyValueStore::getInstance()->getIntegerForKey(key, defaultValue);
}

void setStoredInt(const std::string& key, int value) {
    eng::KeyValueStore::getInstance()->setIntegerForKey(key, value);
}

bool getStoredBool(const std::string& key, bool defaultValue) {
    return eng::KeyValueStore::getInstance()->getBoolForKey(key, defaultValue);
}

void setStoredBool(const std::string& key, bool value) {
    eng::KeyValueStore::getInstance()->setBoolForKey(key, value);
}

int getStoredTime(const std::string& key) {
    // The integer getter truncates a stored double and clamps it to the int range.
    return std::max(0, eng::KeyValueStore::getInstance()->getIntegerForKey(key, 0));
}

bool isStoredNumberList(const std::string& text, bool trailingSeparator) {
    if (text.empty()) return true;
    if (trailingSeparator && text.back() != '*') return false;
    // With trailingSeparator the final '*' is left out of the range: "3*5*" is checked as the
    // pieces 3 and 5.
    const size_t end = trailingSeparator ? text.size() - 1 : text.size();
    size_t start = 0;
    // The test includes start == end so that an empty last piece is seen: "3*" without
    // trailingSeparator reaches start = 2 = end and fails.
    while (start <= end) {
        size_t cut = text.find('*', start);
        if (cut == std::string::npos || cut > end) cut = end;
        const std::string piece = text.substr(start, cut - start);
        // The search gives 1 only for a single leading '-' with something after it, as in "-5".
        // For "--5" it gives 2 and for "-" nothing, so digits stays 0 and the '-' fails the digit
        // test.
        const size_t digits = piece.find_first_not_of('-') == 1 ? 1 : 0;
        if (piece.size() <= digits || piece.find_first_not_of("0123456789", digits) != std::string::npos)
            return false;
        // strtoll signals overflow through errno but does not clear it on success, so an older
        // error would reject a good number.
        errno = 0;
        const long long v = std::strtoll(piece.c_str(), nullptr, 10);
        if (errno != 0 || v < -2147483648LL || v > 2147483647LL) return false;
        start = cut + 1;
    }
    return true;
}

void reportDamagedValue(const std::string& key) {
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> lock(mutex);
    if (!told.insert(key).second) return;
    std::fprintf(stderr, "quimbo: the saved \"%s\" was damaged; it starts again from its defaults\n",
                 key.c_str());
}

}  // namespace qb
