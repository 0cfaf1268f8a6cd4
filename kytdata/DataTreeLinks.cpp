#include "DataTreeNetLinks.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageWalk.h>
#include <kytdata/DataTreeLinks.h>
#include <kytdata/Rules.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>

namespace {

// The category's rules, the message's own and those of its layout, from the start of the part.
int partMessageDefaults(const CMessage& definition, const HString& category, DMessage* message,
                        HString& error) {
  if (!message) return 1;
  KytAPIMPMessageErrorList unused;
  DMessageWalk walk(*message, unused);
  return definition.defaultSetting(0, categoryMessageList(*message, category), walk, error);
}

// Runs a default setting walk over the part at the reference; rebuild and performed come back as
// the walk's settings left them.
template <class Run>
int walkDefaults(const KytAPIFieldReference& reference, DMessage* message, int& rebuild,
                 int& performed, Run run) {
  rebuild = 0;
  performed = 0;
  if (!message) return 1;
  KytAPIMPMessageErrorList unused;
  DMessageWalk walk(*message, unused, reference);
  const int result = run(walk);
  rebuild = walk.rebuild();
  performed = walk.performed();
  return result;
}

int partLayoutDefaults(const CMessageControlList& layout, int first, int last, int mode,
                       const KytAPIFieldReference& reference, DMessage* message, HString& error,
                       int& rebuild, int& performed) {
  return walkDefaults(reference, message, rebuild, performed, [&](DMessageWalk& walk) {
    return layout.defaultSetting(first, last, mode, walk, error);
  });
}

// The layout entry's defaults for the element a write created at the reference. Most entries name
// none: those are passed by without a walk.
int partElementDefaults(const CMessageControlList& layout, int position, int occurrence,
                        const KytAPIFieldReference& reference, DMessage* message, HString& error,
                        int& rebuild, int& performed) {
  if (!layout.hasDefaultSettingsAt(position)) {
    rebuild = 0;
    performed = 0;
    return 1;
  }
  return walkDefaults(reference, message, rebuild, performed, [&](DMessageWalk& walk) {
    return layout.defaultSettingOfCreatedElement(position, occurrence, walk, error);
  });
}

// The imbedded message entry of the definition's layout at position; "not determined" and a
// failed determination both leave the type unknown.
int layoutDetermination(const CMessage& definition, int position,
                        const KytAPIFieldReference& reference, const DMessage* message,
                        HString& category, HString& messageType, HString& version, HString& release,
                        HString& error) {
  const CMessageControlList* layout = definition.messageList();
  if (!layout || position < 1 || position > layout->count()) return 0;
  const CMessageControlPointer* element = layout->elementAtPosition(position);
  if (element->tag() != messageImbeddedMessageTag || !element->entry()) return 0;
  return element->messageImbeddedMessage()->determineImbeddedMessageType(
             reference, message, category, messageType, version, release, error) == 1;
}

const CMessage* rulesDefinition(const DMessage* message, const HString& category,
                                const HString& messageType, const HString& version,
                                const HString& release, HString& error) {
  if (!message || !message->rules()) return nullptr;
  return message->rules()->getMessageDef(category, messageType, version, release, error);
}

// The definition's delete walk over the part: undetermined types are no change.
int layoutRecheck(DMessage* message, int refuse) {
  const CMessage* definition = message ? message->message() : nullptr;
  if (!definition) return 1;
  KytAPIMPMessageErrorList unused;
  DMessageWalk walk(*message, unused);
  return definition->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(refuse, walk);
}

} // namespace

DataTreeLinks defaultDataTreeLinks() {
  return {partMessageDefaults,
          partLayoutDefaults,
          partElementDefaults,
          layoutDetermination,
          rulesDefinition,
          layoutRecheck,
          datatree::mapMessageFromNet,
          datatree::mapMessageToNet};
}

DataTreeLinks& dataTreeLinks() {
  static DataTreeLinks links = defaultDataTreeLinks();
  return links;
}
