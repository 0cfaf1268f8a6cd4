// The formatted editor's screen objects as far as they need no window: the base every screen
// object derives from, the owning list of a structure's children and the interface of the root
// screen of a message part. The screen layout entries build the tree through the root; the
// window side (kytscreen) implements the root and the kinds on the window toolkit, which the
// definitions never link.
//
// Ownership: a list owns the objects added to it and destroys them through destroy; an object
// owns the child list it is given. A list that an entry made and could not give to an object is
// deleted by the entry.
#pragma once

#include <kytcheck/CheckContext.h>
#include <kytprim/KytAPICustomerMessageProcessing.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <halden/HWindow.h>
#include <kyt/Export.h>

#include <vector>

class CBufferList;
class CField;
class CFieldScreenExpansion;
class CFieldScreenList;
class CFieldScreenListBox;
class CFieldScreenTextEdit;
struct FieldControlsBuild;
class CMessage;
class CMessageControlList;
class CMessageIndexImbeddedInSequenceList;
class CMessageMessageField;
class CMessageScreenBeginRS;
class CMessageScreenBeginSequence;
class CMessageScreenField;
class CMessageScreenImbeddedMessage;
class DFontMetrics;
class DMessage;
class DScreenList;
class DScreenMessage;
class DScreenProfile;
class HCanvas;
class HControlEvent;
class HFlyOverHelpHandler;
class HFrameWindow;
class HKeyboardEvent;
class HMouseClickEvent;
class KytMWMessageProcessingNotification;

// The request a message is shown for when its data is keyed again for verification.
inline constexpr int retypeRequest = 3;

namespace kytmp {
// A screen layout entry whose item the message index or layout does not hold.
inline constexpr int screenLayoutEntryMissing = 2254;
} // namespace kytmp

// One screen object, placed and sized in character cells relative to its container. Failures
// come back as 0 with the message text filled; event operations answer nonzero when they
// consumed the event.
class KYT_EXPORT DScreen {
public:
  DScreen();
  DScreen(DScreenMessage* owner, DScreenList* parentList, int position,
          const KytAPIFieldReference& reference, int x, int y, int height, int width);
  DScreen(const DScreen&) = delete;
  DScreen& operator=(const DScreen&) = delete;

  int X() const { return x_; }
  int Y() const { return y_; }
  int height() const { return height_; }
  int width() const { return width_; }
  void setY(int line) { y_ = line; }
  void setHeight(int lines) { height_ = lines; }
  void setWidth(int columns) { width_ = columns; }
  const KytAPIFieldReference& fieldReference() const { return reference_; }
  DScreenMessage* owner() const { return owner_; }
  DScreenList* parentList() const { return parentList_; }
  int position() const { return position_; }

  virtual int buildExpansionData(HString& error);
  virtual int buildView(HWindow* parent, int expanded, HString& error) = 0;
  virtual void changeSize();
  virtual int characterKeyPress(HKeyboardEvent& event, HString& text, HWindow* control);
  virtual void characterKeyPressCompleted();
  virtual int checkData(HString& error);
  virtual void changeOccurrenceNumber(int messageLevel, int rsLevel, int increment);
  virtual void clearView() = 0;
  virtual void clearViewData();
  virtual void collapse(int withFocus);
  virtual void collapseAll();
  virtual void copy();
  virtual int currentControlMustBeFilled(int occurrence) const;
  virtual void cut();
  virtual void dataErasedByDeleteDialog(const KytAPIFieldReference& reference, int passUp,
                                        int inside);
  // Deletes the object: the only way one goes.
  virtual void destroy() = 0;
  virtual void enableDisableClipBoardOperations(KytMWMessageProcessingNotification* notification);
  virtual void expand(int withFocus);
  virtual void expandAll();
  virtual int fillControl(HString& error);
  virtual int fillPromptList(KytAPICustomerMessageProcessing::PromptList& prompts, HString& error);
  virtual void hide();
  virtual int higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const;
  virtual int insertOccurrence(const KytAPIFieldReference& reference, HString& error);
  virtual void lengthCheck(int source, const HString& before);
  virtual void messageWidthChanged();
  virtual int mouseClicked(HMouseClickEvent& event);
  virtual void moveTo();
  virtual int occurrenceCreated(HString& error);
  virtual void occurrenceErased(const KytAPIFieldReference& reference, int& handled);
  virtual void paste();
  // rebuilt comes back 1 when taking the data over rebuilt the screen or took the object's
  // occurrence out: the caller's objects may be gone. final is 0 while the user types.
  virtual int readData(int& rebuilt, int final);
  virtual int readOnly();
  virtual void redetermineMessageTypeForImbeddedMessages(HString& error);
  virtual int selected(HControlEvent& event);
  virtual void show();
  virtual void setFocus();
  virtual void setFocusToOption();
  virtual int setFocusToControlByReference(const KytAPIFieldReference& reference,
                                           int expansionPosition,
                                           const CMessageIndexImbeddedInSequenceList* index,
                                           int messageLevels, int indexEntries, int rsLevels,
                                           HSequence<int>& candidateLines, int& column, int& line,
                                           int focusInside, int acceptReadOnly);
  virtual int setFocusToLastControl(int& found, int scroll, int enterCollapsed);
  virtual int setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                                    int acceptReadOnly);
  virtual int setFocusToNextControlAfterOccurrence(int& found, int& left);
  virtual int setFocusToNextControlAfterRS(int& found, int& left);
  virtual void setOption(const HString& option);
  virtual int spinEnded(HControlEvent& event);
  virtual void updateControlWithPromptData(const HString& value);
  virtual int virtualKeyPress(HKeyboardEvent& event);

