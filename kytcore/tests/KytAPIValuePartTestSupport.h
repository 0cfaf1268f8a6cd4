// Records the identifiers a value object announces, in order.
#pragma once

#include <kytcore/KytAPIValuePart.h>

#include <string>
#include <vector>

class KytAPIValueRecorder {
public:
  explicit KytAPIValueRecorder(KytAPIValuePart& part) {
    part.addObserver([this](KytAPIValuePart::Id id, const KytAPIValuePart& notifier) {
      ids.emplace_back(id);
      notifiers.push_back(&notifier);
    });
  }
  std::vector<std::string> ids;
  std::vector<const KytAPIValuePart*> notifiers;
};
