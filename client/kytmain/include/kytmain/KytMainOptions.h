// The client's command line. Option names compare without regard to case; their values (paths)
// keep theirs, and so does the program name, which prefixes the user profile's file.
#pragma once

#include <halden/HString.h>
#include <kytcore/KytAPITrace.h>

#include <optional>
#include <vector>

namespace kytmain {

// One effect of a trace option's words, in the order they take effect.
struct TraceWord {
  enum Kind { allTraces, addTrace, noExceptionLogging };
  Kind kind;
  KytAPITrace::TraceGroup group = KytAPITrace::Develope;
  bool operator==(const TraceWord&) const = default;
};

struct Options {
  HString programName;
  // The API trace and log file's path as given, and its split: the directory up to and including
  // its last separator ("\" or "/"), the file after it.
  std::optional<HString> traceFile;
  HString traceDirectory;
  HString traceFileName;
  bool traceOptionSeen = false;
  bool localMode = false;
  std::vector<TraceWord> traceWords;
};

// The program name of the first argument: after its last separator (a "\" or "/", else a ":"),
// up to the first "." after that.
KYT_EXPORT HString programNameOf(const HString& firstArgument);

// Reads the arguments (the first is the program); nothing takes effect here.
KYT_EXPORT Options parseOptions(int argc, const char* const* argv);

// Puts the options into effect: the trace file (message 1406 in a box owned by the desktop when
// it can be neither opened nor created; its directory and name are set anyway), the trace
// groups, and exception logging, switched on unless a trace option was given.
KYT_EXPORT void applyOptions(const Options& options);

} // namespace kytmain
