#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytcust/CustomerExits.h>

#include <kytprim/Literals.h>

#include <kytcore/KytAPITrace.h>

#include <kyttran/services.h>

#include <halden/HDynamicLinkLibrary.h>
#include <halden/HException.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

namespace {

constexpr int bindingFailedMessage = 1006;
constexpr unsigned long libraryLoadedTrace = 2302;
constexpr unsigned long libraryReleasedTrace = 2303;

// The entries of the twenty-one exits of one load, looked up once; null where one is missing, so
// that its call takes the lookup that tells why.
struct ExitTable {
  // Bound under the binding's mutex (not through call_once, which sets thread-locals each time).
  bool bound = false;
  void* entries[std::size(customer_exit::all)] = {};
};

struct Binding {
  // Handles on several threads bind at their first exits: one binds, the others wait for it.
  // Recursive, since the library's identification exit runs while the binding is held.
  std::recursive_mutex mutex;
  std::unique_ptr<HDynamicLinkLibrary> library;
  int identificationTraced = 0;
  std::unique_ptr<ExitTable> exits;
};

Binding& binding() {
  static Binding state;
  return state;
}

void traceLibrary(unsigned long text, const HString& identification) {
  const HString none;
  KytAPITrace(KytAPITrace::MPAction, "kytamptr.dll", text, customerExitLibraryName, identification,
              none, none, none, none, none, none, none, none, none, none, none, none, none, 'T');
}

HString identificationOf(const HDynamicLinkLibrary& library) {
  auto entry = reinterpret_cast<decltype(&KytXUserGetLibraryId)>(
      library.procAddress(customer_exit::getLibraryId));
  return entry();
}

void* bind(const char* exitName) {
  Binding& state = binding();
  if (!state.library) {
    HString path = HString(kyttran::pluginDirectory()) + "/" + customerExitLibraryFile;
    state.library = std::make_unique<HDynamicLinkLibrary>(path);
  }
  // A library without its identification is not used at all, however often it is asked.
  if (!state.identificationTraced) {
    HString identification = identificationOf(*state.library);
    traceLibrary(libraryLoadedTrace, identification);
    state.identificationTraced = 1;
  }
  if (!state.exits) state.exits = std::make_unique<ExitTable>();
  ExitTable& table = *state.exits;
  if (!table.bound) {
    for (std::size_t i = 0; i < std::size(customer_exit::all); ++i) {
      try {
        table.entries[i] = state.library->procAddress(customer_exit::all[i]);
      } catch (const HAccessError&) {
      }
    }
    table.bound = true;
  }
  // The rule exits pass the names of the table itself: an address compare finds them.
  for (std::size_t i = 0; i < std::size(customer_exit::all); ++i)
    if (exitName == customer_exit::all[i] && table.entries[i]) return table.entries[i];
  for (std::size_t i = 0; i < std::size(customer_exit::all); ++i)
    if (std::strcmp(exitName, customer_exit::all[i]) == 0 && table.entries[i])
      return table.entries[i];
  return state.library->procAddress(HString(exitName));
}

// The failure is the caller's to report through errorText; the log keeps where it came from.
void logBindingFailure(const HString& text) {
  HException failure(text.c_str(), 0, HException::unrecoverable);
  failure.addLocation(HExceptionLocation(
      "kytmexec", "customerUserExitEntryPoint(const HString&,HString&,Boolean)", 108));
  failure.logExceptionData();
}

} // namespace

void* customerUserExitEntryPoint(const HString& exitName, HString& errorText, int unload) {
  return customerUserExitEntryPoint(exitName.c_str(), errorText, unload);
}

void* customerUserExitEntryPoint(const char* exitName, HString& errorText, int unload) {
  Binding& state = binding();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  if (unload) {
    if (!state.library) return nullptr;
    traceLibrary(libraryReleasedTrace, identificationOf(*state.library));
    state.identificationTraced = 0;
    state.exits.reset();
    state.library.reset();
    return nullptr;
  }
  try {
    return bind(exitName);
  } catch (const HAccessError& refused) {
    HString text =
        getErrorMessage("kytmpap_", bindingFailedMessage,
                        {customerExitLibraryName, HString(exitName)}) +
        refused.text();
    errorText = text;
    logBindingFailure(text);
    return nullptr;
  }
}
