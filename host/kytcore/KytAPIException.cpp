// The exception family of the host API: constructors that build the text stack, and the
// accessors that read the transport and host values back from it.
#include <kytcore/KytAPIException.h>

namespace {

// Builds the exception classes on the text stack of HException and reads values back by parsing
// those texts. The message goes to the base constructor and ends up at the bottom; each setText in
// a constructor body puts a text on top, so text(0) is the one set last. Communication errors add
// one text of four numbers, host errors add the host text and then the return code. The accessors
// use fixed indexes and fall back to a default when the stack is too low, so the order of the
// setText calls and the indexes must change together.
const char* const noTextAvailable = "no text available";

// 1-based position of the first "|" at or after start; 0 when there is none.
HString::Position findBar(const HString& text, HString::Position start) {
  return text.indexOf('|', start);
}

// The transport values are read from the top text, and only when a second text lies under it.
const char* zirText(const HException& exception) {
  // With a single text the top is the message itself, which must not be parsed as numbers.
  if (exception.textCount() < 2) return nullptr;
  return exception.text(0);
}

// The values 8, 12, 3 and 4 give "8|12|3|4". The zir accessors find a number by counting bars, so
// the order and the separator are a format shared with them.
HString commText(long errorClass, long returnCode, long reasonCode, long errorCode) {
  return HString(errorClass) + "|" + HString(returnCode) + "|" + HString(reasonCode) + "|" +
         HString(errorCode);
}

} // namespace

