// The correspondent selection window: the host lists the correspondents of a partial BIC, the
// operator picks one and OK hands its BIC back through a string the caller owns. A failed host
// request closes the window and hands back its text instead.
#pragma once

#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>
#include <loomkit/HKzConnectionList.h>
#include <loomkit/HKzDataTypePart.h>
#include <loomkit/HKzVariable.h>
#include <loomkit/HObserver.h>

#include <memory>
#include <vector>

// Ties a list of host entries, the controls that show them and the handlers that guard closing
// into one frame. Both close handlers hold a reference back to the window and follow its one close
// rule, so the two roads out cannot differ. The entry sequence has a string part beside it that
// announces its changes, and such notifications reach the window through
// dispatchNotificationEvent(). Results leave through bare pointers to the caller's strings, while
// controls and handlers belong to the window. The classes named here are used through pointers and
// references, so their full definitions are not needed.
class HEntryField;
class HGroupBox;
class HHelpWindow;
class HListBox;
class HMultiCellCanvas;
class HMultiLineEdit;
class HPushButton;
class HStaticText;
class HViewPort;
class KytAPIMessageProcessing;
class KytAPIServer;
class KytCFrameHandler;
class KytCPostHandler;

// One entry of the list: BIC, name, branch and city.
class KYT_EXPORT KytMuxPromptCorrespondentEntry : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId bicId;
  static const HNotificationId nameId;
  static const HNotificationId branchId;
  static const HNotificationId cityId;

  // Hands readyId to the base part. The four texts start out default constructed and get their
  // values through the setters.
  KytMuxPromptCorrespondentEntry() : HKzPart(readyId) {}

  // Enables notification and raises ready.
  KytMuxPromptCorrespondentEntry& initializePart() override;
  virtual HString bic() const { return bic_; }
  // The setters return the entry itself, so the four values can be set in one chained expression.
  virtual KytMuxPromptCorrespondentEntry& setBic(const HString& value);
  virtual HString name() const { return name_; }
  virtual KytMuxPromptCorrespondentEntry& setName(const HString& value);
  virtual HString branch() const { return branch_; }
  virtual KytMuxPromptCorrespondentEntry& setBranch(const HString& value);
  virtual HString city() const { return city_; }
  virtual KytMuxPromptCorrespondentEntry& setCity(const HString& value);

private:
  // Shared by the four attributes: the member to change comes by reference together with the
  // notification id that belongs to it. A mismatched pair would announce the wrong attribute to
  // observers.
  KytMuxPromptCorrespondentEntry& set(HString& member, const HString& value, HNotificationId id);
  HString bic_, name_, branch_, city_;
};

class KytMuxPromptCorrespondentWindow;

// The system menu's Close: swallowed while a request runs over the window, else the list goes.
class KYT_EXPORT KytMuxPromptCorrespondentWindowCloseHandler : public HCommandHandler {
public:
  // Keeps a reference, so the window must outlive the handler. The window meets this by owning the
  // handler in closeHandler_.
  explicit KytMuxPromptCorrespondentWindowCloseHandler(KytMuxPromptCorrespondentWindow& window)
      : window_(window) {}
  bool systemCommand(HCommandEvent& event) override;

private:
  KytMuxPromptCorrespondentWindow& window_;
};

// The window system's close message, by the same rule.
class KYT_EXPORT KytMuxPromptCorrespondentWindowCloseMessageHandler : public HHandler {
public:
  // The same lifetime rule as for the command handler: closeMessageHandler_ of the window owns
  // this object.
  explicit KytMuxPromptCorrespondentWindowCloseMessageHandler(KytMuxPromptCorrespondentWindow& window)
      : window_(window) {}
  bool dispatchHandlerEvent(HEvent& event) override;

private:
  KytMuxPromptCorrespondentWindow& window_;
};

