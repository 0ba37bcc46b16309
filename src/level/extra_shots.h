#pragma once

namespace qb {

// Grants n more shots to the running level (nothing when no level runs): what the out-of-moves offer
// and its video offer pay out.
void grantExtraShots(int shots);

}  // namespace qb
