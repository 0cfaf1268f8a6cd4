// The automatic fill while a message is created: the data tree calls it for a layout element
// after data was written into it or erased from it.
#include <kytrulex/CreateFunctionExits.h>
#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/DQualifier.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageSequenceEntries.h>

#include <kytprim/Literals.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIProcessingAccess.h>

namespace {

constexpr int fieldControlType = 0;

// Every write, erase and query of one rule shares one report; their return codes are not
// looked at. A processing object that is no longer live takes none of them.
class Writer {
public:
  // The processing object is looked up once; when it is not among the live ones access_ stays null
  // and the methods below make no access call. partName_ is only a reference, so the caller's
  // string must outlive the Writer.
  Writer(KytAPIMessageProcessing& processing, const HString& partName)
      : access_(liveProcessingObjects().find(&processing)), partName_(partName) {}

  void write(KytAPIFieldReference& r, const HString& value) {
    int returnCode = 0;
    if (access_) access_->writeMessageData(returnCode, partName_, r, report_, value);
  }
  void erase(KytAPIFieldReference& r) {
    int returnCode = 0;
    if (access_) access_->eraseMessageData(returnCode, partName_, r, report_);
  }
  // The highest subfield present in the item's data area; 0 when the query is not made.
  int highestSubfield(KytAPIFieldReference& r) {
    int returnCode = 0;
    if (access_) access_->queryMessageData(returnCode, partName_, r, report_);
    return report_.lastSubfield();
  }

private:
  KytAPIProcessingAccess* access_;
  const HString& partName_;
  KytAPIMessageManipulationReport report_;
};

// The layout and the position of the begin entry of the sequence or occurrence that r names;
// null when the element is of another kind or the index holds none. r is left at data area 0,
// subfield "0".
const CMessageControlList* sequenceLayout(KytAPIFieldReference& r, int kind,
                                          const CMessage* message, int& begin) {
  if (kind != create_fill::sequence && kind != create_fill::occurrence) return nullptr;
  r.setDataArea(0);
  r.setSubfield("0");
  const CMessageIndexList* index = message ? message->indexList() : nullptr;
  const CMessageControlList* layout = message ? message->messageList() : nullptr;
  if (!index || !layout) return nullptr;
  const CMessageIndex* entry = index->elementWithKey({r.position(), r.name()});
  begin = entry ? entry->position() : 0;
  return begin >= 1 && begin <= layout->count() ? layout : nullptr;
}

// The field entry at the layout position, or null for another kind of entry.
const CMessageMessageField* fieldAt(const CMessageControlList& layout, int position) {
  // Callers pass begin + 1 and end - 1 unchecked, so positions outside the layout must come back
  // as null here.
  if (position < 1 || position > layout.count()) return nullptr;
  const CMessageControlPointer* entry = layout.elementAtPosition(position);
  if (entry->controlType() != fieldControlType) return nullptr;
  return entry->messageField();
}

// Gives 0 when the entry has no such begin structure; the caller's end - 1 is then -1, which
// fieldAt answers with null.
int endPosition(const CMessageControlList& layout, int begin, bool sequence) {
  const CMessageControlPointer* entry = layout.elementAtPosition(begin);
  if (sequence) {
    const CMessageMessageBeginSequence* s = entry->messageBeginSequence();
    return s ? s->endPosition() : 0;
  }
  const CMessageMessageBeginRS* rs = entry->messageBeginRS();
  return rs ? rs->endPosition() : 0;
}

// Moves only the name and position; option, data area and subfield stay as the rule last set them.
void pointAt(KytAPIFieldReference& r, const CMessageMessageField& field) {
  r.setName(field.fieldName());
  r.setPosition(field.position());
}

} // namespace

// Picks the rule by exit number. A result of 0 comes with an error text; a rule that finds nothing
// to fill still answers 1. The reference goes by value, so rules may turn it to other fields
// freely.
int KytXAutomaticFillForCreateFunction(int exitNumber, const HString& controlData,
                                       KytAPIMessageProcessing& processing, const HString& partName,
                                       KytAPIFieldReference reference, int written, int kind,
                                       HString& errorText, const CMessage* message, int countBefore,
                                       int countAfter) {
  using Rule = int (*)(const HString&, KytAPIMessageProcessing&, const HString&,
                       KytAPIFieldReference, int, int, HString&, const CMessage*, int, int);
  static const Rule rules[] = {
      &KytXAutomaticFillForCreateFunctionExit1, &KytXAutomaticFillForCreateFunctionExit2,
      &KytXAutomaticFillForCreateFunctionExit3, &KytXAutomaticFillForCreateFunctionExit4};
  if (exitNumber < 1 || exitNumber > 4) {
    errorText = getErrorMessage("kytmp", kytmp::automaticFillExitUnknown, {HString(exitNumber)});
    return 0;
  }
  return rules[exitNumber - 1](controlData, processing, partName, reference, written, kind,
                               errorText, message, countBefore, countAfter);
}

