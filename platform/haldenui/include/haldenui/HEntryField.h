// A one-line entry field: text limit, read-only, insert or overtype mode, the changed flag,
// cursor and selection.
#pragma once

#include <haldenui/HTextControl.h>

class QLineEdit;

class KYT_EXPORT HEntryField : public HTextControl {
public:
  static constexpr HStyle readOnly{1ull << 8};
  static constexpr HStyle autoScroll{1ull << 9};
  static constexpr HStyle unreadable{1ull << 10};  // shows stars
  static constexpr HStyle margin{1ull << 11};
  static HStyle defaultStyle() { return visible | tabStop | autoScroll | margin; }

  HEntryField(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
              const Style& style = defaultStyle());

  using HTextControl::setText;
  HEntryField& setText(const char* text) override;
  HString text() const override;
  HEntryField& setLimit(unsigned long limit);
  unsigned long limit() const;
  HEntryField& enableReadOnly(bool on = true);
  HEntryField& disableReadOnly() { return enableReadOnly(false); }
  bool isReadOnly() const;
  // Insert mode adds typed characters; overtype mode replaces the one under the cursor. The
  // Insert key switches between them.
  HEntryField& enableInsertMode(bool on = true);
  HEntryField& disableInsertMode() { return enableInsertMode(false); }
  bool isInsertMode() const;
  // Set by every change of the text.
  bool isChanged() const { return changed_; }
  HEntryField& setChangedFlag(bool on = true) { changed_ = on; return *this; }
  HEntryField& resetChangedFlag() { return setChangedFlag(false); }
  unsigned long cursorPosition() const;
  HEntryField& setCursorPosition(unsigned long position);
  bool hasSelectedText() const;
  // Start and end (exclusive) of the selection; both the cursor position when none.
  HRange selectedRange() const;
  HEntryField& selectRange(const HRange& range);
  HString selectedText() const;
  HEntryField& cut();
  HEntryField& copy();
  HEntryField& paste();
  HEntryField& clear();

private:
  QLineEdit* edit() const;
  bool changed_ = false;
};
