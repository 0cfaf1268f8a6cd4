// The final actions the editor offers: the function's words, narrowed by the request that opened
// the message and by the host edition.
#include "FunctionListFixture.h"

#include <kytdesk/KytCFunction.h>
#include <kytedit/KytMWMessageProcessingController.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using V = KytCFunctionView;
using Keys = std::set<std::string>;

// The words go to REPAIR, the second entry, while ALPHA before it has none. A lookup that took the
// first entry instead of matching the id would give the no-words result, and the cases with words
// would fail. An empty list of words still gives a REPAIR entry, which is not the same as a
// function that cannot be found.
KytAPIListOfFunctionEntries functionWith(const std::vector<const char*>& words) {
  KytAPIItemList items;
  for (const char* word : words)
    items.add(HString(word));
  KytAPIListOfFunctionEntries functions;
  functions.add(KytAPIFunctionListEntry("ALPHA", 0, "First", "", KytAPIItemList(), {}, KytAPIItemList()));
  functions.add(KytAPIFunctionListEntry("REPAIR", 0, "Repair queue", "", items, {}, KytAPIItemList()));
  return functions;
}

// Copies the toolkit's set into a std::set, so that two sets compare by content whatever order the
// HSet iterates in, and a failed comparison prints the keys.
Keys asKeys(const HSet<HString>& set) {
  Keys keys;
  for (const HString& key : set)
    keys.insert(key.std());
  return keys;
}

// These 21 words stand against the 22 keys below: KytMActCheck needs no word (+1), ManualAuth
// gives both KytMActAuthenticate and KytMActMarkAsFailed (+1), and Display and ClientPrint share
// KytMActPrint (-1).
const std::vector<const char*> everyWord{
    "Complete", "Reject", "CompleteParm", "Delete", "DeleteRoute", "ClientPrint", "Display", "Requeue", "Save",
    "Templates", "MoveTo", "ManualAuth", "Replace", "RouteEdit", "RouteTelex", "RoutePrint", "TelexTestkey",
    "AddEnvTelex", "RemoveEnvTelex", "EditEnvTelex", "EnvMandTelex"};

// No request in the table yields all of these at once. The set is the starting point from which a
// case takes away what its request or edition withholds, so a new key belongs here and in the
// subtractions of each request that refuses it.
const Keys everyKey{"KytMActAccept", "KytMActReject", "KytMActCheck", "KytMActAcceptWithParm", "KytMActDelete",
                    "KytMActDeleteByRouting", "KytMActPrint", "KytMActRequeue", "KytMActSave",
                    "KytMActSaveAsTemplate", "KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed",
                    "KytMActReplace", "KytMActRouteToEdit", "KytMActRouteToTelex", "KytMActCopyToPrint",
                    "KytTelexTestkey", "KytMEnvAddenvTelex", "KytMEnvRemoveenvTelex", "KytMEnvEditenvTelex",
                    "KytMEnvMandenvTelex"};

// Takes its first set by value, so everyKey stays whole for the next case and calls can be nested,
// as the authorize case does. Erasing a key that is not there does nothing: a misspelt key stays
// in the expected set and the case fails.
Keys without(Keys keys, const Keys& gone) {
  for (const std::string& key : gone)
    keys.erase(key);
  return keys;
}

const Keys envelopeKeys{"KytMEnvAddenvTelex", "KytMEnvRemoveenvTelex", "KytMEnvEditenvTelex", "KytMEnvMandenvTelex"};
const Keys authKeys{"KytMActAuthenticate", "KytMActMarkAsFailed"};

// The expected set is the complete answer, not a minimum. The civ flag is handed on as the last
// argument of allowedUserActions and is the C/I/V edition of the case names.
struct Case {
  const char* name;
  std::vector<const char*> words;
  std::uint8_t request;
  bool civ;
  Keys expected;
};