// Keeps the SW16 fields that open and close a sequence in step with its content. They are written
// when the first data arrives and erased when an erase brings the count down to two. It applies
// only where the layout begins with an SW16 of option list "R" and ends with one of "S".
int KytXAutomaticFillForCreateFunctionExit1(const HString&, KytAPIMessageProcessing& processing,
                                            const HString& partName, KytAPIFieldReference r,
                                            int written, int kind, HString&,
                                            const CMessage* message, int countBefore,
                                            int countAfter) {
  int begin = 0;
  const CMessageControlList* layout = sequenceLayout(r, kind, message, begin);
  if (!layout) return 1;
  // The name tells a sequence from an occurrence here, so this must come before pointAt overwrites
  // it.
  const int end = endPosition(*layout, begin, r.name() == "sequence");
  const CMessageMessageField* first = fieldAt(*layout, begin + 1);
  const CMessageMessageField* last = fieldAt(*layout, end - 1);
  if (!first || !last) return 1;
  if (first->fieldName() != "SW16" || first->optionList() != "R" || last->fieldName() != "SW16" ||
      last->optionList() != "S")
    return 1;
  Writer writer(processing, partName);
  if (written && countBefore == 0 && countAfter == 1) {
    pointAt(r, *first);
    r.setOption(0);
    r.setDataArea(1);
    r.setSubfield("1");
    // The code word is looked up at the opening field and then serves for the closing one too, so
    // both carry the same text.
    const HString block = getSWIFTfield16CodeWord(processing, partName, r);
    // Alternatives leave the choice to the user.
    if (block.includes(":")) return 1;
    // Each field takes two writes: its option letter under option 1, then the code word under
    // option 0.
    r.setOption(1);
    writer.write(r, "R");
    r.setOption(0);
    writer.write(r, block);
    pointAt(r, *last);
    r.setOption(1);
    writer.write(r, "S");
    r.setOption(0);
    writer.write(r, block);
  } else if (!written && countBefore > 2 && countAfter == 2) {
    // A count falling from, say, 5 to 2 gets here, while one that was 2 before does not. r still
    // has data area 0 and subfield "0" from sequenceLayout, which the erases use.
    pointAt(r, *first);
    writer.erase(r);
    r.setPosition(last->position());
    writer.erase(r);
  }
  return 1;
}

// Does for an opening SW15 what exit 1 does for SW16, but there is no closing field, so the field
// goes once the count is down to 1. The option list must be a single character; with several the
// letter would be a choice.
int KytXAutomaticFillForCreateFunctionExit2(const HString&, KytAPIMessageProcessing& processing,
                                            const HString& partName, KytAPIFieldReference r,
                                            int written, int kind, HString&,
                                            const CMessage* message, int countBefore,
                                            int countAfter) {
  int begin = 0;
  const CMessageControlList* layout = sequenceLayout(r, kind, message, begin);
  if (!layout) return 1;
  const CMessageMessageField* first = fieldAt(*layout, begin + 1);
  if (!first || first->fieldName() != "SW15" || first->optionList().length() != 1) return 1;
  Writer writer(processing, partName);
  pointAt(r, *first);
  r.setDataArea(0);
  r.setSubfield("0");
  if (written && countBefore == 0 && countAfter == 1) {
    r.setOption(1);
    writer.write(r, first->optionList());
  } else if (!written && countBefore > 1 && countAfter == 1) {
    writer.erase(r);
  }
  return 1;
}

// Exit 3 has no fill of its own and answers 1 without touching the message.
int KytXAutomaticFillForCreateFunctionExit3(const HString&, KytAPIMessageProcessing&,
                                            const HString&, KytAPIFieldReference, int, int,
                                            HString&, const CMessage*, int, int) {
  return 1;
}

// Writes a field's qualifier when its first data arrives, provided the field allows just one, and
// takes it away when it is all that is left. It is the only rule here that can answer 0, which
// happens when the activity query fails.
int KytXAutomaticFillForCreateFunctionExit4(const HString&, KytAPIMessageProcessing& processing,
                                            const HString& partName, KytAPIFieldReference r,
                                            int written, int kind, HString& errorText,
                                            const CMessage*, int countBefore, int countAfter) {
  if (kind != create_fill::field) return 1;
  int active = 0;
  if (!KytXIsAutomaticFillForCreateFunctionActive(4, HString(), processing, partName, r, active,
                                                  errorText))
    return 0;
  if (!active) return 1;
  Writer writer(processing, partName);
  if (written && countBefore == 0 && countAfter == 1) {
    HString qualifier;
    // The activity query drops the qualifier it finds, so it is looked up again here for its text.
    DQualifier::hasOnlyOneQualifier(processing, partName, r, qualifier);
    r.setOption(0);
    r.setDataArea(1);
    r.setSubfield("1");
    writer.write(r, qualifier);
  } else if (!written && countAfter == 1) {
    // The query and the erase both work on this address, so it must be set first. If
    // highestSubfield finds 2 or more, there is data beyond the qualifier and it stays.
    r.setOption(0);
    r.setDataArea(1);
    r.setSubfield("1");
    // A qualifier left alone in its data area goes too.
    if (writer.highestSubfield(r) == 1) writer.erase(r);
  }
  return 1;
}
