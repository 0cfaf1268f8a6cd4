// What the tests of the desktop's small dialogs share: pressing a button as the operator would,
// and a log of the attribute events a dialog raises with their texts.
#pragma once

#include "DeskFixture.h"

#include <haldenui/HButtons.h>
#include <kytsvc/KytCConnections.h>
#include <loomkit/HObserver.h>

#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

namespace desktest {

inline void click(HPushButton& button) { qobject_cast<QPushButton*>(button.widget())->click(); }

// Keeps "<id>=<text>" for each event of the identifiers it watches.
class EventLog : public HObserver {
public:
  explicit EventLog(std::vector<HNotificationId> ids) : ids_(std::move(ids)) {}
  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override {
    for (HNotificationId id : ids_)
      if (event.notificationId() == id)
        entries.push_back(std::string(id) + "=" + event.eventData().asString().std());
    return *this;
  }
  std::vector<std::string> entries;

private:
  std::vector<HNotificationId> ids_;
};

} // namespace desktest
