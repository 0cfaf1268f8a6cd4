// Recording screen objects: every list, object and command that the screen layout entries, the
// field controls and the data tree give the formatted editor is kept with what it was made with.
#pragma once

#include <kytdefs/ScreenObjects.h>

#include <kytdata/DMessage.h>

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>

#include <algorithm>
#include <string>
#include <vector>

namespace screentest {

class FakeScreen;

// One recorded screen object of any kind.
class FakeObject : public DScreen {
public:
  FakeObject(DScreenMessage* owner, DScreenList* parent, unsigned long number,
             const KytAPIFieldReference& r, int column, int line, int lines, int columns)
      : DScreen(owner, parent, static_cast<int>(number), r, column, line, lines, columns),
        position(number) {}
  void destroy() override { delete this; }
  int readOnly() override { return readOnlyValue; }
  int buildView(HWindow* window, int flag, HString&) override {
    builtIn = window;
    buildFlag = flag;
    return 1;
  }
  void clearView() override {}

  std::string kind;
  unsigned long position = 0;
  // The geometry and reference the object was made with, as the definitions left them.
  const int& x = x_;
  const int& y = y_;
  const int& h = height_;
  const int& w = width_;
  const KytAPIFieldReference& reference = reference_;
  DScreenList* children = nullptr;
  // A field control's text, colour, alignment and decisions.
  HString text;
  int colour = 0, alignment = 0, isReadOnly = 0, retype = 0, mandatory = 0;
  HString title;
  const void* entry = nullptr;
  const CMessage* message = nullptr;
  const CMessage* imbedded = nullptr;
  const CMessageControlList* layout = nullptr;
  int beginIndex = 0;
  int readOnlyValue = 0;
  HWindow* builtIn = nullptr;
  int buildFlag = 0;

private:
  ~FakeObject() override { delete children; }
};

// The screen's own list, with the recorded objects at hand.
class FakeList : public DScreenList {
public:
  FakeList(int level, DScreenMessage* screen) : DScreenList(level, screen) {}
  std::vector<DScreen*> objects() const {
    std::vector<DScreen*> all;
    for (unsigned long i = 1; i <= numberOfElements(); ++i) all.push_back(elementAtPosition(i));
    return all;
  }
  FakeObject& at(std::size_t i) const {
    return *static_cast<FakeObject*>(elementAtPosition(static_cast<unsigned long>(i + 1)));
  }
};

inline FakeList& listOf(const FakeObject& o) { return *static_cast<FakeList*>(o.children); }

class FakeScreen : public DScreenMessage {
public:
  FakeScreen() : DScreenMessage(KytAPIFieldReference()) {}
  ~FakeScreen() override = default;
  void destroy() override { delete this; }
  int buildView(HWindow*, int, HString&) override { return 1; }
  void clearView() override {}
  int customizableOptionForRSDisplay() const override { return display; }
  int customizableOptionForAutomaticOptionFill() const override { return automaticOptionFill; }
  int customizableOptionForPowerTyping() const override { return 0; }
  int customizableOptionForScreenControlCheck() const override { return 0; }
  DMessage* dataMessage() const override { return tree; }
  // The test's access when it gives one, else the tree's own.
  CheckContext checkContext() const override {
    return access ? CheckContext{*access, tree} : checkContextOf(tree);
  }
  HFrameWindow* frameWindow() const override { return nullptr; }
  unsigned long& controlIdCounter() const override { return windowIds; }
  KytMWMessageProcessingNotification* notification() const override { return nullptr; }
  HFlyOverHelpHandler* flyOverHelpHandler() const override { return nullptr; }
  const DScreenProfile* profile() const override { return nullptr; }
  DFontMetrics* fontMetrics() const override { return nullptr; }
  int buildMessage(int expanded, HString& error, KytAPIFieldReference focus) override {
    commands.push_back("build " + std::to_string(expanded) + " " + focus.name().std());
    built = true;
    if (!buildError.isEmpty()) error = buildError;
    return buildError.isEmpty() ? 1 : 0;
  }
  DScreen* currentControl() const override { return focused; }
  void setCurrentControl(DScreen* control) override { focused = control; }
  int setFocusByReference(const KytAPIFieldReference& reference, int a, int b, int c) override {
    commands.push_back("focus " + reference.name().std() + " " + std::to_string(a) +
                       std::to_string(b) + std::to_string(c));
    return 1;
  }
  void setFocusToFirst() override { commands.push_back("first"); }
  void top() override { commands.push_back("top"); }
  void bottom() override { commands.push_back("bottom"); }
  int characterKeyPressOnANoneCharacterControl(HKeyboardEvent&, HString&, HWindow*,
                                               const KytAPIFieldReference&) override {
    return 0;
  }
  void saveOldListsDueToRebuildMessage(DScreenList*, HCanvas*) override {}
  void saveOldListsDueToOptionChanged(DScreenList*, HCanvas*) override {}
  void saveOldOccurrenceDueToOccurrenceErased(DScreen*) override {}
  int makeReadCheckOnMouseUp() const override { return 0; }
  void setMakeReadCheckOnMouseUp(int) override {}
  void collapseAll() override { commands.push_back("collapseAll"); }
  void expandAll() override { commands.push_back("expandAll"); }
  void cut() override { commands.push_back("cut"); }
  void copy() override { commands.push_back("copy"); }
  void paste() override { commands.push_back("paste"); }
  DScreenList* newScreenList(int level) override { return new FakeList(level, this); }
  DScreen* newScreenField(DScreenList*, unsigned long position,
                          const KytAPIFieldReference& reference, int y, int height, int width,
                          const CMessage* message, const CMessageScreenField* entry,
                          DScreenList* children, const CBufferList*) override {
    return make("field", position, reference, y, height, width, message, entry, children);
  }
  DScreen* newScreenSequence(DScreenList*, unsigned long position,
                             const KytAPIFieldReference& reference, int y, int height, int width,
                             const CMessage* message, const CMessageScreenBeginSequence* entry,
                             DScreenList* children, const HString& title) override {
    FakeObject* o =
        make("sequence", position, reference, y, height, width, message, entry, children);
    o->title = title;
    return o;
  }
  DScreen* newScreenRepeatableSequence(DScreenList*, unsigned long position,
                                       const KytAPIFieldReference& reference, int y, int height,
                                       int width, const CMessage* message,
                                       const CMessageScreenBeginRS* entry, DScreenList* occurrences,
                                       const CMessageControlList* layout, int beginIndex,
                                       const HString& title) override {
    FakeObject* o = make("rs", position, reference, y, height, width, message, entry, occurrences);
    o->layout = layout;
    o->beginIndex = beginIndex;
    o->title = title;
    return o;
  }
  DScreen* newScreenOccurrence(DScreenList*, unsigned long position,
                               const KytAPIFieldReference& reference, int y, int height, int width,
                               DScreenList* children) override {
    FakeObject* o =
        make("occurrence", position, reference, y, height, width, nullptr, nullptr, children);
    o->readOnlyValue = readOnlyOccurrences;
    return o;
  }
  DScreen* newScreenImbeddedMessage(DScreenList*, unsigned long position,
                                    const KytAPIFieldReference& reference, int y,
                                    const CMessage* message,
                                    const CMessageScreenImbeddedMessage* entry,
                                    const CMessage* imbedded, DScreenList* children) override {
    int height = 1, width = 0;
    for (unsigned long i = 1; i <= children->numberOfElements(); ++i) {
      const DScreen* c = children->elementAtPosition(i);
      height += c->height();
      width = std::max(width, c->width());
    }
    FakeObject* o =
        make("imbedded", position, reference, y, height, width + 3, message, entry, children);
    o->imbedded = imbedded;
    return o;
  }

