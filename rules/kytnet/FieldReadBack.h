// A field written to network text is read back to prove it takes exactly the text it wrote. A
// read-back that asked nothing of the services (no tree, no exit, no check context) depends on
// nothing but the rules and its arguments, so the same field text under the same rules reads
// back again; this thread keeps the last such read-backs.
#pragma once

#include <kytnet/NetMapping.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/RulesWatch.h>

#include <halden/HString.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Spares a field writer from mapping its own output back when the same proof has already been made
// on this thread. The writer describes what it wrote in a key and asks the thread's table. On a
// miss it runs the read-back through services wrapped so that one shared flag notes what was
// asked, including what the checks ask through their own access. Only then is the key offered to
// the table, which refuses it if the flag or the rules watch shows outside influence. The wrapper
// must therefore be built before the read-back starts, and the key offered only after the
// read-back succeeded.
class CField;

namespace kytnet {

// Everything a test-mode read-back of one field is handed.
struct FieldReadBackKey {
  // Holds references and a view into the caller's strings, so a key is good only while those live
  // and the text is not appended to. The table copies what it keeps.
  const CField* field;
  const HString& network;
  const HString& release;
  // Part of the key because it changes the outcome: when nonzero, the end separator is demanded
  // after the field even if the field's mapping already met it.
  int endOfFieldSeparatorAlwaysChecked;
  const HString& endOfFieldSeparator;
  const KytAPIFieldReference& reference;
  // From the field's first character after its start separator to the end of the text.
  std::string_view text;
};

// Hands every call of the checks' access on and notes whether any was made.
class WatchedAccess : public CheckMessageAccess {
public:
  // Has to come before any other call, as both pointers are null until then. The flag is only ever
  // set here, never cleared, and must outlive this object's use.
  void watch(CheckMessageAccess& access, bool& asked) {
    access_ = &access;
    asked_ = &asked;
  }

  void getRSNumbers(const DMessage* message, const KytAPIFieldReference& reference,
                    HSequence<int>& numbers) override {
    note().getRSNumbers(message, reference, numbers);
  }
  // A failing answer counts as asked just like a good one, since the read-back's course may hang
  // on either.
  int occurrences(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
                  int& count) override {
    return note().occurrences(message, reference, returnCode, count);
  }
  int read(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
           HString& data) override {
    return note().read(message, reference, returnCode, data);
  }
  int query(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
            KytAPIMessageManipulationReport& report) override {
    return note().query(message, reference, returnCode, report);
  }
  int readWithReport(const DMessage* message, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, HString& value) override {
    return note().readWithReport(message, reference, report, value);
  }
  int queryItem(const DMessage* message, const KytAPIFieldReference& reference,
                KytAPIMessageManipulationReport& report) override {
    return note().queryItem(message, reference, report);
  }
  int erase(DMessage* message, const KytAPIFieldReference& reference, int& returnCode) override {
    return note().erase(message, reference, returnCode);
  }
  const CMessage* messageRule(const DMessage* message,
                              const KytAPIFieldReference::MessageLevelList& levels) override {
    return note().messageRule(message, levels);
  }
  const CMessageCategoryList* messageCategories(const DMessage* message) override {
    return note().messageCategories(message);
  }
  int requestType(const DMessage* message) override { return note().requestType(message); }
  int onlyFieldsWithData(const DMessage* message) override {
    return note().onlyFieldsWithData(message);
  }
  void readLines(const DMessage* message, const KytAPIFieldReference& reference, int mode,
                 int modeValue, HString& value) override {
    note().readLines(message, reference, mode, modeValue, value);
  }
  int retypePosition(const DMessage* message, const KytAPIFieldReference& reference) override {
    return note().retypePosition(message, reference);
  }
  KytAPIMessageProcessing* processing(const DMessage* message) override {
    return note().processing(message);
  }
  HString partName(const DMessage* message) override { return note().partName(message); }
  const HSet<HString>* queueRelatedData(const DMessage* message) override {
    return note().queueRelatedData(message);
  }
  bool userAttribute(const DMessage* message, int selector, HString& value) override {
    return note().userAttribute(message, selector, value);
  }
  // Does not go through note(), because fetching the exits is not yet running one. Exits other
  // than the rules storage's own, told apart by address, are counted as asked at once, since
  // nothing here would see them run.
  const RuleExits& ruleExits(const DMessage* message) override {
    const RuleExits& exits = access_->ruleExits(message);
    // The rules storage's own exits count every call themselves.
    if (&exits != &rulesStorageExits()) *asked_ = true;
    return exits;
  }
  int crossFieldCheck(int exitNumber, const HString& controlData,
                      KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                      DeferredText& text, KytAPIFieldReference& reference) override {
    return note().crossFieldCheck(exitNumber, controlData, processing, partName, returnCode, text,
                                  reference);
  }
  // The reference comes by value and is moved on, which spares a second copy.
  int subfieldCheck(int ruleNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                    const HString& partName, const HString& value, KytAPIFieldReference reference,
                    int& valid, HString& text) override {
    return note().subfieldCheck(ruleNumber, controlData, processing, partName, value,
                                std::move(reference), valid, text);
  }
  void messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                    KytAPIMPMessageErrorList& errors) override {
    note().messageCheck(processing, partName, errors);
  }

private:
  // Sets the flag before the call goes on, so a call that ends in an exception is noted too. A new
  // forwarding method that bypasses this would let a read-back be remembered that depended on the
  // message.
  CheckMessageAccess& note() {
    *asked_ = true;
    return *access_;
  }