protected:
  // Objects go through destroy; the destructor is virtual so that a kind's own subclasses go
  // whole.
  virtual ~DScreen();

  DScreenMessage* owner_ = nullptr;
  DScreenList* parentList_ = nullptr;
  KytAPIFieldReference reference_;
  int position_ = 0;
  int x_ = 0;
  int y_ = 0;
  int height_ = 0;
  int width_ = 0;
  // 1: never takes the focus in an ordinary walk; the kinds with editable data clear it.
  int readOnly_ = 1;
};

// The owning holder of one list element: it destroys its object. Move-only, so that an element
// is never copied while it holds its pointer.
class KYT_EXPORT DScreenPtr {
public:
  DScreenPtr() = default;
  explicit DScreenPtr(DScreen* screen) : screen_(screen) {}
  DScreenPtr(DScreenPtr&& other) noexcept : screen_(other.screen_) { other.screen_ = nullptr; }
  DScreenPtr& operator=(DScreenPtr&& other) noexcept;
  DScreenPtr(const DScreenPtr&) = delete;
  DScreenPtr& operator=(const DScreenPtr&) = delete;
  ~DScreenPtr();
  DScreen* get() const { return screen_; }
  // The object leaves the holder without being destroyed.
  DScreen* release() {
    DScreen* screen = screen_;
    screen_ = nullptr;
    return screen;
  }

private:
  DScreen* screen_ = nullptr;
};

// The children of one structure in screen order, 1-based. Every tree-wide operation is passed to
// the elements in order.
class KYT_EXPORT DScreenList {
public:
  // screen is the root that made the list: the entries reach it before the list has an owner.
  explicit DScreenList(int imbeddedLevel, DScreenMessage* screen = nullptr);
  DScreenList(const DScreenList&) = delete;
  DScreenList& operator=(const DScreenList&) = delete;
  virtual ~DScreenList();

  int imbeddedLevel() const { return imbeddedLevel_; }
  DScreenMessage* screenMessage() const { return screen_; }
  void setOwner(DScreen* owner) { owner_ = owner; }
  DScreen* owner() const { return owner_; }

  void add(DScreen* object);
  // A position outside 1..numberOfElements + 1 appends: the list never drops an object it is given.
  void addAtPosition(unsigned long position, DScreen* object);
  // Null for an empty list.
  DScreen* lastElement() const;
  unsigned long numberOfElements() const { return elements_.size(); }
  // Null outside 1..numberOfElements.
  DScreen* elementAtPosition(unsigned long position) const;
  // Destroys the element's object.
  void removeAtPosition(unsigned long position);
  // Takes the element out without destroying it: the caller owns it. Null outside the list.
  DScreen* releaseAtPosition(unsigned long position);

