// The screen links in force and their defaults.
#include <kytdefs/ScreenLinks.h>

#include <kytdata/DMessage.h>
#include <kytdata/Rules.h>

namespace {

int noFieldView(const CFieldScreenList&, DMessage*, DScreenList*, KytAPIFieldReference&, int&, int&,
                int&, const CBufferList*, const HString&, const HString&, HString&,
                const CMessageScreenField&, const HString&) {
  return 0;
}
int noFieldPrint(const CFieldScreenList&, HString&, DMessage*, KytAPIFieldReference&, HString&,
                 const CBufferList*, const HString&) {
  return 0;
}
int noImbeddedType(const CMessageControlPointer&, KytAPIFieldReference&, DMessage*, HString&,
                   HString&, HString&, HString&, HString&) {
  return 0;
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
  return ScreenLinks{&noFieldView,    &noFieldPrint,           &noImbeddedType,
                     &treeDefinition, &treeOnlyFieldsWithData, &treeRequestType};
}

ScreenLinks& screenLinks() {
  static ScreenLinks links = defaultScreenLinks();
  return links;
}