TEST(AllowedUserActions, WordsRequestsAndEditions) {
  // Display gives the same set on both editions. KytMActCopyToPrint is in it without C/I/V,
  // whereas create and edit offer that key on C/I/V only.
  const Keys displayed{"KytMActCheck", "KytMActPrint", "KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed",
                       "KytMActCopyToPrint"};
  // A request both adds and withholds. Create and edit give KytMActAccept without a word,
  // authorize and retype also KytMActReject, while edit refuses KytMActReject even when the word
  // is there. For create with every word, 22 keys less 6 leave 16; on C/I/V KytMActCopyToPrint
  // comes back but KytMActReplace and KytMActSave go, which leaves 15. KytMActSaveAsTemplate comes
  // with create alone, but on C/I/V it needs its word.
  const std::vector<Case> cases{
      {"no words, display", {}, V::Display, false, {"KytMActCheck"}},
      {"no words, create", {}, V::Create, false, {"KytMActCheck", "KytMActAccept", "KytMActSaveAsTemplate"}},
      {"no words, create on C/I/V", {}, V::Create, true, {"KytMActCheck", "KytMActAccept"}},
      {"every word, display", everyWord, V::Display, false, displayed},
      {"every word, display on C/I/V", everyWord, V::Display, true, displayed},
      {"every word, create",
       everyWord,
       V::Create,
       false,
       without(everyKey, {"KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed", "KytMActDelete",
                          "KytMActDeleteByRouting", "KytMActCopyToPrint"})},
      {"every word, create on C/I/V",
       everyWord,
       V::Create,
       true,
       without(everyKey, {"KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed", "KytMActDelete",
                          "KytMActDeleteByRouting", "KytMActReplace", "KytMActSave"})},
      {"every word, edit", everyWord, V::Edit, false,
       without(everyKey, {"KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed", "KytMActReject",
                          "KytMActCopyToPrint"})},
      {"every word, edit on C/I/V", everyWord, V::Edit, true,
       without(everyKey, {"KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed", "KytMActReject"})},
      {"every word, dispatch", everyWord, V::Dispatch, false,
       without(everyKey, {"KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed", "KytMActSave",
                          "KytMActSaveAsTemplate", "KytMActCopyToPrint"})},
      {"every word, retype on C/I/V", everyWord, V::Retype, true,
       without(everyKey, {"KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed", "KytMActSave",
                          "KytMActSaveAsTemplate"})},
      {"every word, authorize", everyWord, V::Authorize, false,
       without(without(everyKey, envelopeKeys), {"KytMActMoveTo", "KytMActAuthenticate", "KytMActMarkAsFailed",
                                                  "KytMActSave", "KytMActSaveAsTemplate", "KytTelexTestkey",
                                                  "KytMActCopyToPrint"})},
      {"no words, authorize and retype allow accept and reject", {}, V::Authorize, false,
       {"KytMActCheck", "KytMActAccept", "KytMActReject"}},
      {"no words, retype", {}, V::Retype, false, {"KytMActCheck", "KytMActAccept", "KytMActReject"}},
      {"edit always accepts and never rejects", {"Reject"}, V::Edit, false, {"KytMActCheck", "KytMActAccept"}},
      {"manual authentication only on display", {"ManualAuth"}, V::Edit, true, {"KytMActCheck", "KytMActAccept"}},
      {"display and client print share one print key", {"Display", "ClientPrint"}, V::Display, false,
       {"KytMActCheck", "KytMActPrint"}},
      {"copy to print on edit only on C/I/V", {"RoutePrint"}, V::Edit, true,
       {"KytMActCheck", "KytMActAccept", "KytMActCopyToPrint"}},
      {"letter case counts", {"complete", "manualauth", "DISPLAY"}, V::Display, false, {"KytMActCheck"}},
      {"letter case counts on edit", {"complete", "save"}, V::Edit, false, {"KytMActCheck", "KytMActAccept"}},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace names
  // the row that failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(asKeys(KytCFunction::allowedUserActions(functionWith(c.words), "REPAIR", c.request, c.civ)),
              c.expected);
  }
}

// Even KytMActCheck, which is in each expected set of the table, is missing here. An unknown id
// and an empty list both give an empty set, although every word or a create request would
// otherwise allow something.
TEST(AllowedUserActions, NoMatchingFunctionAllowsNothing) {
  EXPECT_TRUE(KytCFunction::allowedUserActions(functionWith(everyWord), "OTHER", V::Display, false).isEmpty());
  EXPECT_TRUE(KytCFunction::allowedUserActions(KytAPIListOfFunctionEntries(), "REPAIR", V::Create, true).isEmpty());
}

// The controller gets a set of its own, an empty one when the function is not in the list.
TEST(AllowedUserActions, TheControllerHoldsTheSet) {
  desktest::StandInServer server;
  server.serverType = 'N';
  // Unlike the static call, setAllowedUserActions takes neither a request nor an edition. The
  // server is declared first and so outlives the function that keeps working with it.
  KytCFunction function(&server, nullptr, functionWith({"Delete"}), nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  KytMWMessageProcessingController controller;
  function.setAllowedUserActions(controller, "REPAIR");
  // The test takes ownership of the set it reads back and deletes it at the end of the scope.
  std::unique_ptr<HSet<HString>> first(controller.queueRelatedData());
  ASSERT_TRUE(first);
  EXPECT_EQ(asKeys(*first), (Keys{"KytMActCheck", "KytMActDelete"}));
  function.setAllowedUserActions(controller, "OTHER");
  std::unique_ptr<HSet<HString>> second(controller.queueRelatedData());
  ASSERT_TRUE(second);
  // The first set is still alive here, so different addresses really mean two sets; had it been
  // freed, the second could have been given the same address.
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(second->isEmpty());
  // Locals are destroyed in reverse order, so both sets go before the controller. Clearing its
  // pointer first keeps it from being left with a deleted set.
  controller.setQueueRelatedData(nullptr);
}

} // namespace