// For classes that add nothing to the text stack. The name comes from the class identifier through
// #Class, so renaming a class also changes what name() returns.
#define KYT_DEFINE_PLAIN_ERROR(Class, Group, GroupText)                    \
  const char* const Class::Group = GroupText;                              \
  Class::Class(const char* text, unsigned long errorId, Severity severity) \
      : HException(text, errorId, severity) {}                             \
  Class::~Class() = default;                                               \
  const char* Class::name() const { return #Class; }

KYT_DEFINE_PLAIN_ERROR(KytAPIBasicError, BasicErr, "KYTApiBasics")
KYT_DEFINE_PLAIN_ERROR(KytAPIParseError, ParseErr, "KYTApiParsing")
KYT_DEFINE_PLAIN_ERROR(KytAPINoTreeMatch, MatchErr, "KYTApiTreeMatching")
KYT_DEFINE_PLAIN_ERROR(KytAPIExecError, ExecErr, "KYTApiExecutorServices")
KYT_DEFINE_PLAIN_ERROR(KytAPIMessageProcessingError, MessageProcessingErr,
                       "KYTApiMessageProcessing")

// KytAPICommError

const char* const KytAPICommError::CommErr = "KYTApiCommunications";

KytAPICommError::KytAPICommError(const char* text, unsigned long errorId, Severity severity,
                                 long errorClass, long returnCode, long reasonCode, long errorCode)
    : HException(text, errorId, severity) {
  // Set after the base has taken the message, so the numbers lie on top, where zirText looks for
  // them.
  setText(commText(errorClass, returnCode, reasonCode, errorCode));
}

// Adds no text of numbers, so what the zir accessors return depends on the texts the given
// exception brings along.
KytAPICommError::KytAPICommError(const HException& exception) : HException(exception) {}

KytAPICommError::~KytAPICommError() = default;

const char* KytAPICommError::name() const { return "KytAPICommError"; }

long KytAPICommError::zirClass() const {
  const char* top = zirText(*this);
  if (!top) return -1;
  HString text(top);
  HString::Position p1 = findBar(text, 1);
  // A missing bar gives 0 and a bar in first place gives 1; either way no number stands in front
  // of it. For "8|12|3|4" p1 is 2 and the substring is "8".
  if (p1 < 2) return -1;
  return static_cast<long>(text.subString(1, p1 - 1).asLong());
}

long KytAPICommError::zirRC() const {
  const char* top = zirText(*this);
  if (!top) return -1;
  HString text(top);
  HString::Position s = findBar(text, 1) + 1;
  // A second bar has to follow the number. For "8|12|3|4" s is 3 and that bar is at 5; asLong then
  // reads the 12 from the front of "12|3|4".
  if (findBar(text, s) < 2) return -1;
  return static_cast<long>(text.subString(s).asLong());
}

long KytAPICommError::zirRS() const {
  const char* top = zirText(*this);
  if (!top) return -1;
  HString text(top);
  HString::Position s1 = findBar(text, 1) + 1;
  // For "8|12|3|4" s1 is 3 and s2 is 6, so asLong reads the 3 from the front of "3|4".
  HString::Position s2 = findBar(text, s1) + 1;
  if (findBar(text, s2) < 2) return -1;
  return static_cast<long>(text.subString(s2).asLong());
}

long KytAPICommError::zirEC() const {
  const char* top = zirText(*this);
  if (!top) return -1;
  HString text(top);
  HString::Position s1 = findBar(text, 1) + 1;
  HString::Position s2 = findBar(text, s1) + 1;
  HString::Position s3 = findBar(text, s2) + 1;
  // The last number has no bar behind it, so the test is whether any character follows the third
  // bar. "8|12|3|4" gives s3 = 8 at length 8 and the result 4; "8|12|3|" gives s3 = 8 at length 7
  // and so -1.
  if (s3 > text.length()) return -1;
  return static_cast<long>(text.subString(s3).asLong());
}

// KytAPIException and the host service errors

const char* const KytAPIException::APIErr = "KYTApiServices";

KytAPIException::KytAPIException(const char* text, unsigned long errorId, Severity severity,
                                 long serverRC, const HString& serverText)
    : HException(text, errorId, severity) {
  // The host text goes in first and the return code last, which leaves the code at text(0) and the
  // host text at text(1), where the accessors read them. An empty host text is replaced by the
  // fixed phrase.
  setText(serverText.isEmpty() ? HString(noTextAvailable) : serverText);
  setText(HString(serverRC));
}

KytAPIException::~KytAPIException() = default;

const char* KytAPIException::name() const { return "KytAPIException"; }

long KytAPIException::serverRC() const {
  // Fewer than two texts means that the top one is the message and not a return code.
  if (textCount() < 2) return 0;
  const char* top = text(0);
  if (!top) return 0;
  return static_cast<long>(HString(top).asLong());
}

HString KytAPIException::serverText() const {
  // Code, host text and message make three; with only two texts, text(1) would be the message and
  // would pass for a host text.
  if (textCount() < 3) return HString(noTextAvailable);
  const char* second = text(1);
  if (!second) return HString(noTextAvailable);
  return HString(second);
}

// For errors that carry a host return code and text; both go on to KytAPIException, whose
// accessors serve all these classes. The name is a parameter of its own because it can differ from
// the identifier: KytAPIMessageError reports "KytAPIMessageQueueingError".
#define KYT_DEFINE_HOST_ERROR(Class, Group, GroupText, NameText)                          \
  const char* const Class::Group = GroupText;                                             \
  Class::Class(const char* text, unsigned long errorId, Severity severity, long serverRC, \
               const HString& serverText)                                                 \
      : KytAPIException(text, errorId, severity, serverRC, serverText) {}                 \
  Class::~Class() = default;                                                              \
  const char* Class::name() const { return NameText; }

// KytAPIMessageDataError and KytAPIMessageError both call their group constant MessageErr, but the
// group texts differ, so the class qualifier matters.
KYT_DEFINE_HOST_ERROR(KytAPIServerError, ServerErr, "KYTApiServerServices", "KytAPIServerError")
KYT_DEFINE_HOST_ERROR(KytAPIUserError, UserErr, "KYTApiUserServices", "KytAPIUserError")
KYT_DEFINE_HOST_ERROR(KytAPIMsgListError, MsgListErr, "KYTApiMessageListServices",
                      "KytAPIMsgListError")
KYT_DEFINE_HOST_ERROR(KytAPITmpListError, TmpListErr, "KYTApiTemplateListServices",
                      "KytAPITmpListError")
KYT_DEFINE_HOST_ERROR(KytAPIMessageDataError, MessageErr, "KYTApiMessageDataServices",
                      "KytAPIMessageDataError")
KYT_DEFINE_HOST_ERROR(KytAPIMessageError, MessageErr, "KYTApiMessageQueueingServices",
                      "KytAPIMessageQueueingError")
KYT_DEFINE_HOST_ERROR(KytAPITemplateError, TemplateErr, "KYTApiTemplateServices",
                      "KytAPITemplateError")
KYT_DEFINE_HOST_ERROR(KytAPIUserExitError, UserExitErr, "KYTApiUserExitServices",
                      "KytAPIUserExitError")
