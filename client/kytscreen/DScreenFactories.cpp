// The root's factories: one screen object of its kind for each entry of the screen layout.
#include <kytdefs/ScreenObjects.h>

#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenExpansion.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenImbeddedMessage.h>
#include <kytscreen/DScreenListBox.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenMultiLineEdit.h>
#include <kytscreen/DScreenOccurrence.h>
#include <kytscreen/DScreenRepeatableSequence.h>
#include <kytscreen/DScreenSequence.h>

DScreen* DScreenMessageRoot::newScreenField(DScreenList* parent, unsigned long position,
                                            const KytAPIFieldReference& reference, int y,
                                            int height, int width, const CMessage* message,
                                            const CMessageScreenField* entry,
                                            DScreenList* children, const CBufferList* literals) {
  return new DScreenField(this, parent, static_cast<int>(position), reference, y, height, width,
                          message, entry, children, literals);
}

DScreen* DScreenMessageRoot::newScreenSequence(DScreenList* parent, unsigned long position,
                                               const KytAPIFieldReference& reference, int y,
                                               int height, int width, const CMessage* message,
                                               const CMessageScreenBeginSequence* entry,
                                               DScreenList* children, const HString& title) {
  return new DScreenSequence(this, parent, static_cast<int>(position), reference, y, height, width,
                             message, entry, children, title);
}

DScreen* DScreenMessageRoot::newScreenRepeatableSequence(
    DScreenList* parent, unsigned long position, const KytAPIFieldReference& reference, int y,
    int height, int width, const CMessage* message, const CMessageScreenBeginRS* entry,
    DScreenList* occurrences, const CMessageControlList* layout, int beginIndex,
    const HString& title) {
  return new DScreenRepeatableSequence(this, parent, static_cast<int>(position), reference, y,
                                       height, width, message, entry, occurrences, layout,
                                       beginIndex, title);
}

DScreen* DScreenMessageRoot::newScreenOccurrence(DScreenList* parent, unsigned long position,
                                                 const KytAPIFieldReference& reference, int y,
                                                 int height, int width, DScreenList* children) {
  return new DScreenOccurrence(this, parent, static_cast<int>(position), reference, y, height,
                               width, children);
}

DScreen* DScreenMessageRoot::newScreenImbeddedMessage(DScreenList* parent, unsigned long position,
                                                      const KytAPIFieldReference& reference, int y,
                                                      const CMessage* message,
                                                      const CMessageScreenImbeddedMessage* entry,
                                                      const CMessage* imbedded,
                                                      DScreenList* children) {
  return new DScreenImbeddedMessage(this, parent, static_cast<int>(position), reference, y,
                                    message, entry, imbedded, children);
}

DScreen* DScreenMessageRoot::newStaticText(DScreenList* parent, unsigned long number,
                                           const KytAPIFieldReference& reference, int x, int y,
                                           int height, int width, const HString& text,
                                           int colour, int alignment) {
  return new DScreenStaticText(this, parent, static_cast<int>(number), reference, x, y, height,
                               width, text, HColor::fromSystem(long(colour)), alignment);
}

DScreen* DScreenMessageRoot::newEntryField(DScreenList* parent, unsigned long number,
                                           const KytAPIFieldReference& reference, int x, int y,
                                           int height, int width,
                                           const CFieldScreenTextEdit* definition, int readOnly,
                                           int retype, int mandatory, const HString& initialText) {
  return new DScreenEntryField(this, parent, static_cast<int>(number), reference, x, y, height,
                               width, definition, readOnly, retype, mandatory, initialText);
}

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
  return new DScreenListBox(this, parent, static_cast<int>(number), reference, x, y, height,
                            width, definition, readOnly, retype, mandatory);
}

DScreen* DScreenMessageRoot::newExpansion(DScreenList* parent, unsigned long number,
                                          const KytAPIFieldReference& reference, int x, int y,
                                          int height, int width,
                                          const CFieldScreenExpansion* definition) {
  return new DScreenExpansion(this, parent, static_cast<int>(number), reference, x, y, height,
                              width, definition);
}
