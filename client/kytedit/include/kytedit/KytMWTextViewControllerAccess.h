// The text view's requests served by the editor controller and its processing object.
#pragma once

#include <kytedit/KytMWTextViewController.h>

class KYT_EXPORT KytMWTextViewControllerAccess : public KytMWTextViewController {
public:
  explicit KytMWTextViewControllerAccess(KytMWMessageProcessingController& controller) : controller_(controller) {}

  HStandardNotifier& notifier() override;
  HString titleObjectText() const override;
  HString titleViewText() const override;
  bool hasKey(const HString& key) const override;
  HString body() const override;
  void setBody(const HString& body) override;
  bool hasEnvelopes() const override;
  HString formattingErrorMessage() const override;
  unsigned long mappingErrorOffset() const override;
  int mapBodyFromNet(HFrameWindow* window) override;
  int mapBodyToNet(unsigned long networkPosition, HFrameWindow* window) override;
  void selectBodyLayout(unsigned long screenPosition) override;
  HString messageType() const override;
  HString messageCategory() const override;
  HString messageHomeLT() const override;
  void setUserAction(int action) override;
  int isMessageChanged() const override;
  int isMessageBodyChanged(HFrameWindow* window) override;
  void enableMessageChanged(const HString& part, int changed, int byOperator) override;
  void enableMessageBodyViewClosing(int closing) override;
  int closeDependentWindows() override;
  void lockMessageWindows(int lock) override;
  void enableTextViewClosed(int closed) override;
  void textViewGone() override;
  void enableAutomaticPopupOfCommentAfterReject(int on) override;
  bool showZantoDataViewWindow() override;
  void showZantoRelatedData() override;
  void showEnvelopes() override;
  void deleteFormattedView() override;
  void initializeEnvelopeMenuList() override;
  std::vector<KytMWTextViewEnvelopeEntry> envelopeMenuList() const override;
  bool isEnvelopeActionsEnabled() const override;
  bool containsEnvelope(const HString& envelopeId) const override;
  void addEnvelope(const HString& envelopeId) override;
  void removeEnvelope(const HString& envelopeId) override;
  bool hasEnvelopePages() const override;

private:
  KytMWMessageProcessingController& controller_;
};
