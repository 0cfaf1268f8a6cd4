// Recording screen objects: every list, object and command that the screen layout entries, the
// field controls and the data tree give the formatted editor is kept with what it was made with.
#pragma once

#include <kytdefs/ScreenObjects.h>

#include <kytproc/KytAPIFieldReference.h>

#include <halden/HString.h>

#include <algorithm>
#include <string>
#include <vector>

namespace screentest {

class FakeScreen;

// One recorded screen object of any kind.
class FakeObject : public DScreenOccurrence {
public:
  ~FakeObject() override { delete children; }
  int X() const override { return x; }
  int Y() const override { return y; }
  int height() const override { return h; }
  int width() const override { return w; }
  void setY(int line) override { y = line; }
  const KytAPIFieldReference& fieldReference() const override { return reference; }
  int readOnly() const override { return readOnlyValue; }
  int buildView(HWindow* window, int flag, HString&) override {
    builtIn = window;
    buildFlag = flag;
    return 1;
  }

  std::string kind;
  unsigned long position = 0;
  KytAPIFieldReference reference;
  int x = 0, y = 0, h = 0, w = 0;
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
};

class FakeList : public DScreenList {
public:
  FakeList(int level, FakeScreen* screen) : level_(level), screen_(screen) {}
  ~FakeList() override {
    for (DScreen* o : objects) delete o;
  }
  int level() const override { return level_; }
  DScreenMessage* screenMessage() const override;
  void add(DScreen* object) override { objects.push_back(object); }
  void addAtPosition(unsigned long position, DScreen* object) override {
    objects.insert(objects.begin() + long(position - 1), object);
  }
  DScreen* lastElement() const override { return objects.empty() ? nullptr : objects.back(); }
  unsigned long numberOfElements() const override { return objects.size(); }
  DScreen* elementAtPosition(unsigned long position) const override {
    return position >= 1 && position <= objects.size() ? objects[position - 1] : nullptr;
  }
  void setOwner(DScreen* o) override { owner = o; }
  FakeObject& at(std::size_t i) const { return *static_cast<FakeObject*>(objects.at(i)); }

  std::vector<DScreen*> objects;
  DScreen* owner = nullptr;

private:
  int level_;
  FakeScreen* screen_;
};

inline FakeList& listOf(const FakeObject& o) { return *static_cast<FakeList*>(o.children); }

class FakeScreen : public DScreenMessage {
public:
  int customizableOptionForRSDisplay() const override { return display; }
  DMessage* dataMessage() const override { return tree; }
  int buildMessage(int expanded, HString& error, const KytAPIFieldReference& focus) override {
    commands.push_back("build " + std::to_string(expanded) + " " + focus.name().std());
    built = true;
    if (!buildError.isEmpty()) error = buildError;
    return buildError.isEmpty() ? 1 : 0;
  }
  DScreen* currentControl() const override { return focused; }
  void setFocusByReference(const KytAPIFieldReference& reference, int a, int b, int c) override {
    commands.push_back("focus " + reference.name().std() + " " + std::to_string(a) +
                       std::to_string(b) + std::to_string(c));
  }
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
  DScreenOccurrence* newScreenOccurrence(DScreenList*, unsigned long position,
                                         const KytAPIFieldReference& reference, int y, int height,
                                         int width, DScreenList* children) override {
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
    auto* list = static_cast<FakeList*>(children);
    for (DScreen* c : list->objects) {
      height += c->height();
      width = std::max(width, c->width());
    }
    FakeObject* o =
        make("imbedded", position, reference, y, height, width + 3, message, entry, children);
    o->imbedded = imbedded;
    return o;
  }

  bool customizableOptionForAutomaticOptionFill() const override { return automaticOptionFill; }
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
  bool automaticOptionFill = false;
  DMessage* tree = nullptr;

private:
  FakeObject* control(const char* kind, unsigned long number, const KytAPIFieldReference& reference,
                      int x, int y, int height, int width, const void* definition) {
    FakeObject* o = make(kind, number, reference, y, height, width, nullptr, definition, nullptr);
    o->x = x;
    return o;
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
                   DScreenList* children) {
    auto* o = new FakeObject;
    o->kind = kind;
    o->position = position;
    o->reference = reference;
    o->y = y;
    o->h = height;
    o->w = width;
    o->message = message;
    o->entry = entry;
    o->children = children;
    return o;
  }
};

inline DScreenMessage* FakeList::screenMessage() const { return screen_; }

} // namespace screentest