  DScreen* newStaticText(DScreenList*, unsigned long number, const KytAPIFieldReference& reference,
                         int x, int y, int height, int width, const HString& text, int colour,
                         int alignment) override {
    FakeObject* o = control("static", number, reference, x, y, height, width, nullptr);
    o->text = text;
    o->colour = colour;
    o->alignment = alignment;
    return o;
  }
  DScreen* newEntryField(DScreenList*, unsigned long number, const KytAPIFieldReference& reference,
                         int x, int y, int height, int width,
                         const CFieldScreenTextEdit* definition, int readOnly, int retype,
                         int mandatory, const HString& initialText) override {
    return decided(control("entry", number, reference, x, y, height, width, definition), readOnly,
                   retype, mandatory, initialText);
  }
  DScreen* newMultiLineEdit(DScreenList*, unsigned long number,
                            const KytAPIFieldReference& reference, int x, int y, int height,
                            int width, const CFieldScreenTextEdit* definition, int readOnly,
                            int retype, int mandatory, const HString& initialText) override {
    return decided(control("multiline", number, reference, x, y, height, width, definition),
                   readOnly, retype, mandatory, initialText);
  }
  DScreen* newListBox(DScreenList*, unsigned long number, const KytAPIFieldReference& reference,
                      int x, int y, int height, int width, const CFieldScreenListBox* definition,
                      int readOnly, int retype, int mandatory) override {
    return decided(control("listbox", number, reference, x, y, height, width, definition), readOnly,
                   retype, mandatory, HString());
  }
  DScreen* newExpansion(DScreenList*, unsigned long number, const KytAPIFieldReference& reference,
                        int x, int y, int height, int width,
                        const CFieldScreenExpansion* definition) override {
    return control("expansion", number, reference, x, y, height, width, definition);
  }

  std::vector<std::string> commands;
  HString buildError;
  bool built = false;
  DScreen* focused = nullptr;
  int display = 1;
  int readOnlyOccurrences = 0;
  int automaticOptionFill = 0;
  DMessage* tree = nullptr;
  CheckMessageAccess* access = nullptr;
  mutable unsigned long windowIds = 1;

private:
  FakeObject* control(const char* kind, unsigned long number, const KytAPIFieldReference& reference,
                      int x, int y, int height, int width, const void* definition) {
    return make(kind, number, reference, y, height, width, nullptr, definition, nullptr, x);
  }
  static FakeObject* decided(FakeObject* o, int readOnly, int retype, int mandatory,
                             const HString& initialText) {
    o->isReadOnly = readOnly;
    o->retype = retype;
    o->mandatory = mandatory;
    o->text = initialText;
    return o;
  }
  FakeObject* make(const char* kind, unsigned long position, const KytAPIFieldReference& reference,
                   int y, int height, int width, const CMessage* message, const void* entry,
                   DScreenList* children, int x = 0) {
    auto* o = new FakeObject(this, nullptr, position, reference, x, y, height, width);
    o->kind = kind;
    o->message = message;
    o->entry = entry;
    o->children = children;
    return o;
  }
};

} // namespace screentest
