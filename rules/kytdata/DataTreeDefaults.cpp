/*
 * Runs default settings and the imbedded type re-check by letting a definition or layout walk over
 * a part through a DMessageWalk made for that one call. Where rebuild and performed are wanted,
 * walkDefaults reads them from the walk once it has ended. Without a part each function returns 1,
 * so callers carry on as after a success. The error list that a walk requires is local and
 * dropped; callers see the result and, where there is one, the error string.
 */
#include "DataTreeDefaults.h"

#include <kytdata/DMessage.h>
#include <kytdata/DMessageWalk.h>
#include <kytdata/Rules.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>

namespace datatree {

int messageDefaults(const CMessage& definition, const HString& category, DMessage* message,
                    HString& error) {
  if (!message) return 1;
  KytAPIMPMessageErrorList unused;
  DMessageWalk walk(*message, unused);
  return definition.defaultSetting(0, categoryMessageList(*message, category), walk, error);
}

namespace {

// Runs a default setting walk over the part at the reference; rebuild and performed come back as
// the walk's settings left them.
template <class Run>
int walkDefaults(const KytAPIFieldReference& reference, DMessage* message, int& rebuild,
                 int& performed, Run run) {
  // Cleared before the part is tested, so a caller never sees values left from an earlier call
  // when there is no part.
  rebuild = 0;
  performed = 0;
  if (!message) return 1;
  KytAPIMPMessageErrorList unused;
  DMessageWalk walk(*message, unused, reference);
  const int result = run(walk);
  // The flags are read whatever the result is: settings that ran before a failure may still have
  // asked for a rebuild.
  rebuild = walk.rebuild();
  performed = walk.performed();
  return result;
}

} // namespace

int layoutDefaults(const CMessageControlList& layout, int first, int last, int mode,
                   const KytAPIFieldReference& reference, DMessage* message, HString& error,
                   int& rebuild, int& performed) {
  return walkDefaults(reference, message, rebuild, performed, [&](DMessageWalk& walk) {
    return layout.defaultSetting(first, last, mode, walk, error);
  });
}

// Most entries name no defaults: those are passed by without a walk.
int elementDefaults(const CMessageControlList& layout, int position, int occurrence,
                    const KytAPIFieldReference& reference, DMessage* message, HString& error,
                    int& rebuild, int& performed) {
  if (!layout.hasDefaultSettingsAt(position)) {
    // This path skips walkDefaults, so it has to clear both flags itself.
    rebuild = 0;
    performed = 0;
    return 1;
  }
  return walkDefaults(reference, message, rebuild, performed, [&](DMessageWalk& walk) {
    return layout.defaultSettingOfCreatedElement(position, occurrence, walk, error);
  });
}

int deleteChangedImbeddedMessages(DMessage* message, int refuse) {
  const CMessage* definition = message ? message->message() : nullptr;
  // One test covers a missing part and a part without a definition; both count as accepted.
  if (!definition) return 1;
  KytAPIMPMessageErrorList unused;
  DMessageWalk walk(*message, unused);
  return definition->deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(refuse, walk);
}

} // namespace datatree
