// De-edit exits 1 and 7: an address completed from the host's nicknames and checked against its
// authentication relationships, and the telex envelope filled from the correspondent of a BIC.
#include "ConnectedServer.h"
#include "Edit.h"
#include "TelexFields.h"

#include <kytrulex/CorrespondentExits.h>
#include <kytrulex/KytMReferenceData.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIActivityWindowRunner.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/Literals.h>

namespace {

// Both exits work on value_ in place and look up host data through the server and the anchor list
// of the processing access. Without either of these the lookups are skipped and the exits still
// return 1. Exit 1 settles the address first and only then, for the receiver "SWAH", goes on to
// the authentication check, which compares the final value. Exit 7 rewrites the telex fields
// around the BIC and sets value_ last.
constexpr int bicLength = 8;
constexpr int relationshipMissing = 2640;
constexpr int relationshipSuspended = 2643;
const char* const templateCheckKey = "KytMActCheckTemplate";

// "SW" and three digits from 100; the receiver "SWAH" counts as one too.
bool isHeaderAddress(const HString& name) {
  // Tested first because its four characters would fail the length test below.
  if (name == "SWAH") return true;
  if (name.length() != 5 || !name.startsWith("SW")) return false;
  const HString digits = name.subString(3);
  // Positions count from 1, so "SW101" gives the digits "101" and passes, while "SW012" gives
  // "012" and fails on its leading zero.
  return digits.isDigits() && digits.charAt(1) != '0';
}

// A BIC, or a BIC with its branch, completed to a 12-character logical terminal.
void completeAddress(HString& value) {
  // The length alone decides; other lengths, 12 and 0 among them, stay as they are.
  switch (value.length()) {
    case 8:
      value = value + "XXXX";
      break;
    case 9:
      value = value + "XXX";
      break;
    case 11:
      // The filler goes between BIC and branch: "ABCDEFGH123" becomes "ABCDEFGHX123".
      value = value.subString(1, bicLength) + "X" + value.subString(9, 3);
      break;
    default:
      break;
  }
}

bool checksTemplate(KytAPIProcessingAccess& target) {
  // No related data at all counts as no template check.
  const HSet<HString>* related = target.queueRelatedData();
  return related && related->contains(templateCheckKey);
}

} // namespace

int DXEdit::deEditExit1() {
  const bool wholeBic = autoFillBicSetting() == "YES";
  const HString& name = reference_.name();
  const bool header = isHeaderAddress(name);
  KytAPIProcessingAccess* target = access();
  KytAPIServer* server = connectedServer(target);
  KytAPIMPUserExitAnchorList* anchors = target ? target->userExitAnchorList() : nullptr;
  if (server && anchors) {
    if (KytMNickname* nickname = nicknameListOf(*anchors).getElement(
            value_, server, errorText_, anchors, processing_, target->owningWindow())) {
      const HString& bic = nickname->bic();
      if (wholeBic || bic.length() <= bicLength || header) {
        // A value longer than the nickname's BIC is kept, so a branch already entered is not lost
        // to an 8-character BIC.
        if (value_.length() <= bic.length()) value_ = bic;
      } else if (value_.length() <= bicLength) {
        // Here the BIC carries a branch the field does not want: an 11-character BIC puts its
        // first 8 characters into a value of up to 8, and a longer value stays.
        value_ = bic.subString(1, bicLength);
      }
    }
  }
  // Completion follows the nickname lookup because it goes by the final length; it also runs when
  // there was no server to ask.
  if (header) completeAddress(value_);
  // The order matters: target is dereferenced only once anchors is known to be set, which implies
  // a target.
  if (name != "SWAH" || !server || !anchors || checksTemplate(*target)) return 1;
  return checkAuthentication(*target, *anchors);
}

