// The root's end of the focus walks: the first control, next and previous with wrap-around, out
// of an occurrence or repeatable sequence, straight to a field reference with the view scrolled
// to it, and the custom keys that leave an occurrence or repeatable sequence.
#include <kytscreen/DScreenMessageRoot.h>

#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenProfile.h>
#include <kytscreen/DScrollRule.h>

#include <kytdata/DMessage.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HEvent.h>

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

// The root stands as the current control while it walks: no control equals it, so none sets the
// found flag, and the second pass takes the first control. Read-only controls get a last pass.
void DScreenMessageRoot::setFocusToFirst() {
  currentControl_ = this;
  int found = 0;
  setFocusToNextControl(found, 0, 0, 0);
  if (currentControl_ == this) {
    found = 0;
    setFocusToNextControl(found, 0, 0, 1);
  }
  if (currentControl_ == this) setCurrentControl(nullptr);
}

int DScreenMessageRoot::setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                                              int acceptReadOnly) {
  if (rootList_->setFocusToNextControl(found, scroll, enterCollapsed, acceptReadOnly)) return 1;
  if (currentControl_ == this) found = 1;
  if (found != 1) return 0;
  return rootList_->setFocusToNextControl(found, scroll, enterCollapsed, acceptReadOnly);
}

int DScreenMessageRoot::setFocusToLastControl(int& found, int scroll, int enterCollapsed) {
  if (rootList_->setFocusToLastControl(found, scroll, enterCollapsed)) return 1;
  if (found != 1) return 0;
  return rootList_->setFocusToLastControl(found, scroll, enterCollapsed);
}

// When nothing follows the left structure, the walk wraps to the first control.
int DScreenMessageRoot::exitWalkContinuation(int walked, int& found, int& left) {
  if (walked) return 1;
  if (!left) return 0;
  return setFocusToNextControl(found, 1, 1, 0);
}

int DScreenMessageRoot::setFocusToNextControlAfterOccurrence(int& found, int& left) {
  return exitWalkContinuation(rootList_->setFocusToNextControlAfterOccurrence(found, left), found,
                              left);
}

int DScreenMessageRoot::setFocusToNextControlAfterRS(int& found, int& left) {
  return exitWalkContinuation(rootList_->setFocusToNextControlAfterRS(found, left), found, left);
}

int DScreenMessageRoot::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList* index, int messageLevels, int indexEntries,
    int rsLevels, HSequence<int>& candidateLines, int& column, int& line, int focusInside,
    int acceptReadOnly) {
  currentControl_ = nullptr;
  return rootList_->setFocusToControlByReference(reference, expansionPosition, index,
                                                 messageLevels, indexEntries, rsLevels,
                                                 candidateLines, column, line, focusInside,
                                                 acceptReadOnly);
}

int DScreenMessageRoot::setFocusByReference(const KytAPIFieldReference& reference, int mode,
                                            int focusInside, int expansionPosition) {
  if (!tree_) return 0;
  const CMessageIndexImbeddedInSequenceList* index = nullptr;
  if (reference.messageLevel().isEmpty()) {
    index = tree_->getImbeddedInSequenceList(reference);
  } else {
    // The walk enters imbedded messages from the outermost one's entry in the part's own index.
    KytAPIFieldReference outermost;
    outermost.setName("message");
    outermost.setPosition(reference.messageLevel().firstElement().position());
    index = tree_->getImbeddedInSequenceList(outermost);
  }
  if (!index) return 0;

  int column = 0, line = 0;
  HSequence<int> candidates;
  if (!setFocusToControlByReference(reference, expansionPosition, index, 0, 0, 0, candidates,
                                    column, line, focusInside, 0))
    return 0;
  const long lineHeight = static_cast<long>(metrics_->lineHeight());
  if (!currentControl_) {
    scrollToLine(line);
    return 1;
  }
  if (!viewPort_ || lineHeight == 0) return 1;
  const HRectangle visible = viewPort_->visibleRectangle();
  DScrollRequest request;
  request.firstVisible = static_cast<int>(visible.top() / lineHeight);
  request.visibleLines = static_cast<int>(visible.height() / lineHeight);
  request.mode = mode;
  request.line = line;
  request.height = currentControl_->height();
  const int target = scrollLineFor(request, candidates);
  if (target >= 0) scrollToLine(target);
  return 1;
}

int DScreenMessageRoot::characterKeyPressOnANoneCharacterControl(
    HKeyboardEvent& event, HString& text, HWindow*, const KytAPIFieldReference& reference) {
  if (!isInRepeatableSequence(reference)) return 0;
  const char typed = text.isEmpty() ? 0 : upper(text.std()[0]);
  auto matches = [&](const char* name) {
    if (!profile_) return false;
    const DScreenCustomKey key = profile_->customKeyWithKey(name);
    return key.character != 0 && upper(key.character) == typed &&
           key.shift == event.isShiftDown() && key.ctrl == event.isCtrlDown() &&
           key.alt == event.isAltDown();
  };
  int found = 0, left = 0;
  if (matches("KeyExitOcc")) {
    setFocusToNextControlAfterOccurrence(found, left);
    return 1;
  }
  if (matches("KeyExitRS")) {
    setFocusToNextControlAfterRS(found, left);
    return 1;
  }
  return 0;
}
