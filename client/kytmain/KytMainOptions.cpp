// The client's command line.
#include <kytmain/KytMainOptions.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/TraceFile.h>

#include <string>
#include <string_view>

namespace kytmain {

namespace {

// Reads the argument vector into an Options value and, as a separate step, carries that value out
// on the process-wide trace and log settings. parseOptions hands the first argument to
// programNameOf and matches the others by prefix, copying the effects of trace words from
// traceWordTable into the result. applyOptions then replays those effects in their stored order,
// so the table's order decides what is set first.
bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The words of a trace option and their effects, in the order of the table they are tested in.
struct Word {
  const char* word;
  std::vector<TraceWord> effects;
};

const std::vector<Word>& traceWordTable() {
  using T = KytAPITrace;
  static const std::vector<Word> table{
      {"ALL", {{TraceWord::allTraces}}},
      {"API", {{TraceWord::addTrace, T::APIObject}, {TraceWord::addTrace, T::APIAction}, {TraceWord::addTrace, T::APIEvent}}},
      {"MP", {{TraceWord::addTrace, T::MPObject}, {TraceWord::addTrace, T::MPAction}}},
      {"CLI", {{TraceWord::addTrace, T::CLAction}, {TraceWord::addTrace, T::CLObject}}},
      {"SERVER", {{TraceWord::addTrace, T::APIExec}, {TraceWord::addTrace, T::APIZanto}}},
      {"STREAM", {{TraceWord::addTrace, T::APIStream}}},
      {"DEVELOP", {{TraceWord::addTrace, T::Develope}}},
      {"NOEXCP", {{TraceWord::noExceptionLogging}}},
  };
  return table;
}

} // namespace

HString programNameOf(const HString& firstArgument) {
  const std::string argument = firstArgument.std();
  // A colon counts only when there is no slash of either kind: "C:KYT.EXE" splits at index 1 and
  // gives "KYT".
  std::size_t separator = argument.find_last_of("\\/");
  if (separator == std::string::npos)
    separator = argument.find_last_of(':');
  std::size_t start = 0;
  // With nothing after the separator the name starts at the separator itself, so "bin/" (separator
  // 3, size 4) gives "/" and not an empty name.
  if (separator != std::string::npos)
    start = separator + 1 < argument.size() ? separator + 1 : separator;
  // Searching from start skips dots in directories: "my.dir/kyt.real.exe" starts at 7, finds the
  // dot at 10 and gives "kyt".
  const std::size_t dot = argument.find('.', start);
  return HString(argument.substr(start, dot == std::string::npos ? std::string::npos : dot - start).c_str());
}

Options parseOptions(int argc, const char* const* argv) {
  Options options;
  for (int i = 0; i < argc; ++i) {
    // A null entry becomes an empty argument, which matches no option.
    const std::string argument = argv[i] ? argv[i] : "";
    if (i == 0) {
      options.programName = programNameOf(HString(argument.c_str()));
      continue;
    }
    // Options are recognised in any case; the trace path and the program name keep theirs,
    // since file names here tell case apart.
    const std::string name = HString(argument).upperCased().std();
    // Must be tested before "/TR", which is a prefix of it; otherwise the path would be searched
    // for trace words.
    if (startsWith(name, "/TRACEFILE=")) {
      const std::string path = argument.substr(argument.find('=') + 1);
      const std::size_t separator = path.find_last_of("\\/");
      options.traceFile = HString(path.c_str());
      options.traceDirectory = separator == std::string::npos ? HString() : HString(path.substr(0, separator + 1).c_str());
      options.traceFileName = HString((separator == std::string::npos ? path : path.substr(separator + 1)).c_str());
    } else if (startsWith(name, "/TR")) {
      options.traceOptionSeen = true;
      // The words are looked for anywhere in the argument and in table order, so "/TRNOEXCP,ALL"
      // still stores ALL's effect first.
      for (const Word& word : traceWordTable())
        if (name.find(word.word) != std::string::npos)
          options.traceWords.insert(options.traceWords.end(), word.effects.begin(), word.effects.end());
    } else if (startsWith(name, "/LOCAL")) {
      options.localMode = true;
    }
  }
  return options;
}

void applyOptions(const Options& options) {
  if (options.traceFile) {
    if (!kytsvc::canOpenOrCreate(*options.traceFile)) {
      KytCMessageBox box(nullptr);
      box.show(KytAPIMessageText(1406, "kytcmsg.dll", *options.traceFile).text().c_str(),
               HMessageBox::okButton | HMessageBox::warningIcon, 0);
    }
    KytAPILog::setClientApiDir(options.traceDirectory);
    KytAPILog::setClientLogFile(options.traceFileName);
  }
  for (const TraceWord& word : options.traceWords) {
    switch (word.kind) {
    case TraceWord::allTraces: KytAPITrace::setAllTraces(); break;
    case TraceWord::addTrace: KytAPITrace::addTrace(word.group); break;
    case TraceWord::noExceptionLogging: KytAPILog::setExceptionLogging(0); break;
    }
  }
  // A trace option without NOEXCP leaves exception logging as it was; "/TRACEFILE=" does not count
  // as one.
  if (!options.traceOptionSeen)
    KytAPILog::setExceptionLogging(1);
}

} // namespace kytmain