// Returns 0 only when the lookup leaves an error text; a missing or suspended relationship brings
// a warning and still returns 1.
int DXEdit::checkAuthentication(KytAPIProcessingAccess& target,
                                KytAPIMPUserExitAnchorList& anchors) {
  const HString correspondent = withoutTerminalCode(value_);
  KytMAuthenticationInfoList& relationships = authenticationInfoListOf(anchors, 1);
  if (!relationships.isAuthenticationCheckActive()) return 1;
  // The sender is read through a separate reference, so reference_ keeps pointing at the receiver.
  KytAPIFieldReference sender(reference_);
  sender.setName("SWBH");
  sender.setPosition(1);
  sender.setDataArea(1);
  sender.setSubfield("3");
  KytAPIMessageManipulationReport report;
  HString home;
  int returnCode = 0;
  if (!read("KytMPBody", sender, report, home, returnCode)) return 1;
  // Any text left by the nickname lookup or the read must go, since a non-empty errorText_ after
  // getElement is taken as a failed lookup.
  errorText_ = HString();
  home = withoutTerminalCode(home);
  // Only a user at a window can be warned; a batch run makes no lookup.
  KytAPIActivityWindowRunner* window = target.owningWindow();
  if (home.length() < bicLength || correspondent.length() < bicLength || !window) return 1;
  KytMAuthenticationInfo* found = relationships.getElement(home, correspondent, target.server(),
                                                           errorText_, processing_, window);
  if (!errorText_.isEmpty()) return 0;
  // Asked again after the lookup, so that no warning appears if the check is no longer active by
  // then.
  if (!relationships.isAuthenticationCheckActive()) return 1;
  // Suspension is tested first to give it its own message; not found and found but not ok share
  // the other.
  if (found && found->isSuspended())
    window->showWarning(getErrorMessage("kytswift", relationshipSuspended, {correspondent}));
  else if (!found || !found->isOk())
    window->showWarning(getErrorMessage("kytswift", relationshipMissing, {correspondent}));
  return 1;
}

int DXEdit::deEditExit7() {
  KytAPIMessageManipulationReport report;
  auto eraseField = [&](const char* field, int dataArea) {
    KytAPIFieldReference reference = firstSubfieldOf(field, dataArea);
    erase(partName_, reference, report);
  };
  auto writeField = [&](const char* field, int dataArea, const HString& data) {
    KytAPIFieldReference reference = firstSubfieldOf(field, dataArea);
    write(partName_, reference, report, data);
  };
  auto eraseAddress = [&] {
    for (int line = 1; line <= telex::addressLines; ++line) eraseField(telex::receiverAddress, line);
  };
  if (value_.isEmpty()) {
    eraseAddress();
    for (const telex::Detail& detail : telex::details) eraseField(detail.field, 1);
    return 1;
  }
  // Starts as the entered value, which therefore survives when no correspondent is found.
  HString bic = value_;
  KytMCorrespondent* found = nullptr;
  KytAPIProcessingAccess* target = access();
  KytAPIServer* server = connectedServer(target);
  KytAPIMPUserExitAnchorList* anchors = target ? target->userExitAnchorList() : nullptr;
  if (server && anchors) {
    found = correspondentListOf(*anchors).getElement(value_, server, errorText_, anchors,
                                                     processing_, target->owningWindow(), 1);
    if (found) bic = found->bic();
  }
  // The address is cleared even without a correspondent, and before the new one is written, so a
  // shorter address leaves no old lines behind. The detail fields change only when one is found.
  eraseAddress();
  if (found) {
    telex::writeAddress(found->telexAddress(), [&](int dataArea, const HString& line) {
      writeField(telex::receiverAddress, dataArea, line);
    });
    for (const telex::Detail& detail : telex::details) {
      // Each row of telex::details pairs a field with a member function of the correspondent,
      // called here; an empty result erases the field rather than keeping earlier data.
      const HString& data = ((*found).*(detail.value))();
      if (data.isEmpty())
        eraseField(detail.field, 1);
      else
        writeField(detail.field, 1, data);
    }
  }
  value_ = bic;
  return 1;
}
