// The screen links in force and their defaults.
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/ScreenLinks.h>

#include <kytdefs/FieldScreenList.h>

#include <kytdata/DMessage.h>
#include <kytdata/Rules.h>

namespace {

int noFieldView(const CFieldScreenList&, DMessage*, DScreenList*, KytAPIFieldReference&, int&, int&,
                int&, const CBufferList*, const HString&, const HString&, HString&,
                const CMessageScreenField&, const HString&) {
  return 0;
}
int controlsPrint(const CFieldScreenList& screens, HString& out, DMessage* tree,
                  KytAPIFieldReference& reference, HString& error, const CBufferList* literals,
                  const HString& option) {
  return screens.print(out, tree, reference, error, literals, option);
}
// An undetermined type leaves the four strings as the determination left them: the screen then
// finds no definition and shows the imbedded message empty.
int imbeddedType(const CMessageControlPointer& element, KytAPIFieldReference& reference,
                 DMessage* tree, HString& category, HString& messageType, HString& version,
                 HString& release, HString& error) {
  const CMessageMessageImbeddedMessage* entry =
      element.tag() == messageImbeddedMessageTag ? element.messageImbeddedMessage() : nullptr;
  if (!entry) return 0;
  return entry->determineImbeddedMessageType(reference, tree, category, messageType, version,
                                             release, error) != 0;
}
// A lookup's own text is not wanted: a type without a definition is shown empty.
const CMessage* treeDefinition(DMessage* tree, const HString& category, const HString& messageType,
                               const HString& version, const HString& release) {
  if (!tree || !tree->rules()) return nullptr;
  HString discarded;
  return tree->rules()->getMessageDef(category, messageType, version, release, discarded);
}
int treeOnlyFieldsWithData(DMessage* tree) { return tree ? tree->onlyFieldsWithData() : 0; }
int treeRequestType(DMessage* tree) { return tree ? tree->operation() : 0; }

} // namespace

ScreenLinks defaultScreenLinks() {
  return ScreenLinks{&noFieldView,    &controlsPrint,          &imbeddedType,
                     &treeDefinition, &treeOnlyFieldsWithData, &treeRequestType};
}

ScreenLinks& screenLinks() {
  static ScreenLinks links = defaultScreenLinks();
  return links;
}
