// What the network-text view asks of the editor controller that owns the message: the body and
// its mapping, the request kind and allowed keys, the user actions, the change marks and the
// envelope menu. KytMWTextViewControllerAccess serves it from a KytMWMessageProcessingController.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <vector>

class HFrameWindow;
class HStandardNotifier;
class KytMWMessageProcessingController;

// One entry of the controller's envelope menu list.
struct KytMWTextViewEnvelopeEntry {
  HString envelopeId;
  HString menuItemText;
  bool addAllowed = false;
  bool removeAllowed = false;
};

class KYT_EXPORT KytMWTextViewController {
public:
  virtual ~KytMWTextViewController();
  // The part whose titleObjectTextId and formattedViewWindowCloseEventId the view hears.
  virtual HStandardNotifier& notifier() = 0;

  virtual HString titleObjectText() const = 0;
  virtual HString titleViewText() const = 0;
  // A key of the queue related data (request kind or allowed action).
  virtual bool hasKey(const HString& key) const = 0;

  virtual HString body() const = 0;
  virtual void setBody(const HString& body) = 0;
  virtual bool hasEnvelopes() const = 0;
  virtual HString formattingErrorMessage() const = 0;
  // From 1 in the network text of the body; 0 when the last mapping reported no place.
  virtual unsigned long mappingErrorOffset() const = 0;
  // Nonzero on success; otherwise the formatting error message holds the error.
  virtual int mapBodyFromNet(HFrameWindow* window) = 0;
  // The body mapped into the network layout at that place (from 1) of its definition.
  virtual int mapBodyToNet(unsigned long networkPosition, HFrameWindow* window) = 0;
  // The next formatted body window shows the screen layout at that place (from 1).
  virtual void selectBodyLayout(unsigned long screenPosition) = 0;
  virtual HString messageType() const = 0;
  virtual HString messageCategory() const = 0;
  virtual HString messageHomeLT() const = 0;

  virtual void setUserAction(int action) = 0;
  virtual int isMessageChanged() const = 0;
  virtual int isMessageBodyChanged(HFrameWindow* window) = 0;
  virtual void enableMessageChanged(const HString& part, int changed, int byOperator) = 0;
  virtual void enableMessageBodyViewClosing(int closing) = 0;
  virtual int closeDependentWindows() = 0;
  virtual void lockMessageWindows(int lock) = 0;
  virtual void enableTextViewClosed(int closed) = 0;
  virtual void textViewGone() = 0;
  virtual void enableAutomaticPopupOfCommentAfterReject(int on) = 0;
  // False when there is no host related data window to bring up.
  virtual bool showZantoDataViewWindow() = 0;
  virtual void showZantoRelatedData() = 0;
  virtual void showEnvelopes() = 0;
  virtual void deleteFormattedView() = 0;

  virtual void initializeEnvelopeMenuList() = 0;
  virtual std::vector<KytMWTextViewEnvelopeEntry> envelopeMenuList() const = 0;
  virtual bool isEnvelopeActionsEnabled() const = 0;
  virtual bool containsEnvelope(const HString& envelopeId) const = 0;
  virtual void addEnvelope(const HString& envelopeId) = 0;
  virtual void removeEnvelope(const HString& envelopeId) = 0;
  virtual bool hasEnvelopePages() const = 0;
};
