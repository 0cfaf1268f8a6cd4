// The pieces of the screen walks that every screen layout entry uses.
#include "ScreenWalk.h"

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageScreenField.h>
#include <kytdefs/ScreenObjects.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

namespace screenwalk {

// Clears option, data area and subfield along with the new address, so parts of the previous
// address cannot leak into the next query.
void address(KytAPIFieldReference& reference, const HString& name, int position) {
  reference.setName(name);
  reference.setPosition(position);
  reference.setOption(0);
  reference.setDataArea(0);
  reference.setSubfield(HString("0"));
}

int query(const CheckContext& context, const KytAPIFieldReference& reference,
          KytAPIMessageManipulationReport& report) {
  // Emptied first, because callers may reuse one report and old answers must not survive.
  report.clear();
  return context.access.queryItem(context.message, reference, report);
}

const CMessageControlPointer* layoutElement(const CMessage& message, const HString& name,
                                            int position, HString& error) {
  const CMessageIndex* entry = message.indexEntry(DataKeyValue{position, name});
  const CMessageControlList* layout = message.messageList();
  // The index gives a position counted from 1, which has to lie within the layout before it is
  // used.
  if (!entry || !layout || entry->position() < 1 || entry->position() > layout->count()) {
    error = getErrorMessage("kytmp", kytmp::screenLayoutEntryMissing, {name, HString(position)});
    return nullptr;
  }
  return layout->elementAtPosition(entry->position());
}

// The line just below the last object: Y 40 and height 20 give 60. An empty list starts at 0.
int nextLine(const DScreenList* list) {
  const DScreen* last = list->lastElement();
  return last ? last->Y() + last->height() : 0;
}

unsigned long nextPosition(const DScreenList* list) { return list->numberOfElements() + 1; }

void append(DScreenList* list, DScreen* object, DScreenList* children) {
  list->add(object);
  // The children learn their owner only after the list has taken the object.
  if (children) children->setOwner(object);
}

// Builds the entries from first up to but not including last. An entry may move i, and the loop
// goes on one after it. Height and width are added to what the caller passes in, so they need
// starting values: objects of 20 by 100 and 30 by 80 raise the height by 50 and the width to at
// least 100.
int buildInner(const CheckContext& context, const CMessage* message, DScreenList* list,
               KytAPIFieldReference& reference, const CMessageControlList* layout, int first,
               int last, int& height, int& width, HString& error) {
  for (int i = first; i < last && i <= layout->count(); ++i) {
    unsigned long before = list->numberOfElements();
    if (!layout->elementAtPosition(i)->buildView(context, message, list, reference, layout, i,
                                                 error))
      return 0;
    // An entry that added no object must not be measured, or the previous object would count
    // twice.
    if (list->numberOfElements() == before) continue;
    const DScreen* added = list->lastElement();
    height += added->height();
    if (width < added->width()) width = added->width();
  }
  return 1;
}

HString title(int number, const std::vector<HString>& inserts) {
  HString text = getErrorMessage("kytmp", number, inserts);
  // Drops the closing full stop, then the first nine characters: a text of 20 characters ending in
  // a full stop yields characters 10 to 19. Texts too short for this give an empty title.
  if (text.endsWith(".")) text = text.subString(1, text.length() - 1);
  return text.length() > 9 ? text.subString(10) : HString();
}

void appendLine(HString& out, const HString& line) {
  // An empty line is left out entirely, so it prints no blank line.
  if (line.isEmpty()) return;
  out += line;
  out += "\r\n";
}

} // namespace screenwalk