  CheckMessageAccess* access_ = nullptr;
  bool* asked_ = nullptr;
};

// Hands every call on and notes whether any was made.
class WatchedServices : public NetMappingServices {
public:
  // The rules watch is built along with this object, so anything that happened earlier goes
  // unseen. The wrapped services are only referred to and must outlive it.
  explicit WatchedServices(NetMappingServices& services)
      : services_(services) {}

  // Whether nothing was asked, no exit ran and no rules were loaded since the watch began.
  bool untouched() const {
    // Both halves are needed. An exit run through the rules storage's own exits leaves asked_
    // false and shows only in the watch, while a plain read of the message shows only in asked_.
    return !asked_ && watch_.unchanged();
  }
  std::uint64_t loadCount() const { return watch_.loadCount(); }

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override {
    asked_ = true;
    return services_.read(status, reference, report, data);
  }
  // A remembered read-back is not run again, so one that stored something must never be
  // remembered: the store would be left out the next time.
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data) override {
    asked_ = true;
    return services_.write(status, reference, report, data);
  }
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) override {
    asked_ = true;
    return services_.query(status, reference, report);
  }
  int networkEditFromNet(int exitNumber, const HString& controlData, const HString& networkId,
                         const HString& text, int& cursor, KytAPIFieldReference reference,
                         HString& error) override {
    asked_ = true;
    return services_.networkEditFromNet(exitNumber, controlData, networkId, text, cursor,
                                        std::move(reference), error);
  }
  int networkEditToNet(int exitNumber, const HString& controlData, const HString& networkId,
                       HString& text, KytAPIFieldReference reference, HString& error) override {
    asked_ = true;
    return services_.networkEditToNet(exitNumber, controlData, networkId, text,
                                      std::move(reference), error);
  }
  int edit(int exitNumber, const HString& controlData, int direction, HString& value,
           const KytAPIFieldReference& reference, HString& text) override {
    asked_ = true;
    return services_.edit(exitNumber, controlData, direction, value, reference, text);
  }
  int separate(int exitNumber, const HString& controlData, const HString& remainingText,
               const HString& releaseCharacter, int& length, int& performed,
               HString& text) override {
    asked_ = true;
    return services_.separate(exitNumber, controlData, remainingText, releaseCharacter, length,
                              performed, text);
  }
  const CMessage* determinedMessage(const CMessageMessageImbeddedMessage* entry,
                                    const KytAPIFieldReference& reference, int& determined,
                                    HString& error) override {
    asked_ = true;
    return services_.determinedMessage(entry, reference, determined, error);
  }
  const RuleExits& ruleExits() const override {
    const RuleExits& exits = services_.ruleExits();
    // The rules storage's own exits count every call themselves.
    if (&exits != &rulesStorageExits()) asked_ = true;
    return exits;
  }
  // The checks' reads are watched through the access they are handed.
  CheckContext checkContext() override {
    // Fetching the context does not count as asking; only a call made through it does. The
    // returned context refers to access_, so it must not outlive this object, and a second call
    // here re-aims contexts handed out before.
    const CheckContext context = services_.checkContext();
    access_.watch(context.access, asked_);
    return CheckContext{access_, context.message};
  }
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels) override {
    asked_ = true;
    return services_.messageRule(levels);
  }

