#pragma once

namespace qb {

// The schedule of the sale offers. Only its opening rule exists so far.
class SalesSchedule {
  public:
    // Whether a sale offer opens by itself on a home entry: never until the offers exist.
    static bool canAutoShow() { return false; }
};

}  // namespace qb
