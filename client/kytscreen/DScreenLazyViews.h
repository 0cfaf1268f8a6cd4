// The occurrences of a root screen whose windows wait, and the watch on the view port that builds
// them once they come near the part of the message shown.
#pragma once

#include <QObject>

#include <memory>
#include <set>

class DScreenOccurrence;

struct DScreenLazyViews {
  std::set<DScreenOccurrence*> waiting;
  std::unique_ptr<QObject> watch;
};
