#pragma once

#include "calc/number/Extended.h"
#include "calc/search/SearchBox.h"

namespace slivra {

// SUM-BINADE, a fact of the search's map (calc/search/README.md): for a box of positive widths
// on a decimal or binary grid and positive counts, the literal total S of every combination of
// grid total N lies within this slack of q = fl(N / Scale). It charges each of the k - 1
// additions half a unit in the last place of the sums' binade and the products 2^-64 of
// themselves, with the widths' offsets from their grid points read exactly:
//   (2^-64 (1 + rho) + rho)(1 + 2^-64) q + (k - 1) 2^(b - 64) + 2^(e - 64),
// rho the greatest offset relative to its grid point, 2^b the binade of the greatest partial
// sum and 2^e that of q. rho is exact where the scale is an integer below 2^62 and otherwise
// `boundedRho`, an upper bound of it; where it reaches 2^-20 the slack is infinite.
//   widths 5.32 and four of 0.3 on the grid of hundredths, q = 388.98 -> 3.8 units in the
//   last place of q
class BinadeSlack {
  public:
    BinadeSlack(const SearchBox& box, const WidthGrid& grid, Extended boundedRho);

    Extended operator()(Extended q) const;

  private:
    int m_k;
    Extended m_rho;
    Extended m_ratio;  // of q: the products' rounding and the widths' offsets
};

}  // namespace slivra