  void clearView();
  void clearViewData();
  void collapseAll();
  void expandAll();
  void messageWidthChanged();
  void setOption(const HString& option);
  void redetermineMessageTypeForImbeddedMessages(HString& error);
  // Stop at the first element that answers 0 and answer 0 with its text.
  int buildView(HWindow* parent, int expanded, HString& error);
  int fillControl(HString& error);
  // 1 when every element is read-only, also for an empty list.
  int readOnly();
  // The elements after position move down by delta lines; every element is placed again.
  void moveObjects(int position, int delta, DFontMetrics* metrics);

  int setFocusToControlByReference(const KytAPIFieldReference& reference, int expansionPosition,
                                   const CMessageIndexImbeddedInSequenceList* index,
                                   int messageLevels, int indexEntries, int rsLevels,
                                   HSequence<int>& candidateLines, int& column, int& line,
                                   int focusInside, int acceptReadOnly);
  int setFocusToLastControl(int& found, int scroll, int enterCollapsed);
  int setFocusToNextControl(int& found, int scroll, int enterCollapsed, int acceptReadOnly);
  int setFocusToNextControlAfterOccurrence(int& found, int& left);
  int setFocusToNextControlAfterRS(int& found, int& left);

private:
  template <typename Walk> int exitWalk(int& found, int& left, Walk walk);

  std::vector<DScreenPtr> elements_;
  DScreen* owner_ = nullptr;
  int imbeddedLevel_;
  DScreenMessage* screen_;
};

// The root screen of one message part: it owns the tree, keeps the current control, routes the
// editor's commands to it and starts the focus walks. The data tree makes it through the editor's
// screen message maker; the entries make the lists and objects through it, each object at X 0
// and with this screen as its owner, position being its 1-based place in its parent list.
class KYT_EXPORT DScreenMessage : public DScreen {
public:
  // Builds the objects from the screen layout and puts the focus on the focus field where it
  // still exists: 1, or 0 with the error text.
  virtual int buildMessage(int expanded, HString& error, KytAPIFieldReference focus) = 0;
  // The object that has the focus, null for none.
  virtual DScreen* currentControl() const = 0;
  virtual void setCurrentControl(DScreen* control) = 0;
  // mode 0, 1 or 2 (how the control is scrolled into view); 1 when something took the focus.
  virtual int setFocusByReference(const KytAPIFieldReference& reference, int mode, int focusInside,
                                  int expansionPosition) = 0;
  virtual void setFocusToFirst() = 0;
  virtual void top() = 0;
  virtual void bottom() = 0;
  virtual int characterKeyPressOnANoneCharacterControl(HKeyboardEvent& event, HString& text,
                                                       HWindow* control,
                                                       const KytAPIFieldReference& reference) = 0;
  // Replaced objects are kept until the next of their kind arrives or the root goes, since their
  // control may still be processing the event that replaced them.
  virtual void saveOldListsDueToRebuildMessage(DScreenList* list, HCanvas* canvas) = 0;
  virtual void saveOldListsDueToOptionChanged(DScreenList* list, HCanvas* canvas) = 0;
  virtual void saveOldOccurrenceDueToOccurrenceErased(DScreen* occurrence) = 0;
  virtual int makeReadCheckOnMouseUp() const = 0;
  virtual void setMakeReadCheckOnMouseUp(int flag) = 0;

  // What the kinds reach through their owner: the part's data tree, and what the rules read it
  // through (the part with the access that answers for it).
  virtual DMessage* dataMessage() const = 0;
  virtual CheckContext checkContext() const = 0;
  virtual HFrameWindow* frameWindow() const = 0;
  // Every window of the part takes the counter's value as its id and advances it.
  virtual unsigned long& controlIdCounter() const = 0;
  virtual KytMWMessageProcessingNotification* notification() const = 0;
  virtual HFlyOverHelpHandler* flyOverHelpHandler() const = 0;
  // Null when the window has no profile: the options are then the profile's defaults.
  virtual const DScreenProfile* profile() const = 0;
  virtual DFontMetrics* fontMetrics() const = 0;
  // The profile's options as bytes 0, 1 or 2, fixed while the root lives.
  virtual int customizableOptionForAutomaticOptionFill() const = 0;
  virtual int customizableOptionForPowerTyping() const = 0;
  // 1: the occurrences of a repeatable sequence one below the other; 0: all at one place.
  virtual int customizableOptionForRSDisplay() const = 0;
  virtual int customizableOptionForScreenControlCheck() const = 0;

