// The screen objects of a field: one per control of its field screen definition, each told
// whether it is read-only, keyed again, mandatory and what it shows at creation; the lines that
// multi-line controls leave free are removed at the end so that the controls below move up.
#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/FieldScreenView.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/ScreenObjects.h>
#include <kytdefs/Subfield.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/BufferList.h>
#include <kytprim/RuleExits.h>
#include <kytprim/DResult.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>

#include <kytprim/DRelatedData.h>

#include <algorithm>

namespace {

// The system colour of static texts.
constexpr int staticTextColour = 27;

// Request kinds that show a part without changing it, and the two that create one.
bool viewOnlyRequest(int operation) {
  return operation == 1 || operation == 4 || operation == 6 || operation == 8;
}
bool createRequest(int operation) { return operation == 0 || operation == 5; }

HString literalAt(const CBufferList* literals, int index) {
  // Indexes count from 1, so 0, an index past the end and a missing list all give an empty text.
  if (!literals || index < 1 || index > literals->count()) return HString();
  return literals->elementAtPosition(index);
}

// 1 when the subfield of the data area and the data area both have status 0 (mandatory).
int mandatorySubfield(const CField* field, int dataArea, int subfield) {
  const CDataAreaList* areas = field ? field->dataAreaList() : nullptr;
  const CDataArea* area = areas ? areas->definitionFor(dataArea) : nullptr;
  if (!area || area->status() != 0) return 0;
  const CSubfieldList* subfields = area->subfieldList();
  if (!subfields || subfield < 1 || subfield > subfields->count()) return 0;
  return subfields->elementAtPosition(subfield)->status() == 0 ? 1 : 0;
}

// An optional entry overrides the field definition: the callers then skip the mandatory test
// altogether. A build without an entry counts as not optional.
int optionalEntry(const FieldViewBuild& build) { return build.entry && build.entry->optional(); }

// The number the next object will have, 1 for an empty list. It has to be taken before the object
// is added.
unsigned long nextNumber(const DScreenList* list) { return list->numberOfElements() + 1; }

// Both flags start at 0, which lets the operator type. The later steps only ever set them to 1, so
// a lock once decided is not lifted again.
struct Editing {
  int readOnly = 0;
  int retype = 0;
};

// Read-only and retype by the control's editable setting; 0 when its condition fails.
int decideEditing(const CFieldScreen& control, FieldViewBuild& build, int mode, int modeValue,
                  Editing& editing) {
  switch (control.editable()) {
    case editableByRequest: {
      CheckMessageAccess& access = build.context.access;
      int operation = access.requestType(build.context.message);
      if (viewOnlyRequest(operation)) {
        editing.readOnly = 1;
      } else if (operation == retypeRequest) {
        // In a retype request a position that is not asked for is locked, and so is one that is
        // asked for but holds no data, since there is nothing to compare the second keying with.
        if (!access.retypePosition(build.context.message, build.reference)) {
          editing.readOnly = 1;
          return 1;
        }
        HString value;
        access.readLines(build.context.message, build.reference, mode, modeValue, value);
        if (value.isEmpty())
          editing.readOnly = 1;
        else
          editing.retype = 1;
      }
      // Request kinds not named above arrive here with both flags at 0, so the control can be
      // edited.
      return 1;
    }
    case editableNever:
      editing.readOnly = 1;
      return 1;
    case editableConditional: {
      HString value;
      build.context.access.readLines(build.context.message, build.reference, mode, modeValue,
                                     value);
      // The checks fill results and the expression below combines them, so the checks must run
      // first. A check that returns 0 gives up the view, whereas an expression that turns out
      // false merely locks the control. Without an expression the control stays editable.
      DResultList results;
      DRelatedDataList related;
      int position = 1;
      if (const CCheckList* checks = control.conditionalEditableList())
        if (!checks->check(value, HString(), position, related, 0, build.reference, build.context,
                           build.error, results))
          return 0;
      const CExpressionList* condition = control.conditionalEditableExpressionList();
      HString falseText;
      if (condition && !condition->evaluate(results, falseText)) editing.readOnly = 1;
      return 1;
    }
    default:
      return 1;
  }
}

// Gives the same modes as the print code does for these item kinds, so that screen and print read
// an item alike; a change here belongs there too.
int textEditMode(int itemKind) {
  if (itemKind == itemSubfieldLines) return 2;
  if (itemKind == itemDataAreaLines) return 1;
  return 0;
}

} // namespace

