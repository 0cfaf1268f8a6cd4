// The screen links in force and their defaults.
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/ScreenLinks.h>

#include <kytdefs/FieldScreenList.h>

#include <kytdata/DMessage.h>
#include <kytdata/Rules.h>

namespace {

int fieldView(const CFieldScreenList& screens, DMessage* tree, DScreenList* children,
              KytAPIFieldReference& reference, int& lowestLine, int& rightmostColumn, int& unused,
              const CBufferList* literals, const HString& optionLetters, const HString& emptyOption,
              int maximumDataAreas, HString& error, const CField* rule,
              const CMessageMessageField* field) {
  return screens.buildView(tree, children, reference, lowestLine, rightmostColumn, unused, literals,
                           optionLetters, emptyOption, maximumDataAreas, error, rule, field);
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

} // namespace

ScreenLinks defaultScreenLinks() {
  return ScreenLinks{&fieldView, &controlsPrint, &imbeddedType, &treeDefinition};
}

ScreenLinks& screenLinks() {
  static ScreenLinks links = defaultScreenLinks();
  return links;
}
