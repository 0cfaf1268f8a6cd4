// The screen links in force and their defaults.
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/ScreenLinks.h>

namespace {

// Turns the member call into a plain function that can be stored in ScreenLinks, with the list as
// its first parameter. All other arguments pass through unchanged, the reference parameters
// included.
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

} // namespace

ScreenLinks defaultScreenLinks() {
  // Matched to the members by order, as nothing names them here.
  return ScreenLinks{&fieldView, &controlsPrint};
}

// Built on the first call and shared from then on; a function set through the reference applies to
// all later callers.
ScreenLinks& screenLinks() {
  static ScreenLinks links = defaultScreenLinks();
  return links;
}
