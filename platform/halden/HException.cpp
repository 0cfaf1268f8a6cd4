// Exception base and the process-wide exception trace function.
#include <halden/HException.h>

#include <atomic>
#include <cstdio>

namespace {
// Shared by all threads, hence atomic. The object is never deleted here, so whoever installs it
// must keep it alive while it is set.
std::atomic<HException::TraceFn*> currentTraceFn{nullptr};
}

HExceptionLocation::HExceptionLocation(const char* fileName, const char* functionName,
                                       unsigned long lineNumber)
    : fileName_(fileName), functionName_(functionName), lineNumber_(lineNumber) {}

// The report's shape is what trace functions parse: the location piece with its three indented
// lines, the error id, the group, the introduction, then one indented piece per text.
void HException::TraceFn::logData(HException& exception) {
  HString piece(exception.name());
  piece += " exception thrown.";
  // Only the first location is reported, the one added earliest; later ones are reached through
  // locationAtIndex.
  if (const HExceptionLocation* at = exception.locationAtIndex(0)) {
    piece += "\n   function: " + at->functionName() + "\n   file: " + at->fileName() +
             "\n   line: " + HString(at->lineNumber());
  } else {
    piece += "\n   location unavailable.";
  }
  write(piece.c_str());
  write(("   Error Id is " + HString(exception.errorId())).c_str());
  write(("   Error Code group is " + HString(exception.errorCodeGroup())).c_str());
  write("   Exception text is:");
  // text(0) is the newest text, so counting down writes the oldest first: with two texts, text(1)
  // and then text(0). Testing before the decrement lets the unsigned index stop at 0.
  for (unsigned long i = exception.textCount(); i-- > 0;)
    write(("      " + HString(exception.text(i))).c_str());
}

// Called after each complete report; does nothing unless a derived class overrides it.
void HException::TraceFn::exceptionLogged() {}
HException::TraceFn::~TraceFn() = default;

HException::HException(const char* text, unsigned long errorId, Severity severity)
    : errorId_(errorId), severity_(severity) {
  texts_.emplace_back(text);
}

HException::~HException() = default;

bool HException::isRecoverable() const { return severity_ == recoverable; }

HException& HException::addLocation(const HExceptionLocation& location) {
  locations_.push_back(location);
  return *this;
}

const char* HException::name() const { return "HException"; }
const char* HInvalidRequest::name() const { return "HInvalidRequest"; }

// Call it only from within a catch handler: the bare throw raises the current exception again to
// find its type, and with none current it ends the process through std::terminate.
void HException::logCurrentException(const char* file, const char* where, unsigned long line,
                                     const char* unknownKind) {
  try {
    throw;
  } catch (HException& exception) {
    // Caught by reference, so the location is added to the exception in flight and is still there
    // if the caller throws it on.
    exception.addLocation(HExceptionLocation(file, where, line));
    exception.logExceptionData();
  } catch (const std::exception& exception) {
    // Other exceptions hold no texts or locations of this kind, so a local HException carries
    // their message into the report.
    HException logged(exception.what());
    logged.addLocation(HExceptionLocation(file, where, line));
    logged.logExceptionData();
  } catch (...) {
    HException logged(unknownKind);
    logged.addLocation(HExceptionLocation(file, where, line));
    logged.logExceptionData();
  }
}

HException& HException::logExceptionData() {
  // The pointer is loaded once, so both calls go to the same object even if another thread
  // installs a new one in between. Without a trace function nothing is written.
  if (TraceFn* fn = currentTraceFn.load()) {
    fn->logData(*this);
    fn->exceptionLogged();
  }
  return *this;
}

void HException::terminate() { std::terminate(); }

// Gives the oldest text, the one from the constructor, while text(0) gives the newest.
const char* HException::what() const noexcept {
  return texts_.empty() ? "" : texts_.front().c_str();
}

// Adds a text on top and replaces none; appendText is the one that extends the newest.
HException& HException::setText(const char* text) {
  texts_.emplace_back(text);
  return *this;
}

HException& HException::appendText(const char* text) {
  if (texts_.empty()) return setText(text);
  texts_.back() += HString(text);
  return *this;
}

// Counts from the newest: with three texts, 0 gives texts_[2] and 2 gives texts_[0], while 3 gives
// null. The pointer is into the stored text, so appending to that text can invalidate it.
const char* HException::text(unsigned long indexFromTop) const {
  if (indexFromTop >= texts_.size()) return nullptr;
  return texts_[texts_.size() - 1 - indexFromTop].c_str();
}

HException& HException::setErrorId(unsigned long id) {
  errorId_ = id;
  return *this;
}

HException& HException::setSeverity(Severity severity) {
  severity_ = severity;
  return *this;
}

HException& HException::setErrorCodeGroup(const char* group) {
  group_ = HString(group);
  return *this;
}

// Points into the vector, so a later addLocation may invalidate it.
const HExceptionLocation* HException::locationAtIndex(unsigned long index) const {
  return index < locations_.size() ? &locations_[index] : nullptr;
}

// Returns the previous function in one atomic step, so that a caller can put it back later.
HException::TraceFn* HException::setTraceFunction(TraceFn* traceFunction) {
  return currentTraceFn.exchange(traceFunction);
}
HException::TraceFn* HException::traceFunction() { return currentTraceFn.load(); }

// #Child turns the class name into the text that name() returns, so reports show the derived class
// even when the exception is caught as HException.
#define HALDEN_DEFINE_EXCEPTION(Child, Parent)                             \
  Child::Child(const char* text, unsigned long errorId, Severity severity) \
      : Parent(text, errorId, severity) {}                                 \
  Child::~Child() = default;                                               \
  const char* Child::name() const { return #Child; }

HALDEN_DEFINE_EXCEPTION(HAccessError, HException)
HALDEN_DEFINE_EXCEPTION(HPreconditionViolation, HException)
HALDEN_DEFINE_EXCEPTION(HNotContainsKeyException, HPreconditionViolation)
HALDEN_DEFINE_EXCEPTION(HEmptyException, HPreconditionViolation)
HALDEN_DEFINE_EXCEPTION(HOutOfMemory, HException)
HALDEN_DEFINE_EXCEPTION(HInvalidParameter, HException)
HALDEN_DEFINE_EXCEPTION(HResourceExhausted, HException)
