// Where the view of a message part scrolls to bring a newly focused control into view, in screen
// lines of the part.
#pragma once

#include <halden/HSequence.h>
#include <kyt/Export.h>

struct DScrollRequest {
  int firstVisible = 0;  // T: the first line shown at the top
  int visibleLines = 0;  // B - T
  int mode = 0;          // 0, 1 (backward walk) or 2 (forward walk, after a build)
  int line = 0;          // the control's first line
  int height = 1;        // the control's lines
};

// The line to put at the top, or -1 when the control is to stay where it is. candidates are the
// lines the structures on the way down proposed, in the order they were added.
KYT_EXPORT int scrollLineFor(const DScrollRequest& request, const HSequence<int>& candidates);
