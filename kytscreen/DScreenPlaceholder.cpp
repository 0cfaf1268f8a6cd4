// The root's factories: the kinds built on the toolkit, and placeholders for the others.
#include "DScreenPlaceholder.h"

#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenExpansion.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenListBox.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenMultiLineEdit.h>

// Creates the screen objects that the definitions ask the root for. Each factory passes the root
// as owner together with the parent list, position and geometry, and returns a new object. Fields,
// texts, edits, list boxes and expansions get classes of their own, while sequences, occurrences
// and imbedded messages become placeholders that hold just geometry and children. A placeholder
// takes over its child list: destroy() deletes the object, and its destructor deletes the list, so
// a caller must not delete that list or give it to a second object.
DScreenPlaceholder::DScreenPlaceholder(DScreenMessage* owner, DScreenList* parent,
                                       unsigned long position,
                                       const KytAPIFieldReference& reference, int x, int y,
                                       int height, int width, DScreenList* children, int readOnly)
    : DScreen(owner, parent, static_cast<int>(position), reference, x, y, height, width),
      children_(children) {
  // Any nonzero value is stored as 1. The stored value counts only for a placeholder without
  // children, because a child list answers for itself.
  readOnly_ = readOnly ? 1 : 0;
}

DScreen* DScreenMessageRoot::newScreenField(DScreenList* parent, unsigned long position,
                                            const KytAPIFieldReference& reference, int y,
                                            int height, int width, const CMessage* message,
                                            const CMessageScreenField* entry,
                                            DScreenList* children, const CBufferList* literals) {
  // The position arrives as an unsigned long, but the screen object counts in int, so it must fit
  // that range.
  return new DScreenField(this, parent, static_cast<int>(position), reference, y, height, width,
                          message, entry, children, literals);
}

// The message, the sequence definition and the text are left unnamed because a placeholder uses
// none of them. It starts at column 0, as there is no x argument.
DScreen* DScreenMessageRoot::newScreenSequence(DScreenList* parent, unsigned long position,
                                               const KytAPIFieldReference& reference, int y,
                                               int height, int width, const CMessage*,
                                               const CMessageScreenBeginSequence*,
                                               DScreenList* children, const HString&) {
  return new DScreenPlaceholder(this, parent, position, reference, 0, y, height, width, children);
}

DScreen* DScreenMessageRoot::newScreenRepeatableSequence(
    DScreenList* parent, unsigned long position, const KytAPIFieldReference& reference, int y,
    int height, int width, const CMessage*, const CMessageScreenBeginRS*,
    DScreenList* occurrences, const CMessageControlList*, int, const HString&) {
  // The occurrences take the place of the child list. The placeholder therefore asks them whether
  // it is read-only and deletes them at its end, just as with the children of a sequence.
  return new DScreenPlaceholder(this, parent, position, reference, 0, y, height, width,
                                occurrences);
}

DScreen* DScreenMessageRoot::newScreenOccurrence(DScreenList* parent, unsigned long position,
                                                 const KytAPIFieldReference& reference, int y,
                                                 int height, int width, DScreenList* children) {
  // The read-only argument is left at its default of 1, which applies only if children is null.
  return new DScreenPlaceholder(this, parent, position, reference, 0, y, height, width, children);
}

// Sized as the definitions expect of it: a header line over its children, three columns wider.
DScreen* DScreenMessageRoot::newScreenImbeddedMessage(DScreenList* parent, unsigned long position,
                                                      const KytAPIFieldReference& reference, int y,
                                                      const CMessage*,
                                                      const CMessageScreenImbeddedMessage*,
                                                      const CMessage*, DScreenList* children) {
  // Heights add up and the widest child sets the width. Children of 2 by 40 and 3 by 35 give a
  // height of 1 + 2 + 3 = 6 and a width of 40 + 3 = 43. An empty list gives 1 by 3.
  int height = 1, width = 0;
  // Positions in the list start at 1, so the loop includes the last number. The list is used
  // without a test and must not be null here, though other placeholders can do without one.
  for (unsigned long i = 1; i <= children->numberOfElements(); ++i) {
    const DScreen* child = children->elementAtPosition(i);
    height += child->height();
    if (width < child->width()) width = child->width();
  }
  return new DScreenPlaceholder(this, parent, position, reference, 0, y, height, width + 3,
                                children);
}

DScreen* DScreenMessageRoot::newStaticText(DScreenList* parent, unsigned long number,
                                           const KytAPIFieldReference& reference, int x, int y,
                                           int height, int width, const HString& text,
                                           int colour, int alignment) {
  // The colour comes as a plain number and is turned into a toolkit colour here, so the text
  // object does not have to know the system numbering.
  return new DScreenStaticText(this, parent, static_cast<int>(number), reference, x, y, height,
                               width, text, HColor::fromSystem(long(colour)), alignment);
}

DScreen* DScreenMessageRoot::newEntryField(DScreenList* parent, unsigned long number,
                                           const KytAPIFieldReference& reference, int x, int y,
                                           int height, int width,
                                           const CFieldScreenTextEdit* definition, int readOnly,
                                           int retype, int mandatory, const HString& initialText) {
  // The definition may be null as far as the keys are concerned: the entry field then accepts
  // characters without a check and does not force upper case.
  return new DScreenEntryField(this, parent, static_cast<int>(number), reference, x, y, height,
                               width, definition, readOnly, retype, mandatory, initialText);
}

// Takes the same arguments as newEntryField, so that the choice between one line and several lies
// with the caller and not in here.
DScreen* DScreenMessageRoot::newMultiLineEdit(DScreenList* parent, unsigned long number,
                                              const KytAPIFieldReference& reference, int x, int y,
                                              int height, int width,
                                              const CFieldScreenTextEdit* definition,
                                              int readOnly, int retype, int mandatory,
                                              const HString& initialText) {
  return new DScreenMultiLineEdit(this, parent, static_cast<int>(number), reference, x, y, height,
                                  width, definition, readOnly, retype, mandatory, initialText);
}

DScreen* DScreenMessageRoot::newListBox(DScreenList* parent, unsigned long number,
                                        const KytAPIFieldReference& reference, int x, int y,
                                        int height, int width,
                                        const CFieldScreenListBox* definition, int readOnly,
                                        int retype, int mandatory) {
  // There is no initial text to hand over, in contrast to the two text edits; the definition goes
  // to the list box along with the read-only, retype and mandatory settings.
  return new DScreenListBox(this, parent, static_cast<int>(number), reference, x, y, height,
                            width, definition, readOnly, retype, mandatory);
}

DScreen* DScreenMessageRoot::newExpansion(DScreenList* parent, unsigned long number,
                                          const KytAPIFieldReference& reference, int x, int y,
                                          int height, int width,
                                          const CFieldScreenExpansion* definition) {
  // An expansion is given no read-only, retype or mandatory setting, so a caller that has one
  // cannot pass it on through this factory.
  return new DScreenExpansion(this, parent, static_cast<int>(number), reference, x, y, height,
                              width, definition);
}
