// An exit anchor list that its owner ends when it goes, as the desktop and the flat functions do:
// the caches the exits filled through it are freed with it.
#pragma once

#include <kytproc/KytAPIMPUserExitAnchorList.h>

namespace testkit {

class EndedAnchorList : public KytAPIMPUserExitAnchorList {
public:
  ~EndedAnchorList() override { terminateAnchorList(); }
};

} // namespace testkit
