// The controller's descriptive values of the message: the information lines of the formatted
// windows, the message's identity in the rules, type, category, home LT and reference, and the
// printout.
#include <kytedit/KytMWMessageProcessingController.h>

#include "ControllerFailures.h"

#include <kytcore/KytAPIMessage.h>
#include <kytdata/MessageTitleList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <haldenui/HResourceId.h>

using kytedit::guardedOperation;

namespace {

const char* const bodyPart = KytMWMessageProcessingController::bodyPartName;
const char* const relatedDataPart = KytMWMessageProcessingController::relatedDataPartName;
constexpr int readFailed = 2044;
constexpr int printoutFailed = 2049;
constexpr int lastCommentArea = 50;

HString resourceText(unsigned long id) { return HResourceId(id, "kytresus").string(); }

bool contains(const HSet<HString>* set, const char* key) { return set && set->contains(key); }

KytAPIFieldReference fieldReference(const HString& name, int position, int dataArea, const HString& subfield) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(position);
  reference.setDataArea(dataArea);
  reference.setSubfield(subfield);
  reference.setOption(0);
  return reference;
}

// One read of a part; 0 with the read's reason code in status when it failed.
int readInto(KytMAPI& part, const HString& name, int position, int dataArea, const HString& subfield,
             HString& value, int& status) {
  KytAPIMessageManipulationReport report;
  status = 0;
  return part.read(status, fieldReference(name, position, dataArea, subfield), report, value);
}

HString withoutControlCharacters(HString text) {
  std::string out = text.std();
  for (char& c : out)
    if ((c >= 1 && c <= 31) || c == 127)
      c = ' ';
  return HString(out);
}

// The acknowledgement field of the related data's message.
HString acknowledgementField(const HString& relatedDataType) {
  if (relatedDataType == "MRELDATO" || relatedDataType == "MRELDATX" || relatedDataType == "MRELDATN")
    return "MRDACKN";
  if (relatedDataType == "MRELDATE")
    return "MRDACKNE";
  return "message";
}

} // namespace

HString KytMWMessageProcessingController::readField(const HString& part, const HString& name, int position,
                                                    int dataArea, const HString& subfield) const {
  KytMAPI* data = processing_ ? processing_->messagePartData(part) : nullptr;
  if (!data)
    return HString();
  HString value;
  int status = 0;
  if (!readInto(*data, name, position, dataArea, subfield, value, status))
    kytedit::throwEditorException(readFailed, {HString(status)});
  return value;
}

void KytMWMessageProcessingController::getMessageInfoLinesContent(HString& line1, HString& line2) {
  line1 = HString();
  line2 = HString();
  if (contains(queueRelatedData_, actionCheckTemplate)) {
    line1 = resourceText(14838) + templateInfo_;
    return;
  }
  KytMAPI* relatedData = processing_ ? processing_->messagePartData(relatedDataPart) : nullptr;
  if (!relatedData)
    kytedit::throwInternalError("49");
  int status = 0;
  HString type, acknowledgement, comment;
  int failure = 0;
  if (!readInto(*relatedData, "message", 0, 0, "0", type, status) ||
      !readInto(*relatedData, acknowledgementField(type), 1, 1, "1", acknowledgement, status)) {
    kytedit::throwEditorException(readFailed, {HString(status)});
  }
  if (!readInto(*relatedData, "MRDCOMMT", 1, 1, "1", comment, status))
    failure = status ? status : -1;
  // The first non-empty area after an empty first one is the comment; every area is read.
  for (int area = 2; area <= lastCommentArea; ++area) {
    HString value;
    if (!readInto(*relatedData, "MRDCOMMT", 1, area, "1", value, status)) {
      if (!failure)
        failure = status ? status : -1;
      continue;
    }
    if (comment.isEmpty() && !value.isEmpty())
      comment = value;
  }
  if (failure)
    kytedit::throwEditorException(readFailed, {HString(failure == -1 ? 0 : failure)});
  comment = withoutControlCharacters(comment);
  if (comment.isEmpty())
    comment = resourceText(14833);
  line1 = resourceText(14834) + comment;
  if (acknowledgement.isEmpty())
    return;
  acknowledgement = withoutControlCharacters(acknowledgement);
  const HString explained = KytAPIMessageProcessing::explainNAKCodes(acknowledgement, 1, 0);
  if (!explained.isEmpty())
    acknowledgement = explained;
  line2 = resourceText(14835) + KytAPIMessageProcessing::makeUpFreeText(acknowledgement, 0);
}

