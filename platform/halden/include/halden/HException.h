// Exception base of the class library: a stack of texts, an error id, a severity, an error code
// group and the throw locations, plus the process-wide trace function that logs them.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <exception>
#include <vector>

class KYT_EXPORT HExceptionLocation {
public:
  HExceptionLocation(const char* fileName = "", const char* functionName = "",
                     unsigned long lineNumber = 0);
  const HString& fileName() const { return fileName_; }
  const HString& functionName() const { return functionName_; }
  unsigned long lineNumber() const { return lineNumber_; }

private:
  HString fileName_;
  HString functionName_;
  unsigned long lineNumber_;
};

class KYT_EXPORT HException : public std::exception {
public:
  enum Severity { unrecoverable, recoverable };

  // Receives the pieces of every logged exception. The default logData writes, in order, a piece
  // naming the class with "thrown" and the location, the error id, the group, an introduction
  // of the texts and one piece per text.
  class KYT_EXPORT TraceFn {
  public:
    virtual void write(const char* buffer) = 0;
    virtual void logData(HException& exception);
    virtual void exceptionLogged();
    virtual ~TraceFn();
  };

  HException(const char* text, unsigned long errorId = 0, Severity severity = unrecoverable);
  HException(const HException&) = default;
  HException& operator=(const HException&) = default;

  virtual ~HException();
  virtual bool isRecoverable() const;
  virtual HException& addLocation(const HExceptionLocation& location);
  virtual const char* name() const;
  virtual HException& logExceptionData();
  virtual void terminate();
  // Logs the exception being handled (called only inside a catch block) with the location;
  // one of unknown kind is logged with the text unknownKind. Nothing is thrown on.
  static void logCurrentException(const char* file, const char* where, unsigned long line,
                                  const char* unknownKind);

  // The first text pushed: what the thrower said, whatever carriers pushed on top later.
  const char* what() const noexcept override;

  // Text stack: setText pushes, text(0) is the newest, appendText extends the newest.
  HException& setText(const char* text);
  HException& setText(const HString& text) { return setText(text.c_str()); }
  HException& appendText(const char* text);
  const char* text(unsigned long indexFromTop = 0) const;
  unsigned long textCount() const { return static_cast<unsigned long>(texts_.size()); }

  unsigned long errorId() const { return errorId_; }
  HException& setErrorId(unsigned long id);
  Severity severity() const { return severity_; }
  HException& setSeverity(Severity severity);
  const char* errorCodeGroup() const { return group_.c_str(); }
  HException& setErrorCodeGroup(const char* group);
  unsigned long locationCount() const { return static_cast<unsigned long>(locations_.size()); }
  const HExceptionLocation* locationAtIndex(unsigned long index) const;

  // The process-wide trace function; null logs nothing. Returns the one it replaces.
  static TraceFn* setTraceFunction(TraceFn* traceFunction);
  static TraceFn* traceFunction();

private:
  std::vector<HString> texts_; // bottom first
  unsigned long errorId_;
  Severity severity_;
  HString group_;
  std::vector<HExceptionLocation> locations_;
};

// Declares an exception class of the class library that adds nothing but its name.
#define HALDEN_DECLARE_EXCEPTION(Child, Parent)                                            \
  class KYT_EXPORT Child : public Parent {                                                 \
  public:                                                                                  \
    Child(const char* text, unsigned long errorId = 0, Severity severity = unrecoverable); \
    ~Child() override;                                                                     \
    const char* name() const override;                                                     \
  }

HALDEN_DECLARE_EXCEPTION(HAccessError, HException);
HALDEN_DECLARE_EXCEPTION(HPreconditionViolation, HException);
// A caller's broken precondition: asking an empty collection, or for a key it does not hold.
HALDEN_DECLARE_EXCEPTION(HNotContainsKeyException, HPreconditionViolation);
HALDEN_DECLARE_EXCEPTION(HEmptyException, HPreconditionViolation);
HALDEN_DECLARE_EXCEPTION(HOutOfMemory, HException);
HALDEN_DECLARE_EXCEPTION(HInvalidParameter, HException);
// A resource of the system ran out or could not be had (a device context).
HALDEN_DECLARE_EXCEPTION(HResourceExhausted, HException);

// Sets the location of the throw point and throws.
#define HALDEN_THROW(exc)                                                                   \
  do {                                                                                      \
    auto haldenThrown_ = (exc);                                                             \
    haldenThrown_.addLocation(HExceptionLocation(__FILE__, __PRETTY_FUNCTION__, __LINE__)); \
    haldenThrown_.logExceptionData();                                                       \
    throw haldenThrown_;                                                                    \
  } while (0)

// A request that cannot be carried out as asked (an unknown library, a missing resource).
class KYT_EXPORT HInvalidRequest : public HException {
public:
  using HException::HException;
  const char* name() const override;
};
