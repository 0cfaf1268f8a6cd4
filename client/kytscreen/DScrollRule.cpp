// The scroll rule: leave a control whose first line shows, keep the first page when the control
// lies in it, else prefer the page above (backward walk) or a structure's top line, and last put
// the control's own line at the top.
#include <kytscreen/DScrollRule.h>

int scrollLineFor(const DScrollRequest& r, const HSequence<int>& candidates) {
  const int T = r.firstVisible;
  const int B = T + r.visibleLines;
  const int span = B - T - 1;
  const int last = r.line + r.height - 1;
  if (r.line >= T && last < B) return -1;
  if (T <= r.line && r.line < B) return -1;
  if (last <= span) return 0;
  if (r.mode == 1) {
    const int d = T - span - 1;
    if (d > 0 && last <= span + d) return d;
  }
  if (r.mode == 2) {
    if (!candidates.isEmpty() && last <= span + candidates.lastElement())
      return candidates.lastElement();
    return r.line;
  }
  for (std::size_t i = 1; i <= candidates.numberOfElements(); ++i) {
    const int v = candidates.elementAtPosition(i);
    if (last <= span + v) return v;
  }
  return r.line;
}