// Keeps the ranges in ascending order, which removeFreeLines needs. With 3 to 5 and 9 to 12
// present, 7 to 8 is inserted between them, while 4 to 7 overlaps the first and turns it into 3 to
// 7. Ranges that merely touch are not joined.
void addReleasedLines(LineRanges& ranges, LineRange range) {
  for (auto it = ranges.begin(); it != ranges.end(); ++it) {
    if (range.upper < it->lower) {
      ranges.insert(it, range);
      return;
    }
    if (range.lower > it->upper) continue;
    it->lower = std::min(it->lower, range.lower);
    it->upper = std::max(it->upper, range.upper);
    return;
  }
  ranges.push_back(range);
}

namespace {

bool overlaps(int lower, int upper, const DScreen& object) {
  return object.Y() <= upper && object.Y() + object.height() - 1 >= lower;
}

// The lowest block of occupied lines inside r; false when no object occupies a line of r.
bool lowestOccupiedBlock(const DScreenList& list, LineRange r, LineRange& block) {
  bool found = false;
  for (unsigned long i = 1; i <= list.numberOfElements(); ++i) {
    const DScreen* object = list.elementAtPosition(i);
    if (!object || !overlaps(r.lower, r.upper, *object)) continue;
    // Lowest means nearest the bottom of the screen, that is, the largest line numbers. The
    // object's full extent is taken, so the block may reach beyond r on either side.
    int lower = object->Y(), upper = object->Y() + object->height() - 1;
    if (!found) {
      block = {lower, upper};
      found = true;
    } else if (lower <= block.upper && upper >= block.lower) {
      // An object that overlaps the block widens it, and one lying wholly further down replaces
      // it. One wholly above is passed over here and found by a later call, once the caller has
      // cut r off above this block.
      block = {std::min(block.lower, lower), std::max(block.upper, upper)};
    } else if (upper > block.upper) {
      block = {lower, upper};
    }
  }
  return found;
}

// Closes a gap by moving up every object that starts below its first line. Heights stay as they
// are, so the caller must pass only lines that no object occupies.
void removeRun(DScreenList& list, int first, int lines, int& bottom) {
  for (unsigned long i = 1; i <= list.numberOfElements(); ++i) {
    DScreen* object = list.elementAtPosition(i);
    if (object && object->Y() > first) object->setY(object->Y() - lines);
  }
  bottom -= lines;
}

} // namespace

void removeFreeLines(DScreenList& list, LineRanges ranges, int& bottom) {
  while (!ranges.empty()) {
    // Ranges are taken from the last to the first. Removing lines shifts only what lies further
    // down, so the line numbers in the ranges still waiting stay valid.
    LineRange r = ranges.back();
    ranges.pop_back();
    // bottom is one past the last line in use. With bottom at 10, a range of 10 to 12 is dropped
    // and one of 8 to 12 is cut to 8 to 9.
    if (r.lower > bottom - 1) continue;
    r.upper = std::min(r.upper, bottom - 1);
    while (r.lower <= r.upper) {
      LineRange block;
      if (!lowestOccupiedBlock(list, r, block)) {
        removeRun(list, r.lower, r.upper - r.lower + 1, bottom);
        break;
      }
      if (block.upper < r.upper) removeRun(list, block.upper + 1, r.upper - block.upper, bottom);
      r.upper = block.lower - 1;
    }
  }
}

ShownSize shownTextEditSize(int height, int width) {
  // Heights from 2 to 10 are roughly halved: 4 is shown with 3 lines and 10 with 6. Taller edits
  // get the fixed size below; height 1 never comes here because buildView makes an entry field of
  // it.
  if (height >= 2 && height <= 10) return {height / 2 + 1, width + 1};
  return {6, width + 3};
}

ShownSize shownExpansionSize(int height, int width) {
  // Rounds up before halving, so a height of 3 is shown with 3 lines where a text edit would get
  // 2. Height 1 grows to 2, one reason why buildView compares the heights before it releases
  // lines.
  if (height >= 1 && height <= 10) return {(height + 1) / 2 + 1, width + 1};
  return {7, width + 3};
}

