#include <kytrulex/CustomerExitEntryPoint.h>

#include <kytcust/CustomerExits.h>

#include <kytprim/Literals.h>

#include <kytcore/KytAPITrace.h>

#include <kyttran/services.h>

#include <halden/HDynamicLinkLibrary.h>
#include <halden/HException.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

namespace {

constexpr int bindingFailedMessage = 1006;
constexpr unsigned long libraryLoadedTrace = 2302;
constexpr unsigned long libraryReleasedTrace = 2303;

// The entries of the twenty-one exits of one load, looked up once; null where one is missing, so
// that its call takes the lookup that tells why. Written under the binding's mutex; read without
// it once bound, so that an exit found costs no lock. The table outlives every load, so that a
// reader never holds a freed one; an unload marks it unbound before it empties it.
struct ExitTable {
  std::atomic<bool> bound{false};
  // One bit for each exit, in the order of customer_exit::all, that the library bound writes in
  // the form that leaves everything to the built-in rules.
  std::atomic<std::uint32_t> leftToTheRules{0};
  std::atomic<void*> entries[std::size(customer_exit::all)] = {};
  // Counts the loads and releases, so that what was kept under one binding is not taken for
  // another's.
  std::atomic<std::uint64_t> bindings{0};
};
// Made before any code runs, so that the call at every read of the data tree finds it without the
// guard of a function's static.
constinit ExitTable exitTable;

// The index of an exit the rule exits name through the table's own pointers, or none. The one
// found last is tried first: most calls are the read exit's, one after the other.
std::size_t exitIndex(const char* exitName) {
  static std::atomic<std::size_t> last{0};
  const std::size_t tried = last.load(std::memory_order_relaxed);
  if (exitName == customer_exit::all[tried]) return tried;
  for (std::size_t i = 0; i < std::size(customer_exit::all); ++i)
    if (exitName == customer_exit::all[i]) {
      last.store(i, std::memory_order_relaxed);
      return i;
    }
  return std::size(customer_exit::all);
}

struct Binding {
  // Handles on several threads bind at their first exits: one binds, the others wait for it.
  // Recursive, since the library's identification exit runs while the binding is held.
  std::recursive_mutex mutex;
  std::unique_ptr<HDynamicLinkLibrary> library;
  int identificationTraced = 0;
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

constexpr std::uint32_t bitOf(const char* exitName) {
  return std::uint32_t{1} << customer_exit::indexOf(exitName);
}
static_assert(std::size(customer_exit::all) <= 32);

// The exits the shipped library writes in the form that leaves everything to the rules: all but
// its identification, its comparison and its end of processing, which answer something.
constexpr std::uint32_t everyExitLeftToTheRules =
    ((std::uint32_t{1} << std::size(customer_exit::all)) - 1) & ~bitOf(customer_exit::getLibraryId) &
    ~bitOf(customer_exit::comparison) & ~bitOf(customer_exit::messageProcessingCompleted);

// Whether the exit bound at entry is the untouched default form: its mark answers the address of
// the very exit found under the plain name. Neither an identification nor the build tells, since
// every copy of the source keeps both; an exit written anew has no mark, and a default form
// renamed out of the way answers another address than the exit bound in its place.
bool leftToTheRules(const HDynamicLinkLibrary& library, const char* exitName, void* entry) {
  if (!entry) return false;
  try {
    void* mark = library.procAddress(HString(exitName) + customer_exit::leftToTheRulesMark);
    return mark && reinterpret_cast<void* (*)()>(mark)() == entry;
  } catch (const HAccessError&) {
    return false;
  }
}

void* bind(const char* exitName) {
  Binding& state = binding();
  if (!state.library) {
    HString path = HString(kyttran::pluginDirectory()) + "/" + customerExitLibraryFile;
    state.library = std::make_unique<HDynamicLinkLibrary>(path);
    exitTable.bindings.fetch_add(1, std::memory_order_relaxed);
  }
  // A library without its identification is not used at all, however often it is asked.
  if (!state.identificationTraced) {
    traceLibrary(libraryLoadedTrace, identificationOf(*state.library));
    state.identificationTraced = 1;
  }
  ExitTable& table = exitTable;
  if (!table.bound.load(std::memory_order_relaxed)) {
    std::uint32_t marked = 0;
    for (std::size_t i = 0; i < std::size(customer_exit::all); ++i) {
      void* entry = nullptr;
      try {
        entry = state.library->procAddress(customer_exit::all[i]);
      } catch (const HAccessError&) {
      }
      table.entries[i].store(entry, std::memory_order_relaxed);
      if (leftToTheRules(*state.library, customer_exit::all[i], entry)) marked |= 1u << i;
    }
    table.leftToTheRules.store(marked, std::memory_order_relaxed);
    table.bound.store(true, std::memory_order_release);
  }
  // The rule exits pass the names of the table itself: an address compare finds them.
  const std::size_t at = exitIndex(exitName);
  if (at < std::size(customer_exit::all))
    if (void* entry = table.entries[at].load(std::memory_order_relaxed)) return entry;
  for (std::size_t i = 0; i < std::size(customer_exit::all); ++i)
    if (std::strcmp(exitName, customer_exit::all[i]) == 0)
      if (void* entry = table.entries[i].load(std::memory_order_relaxed)) return entry;
  return state.library->procAddress(HString(exitName));
}

// The failure is the caller's to report through errorText; the log keeps where it came from.
void logBindingFailure(const HString& text) {
  HException failure(text.c_str(), 0, HException::unrecoverable);
  failure.addLocation(HExceptionLocation(
      "kytmexec", "customerUserExitEntryPoint(const HString&,HString&,Boolean)", 108));
  failure.logExceptionData();
}

// Everything but a bound exit found in the table: apart, so that the call at every read of the
// data tree builds no frame for the lock and the failure.
[[gnu::noinline]] void* lockedEntryPoint(const char* exitName, HString& errorText, int unload) {
  Binding& state = binding();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  if (unload) {
    if (!state.library) return nullptr;
    traceLibrary(libraryReleasedTrace, identificationOf(*state.library));
    state.identificationTraced = 0;
    exitTable.bound.store(false, std::memory_order_relaxed);
    exitTable.leftToTheRules.store(0, std::memory_order_relaxed);
    for (std::atomic<void*>& entry : exitTable.entries)
      entry.store(nullptr, std::memory_order_relaxed);
    state.library.reset();
    exitTable.bindings.fetch_add(1, std::memory_order_relaxed);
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

} // namespace

void* customerUserExitEntryPoint(const HString& exitName, HString& errorText, int unload) {
  return customerUserExitEntryPoint(exitName.c_str(), errorText, unload);
}

bool customerExitLeftToTheRules(std::size_t exit) {
  return exitTable.bound.load(std::memory_order_acquire) &&
         (exitTable.leftToTheRules.load(std::memory_order_relaxed) >> exit & 1u);
}

bool customerExitLeftToTheRulesUntraced(std::size_t exit) {
  return customerExitLeftToTheRules(exit) && !KytAPITrace::isTrace(KytAPITrace::MPAction);
}

std::uint64_t customerExitBindings() { return exitTable.bindings.load(std::memory_order_relaxed); }

bool customerExitsLeftToTheRulesUntraced() {
  return exitTable.bound.load(std::memory_order_acquire) &&
         (exitTable.leftToTheRules.load(std::memory_order_relaxed) & everyExitLeftToTheRules) ==
             everyExitLeftToTheRules &&
         !KytAPITrace::isTrace(KytAPITrace::MPAction);
}

void* customerUserExitEntryPoint(const char* exitName, HString& errorText, int unload) {
  if (!unload && exitTable.bound.load(std::memory_order_acquire)) {
    const std::size_t at = exitIndex(exitName);
    if (at < std::size(customer_exit::all))
      if (void* entry = exitTable.entries[at].load(std::memory_order_relaxed)) return entry;
  }
  return lockedEntryPoint(exitName, errorText, unload);
}
