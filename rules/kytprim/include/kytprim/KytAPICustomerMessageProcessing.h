// The customer's view of a message: here its value types, the forms in which field references,
// reports, checking errors, prompts, user actions and queue attributes reach customer exits.
// All members are public plain values, copied member by member.
// A customer exit builds the view over the processing object it was given, to read and change
// the message and to run a user exit on the host. Every failure is raised as an HException of
// the group "Customer Message Processing Interface Error".
// Every rules library passes the value forms, so they stand at the bottom; the view's operations
// run over the processing object and are built with it (kytproc).
#pragma once

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class KytAPIMessageProcessing;

class KYT_EXPORT KytAPICustomerMessageProcessing {
public:
  enum MessagePart : std::uint8_t { body = 0, relatedData = 1, envelope = 2 };

  struct MessageLevel {
    int position = 0;
    HSequence<int> RSLevel;
  };

  // Whoever fills a reference sets position, option and data area; they start at 0 so that a
  // reference nobody filled still copies defined values.
  struct FieldReference {
    HSequence<MessageLevel> messageLevel;
    HSequence<int> RSLevel;
    HString name;
    int position = 0;
    int option = 0;
    int dataArea = 0;
    HString subfield;
  };

  // The first 31 members of the processing library's manipulation report, in its order.
  struct MessageReport {
    int messagePresent = 0;
    int sequencePresent = 0;
    int occurrencePresent = 0;
    int fieldPresent = 0;
    int optionPresent = 0;
    int dataPresent = 0;
    int dataAreaPresent = 0;
    int subfieldPresent = 0;
    int dataAreaCreated = 0;
    int dataAreaErased = 0;
    int firstDataAreaCreated = 0;
    int fieldCreated = 0;
    int fieldErased = 0;
    int lastOccurrenceCreated = 0;
    int lastOccurrenceErased = 0;
    int occurrenceCreated = 0;
    int occurrenceErased = 0;
    int optionWritten = 0;
    int optionErased = 0;
    int subfieldCreated = 0;
    int subfieldErased = 0;
    int sequenceMandatory = 0;
    HSequence<int> RSNumbers;
    int numberOfOccurrences = 0;
    int minimumOccurrences = 0;
    int maximumOccurrences = 0;
    HString option;
    HString optionList;
    int lastDataArea = 0;
    int lastSubfield = 0;
    int maximumDataAreas = -1;
  };

  struct MessageError {
    FieldReference fieldReference;
    HString errorMessage;
    int displayFieldReference = 0;
  };
  using MessageErrorList = HSequence<MessageError>;

  struct Prompt {
    HString value;
    HString description;
  };
  using PromptList = HSequence<Prompt>;

  // The user action that ends the editing of a message.
  enum UserActions : std::uint8_t {
    otherAction = 0,
    accept = 1,
    acceptWithParameter = 2,
    cancel = 3,
    cancelMessageTypeSelection = 4,
    deleteMessage = 5,
    deleteByRouting = 6,
    moveTo = 7,
    reject = 8,
    replace = 9,
    requeue = 10,
    routeToEdit = 11,
    copyToPrint = 12,
    routeToTelex = 13,
    save = 14,
    saveAsTemplate = 15,
    localPrint = 16,
  };

  // The request kinds of the function through which the message is processed.
  enum QueueAttributes : std::uint8_t {
    authorize = 0,
    create = 1,
    dispatch = 2,
    display = 3,
    edit = 4,
    print = 5,
    retype = 6,
  };
  // The request kind names of the queue related data, indexed by QueueAttributes; a name that is
  // none of these has no customer value.
  static constexpr const char* queueAttributeNames[] = {
      "KytMQAuthorize", "KytMQCreate", "KytMQDispatch", "KytMQDisplay",
      "KytMQEdit",      "KytMQPrint",  "KytMQRetype"};

  // Error ids of the view's exceptions.
  enum ErrorId : unsigned long { invalidHandle = 1, reasonCode = 2, userExitFailed = 3 };
  static const char* const errorCodeGroup;

  // Raises invalidHandle when the pointer is not a live processing object.
  explicit KytAPICustomerMessageProcessing(KytAPIMessageProcessing* processing);
  // Leaves the processing object alone.
  ~KytAPICustomerMessageProcessing();

  // Each operation first checks that the processing object still lives (invalidHandle).
  HString messageTitle() const;
  HString messageReference() const;
  // A failed operation raises reasonCode and leaves the caller's data and report unchanged.
  void eraseMessageData(const MessagePart& part, const FieldReference& reference,
                        MessageReport& report);
  void queryMessageData(const MessagePart& part, const FieldReference& reference,
                        MessageReport& report);
  void readMessageData(const MessagePart& part, const FieldReference& reference, HString& data,
                       MessageReport& report);
  void writeMessageData(const MessagePart& part, const FieldReference& reference,
                        const HString& data, MessageReport& report);
  // Runs the user exit on the processing object's server: under a modal activity window over the
  // owning window when there is one and no activity window is open, else directly. The message
  // windows are disabled meanwhile and enabled again on every way out. A failure raises
  // userExitFailed and leaves the output data as it was.
  void executeUserExitOnServer(const HString& userLibrary, const HString& userExitId,
                               const HString& inputData, HString& outputData,
                               const HString& activityText);

private:
  KytAPIMessageProcessing* processing_ = nullptr;
};
