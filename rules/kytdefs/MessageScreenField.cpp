// The field entry of a screen layout: read, view, print and load-time validation.
#include "ScreenWalk.h"

#include <kytdefs/Field.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/FieldScreenView.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageScreenField.h>
#include <kytdefs/ScreenId.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytdefs/ScreenObjects.h>

#include <kytprim/ClientRules.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

// The field's current option letter; empty when the data holds none.
HString readOption(const CheckContext& context, KytAPIFieldReference& reference) {
  // These settings change the caller's reference in place and are not undone here, so buildView
  // and print go on with option 1, data area 0 and subfield "0" set on it after a read.
  reference.setOption(1);
  reference.setDataArea(0);
  reference.setSubfield(HString("0"));
  KytAPIMessageManipulationReport report;
  HString option;
  // The report is not looked at: the caller gets nothing but the string, which starts out empty.
  context.access.readWithReport(context.message, reference, report, option);
  return option;
}

// A field whose option letter has no field rule cannot be shown: the letter is refused.
const CField* fieldRuleFor(const CMessageMessageField& field, const HString& option,
                           HString& error) {
  const CField* rule = field.getFieldRule(option);
  // The text names the letters the field does allow, not the one refused. When a rule is found,
  // error stays as it was.
  if (!rule) error = getErrorMessage("kytmp", kytmp::optionNotAllowed, {field.optionList()});
  return rule;
}

// The reference must already name the field and its position, which both callers see to with
// screenwalk::address.
bool fieldPresent(const CheckContext& context, const KytAPIFieldReference& reference) {
  KytAPIMessageManipulationReport report;
  screenwalk::query(context, reference, report);
  return report.fieldPresent() != 0;
}

} // namespace

// The reads follow the order of the parts in the record, each moving position on, so reordering
// them would put values into the wrong fields.
int CMessageScreenField::extractData(HString& text, int& position, HString& error,
                                     DClientRules& rules) {
  if (!skipRecordCode<CMessageScreenField>(text, position)) return 0;
  fieldName_.set(this, rules.extractString(text, position));
  position_.set(getInteger(text, position));
  id_.set(this, rules.extractString(text, position));
  CBufferList* literals = nullptr;
  int read = extractSharedRule<CBufferList, SharedKindName::hStringList>(literals, text, position,
                                                                         error, rules);
  // Set whatever the result was: after a failed read the entry holds what the extraction left in
  // literals, which is null if it was not touched.
  literalList_.set(this, literals);
  return read;
}

// Leads from the screen entry to the field entry of the message by name and position. View, print
// and validation all start here, so an entry pointing at nothing usable ends each of them with 0
// and a text in error.
const CMessageMessageField* CMessageScreenField::messageField(const CMessage& message,
                                                              HString& error) const {
  const CMessageControlPointer* element =
      screenwalk::layoutElement(message, fieldName(), position(), error);
  if (!element) return nullptr;
  // The tag is tested before messageField() is called because an element can stand for other kinds
  // of entry, and it may also have no entry at all.
  if (element->tag() != messageFieldTag || !element->entry()) {
    error = getErrorMessage("kytmp", kytmp::screenLayoutEntryMissing,
                            {fieldName(), HString(position())});
    return nullptr;
  }
  return element->messageField();
}

// Finds the message's field, reads its option letter, builds the controls into a list of their own
// and then hangs that list under a new field object. A result of 1 does not mean that something
// was added to the list.
int CMessageScreenField::buildView(const CheckContext& context, const CMessage* message,
                                   DScreenList* list, KytAPIFieldReference& reference,
                                   const CMessageControlList*, int&, HString& error) const {
  const CMessageMessageField* field = messageField(*message, error);
  if (!field) return 0;
  // Must come before the presence query and the option read, as both work on whatever the
  // reference addresses.
  screenwalk::address(reference, fieldName(), position());
  // A field without data is skipped as a success, with the list untouched, so the next entry takes
  // the position and line this one would have had.
  if (context.access.onlyFieldsWithData(context.message) && !fieldPresent(context, reference))
    return 1;
  // A field without option letters gets an empty option without any read, so the reference also
  // keeps the option, data area and subfield it has after addressing.
  HString option = field->optionList().isEmpty() ? HString() : readOption(context, reference);
  DScreenMessage* screen = list->screenMessage();
  // The controls stay on the imbedded level of the surrounding list; imbedded messages and
  // sequences go one level deeper.
  DScreenList* children = screen->newScreenList(list->imbeddedLevel());
  int lowestLine = 0, rightmostColumn = 0;
  if (!buildControls(context, *field, reference, option, children, lowestLine, rightmostColumn,
                     error)) {
    // No screen object holds the list yet, so it has to be deleted here.
    delete children;
    return 0;
  }
  // The position and line come from the list as it is before the append, so the object has to be
  // created first and appended after. Controls reaching to column 40 hand over 42.
  DScreen* object = screen->newScreenField(
      list, screenwalk::nextPosition(list), reference, screenwalk::nextLine(list), lowestLine,
      rightmostColumn + 2, message, this, children, literalList());
  screenwalk::append(list, object, children);
  return 1;
}