  // The objects and lists the entries build the tree of.
  virtual DScreenList* newScreenList(int imbeddedLevel);
  // The controls of a field by its field screen definition, built into children: 1 with the
  // lowest line and rightmost column they occupy, or 0 with the text. By default the
  // definition builds them, each control through the factories below.
  virtual int buildFieldControls(const CFieldScreenList& screens, const FieldControlsBuild& build,
                                 int& lowestLine, int& rightmostColumn);
  virtual DScreen* newScreenField(DScreenList* parent, unsigned long position,
                                  const KytAPIFieldReference& reference, int y, int height,
                                  int width, const CMessage* message,
                                  const CMessageScreenField* entry, DScreenList* children,
                                  const CBufferList* literals) = 0;
  virtual DScreen* newScreenSequence(DScreenList* parent, unsigned long position,
                                     const KytAPIFieldReference& reference, int y, int height,
                                     int width, const CMessage* message,
                                     const CMessageScreenBeginSequence* entry,
                                     DScreenList* children, const HString& title) = 0;
  // Keeps occurrences, reference, message, layout and beginIndex for
  // CMessageScreenBeginRS::buildOccurrence, which it calls when an occurrence is inserted or
  // created and when the delete dialog has erased an occurrence's data.
  virtual DScreen* newScreenRepeatableSequence(DScreenList* parent, unsigned long position,
                                               const KytAPIFieldReference& reference, int y,
                                               int height, int width, const CMessage* message,
                                               const CMessageScreenBeginRS* entry,
                                               DScreenList* occurrences,
                                               const CMessageControlList* layout, int beginIndex,
                                               const HString& title) = 0;
  virtual DScreen* newScreenOccurrence(DScreenList* parent, unsigned long position,
                                       const KytAPIFieldReference& reference, int y, int height,
                                       int width, DScreenList* children) = 0;
  // The object sizes itself: with a definition 1 plus the heights and 3 plus the widest of its
  // children; without one (the type unknown) 0 by 0, so that the block takes no room.
  virtual DScreen* newScreenImbeddedMessage(DScreenList* parent, unsigned long position,
                                            const KytAPIFieldReference& reference, int y,
                                            const CMessage* message,
                                            const CMessageScreenImbeddedMessage* entry,
                                            const CMessage* imbedded, DScreenList* children) = 0;
  // The controls of a field screen definition. Each keeps the reference it is given (a copy) and
  // the definition it was made from; the caller appends it to parent.
  // colour is a system colour number; alignment 0 left, 1 centred, any other right.
  virtual DScreen* newStaticText(DScreenList* parent, unsigned long number,
                                 const KytAPIFieldReference& reference, int x, int y, int height,
                                 int width, const HString& text, int colour, int alignment) = 0;
  virtual DScreen* newEntryField(DScreenList* parent, unsigned long number,
                                 const KytAPIFieldReference& reference, int x, int y, int height,
                                 int width, const CFieldScreenTextEdit* definition, int readOnly,
                                 int retype, int mandatory, const HString& initialText) = 0;
  virtual DScreen* newMultiLineEdit(DScreenList* parent, unsigned long number,
                                    const KytAPIFieldReference& reference, int x, int y, int height,
                                    int width, const CFieldScreenTextEdit* definition, int readOnly,
                                    int retype, int mandatory, const HString& initialText) = 0;
  virtual DScreen* newListBox(DScreenList* parent, unsigned long number,
                              const KytAPIFieldReference& reference, int x, int y, int height,
                              int width, const CFieldScreenListBox* definition, int readOnly,
                              int retype, int mandatory) = 0;
  virtual DScreen* newExpansion(DScreenList* parent, unsigned long number,
                                const KytAPIFieldReference& reference, int x, int y, int height,
                                int width, const CFieldScreenExpansion* definition) = 0;

protected:
  // The root is its own owner, at position 0 with no parent list.
  explicit DScreenMessage(const KytAPIFieldReference& reference);
  ~DScreenMessage() override;
};

// Whether the reference lies in a repeatable sequence: its own levels or those of any of its
// message levels.
KYT_EXPORT bool isInRepeatableSequence(const KytAPIFieldReference& reference);
