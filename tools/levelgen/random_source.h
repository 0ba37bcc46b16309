#pragma once

#include <cstdint>
#include <vector>

namespace levelgen {

// The generator's own random numbers (xoshiro256**, seeded through splitmix64): the same seed gives the
// same sequence on every machine and with every standard library, which std::*_distribution does not.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in 0 .. n - 1 (n > 0), without modulo bias.
    int below(int n);
    // Uniform in lo .. hi, both included.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Uniform in [0, 1).
    double unit();
    bool chance(double p) { return unit() < p; }

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }
    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[static_cast<std::size_t>(below(static_cast<int>(i)))]);
        }
    }

    static std::uint64_t mix(std::uint64_t x);

  private:
    std::uint64_t s_[4];
};

}  // namespace levelgen