int shownListBoxHeight(int height, int fullHeight) {
  if (fullHeight) return height;
  // The lower limit matters for height 1, where the halving gives 1 and the box still gets 2
  // lines. Height 10 gives 6, the same as all taller boxes.
  if (height >= 1 && height <= 10) return std::max(2, height / 2 + 1);
  return 6;
}

int CFieldScreenLiteral::buildView(FieldViewBuild& build) const {
  HString text = fromLiteralList() ? literalAt(build.literals, literalIndex()) : literal();
  DScreenList* list = build.list;
  // A literal addresses no item of its own, so its object receives the reference as the control
  // before it left it.
  list->add(list->screenMessage()->newStaticText(list, nextNumber(list), build.reference, column(),
                                                 line(), height(), width(), text, staticTextColour,
                                                 alignment()));
  return 1;
}

void CFieldScreenTextEdit::buildFieldReference(KytAPIFieldReference& reference) const {
  switch (itemKind()) {
    case itemOption:
      reference.setOption(1);
      reference.setDataArea(0);
      reference.setSubfield("0");
      return;
    case itemSubfield:
    case itemSubfieldLines:
      reference.setOption(0);
      reference.setDataArea(dataArea());
      reference.setSubfield(HString(subfield()));
      return;
    case itemDataAreaLines:
      reference.setOption(0);
      reference.setDataArea(dataArea());
      reference.setSubfield("1");
      return;
    default:
      return;
  }
}

int CFieldScreenTextEdit::buildView(FieldViewBuild& build) const {
  int mandatory = 0;
  if (!optionalEntry(build)) {
    switch (itemKind()) {
      case itemOption:
        mandatory = 1;
        break;
      case itemSubfield:
      case itemSubfieldLines:
        mandatory = mandatorySubfield(build.field, dataArea(), subfield());
        break;
      case itemDataAreaLines:
        // Subfield 1 stands for the whole data area, the same one buildFieldReference addresses
        // for this kind.
        mandatory = mandatorySubfield(build.field, dataArea(), 1);
        break;
      default:
        break;
    }
  }
  // Must come before the steps below: the editing decision and the create exits work on the item
  // that build.reference points at.
  buildFieldReference(build.reference);
  Editing editing;
  if (!decideEditing(*this, build, textEditMode(itemKind()), modeValue(), editing)) return 0;

  HString initialText;
  CheckMessageAccess& access = build.context.access;
  DMessage* tree = build.context.message;
  if (createRequest(access.requestType(tree)) && createFill() != 0) {
    // The create exits belong to the part the tree is of.
    const RuleExits& exits = access.ruleExits(tree);
    KytAPIMessageProcessing* processing = access.processing(tree);
    const HString partName = access.partName(tree);
    int active = 1;
    // The exit can switch the fill off by setting active to 0; without an exit the fill is active.
    // If the exit itself fails, the whole view fails.
    if (createFillActiveExit() > 0 &&
        !exits.automaticFillForCreateActive(createFillActiveExit(),
                                            filledInCreateIsCustomizableByExitControlData(),
                                            processing, partName, build.reference, active,
                                            build.error))
      return 0;
    if (active) {
      // 2 takes the control's own literal, 3 an entry of the literal list and 4 the text an exit
      // supplies. Any other value leaves the text empty.
      if (createFill() == 2) {
        initialText = literalUsedInCreate();
      } else if (createFill() == 3) {
        initialText = literalAt(build.literals, createLiteralIndex());
      } else if (createFill() == 4 &&
                 !exits.literalDisplayedInCreate(
                     createLiteralExit(), filledInCreateLiteralIsSetByExitControlData(), processing,
                     partName, build.reference, build.optionLetters, initialText, build.error)) {
        return 0;
      }
    }
    // Only a text that was really filled in locks the control; when the fill yields nothing, the
    // operator can still type.
    if (!initialText.isEmpty()) editing.readOnly = 1;
  }

  DScreenList* list = build.list;
  DScreenMessage* screen = list->screenMessage();
  // Locks the option when there is nothing to choose: a single letter is allowed, the entry may
  // not go without one, the field requires data, and the screen is set to fill the option by
  // itself.
  if (!(build.entry && build.entry->withoutOptionAllowed()) && itemKind() == itemOption &&
      build.optionLetters.length() == 1 && build.maximumDataAreas > 0 && build.field &&
      build.field->dataRequired() && screen->customizableOptionForAutomaticOptionFill())
    editing.readOnly = 1;

  if (height() == 1) {
    list->add(screen->newEntryField(list, nextNumber(list), build.reference, column(), line(),
                                    height(), width(), this, editing.readOnly, editing.retype,
                                    mandatory, initialText));
    return 1;
  }
  ShownSize shown = shownTextEditSize(height(), width());
  list->add(screen->newMultiLineEdit(list, nextNumber(list), build.reference, column(), line(),
                                     shown.height, shown.width, this, editing.readOnly,
                                     editing.retype, mandatory, initialText));
  if (shown.height < height())
    addReleasedLines(build.released, {line() + shown.height, line() + height() - 1});
  return 1;
}

