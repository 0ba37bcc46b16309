/*
 * Splits a byte string into code points in one forward pass, noting where each begins.
 */
#include "eng/base/utf8.h"

namespace eng {

std::vector<CodePoint> decodeUtf8(const std::string& s) {
    std::vector<CodePoint> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        // The mask keeps the lead byte's payload: E2 82 AC starts with 2, and the two continuation
        // bytes extend it to 0x20AC.
        uint32_t v = len == 1 ? c : c & (0x7f >> len);
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                len = 1;
                v = c;
                break;
            }
            v = (v << 6) | (cc & 0x3f);
        }
        out.push_back({v, i});
        i += len;
    }
    return out;
}

}  // namespace eng
