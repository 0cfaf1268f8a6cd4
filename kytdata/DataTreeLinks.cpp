#include <kytdata/DMessage.h>
#include <kytdata/DataTreeLinks.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/Rules.h>

#include <kytrulex/CreationAndReadExits.h>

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

int noMessageDefaults(const CMessage&, const HString&, DMessage*, HString&) { return 1; }

int noLayoutDefaults(const CMessageControlList&, int, int, int, const KytAPIFieldReference&,
                     DMessage*, HString&, int&, int&) {
  return 1;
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
  return {partReadExit,      noAutomaticFill, partCreationExit, noMessageDefaults, noLayoutDefaults,
          noElementDefaults, notDetermined,   rulesDefinition,  typesUnchanged};
}

DataTreeLinks& dataTreeLinks() {
  static DataTreeLinks links = defaultDataTreeLinks();
  return links;
}