void CFieldScreenListBox::buildFieldReference(KytAPIFieldReference& reference) const {
  reference.setOption(0);
  reference.setDataArea(dataArea());
  reference.setSubfield(HString(subfield()));
}

int CFieldScreenListBox::buildView(FieldViewBuild& build) const {
  int mandatory = optionalEntry(build) ? 0 : mandatorySubfield(build.field, dataArea(), subfield());
  buildFieldReference(build.reference);
  Editing editing;
  if (!decideEditing(*this, build, 0, 0, editing)) return 0;
  DScreenList* list = build.list;
  // A shortened list box releases no lines, unlike the text edit and the expansion, so the
  // controls below it keep their distance.
  list->add(list->screenMessage()->newListBox(list, nextNumber(list), build.reference, column(),
                                              line(), shownListBoxHeight(height(), fullHeight()),
                                              width(), this, editing.readOnly, editing.retype,
                                              mandatory));
  return 1;
}

int CFieldScreenExpansion::buildView(FieldViewBuild& build) const {
  build.reference.setOption(0);
  build.reference.setDataArea(dataArea());
  build.reference.setSubfield(HString(subfield()));
  ShownSize shown = shownExpansionSize(height(), width());
  DScreenList* list = build.list;
  list->add(list->screenMessage()->newExpansion(list, nextNumber(list), build.reference, column(),
                                                line(), shown.height, shown.width, this));
  if (shown.height < height())
    addReleasedLines(build.released, {line() + shown.height, line() + height() - 1});
  return 1;
}

int CFieldScreenPointer::buildView(FieldViewBuild& build) const {
  switch (kind()) {
    case 0:
      return fieldScreenLiteral() ? fieldScreenLiteral()->buildView(build) : 0;
    case 1:
      return fieldScreenTextEdit() ? fieldScreenTextEdit()->buildView(build) : 0;
    case 2:
      return fieldScreenExpansion() ? fieldScreenExpansion()->buildView(build) : 0;
    case 3:
      return fieldScreenListBox() ? fieldScreenListBox()->buildView(build) : 0;
    // An unknown kind, like a missing control, counts as a failure and stops the view of the whole
    // field.
    default:
      return 0;
  }
}

int CFieldScreenList::buildView(const FieldControlsBuild& fieldBuild, int& bottomLine,
                                int& rightColumn) const {
  DScreenList* list = fieldBuild.list;
  LineRanges released;
  FieldViewBuild build{fieldBuild, released};
  for (const CFieldScreenPointer& control : *this) {
    if (!control.buildView(build)) return 0;
    // Each control appends one object, so the last element is the one just built. The maxima start
    // from the values passed in, which keeps bounds reached earlier, and both are one past the
    // last line or column in use.
    const DScreen* last = list->lastElement();
    if (!last) continue;
    bottomLine = std::max(bottomLine, last->Y() + last->height());
    rightColumn = std::max(rightColumn, last->X() + last->width());
  }
  // Has to wait until all controls are placed, since it moves the objects in the list and lowers
  // bottomLine to match.
  removeFreeLines(*list, released, bottomLine);
  return 1;
}
