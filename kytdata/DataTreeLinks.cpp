#include <kytdata/DMessage.h>
#include <kytdata/DataTreeLinks.h>
#include <kytdata/Rules.h>

namespace {

int noReadExit(const DMessage*, int&, const KytAPIFieldReference&,
               KytAPIMessageManipulationReport&, HString&) {
  return 0;
}

int noAutomaticFill(int, const HString&, DMessage*, KytAPIFieldReference, int, int, HString&,
                    const CMessage*, int, int) {
  return 1;
}

int creationAccepted(DMessage*, const HString&, const HString&, const HString&, const HString&,
                     HString&) {
  return 1;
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
  return {noReadExit,        noAutomaticFill,   creationAccepted, noMessageDefaults,
          noLayoutDefaults,  noElementDefaults, notDetermined,    rulesDefinition,
          typesUnchanged};
}

DataTreeLinks& dataTreeLinks() {
  static DataTreeLinks links = defaultDataTreeLinks();
  return links;
}
