/*
 * Stretches a 64-bit seed into four state words by chaining mix(), steps them in next() and shapes
 * that output in below() and unit(), so an extra draw shifts what later calls get.
 */
#include "levelgen/random_source.h"

namespace levelgen {
namespace {

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

std::uint64_t RandomSource::mix(std::uint64_t x) {
    // splitmix64's finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

RandomSource::RandomSource(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& s : s_) {
        // Feeding each word into the next cannot leave all four zero, a state next() would never
        // get out of.
        x = mix(x);
        s = x;
    }
}

std::uint64_t RandomSource::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int RandomSource::below(int n) {
    // Returns without a draw, so the stream stays where it was.
    if (n <= 1) return 0;
    // Lemire's multiply-and-shift with rejection of the short last interval.
    const auto bound = static_cast<std::uint64_t>(n);
    unsigned __int128 m = static_cast<unsigned __int128>(next()) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        // This is 2^64 mod n: for n = 6 it is 4, so low halves 0 to 3 are redrawn.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(next()) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<int>(m >> 64);
}

double RandomSource::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

}  // namespace levelgen
