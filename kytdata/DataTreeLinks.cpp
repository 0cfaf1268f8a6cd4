#include "DataTreeNetLinks.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageWalk.h>
#include <kytdata/DataTreeLinks.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/Rules.h>

#include <kytrulex/CreationAndReadExits.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>

namespace {

// The part's rule exits need the processing object that owns the part.
KytAPIMessageProcessing* processingOf(const DMessage* message) {
  return message && message->owner() ? message->owner()->messageProcessing() : nullptr;
}

int partReadExit(const DMessage* message, int& status, const KytAPIFieldReference& reference,
                 KytAPIMessageManipulationReport& report, HString& data) {
  KytAPIMessageProcessing* processing = processingOf(message);
  if (!processing) return 0;
  return KytXRead(*processing, message->owner()->partName(), status, reference, report, data);
}

int noAutomaticFill(int, const HString&, DMessage*, KytAPIFieldReference, int, int, HString&,
                    const CMessage*, int, int) {
  return 1;
}

int partCreationExit(DMessage* message, const HString& category, const HString& messageType,
                     const HString& version, const HString& release, HString& error) {
  KytAPIMessageProcessing* processing = processingOf(message);
  if (!processing) return 1;
  return KytXCreationOfAPartCompleted(*processing, message->owner()->partName(), category,
                                      messageType, version, release, error);
}

// The category's rules, the message's own and those of its layout, from the start of the part.
int partMessageDefaults(const CMessage& definition, const HString& category, DMessage* message,
                        HString& error) {
  if (!message) return 1;
  KytAPIMPMessageErrorList unused;
  DMessageWalk walk(*message, unused);
  return definition.defaultSetting(0, categoryMessageList(*message, category), walk, error);
}

int partLayoutDefaults(const CMessageControlList& layout, int first, int last, int mode,
                       const KytAPIFieldReference& reference, DMessage* message, HString& error,
                       int& rebuild, int& performed) {
  rebuild = 0;
  performed = 0;
  if (!message) return 1;
  KytAPIMPMessageErrorList unused;
  DMessageWalk walk(*message, unused, reference);
  return layout.defaultSetting(first, last, mode, walk, error);
}

int noElementDefaults(const CMessageControlList&, int, int, const KytAPIFieldReference&, DMessage*,
                      HString&, int&, int&) {
  return 1;
}

int notDetermined(const CMessage&, int, const KytAPIFieldReference&, const DMessage*, HString&,
                  HString&, HString&, HString&, HString&) {
  return 0;
}

const CMessage* rulesDefinition(const DMessage* message, const HString& category,
                                const HString& messageType, const HString& version,
                                const HString& release, HString& error) {
  if (!message || !message->rules()) return nullptr;
  return message->rules()->getMessageDef(category, messageType, version, release, error);
}

int typesUnchanged(DMessage*, int) { return 1; }

} // namespace

DataTreeLinks defaultDataTreeLinks() {
  return {partReadExit,      noAutomaticFill, partCreationExit, partMessageDefaults, partLayoutDefaults,
          noElementDefaults, notDetermined,   rulesDefinition,  typesUnchanged,
          datatree::mapMessageFromNet, datatree::mapMessageToNet,
          datatree::mappingFromNetCompleted, datatree::mappingToNetCompleted};
}

DataTreeLinks& dataTreeLinks() {
  static DataTreeLinks links = defaultDataTreeLinks();
  return links;
}
