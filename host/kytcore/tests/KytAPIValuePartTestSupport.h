// Records the identifiers a value object announces, in order, as an observer attached to it from
// construction on.
#pragma once

#include <kytcore/KytAPIValuePart.h>
#include <testkit/RecordingObserver.h>

class KytAPIValueRecorder : public testkit::RecordingObserver {
public:
  explicit KytAPIValueRecorder(KytAPIValuePart& part) { part.addObserver(*this); }
};
