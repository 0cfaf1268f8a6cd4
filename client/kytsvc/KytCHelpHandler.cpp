// Help panels for controls without their own: the window's table, then the window's panel, then
// the general one.
#include <kytsvc/KytCHelpHandler.h>

HString KytCHelpHandler::HelpPair::print() const { return HString(key_) + "->" + HString(helpId_); }

HString KytCHelpHandler::HelpTable::print() const {
  HString text("(");
  for (const HelpPair& pair : *this) {
    if (text.length() > 1)
      text += " ";
    text += pair.print();
  }
  return text + ")";
}

KytCHelpHandler::KytCHelpHandler(HHelpWindow* helpWindow, HWindow* window, unsigned long generalHelpId,
                                 unsigned long windowHelpId, unsigned long windowSubtopic,
                                 HelpTable** tables)
    : helpWindow_(helpWindow), window_(window), generalHelpId_(generalHelpId),
      windowHelpId_(windowHelpId), tables_(tables), windowSubtopic_(windowSubtopic) {}

bool KytCHelpHandler::keysHelpId(HHelpEvent& event) {
  event.setHelpId(keysHelpPanel);
  return true;
}

bool KytCHelpHandler::showPanel(unsigned long helpId) {
  // A panel missing from the library is reported by the help window itself.
  helpWindow_->show(helpId);
  return true;
}

bool KytCHelpHandler::subitemNotFound(HHelpEvent& event) {
  if (!helpWindow_)
    return false;
  const bool ownTopic = window_ && event.topicId() == window_->id();
  if (ownTopic && tables_ && *tables_) {
    const auto pair = (*tables_)->find(HelpPair(event.subtopicId(), 0));
    if (pair != (*tables_)->end())
      return showPanel(pair->helpId());
  }
  if (ownTopic && windowSubtopic_ != 0 && windowSubtopic_ == event.subtopicId())
    return showPanel(windowHelpId_);
  if (ownTopic && windowHelpId_ != 0)
    return showPanel(windowHelpId_);
  if (generalHelpId_ != 0)
    return showPanel(generalHelpId_);
  return false;
}
