// A multi-line edit. Its text has CR LF between lines, and positions count in that text.
#pragma once

#include <haldenui/HTextControl.h>

class QPlainTextEdit;

class KYT_EXPORT HMultiLineEdit : public HTextControl {
public:
  static constexpr HStyle readOnly{1ull << 8};
  static constexpr HStyle wordWrap{1ull << 9};
  static constexpr HStyle ignoreTab{1ull << 10};
  static constexpr HStyle horizontalScroll{1ull << 11};
  static constexpr HStyle verticalScroll{1ull << 12};
  static constexpr HStyle border{1ull << 13};
  static HStyle defaultStyle() { return visible | tabStop | wordWrap | verticalScroll | border; }

  HMultiLineEdit(unsigned long id, HWindow* parent, HWindow* owner,
                 const HRectangle& rect = HRectangle(), const Style& style = defaultStyle());

  using HTextControl::setText;
  HMultiLineEdit& setText(const char* text) override;
  HString text() const override;
  HMultiLineEdit& setLimit(unsigned long limit);
  unsigned long limit() const { return limit_; }
  HMultiLineEdit& enableReadOnly(bool on = true);
  bool isReadOnly() const;
  HMultiLineEdit& enableWordWrap(bool on = true);
  bool isWordWrap() const;
  // Tab moves the focus instead of going into the text.
  HMultiLineEdit& enableIgnoreTab(bool on = true);
  bool isIgnoreTab() const;
  HMultiLineEdit& enableInsertMode(bool on = true);
  bool isInsertMode() const;
  bool isChanged() const { return changed_; }
  HMultiLineEdit& setChangedFlag(bool on = true) { changed_ = on; return *this; }
  HMultiLineEdit& resetChangedFlag() { return setChangedFlag(false); }
  unsigned long cursorPosition() const;
  HMultiLineEdit& setCursorPosition(unsigned long position);
  // The line of the cursor, from 0.
  unsigned long cursorLine() const;
  unsigned long numberOfLines() const;
  // The first line in sight (from 0), and how many lines the area shows.
  unsigned long topLine() const;
  HMultiLineEdit& setTopLine(unsigned long line);
  unsigned long visibleLines() const;
  bool hasSelectedText() const;
  HRange selectedRange() const;
  HMultiLineEdit& selectRange(const HRange& range);
  HString selectedText() const;
  HMultiLineEdit& cut();
  HMultiLineEdit& copy();
  HMultiLineEdit& paste();
  HMultiLineEdit& clear();

private:
  QPlainTextEdit* edit() const;
  unsigned long limit_ = 0;
  bool changed_ = false;
};