private:
  NetMappingServices& services_;
  WatchedAccess access_;
  RulesWatch watch_;
  // Mutable because ruleExits() is const and still has to set it. After checkContext(), access_
  // holds this member's address, so a copy of this object would still report to the original's
  // flag.
  mutable bool asked_ = false;
};

// A small table with one place per slot, picked by the field's address alone. A field thus has at
// most one remembered read-back, and a newer one, or another field in the same slot, overwrites
// it. Losing an entry costs only a full read-back.
class FieldReadBacks {
public:
  // Kept only when the watched read-back succeeded and asked nothing.
  void remember(const WatchedServices& watched, const FieldReadBackKey& key) {
    // Tests only that nothing was asked. Success is not visible here, so the caller must return on
    // a failed read-back before getting this far.
    if (!watched.untouched()) return;
    Entry& e = slot(key.field);
    // Taken from the watch so that the entry carries the count of the rules the read-back ran
    // under.
    e.loadCount = watched.loadCount();
    e.field = key.field;
    e.network = key.network.view();
    e.release = key.release.view();
    e.alwaysChecked = key.endOfFieldSeparatorAlwaysChecked;
    e.end = key.endOfFieldSeparator.view();
    e.reference = key.reference;
    e.text = key.text;
  }
  bool readsBack(const FieldReadBackKey& key) const {
    // The slot only narrows the search; every part of the key is then compared in full. With one
    // field and the same rules, a remembered "ABC" does not answer for "ABD". The null test keeps
    // a slot never filled from matching, and the load count keeps an entry from outliving its
    // rules, even if a new field comes to lie at the old address.
    const Entry& e = entries_[index(key.field)];
    return e.field && e.field == key.field && e.loadCount == rulesLoadCount() &&
           e.alwaysChecked == key.endOfFieldSeparatorAlwaysChecked && e.text == key.text &&
           e.end == key.endOfFieldSeparator.view() && e.network == key.network.view() &&
           e.release == key.release.view() && e.reference == key.reference;
  }

private:
  // Owns copies of the strings, because the key's views end with the caller's write. The field
  // pointer is only compared and never followed, so it may dangle once the rules are reloaded.
  struct Entry {
    std::uint64_t loadCount = 0;
    const CField* field = nullptr;
    std::string network;
    std::string release;
    int alwaysChecked = 0;
    std::string end;
    KytAPIFieldReference reference;
    std::string text;
  };
  static constexpr std::size_t slots = 32;
  // Drops the four low address bits, which tend to be equal between allocated objects, then takes
  // the remainder. Address 0x1000 gives 256 % 32 = 0, 0x1010 gives 257 % 32 = 1, and 0x1200 gives
  // 288 % 32 = 0, so fields 512 bytes apart share a slot.
  static std::size_t index(const CField* field) {
    return (reinterpret_cast<std::uintptr_t>(field) >> 4) % slots;
  }
  Entry& slot(const CField* field) { return entries_[index(field)]; }

  Entry entries_[slots];
};

// This thread's.
inline FieldReadBacks& fieldReadBacks() {
  // One table per thread needs no lock. Its entries stay until the thread ends and are not cleared
  // on a rules load; the load count makes them miss instead.
  thread_local FieldReadBacks last;
  return last;
}

} // namespace kytnet
