// Trace groups, numbered and literal trace records, the trace sink and the heap record.
#include <kytcore/KytAPITrace.h>

#include "KytAPITextCompose.h"
#include "KytAPITraceWriter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

namespace {

// The active groups. The eleven groups are one bit each (Develope has the value 0, so bits are
// by position, not by value) and read without a lock; any other value a caller adds is kept
// in a guarded set.
const KytAPITrace::TraceGroup knownGroups[] = {
    KytAPITrace::Develope,  KytAPITrace::APIAction, KytAPITrace::MPAction, KytAPITrace::CLAction,
    KytAPITrace::APIObject, KytAPITrace::MPObject,  KytAPITrace::CLObject, KytAPITrace::APIStream,
    KytAPITrace::APIExec,   KytAPITrace::APIEvent,  KytAPITrace::APIZanto};
// Runs parallel to knownGroups: the same index must mean the same group in both, since printTraces
// uses the result of bitOf here.
const char* const groupNames[] = {"Develope",  "APIAction", "MPAction", "CLAction",
                                  "APIObject", "MPObject",  "CLObject", "APIStream",
                                  "APIExec",   "APIEvent",  "APIZanto"};

// Gives the position in knownGroups, which is also the bit number in activeBits_, or -1 for a
// value that belongs in otherGroups.
int bitOf(std::uint16_t value) {
  for (int i = 0; i < int(std::size(knownGroups)); ++i)
    if (knownGroups[i] == value) return i;
  return -1;
}

// Guards otherGroups and also every write to anyOther_, so flag and set agree whenever the guard
// is free.
std::mutex otherGuard;
std::set<std::uint16_t> otherGroups;

std::atomic<KytAPITrace::TraceSink> sink{nullptr};

std::mutex heapGuard;

} // namespace

// The fields ending in 1 hold the figures of the previous traceHeap call, the others those of the
// latest; all start at zero, so the first call reports its full totals as the difference.
std::int32_t KytAPITrace::iHeapCountUsed = 0;
std::int32_t KytAPITrace::iHeapAmountUsed = 0;
std::int32_t KytAPITrace::iHeapCountUsed1 = 0;
std::int32_t KytAPITrace::iHeapAmountUsed1 = 0;
std::int32_t KytAPITrace::iHeapError = 0;
HString KytAPITrace::iHeapObjects;

KytAPITrace::KytAPITrace(const TraceGroup group, const HString& library, const unsigned long id,
                         const HString& insert1, const HString& insert2, const HString& insert3,
                         const HString& insert4, const HString& insert5, const HString& insert6,
                         const HString& insert7, const HString& insert8, const HString& insert9,
                         const HString& insert10, const HString& insert11, const HString& insert12,
                         const HString& insert13, const HString& insert14, const HString& insert15,
                         const char kind) {
  // Leaves before any file, lock or text is touched when the group is off.
  if (!isTrace(group)) return;
  kytcore::TraceRecord record(kind);
  // Without an open record nothing could be written, so the text is not even looked up.
  if (!record.isOpen()) return;
  HString path;
  HString text = kytcore::loadText(id, library.c_str(), record.textDirectory(), path);
  // Lists all fifteen placeholders, so that no insert is lost when the text cannot be had.
  if (text.isEmpty()) text = kytcore::fallbackText(path, id, 15);
  const HString* inserts[] = {&insert1,  &insert2,  &insert3,  &insert4,  &insert5,
                              &insert6,  &insert7,  &insert8,  &insert9,  &insert10,
                              &insert11, &insert12, &insert13, &insert14, &insert15};
  // Downwards, so that "%1" never takes the front of "%10".."%15".
  for (int k = 15; k >= 1; --k) kytcore::placeInsert(text, k, *inserts[k - 1]);
  // Has to follow the last insert, since only then is it known which parameter lines stayed empty.
  kytcore::tidyFallback(text);
  record.close(text);
}

// The text is written without insert handling, so a "%1" in it stays as it is. No isOpen check is
// needed, because close does nothing on a record that is not open.
KytAPITrace::KytAPITrace(const TraceGroup group, const HString& text, const char kind) {
  if (!isTrace(group)) return;
  kytcore::TraceRecord record(kind);
  record.close(text);
}

KytAPITrace::~KytAPITrace() = default;

std::atomic<std::uint32_t> KytAPITrace::activeBits_{0};
// Lets isActive answer for unlisted values without taking the mutex while otherGroups is empty.
std::atomic<bool> KytAPITrace::anyOther_{false};

bool KytAPITrace::isActive(TraceGroup group) {
  int bit = bitOf(group);
  // Relaxed order is enough because the bit stands for itself and announces no other data.
  if (bit >= 0) return activeBits_.load(std::memory_order_relaxed) & (1u << bit);
  if (!anyOther_.load()) return false;
  std::lock_guard<std::mutex> guard(otherGuard);
  return otherGroups.count(group) != 0;
}