class KYT_EXPORT KytMuxPromptCorrespondentWindow : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId selectedCorrespondentId;
  static const HNotificationId errorTextId;
  static const HNotificationId apiMessageProcessingId;
  static const HNotificationId serverId;
  static constexpr unsigned long viewPortId = 32776;
  static constexpr unsigned long frameHelpId = 11500;
  static constexpr unsigned long iconId = 502;

  // The strings, the server and the processing object stay the caller's and are held by address,
  // so they must live as long as the window uses them. partialBic has no pointer member of its
  // own; the member partialBic_ is the entry field.
  KytMuxPromptCorrespondentWindow(HString* partialBic, HString* selectedCorrespondent,
                                  HString* errorText, KytAPIServer* server,
                                  KytAPIMessageProcessing* processing, unsigned long id,
                                  HWindow* parent, HWindow* owner,
                                  const HRectangle& rect = defaultFramingSpec(),
                                  const Style& style = defaultStyle(), const char* title = nullptr);
  // Has to be defined where the control and handler classes are complete, because the unique_ptr
  // members delete them there. A destructor defaulted in this header would not compile against the
  // forward declarations.
  ~KytMuxPromptCorrespondentWindow() override;

  virtual KytMuxPromptCorrespondentWindow& initializePart();
  // Returns the address of the caller's string, not a copy of the text; selectedBic() gives the
  // window's own choice by value.
  virtual HString* SelectedCorrespondent() const { return selectedCorrespondent_; }
  virtual KytMuxPromptCorrespondentWindow& setSelectedCorrespondent(HString* value);
  virtual HString* ErrorText() const { return errorText_; }
  virtual KytMuxPromptCorrespondentWindow& setErrorText(HString* value);
  virtual KytAPIMessageProcessing* ApiMessageProcessing() const { return processing_; }
  virtual KytMuxPromptCorrespondentWindow& setApiMessageProcessing(KytAPIMessageProcessing* value);
  virtual void retrieveCorrespondentList();
  virtual void updatePushButtons();
  virtual void handleAcceptAction();
  virtual void handleCorrespondentSelected();
  virtual void cleanupCollections();

  // The entries in reply order.
  const std::vector<KytMuxPromptCorrespondentEntry*>& entries() const { return entries_; }
  HString selectedBic() const { return selectedBic_.value(); }

  // The control accessors dereference their unique_ptr without a test, so they may be called only
  // while the controls exist.
  HEntryField& partialBicField() const { return *partialBic_; }
  HListBox& correspondentList() const { return *list_; }
  HMultiLineEdit& nameField() const { return *name_; }
  HMultiLineEdit& branchField() const { return *branch_; }
  HEntryField& cityField() const { return *city_; }
  HPushButton& retrieveButton() const { return *retrieve_; }
  HPushButton& okButton() const { return *ok_; }
  HPushButton& cancelButton() const { return *cancel_; }

  static HRectangle defaultFramingSpec();
  static Style defaultStyle();
  static HString defaultTitle();

  // Giving the frame the focus keeps it on the control that was given it last.
  HWindow& setFocus() override;

  // The close rule of both close handlers: false swallows the close.
  bool closeAllowed();

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void build();
  void refreshList();

  HString* selectedCorrespondent_;
  HString* errorText_;
  KytAPIMessageProcessing* processing_;
  // Held in a variable part, whereas processing_ is a bare pointer.
  HKzVariableClassPointer<KytAPIServer*> server_;
  // Bare pointers: clearing or destroying the vector does not delete the entries, so they have to
  // be deleted before their addresses are dropped.
  std::vector<KytMuxPromptCorrespondentEntry*> entries_;
  HKzStringPart selectedBic_;
  HKzStringPart entriesChanged_;  // raised whenever the entry sequence changes

  // Members are destroyed in reverse order of declaration, so the controls declared further down
  // go before the canvas, and the view port goes after them.
  std::unique_ptr<HViewPort> viewPort_;
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HStaticText> partialBicLabel_, listLabel_, nameLabel_, branchLabel_, cityLabel_;
  std::unique_ptr<HEntryField> partialBic_;
  std::unique_ptr<HListBox> list_;
  std::unique_ptr<HGroupBox> details_;
  std::unique_ptr<HMultiLineEdit> name_, branch_;
  std::unique_ptr<HEntryField> city_;
  std::unique_ptr<HMultiCellCanvas> buttonRow_;
  std::unique_ptr<HPushButton> retrieve_, ok_, cancel_;
  std::unique_ptr<HHelpWindow> help_;
  // The handlers stand below the controls and are therefore destroyed before them.
  std::unique_ptr<KytCFrameHandler> frameHandler_;
  std::unique_ptr<KytCPostHandler> postHandler_;
  std::unique_ptr<KytMuxPromptCorrespondentWindowCloseHandler> closeHandler_;
  std::unique_ptr<KytMuxPromptCorrespondentWindowCloseMessageHandler> closeMessageHandler_;
  // Declared last so that it is destroyed first, while the parts, controls and handlers above
  // still exist.
  HKzConnectionList connections_;
};
