// What the screen layout entries share: the address of a stretch in the field reference, the
// lookup of the message layout's element, the placement rule, the measured walk of inner entries
// and the titles made from message texts.
#pragma once

#include <halden/HString.h>

#include <vector>

class CMessage;
class CMessageControlList;
class CMessageControlPointer;
struct CheckContext;
class DScreen;
class DScreenList;
class KytAPIFieldReference;
class KytAPIMessageManipulationReport;

namespace screenwalk {

// Name and position, option 0, data area 0, subfield "0".
void address(KytAPIFieldReference& reference, const HString& name, int position);
// The data tree's query of the reference; the report is cleared first.
int query(const CheckContext& context, const KytAPIFieldReference& reference,
          KytAPIMessageManipulationReport& report);
// The element of the message layout that the message index gives for (position, name); null
// with 2254 when there is none.
const CMessageControlPointer* layoutElement(const CMessage& message, const HString& name,
                                            int position, HString& error);
// The Y of a new object in the list: below the last object, or 0.
int nextLine(const DScreenList* list);
unsigned long nextPosition(const DScreenList* list);
// Appends object to list and makes it the owner of children (when there are any).
void append(DScreenList* list, DScreen* object, DScreenList* children);
// Builds the entries first..last-1 of layout into list; every object added raises width and
// adds to height. 1, or 0 with the failing entry's text.
int buildInner(const CheckContext& context, const CMessage* message, DScreenList* list,
               KytAPIFieldReference& reference, const CMessageControlList* layout, int first,
               int last, int& height, int& width, HString& error);
// A message text of kytmp as a title: a final "." and then the first nine characters dropped.
HString title(int number, const std::vector<HString>& inserts);
// Appends line and "\r\n" unless line is empty.
void appendLine(HString& out, const HString& line);

} // namespace screenwalk