KytMWMessageProcessingController::MessageInstanceInformation
KytMWMessageProcessingController::getMessageInstanceInformation() {
  MessageInstanceInformation information;
  information.messageType = messageType();
  if (!messageApplicationList_)
    return information;
  const DMessageCategoryList& categories = messageApplicationList_->categoryList();
  for (const DMessageApplication& application : *messageApplicationList_)
    for (const HString& categoryId : application.categoryList()) {
      if (!categories.containsElementWithKey(categoryId))
        continue;
      for (const DMessageType& type : categories.elementWithKey(categoryId).messageList())
        if (type.messageId().messageType() == information.messageType) {
          information.applicationId = application.applicationId();
          information.category = categoryId;
          information.version = type.messageId().version();
          information.release = type.messageId().release();
          information.unknown = 0;
          return information;
        }
    }
  return information;
}

HString KytMWMessageProcessingController::messageType() const {
  return guardedOperation(29, [&] {
    if (!processing_ || !processing_->messagePartData(bodyPart))
      return HString("MUnknown");
    return readField(bodyPart, "message", 0, 0, "0");
  });
}

HString KytMWMessageProcessingController::messageCategory() const {
  return guardedOperation(29, [&] { return readField(bodyPart, "category", 0, 0, "0"); });
}

HString KytMWMessageProcessingController::messageHomeLT() const {
  return guardedOperation(29, [&] {
    if (messageCategory().subString(1, 5) != "SWIFT" || !processing_->messagePartData(bodyPart))
      return HString();
    return readField(bodyPart, "SWBH", 1, 1, "3");
  });
}

HString KytMWMessageProcessingController::messageReference() const {
  return guardedOperation(31, [&] { return processing_ ? processing_->messageReference() : HString(); });
}

KytMAPI* KytMWMessageProcessingController::messagePartData(const HString& part) const {
  return guardedOperation(27, [&]() -> KytMAPI* { return processing_ ? processing_->messagePartData(part) : nullptr; });
}

void KytMWMessageProcessingController::formatPrintout(int mappingFailed, const HString& mappingErrorText) {
  guardedOperation(11, [&] {
    enableMessagePrinted(0);
    printout_ = HString();
    const HString header =
        contains(queueRelatedData_, actionCheckTemplate) ? resourceText(14920) + templateInfo_ : HString("KytWorkingCopy");
    const long linesPerPage = profile() ? profile()->printLinesPerPage() : 0;
    printNumber_ = static_cast<unsigned long>(linesPerPage);
    HString error;
    const int printed = processing_->printMessage(printout_, error, 1, mappingFailed, mappingErrorText, 1,
                                                  printNumber_, header, messageBodyLayout_, printFunctionId_,
                                                  printText_, mainWindow());
    if (!printed)
      showException(kytedit::editorException(printoutFailed), mainWindow());
    enableMessageToPrint(1);
  });
}

HString KytMWMessageProcessingController::getMessageToPrint() {
  enableMessageToPrint(0);
  return printout_;
}

HString KytMWMessageProcessingController::printMessage(int) {
  return guardedOperation(22, [&] {
    if (queueRelatedData_) {
      queueRelatedData_->add(queuePrint);
      if (!environment_.isEmpty())
        queueRelatedData_->add(environment_);
    }
    const int mapped = mapMessageFromNet(owningWindow_);
    formatPrintout(mapped ? 0 : 1, formattingErrorMessage_);
    return getMessageToPrint();
  });
}
