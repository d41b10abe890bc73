// The sweep that lists the units of the battlefield for one drawing.
#include "battlerules/board_scan.h"

namespace board_scan {

void CollectUnitAnchors(const Grid& chits, std::vector<Anchor>& out) {
  out.clear();
  // Every value but 0: the range 1 .. -1 wraps round all the others.
  ForEachCellInRange(chits, kGridWidth - 1, kBattlefieldRows - 1, 1, -1,
                     [&out](int x, int y, int32_t chit) { out.push_back({x, y, chit}); });
}

}  // namespace board_scan
