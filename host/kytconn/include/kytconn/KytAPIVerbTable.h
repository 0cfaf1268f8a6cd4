// The host verbs of the request/reply language, as one table: for each verb the sending class
// and operation, the kinds of its arguments in the order they are sent, the argument template a
// server checks the request against, the notifications the request carries, the reply grammar,
// the error of a non-zero return code, the start and end trace numbers and the errors its
// preconditions raise. Requests are built from the table, never by hand.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

class KytAPIAuditInfo;
class KytAPIItemList;
class KytAPIListOfKeySearchItems;
class KytAPITree;

// The area of a host class: which error class and error code group its failures carry.
enum class KytAPIHostArea : std::uint8_t {
  server,
  user,
  userExit,
  messageList,
  templateList,
  messageQueueing,
  hostTemplate
};

enum class KytAPIVerbId : std::uint8_t {
  serverCheck,
  getTablesSignature,
  signOn,
  signOff,
  getFunctionList,
  executeUserExit,
  getMessageList,
  continueMessageList,
  releaseMessageList,
  getTemplateList,
  blockMessage,
  getMessage,
  getNewMessage,
  addMessage,
  putMessage,
  replaceMessage,
  requeueMessage,
  releaseMessage,
  routeMessage,
  deleteMessage,
  deleteUnlockedMessage,
  printMessage,
  reportMessagePrint,
  moveMessage,
  authenticateMessage,
  getTemplate,
  putTemplate,
  replaceTemplate,
  releaseTemplate,
  deleteTemplate,
};

// How one argument goes out.
enum class KytAPIArgumentKind : std::uint8_t {
  word,               // the value; an empty value as the empty quoted word
  number,             // decimal, no sign, no leading zeros
  lockWord,           // 0 "LOCK", 1 "NOLOCK", else "LOCK"
  routingWord,        // 0 "ROUTE", 1 "NOROUTE", else "NOROUTE"
  printModeWord,      // 0 "QUEUE", 1 "MESSAGE", else "QUEUE"
  authenticationWord, // 0 "AUTHENTICATE", 1 "MARKASFAILED", else "MARKASFAILED"
  selectionWord,      // 0 "FIRST", 1 "LAST", else "FIRST"
  words,              // a group of one word each, an empty group when there are none
  wordsOrEmpty,       // the same, but the reserved empty list when there are none
  audit,              // the group of process, destination, function, completion
  keys, // a group of (id value operation singleCharWC multipleCharWC) groups, or the empty list
  printMessage, // a group holding (body relatedData (envelopes)) for print mode 1, else empty
};

// The value of one argument as the sending object has it; the table's kind says how it goes out.
class KYT_EXPORT KytAPIArgument {
public:
  enum class Shape : std::uint8_t { word, number, option, words, audit, keys, printMessage };

  KytAPIArgument(const HString& word);
  KytAPIArgument(const char* word);
  static KytAPIArgument number(unsigned long value);
  // An enumerated value; the table's kind gives its words.
  static KytAPIArgument option(int value);
  static KytAPIArgument words(std::vector<HString> words);
  static KytAPIArgument items(const KytAPIItemList& items);
  static KytAPIArgument audit(const KytAPIAuditInfo& info);
  static KytAPIArgument keys(const KytAPIListOfKeySearchItems& keys);
  // Each key group holds its five texts in sending order.
  static KytAPIArgument keys(std::vector<std::array<HString, 5>> keys);
  static KytAPIArgument printMessage(int mode, const HString& body, const HString& relatedData,
                                     std::vector<HString> envelopes);

  Shape shape() const { return shape_; }
  // Appends the argument to the request as the kind says; the shape must fit the kind.
  void appendTo(KytAPITree& request, KytAPIArgumentKind kind) const;

private:
  explicit KytAPIArgument(Shape shape) : shape_(shape) {}

  Shape shape_;
  HString text_;
  HString text2_;
  long number_ = 0;
  std::vector<HString> words_;
  std::vector<std::array<HString, 5>> keys_;
};

struct KytAPIVerb {
  static constexpr std::size_t maxArguments = 10;
  static constexpr std::size_t maxNotifications = 8;
  static constexpr std::size_t maxPreconditions = 3;

  KytAPIVerbId id;
  const char* verb;
  KytAPIHostArea area;
  const char* operation;
  std::uint8_t argumentCount;
  std::array<KytAPIArgumentKind, maxArguments> arguments;
  // "" when the verb takes no arguments.
  const char* serverTemplate;
  const char* grammar;
  // Unused places are null.
  std::array<const char*, maxNotifications> notifications;
  // Carried besides when the sender says its state asks for them (the release verbs).
  std::array<const char*, 2> conditionalNotifications;
  std::uint32_t returnCodeError;
  std::uint32_t startTrace;
  std::uint32_t endTrace;
  std::array<std::uint32_t, maxPreconditions> preconditionErrors;
};

class KYT_EXPORT KytAPIVerbTable {
public:
  KytAPIVerbTable() = delete;

  // What a server answers to a verb it does not know ("Unknown server request (%s)." with the
  // verb) and to a request that does not parse or does not fit its template.
  static constexpr long UnknownRequestCode = 503;
  static constexpr long RequestSyntaxCode = 507;
  static const char* const UnknownRequestText;

  static std::span<const KytAPIVerb> all();
  static const KytAPIVerb& verb(KytAPIVerbId id);
  // The entry of a verb word (compared upper-cased, as a server does); null for none.
  static const KytAPIVerb* find(const HString& verb);

  // The request tree: ROOT, the verb, then the arguments as the entry's kinds say. Raises
  // HInvalidParameter when the arguments do not fit the entry: that is a fault of the sender.
  static KytAPITree request(KytAPIVerbId id, std::initializer_list<KytAPIArgument> arguments);
  static KytAPITree request(KytAPIVerbId id, const std::vector<KytAPIArgument>& arguments);
  // The grammar a server matches the whole request against: the verb, a blank, the template.
  static HString serverGrammar(const KytAPIVerb& verb);
  static HString unknownRequestText(const HString& verb);
  // The word of an enumerated value for one of the option kinds.
  static const char* optionWord(KytAPIArgumentKind kind, int value);
};