void KytAPITrace::addTrace(TraceGroup group) {
  int bit = bitOf(group);
  if (bit >= 0) {
    // An atomic or, so that two threads adding different groups at once both keep their bit.
    activeBits_.fetch_or(1u << bit);
    return;
  }
  std::lock_guard<std::mutex> guard(otherGuard);
  otherGroups.insert(group);
  anyOther_ = true;
}

void KytAPITrace::removeTrace(TraceGroup group) {
  int bit = bitOf(group);
  if (bit >= 0) {
    activeBits_.fetch_and(~(1u << bit));
    return;
  }
  std::lock_guard<std::mutex> guard(otherGuard);
  otherGroups.erase(group);
  // The flag falls only when the last unlisted value is gone.
  anyOther_ = !otherGroups.empty();
}

// Develope is left as it was, on or off, and so are the values in otherGroups.
void KytAPITrace::setAllTraces() {
  for (TraceGroup group : knownGroups)
    if (group != Develope) addTrace(group);
}

// Unlike setAllTraces this covers Develope and the unlisted values as well.
void KytAPITrace::resetAllTraces() {
  activeBits_ = 0;
  std::lock_guard<std::mutex> guard(otherGuard);
  otherGroups.clear();
  anyOther_ = false;
}

// Works on a copy of the active values, so the mutex is not held while the text is built. No
// active group gives "()".
HString KytAPITrace::printTraces() {
  std::vector<std::uint16_t> active;
  std::uint32_t bits = activeBits_.load();
  for (int i = 0; i < int(std::size(knownGroups)); ++i)
    if (bits & (1u << i)) active.push_back(knownGroups[i]);
  {
    std::lock_guard<std::mutex> guard(otherGuard);
    active.insert(active.end(), otherGroups.begin(), otherGroups.end());
  }
  // Merges listed and unlisted values into one numeric order. Develope has the value 0 and so
  // comes first: with one unlisted value active as well, the result is "(Develope ?)".
  std::sort(active.begin(), active.end());
  HString text("(");
  for (std::size_t i = 0; i < active.size(); ++i) {
    if (i > 0) text += ' ';
    int bit = bitOf(active[i]);
    text += bit >= 0 ? groupNames[bit] : "?";
  }
  text += ')';
  return text;
}

// glibc keeps no list of blocks to walk; its totals stand in for the walk, and the block list
// stays empty.
void KytAPITrace::traceHeap() {
  // Held until the record has been delivered, so a sink that receives this record must not call
  // traceHeap itself.
  std::lock_guard<std::mutex> guard(heapGuard);
  // The old figures must be moved before the new ones are stored, or the differences below would
  // be zero.
  iHeapCountUsed1 = iHeapCountUsed;
  iHeapAmountUsed1 = iHeapAmountUsed;
  iHeapCountUsed = 0;
  iHeapAmountUsed = 0;
  iHeapError = 0;
  iHeapObjects = HString();
  struct mallinfo2 info = mallinfo2();
  // Bytes in use in the arenas plus bytes in blocks that were mapped separately.
  std::size_t amount = info.uordblks + info.hblkhd;
  // The fields have 32 bits, so larger totals stay at INT32_MAX instead of wrapping to a negative
  // number.
  iHeapAmountUsed = static_cast<std::int32_t>(std::min<std::size_t>(amount, INT32_MAX));
  // Counts only the separately mapped blocks, not every allocation.
  iHeapCountUsed = static_cast<std::int32_t>(std::min<std::size_t>(info.hblks, INT32_MAX));
  HString empty;
  // The temporary writes its record while being constructed, and only if Develope is active; the
  // fields are updated either way. Amounts of 1000 before and 1500 now give the inserts "1500" and
  // "500".
  KytAPITrace(Develope, "kytatrce.dll", Heap, HString(long(iHeapAmountUsed)),
              HString(long(iHeapAmountUsed) - iHeapAmountUsed1), HString(long(iHeapCountUsed)),
              HString(long(iHeapCountUsed) - iHeapCountUsed1), HString(long(iHeapError)),
              iHeapObjects, empty, empty, empty, empty, empty, empty, empty, empty, empty, '@');
}

// A sink takes the place of the log file for records begun afterwards; a null pointer brings the
// file back.
void KytAPITrace::setXVTTraceLogFunction(TraceSink function) { sink = function; }
KytAPITrace::TraceSink KytAPITrace::xvtTraceLogFunction() { return sink.load(); }

void KytAPITrace::xvtTraceLog(char* text) {
  // Loaded once, so the pointer tested is the one called even if another thread changes the sink
  // in between.
  if (TraceSink current = sink.load()) current(text);
}
