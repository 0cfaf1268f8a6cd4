// What the screen layout entries need of the formatted editor's screen objects. The editor lives
// in a layer above the definitions and on the window toolkit, which the definitions never link;
// so its objects stand here as interfaces that the editor implements, and the entries create
// them through the screen that owns them. Header only: nothing here has code of its own.
//
// Ownership: a list owns the objects added to it, an object owns the child list it is given. A
// list that an entry made and could not give to an object is deleted by the entry.
#pragma once

#include <halden/HString.h>
#include <halden/HWindow.h>

class CBufferList;
class CFieldScreenExpansion;
class CFieldScreenListBox;
class CFieldScreenTextEdit;
class CMessage;
class CMessageControlList;
class CMessageScreenBeginRS;
class CMessageScreenBeginSequence;
class CMessageScreenField;
class CMessageScreenImbeddedMessage;
class DMessage;
class DScreenMessage;
class KytAPIFieldReference;

// One screen object, placed and sized in character cells.
class DScreen {
public:
  virtual ~DScreen() = default;
  virtual int X() const = 0;
  virtual int Y() const = 0;
  virtual int height() const = 0;
  virtual int width() const = 0;
  // Moves the object to another line: free lines of a field are removed this way.
  virtual void setY(int line) = 0;
  // The item the object shows.
  virtual const KytAPIFieldReference& fieldReference() const = 0;
};

// The objects of one level of a screen, in screen order.
class DScreenList {
public:
  virtual ~DScreenList() = default;
  // The nesting level the list was made with; the top list of a message has level 0.
  virtual int level() const = 0;
  // The screen that made the list.
  virtual DScreenMessage* screenMessage() const = 0;
  virtual void add(DScreen* object) = 0;
  // position is 1-based.
  virtual void addAtPosition(unsigned long position, DScreen* object) = 0;
  // Null for an empty list.
  virtual DScreen* lastElement() const = 0;
  virtual unsigned long numberOfElements() const = 0;
  // position is 1-based; null outside 1..numberOfElements.
  virtual DScreen* elementAtPosition(unsigned long position) const = 0;
  virtual void setOwner(DScreen* owner) = 0;
};

// One occurrence of a repeatable sequence.
class DScreenOccurrence : public DScreen {
public:
  // 1 when every object of the occurrence is read-only.
  virtual int readOnly() const = 0;
  // Creates the occurrence's controls in the window: 1, or 0 with the error text.
  virtual int buildView(HWindow* window, int flag, HString& error) = 0;
};

// The formatted screen of one message part. It makes the lists and objects, each at X 0 and with
// this screen as its owner; position is the object's 1-based place in its parent list.
class DScreenMessage {
public:
  virtual ~DScreenMessage() = default;
  // 1: the occurrences of a repeatable sequence one below the other; 0: all at one place.
  virtual int customizableOptionForRSDisplay() const = 0;
  virtual DMessage* dataMessage() const = 0;

  // Builds the objects from the screen layout and puts the focus on the focus field where it
  // still exists: 1, or 0 with the error text.
  virtual int buildMessage(int expanded, HString& error, const KytAPIFieldReference& focus) = 0;
  // The object that has the focus, null for none.
  virtual DScreen* currentControl() const = 0;
  virtual void setFocusByReference(const KytAPIFieldReference& reference, int a, int b, int c) = 0;
  // The editor's commands on the whole view.
  virtual void collapseAll() = 0;
  virtual void expandAll() = 0;
  virtual void cut() = 0;
  virtual void copy() = 0;
  virtual void paste() = 0;

  virtual DScreenList* newScreenList(int level) = 0;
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
  virtual DScreenOccurrence* newScreenOccurrence(DScreenList* parent, unsigned long position,
                                                 const KytAPIFieldReference& reference, int y,
                                                 int height, int width, DScreenList* children) = 0;
  // The object sizes itself: 1 plus the heights, 3 plus the widest of its children.
  virtual DScreen* newScreenImbeddedMessage(DScreenList* parent, unsigned long position,
                                            const KytAPIFieldReference& reference, int y,
                                            const CMessage* message,
                                            const CMessageScreenImbeddedMessage* entry,
                                            const CMessage* imbedded, DScreenList* children) = 0;

  // The profile's automatic option fill: true makes a single-letter option read-only.
  virtual bool customizableOptionForAutomaticOptionFill() const = 0;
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
};
