// The final actions the editor may offer on a message of a function: the function's property
// words allow them, the request that opened the message and the host edition narrow them.
#include <kytdesk/KytCFunction.h>

#include <kytedit/KytMWMessageProcessingController.h>

#include <array>

namespace {

// Each value indexes both rows and a Flags array, so a flag and its row must stand at the same
// position. The last name, flags, is the count: 22, for the values 0 to 21. A flag added without a
// row would get an empty one, whose null word reads as always allowed but which yields no key.
enum Flag : std::size_t {
  accept, reject, check, acceptWithParm, deleteMessage, deleteByRouting, localPrint, displayPrint, requeue, save,
  saveAsTemplate, move, manualAuth, replace, routeEdit, routeTelex, copyToPrint, telexTestkey, addEnvelope,
  removeEnvelope, editEnvelope, envelopeMandatory, flags
};

struct Row {
  const char* word; // null: always allowed
  // A row with one key leaves the second pointer null; the loop that adds the keys skips it.
  const char* keys[2];
};

// In the order in which the keys are added.
constexpr std::array<Row, flags> rows{{
    {"Complete", {"KytMActAccept"}},
    {"Reject", {"KytMActReject"}},
    {nullptr, {"KytMActCheck"}},
    {"CompleteParm", {"KytMActAcceptWithParm"}},
    {"Delete", {"KytMActDelete"}},
    {"DeleteRoute", {"KytMActDeleteByRouting"}},
    {"ClientPrint", {"KytMActPrint"}},
    {"Display", {"KytMActPrint"}},
    {"Requeue", {"KytMActRequeue"}},
    {"Save", {"KytMActSave"}},
    {"Templates", {"KytMActSaveAsTemplate"}},
    {"MoveTo", {"KytMActMoveTo"}},
    {"ManualAuth", {"KytMActAuthenticate", "KytMActMarkAsFailed"}},
    {"Replace", {"KytMActReplace"}},
    {"RouteEdit", {"KytMActRouteToEdit"}},
    {"RouteTelex", {"KytMActRouteToTelex"}},
    {"RoutePrint", {"KytMActCopyToPrint"}},
    {"TelexTestkey", {"KytTelexTestkey"}},
    {"AddEnvTelex", {"KytMEnvAddenvTelex"}},
    {"RemoveEnvTelex", {"KytMEnvRemoveenvTelex"}},
    {"EditEnvTelex", {"KytMEnvEditenvTelex"}},
    {"EnvMandTelex", {"KytMEnvMandenvTelex"}},
}};

using Flags = std::array<bool, flags>;

// Changes the listed flags only; the others keep what the words or an earlier step gave them.
void set(Flags& on, std::initializer_list<Flag> which, bool value) {
  for (Flag f : which)
    on[f] = value;
}

// Narrows the words' flags to what the request may finish with.
void adjust(Flags& on, std::uint8_t request, bool civServer) {
  const auto envelopes = {addEnvelope, removeEnvelope, editEnvelope, envelopeMandatory};
  switch (request) {
  // Returns before the copyToPrint step at the end, so for a display that flag follows its word on
  // either edition.
  case KytCFunctionView::Display:
    set(on, {accept, reject, acceptWithParm, deleteMessage, deleteByRouting, requeue, save, saveAsTemplate, replace,
             routeEdit, routeTelex, telexTestkey},
        false);
    set(on, envelopes, false);
    return;
  case KytCFunctionView::Dispatch:
    set(on, {move, manualAuth, save, saveAsTemplate}, false);
    break;
  case KytCFunctionView::Create:
    set(on, {move, manualAuth, deleteMessage, deleteByRouting}, false);
    // Switched on even when the function lacks the Complete word.
    on[accept] = true;
    // With civServer false, saveAsTemplate goes on without its word, while replace and save keep
    // what their words say.
    if (civServer)
      set(on, {replace, save}, false);
    else
      on[saveAsTemplate] = true;
    break;
  case KytCFunctionView::Edit:
    on[accept] = true;
    set(on, {move, manualAuth, reject}, false);
    break;
  case KytCFunctionView::Authorize:
    // Authorizing always lets the operator accept or reject, whatever the words say.
    set(on, {accept, reject}, true);
    set(on, {move, manualAuth, save, saveAsTemplate, telexTestkey}, false);
    set(on, envelopes, false);
    break;
  // Differs from Authorize in leaving the test key and the envelope flags to the words.
  case KytCFunctionView::Retype:
    set(on, {accept, reject}, true);
    set(on, {move, manualAuth, save, saveAsTemplate}, false);
    break;
  // A request without a case of its own keeps the words' flags as they are, copyToPrint included.
  default:
    return;
  }
  if (!civServer)
    on[copyToPrint] = false;
}

} // namespace

HSet<HString> KytCFunction::allowedUserActions(const KytAPIListOfFunctionEntries& functions,
                                               const HString& functionId, std::uint8_t request, bool civServer) {
  HSet<HString> keys(100);
  const KytAPIFunctionListEntry* function = nullptr;
  for (const KytAPIFunctionListEntry& entry : functions)
    if (entry.id() == functionId) {
      function = &entry;
      break;
    }
  // An unknown id gives an empty set, without even the check key that a known function gets.
  if (!function)
    return keys;
  Flags on{};
  // The null word makes check start as true, and no case in adjust clears it.
  for (std::size_t f = 0; f < flags; ++f)
    on[f] = !rows[f].word || function->properties().containsKey(HString(rows[f].word));
  adjust(on, request, civServer);
  // localPrint and displayPrint lead to the same key, so either word is enough for it; manualAuth
  // adds two keys.
  for (std::size_t f = 0; f < flags; ++f)
    if (on[f])
      for (const char* key : rows[f].keys)
        if (key)
          keys.add(HString(key));
  return keys;
}

KytCFunction& KytCFunction::setAllowedUserActions(KytMWMessageProcessingController& controller,
                                                  const HString& functionId) {
  // Without a view there is no request to narrow by, so NoAction stands in.
  const std::uint8_t request = view_.hasTarget() ? view_->activeUserAction() : std::uint8_t(KytCFunctionView::NoAction);
  controller.setQueueRelatedData(new HSet<HString>(allowedUserActions(functions_, functionId, request, serverType_)));
  return *this;
}