// Narrows down in two steps: the option letter selects the field rule, then this entry's id
// selects the rule's screen definition. The caller starts lowestLine and rightmostColumn at 0 and
// gets the extent of the controls back in them.
int CMessageScreenField::buildControls(const CheckContext& context,
                                       const CMessageMessageField& field,
                                       KytAPIFieldReference& reference, const HString& option,
                                       DScreenList* children, int& lowestLine, int& rightmostColumn,
                                       HString& error) const {
  const CField* rule = fieldRuleFor(field, option, error);
  if (!rule) return 0;
  const CFieldScreenList* screens = rule->screenDefinition(id(), reference, context, error);
  if (!screens) return 0;
  return children->screenMessage()->buildFieldControls(
      *screens,
      {context, children, reference, literalList(), field.optionList(), field.emptyOption(),
       rule->getMaximumDataAreas(), error, rule, &field},
      lowestLine, rightmostColumn);
}

// Takes the same path as buildView, but whether empty fields are left out comes as a parameter
// here instead of being asked of the message access.
int CMessageScreenField::print(HString& out, const CheckContext& context, const CMessage& message,
                               KytAPIFieldReference& reference, HString& error,
                               int onlyFieldsWithData, const HString&, const CMessageControlList*,
                               int&) const {
  const CMessageMessageField* field = messageField(message, error);
  if (!field) return 0;
  screenwalk::address(reference, fieldName(), position());
  if (onlyFieldsWithData && !fieldPresent(context, reference)) return 1;
  // A field with option letters has its letter read even without an empty option: its rule
  // depends on it.
  HString letters = field->optionList();
  HString option = field->emptyOption().isEmpty() && letters.isEmpty()
                       ? HString()
                       : readOption(context, reference);
  // The letter to print can differ from the one stored. With the option list "A", no letter in the
  // data and a field that needs an option, option stays empty while printOption becomes "A".
  HString printOption = option;
  if (!field->withoutOptionAllowed() && option.isEmpty() && letters.length() == 1)
    printOption = letters;
  // The letter as stored has priority, and a miss sets no error yet. The second lookup, with
  // printOption, is the one that writes the refusal.
  const CField* rule = field->getFieldRule(option);
  if (!rule) rule = fieldRuleFor(*field, printOption, error);
  if (!rule) return 0;
  const CScreenIdList* ids = rule->screenIdList();
  const CScreenId* chosen =
      ids ? ids->getScreenDefinition(id(), reference, context, error) : nullptr;
  const CFieldScreenList* screens = chosen ? chosen->fieldScreenList() : nullptr;
  if (!screens) {
    // Without an id list no lookup has run, so any text in error is older and would hide the one
    // built below. With a list, a text in error ends the print and is kept.
    if (!ids) error = HString();
    if (!error.isEmpty()) return 0;
    HString name = rule->fieldName();
    // A rule for field 50 with option K is reported as "50 Option=K".
    if (!rule->option().isEmpty()) name += HString(" Option=") + rule->option();
    error = getErrorMessage("kytmp", kytmp::noScreenDefinition, {name, id()});
    return 0;
  }
  return screens->print(out, context, reference, error, literalList(), printOption);
}

// Needs no message data and no check context, just the definitions. Both ids are passed on:
// layoutId from the caller and this entry's own id for the screen definition the field must have.
int CMessageScreenField::validateField(const HString& category, const CMessage& message,
                                       HString& error, const HString& layoutId) const {
  const CMessageMessageField* field = messageField(message, error);
  if (!field) return 0;
  return field->validateFieldHasScreenDefinition(category, message.messageType(), layoutId, id(),
                                                 error);
}
