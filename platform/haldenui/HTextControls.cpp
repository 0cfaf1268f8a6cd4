// Static texts, entry fields and multi-line edits.
#include <haldenui/HEntryField.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HTextControl.h>

#include "HaldenQt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <climits>

using haldenui::fromQt;
using haldenui::toQt;

const HNotificationId HTextControl::textId = "HTextControl::textId";

HStaticText::HStaticText(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                         const Style& style) {
  auto* label = new QLabel(parentWidgetFor(parent));
  label->setWordWrap(style.contains(wordWrap));
  initialize(label, id, parent, owner, rect, style);
  setAlignment(centerLeft);
}

HStaticText& HStaticText::setText(const char* text) {
  auto* label = static_cast<QLabel*>(widget());
  if (label && label->text() != toQt(text)) {
    label->setText(toQt(text));
    notify(textId);
  }
  return *this;
}

HString HStaticText::text() const {
  auto* label = static_cast<QLabel*>(widget());
  return label ? fromQt(label->text()) : HString();
}

HStaticText& HStaticText::setAlignment(Alignment alignment) {
  static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  alignment_ = alignment;
  if (auto* label = static_cast<QLabel*>(widget()))
    label->setAlignment(vertical[alignment / 3] | horizontal[alignment % 3]);
  return *this;
}

HStaticText& HStaticText::enableWordWrap(bool on) {
  if (auto* label = static_cast<QLabel*>(widget()))
    label->setWordWrap(on);
  return *this;
}

bool HStaticText::isWordWrap() const {
  auto* label = static_cast<QLabel*>(widget());
  return label && label->wordWrap();
}

namespace {

// An entry field that can overtype: in overtype mode a typed character replaces the one at the
// cursor; the Insert key switches modes.
class EntryWidget : public QLineEdit {
public:
  using QLineEdit::QLineEdit;
  bool insertMode = true;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
      insertMode = !insertMode;
      return;
    }
    const QString typed = event->text();
    if (!insertMode && !typed.isEmpty() && typed.at(0).isPrint() && !hasSelectedText() &&
        cursorPosition() < text().length())
      setSelection(cursorPosition(), 1);
    QLineEdit::keyPressEvent(event);
  }
};

} // namespace

HEntryField::HEntryField(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                         const Style& style) {
  auto* edit = new EntryWidget(parentWidgetFor(parent));
  edit->setReadOnly(style.contains(readOnly));
  if (style.contains(unreadable))
    edit->setEchoMode(QLineEdit::Password);
  initialize(edit, id, parent, owner, rect, style);
  const Guard self = guard();
  QObject::connect(edit, &QLineEdit::textChanged, edit, [self] {
    if (auto* field = static_cast<HEntryField*>(self.get())) {
      field->changed_ = true;
      field->notify(textId);
    }
  });
}

QLineEdit* HEntryField::edit() const { return static_cast<QLineEdit*>(widget()); }

HEntryField& HEntryField::setText(const char* text) {
  if (edit())
    edit()->setText(toQt(text));
  return *this;
}

HString HEntryField::text() const { return edit() ? fromQt(edit()->text()) : HString(); }

HEntryField& HEntryField::setLimit(unsigned long limit) {
  if (edit())
    edit()->setMaxLength(static_cast<int>(std::min<unsigned long>(limit, 32767)));
  return *this;
}

unsigned long HEntryField::limit() const { return edit() ? static_cast<unsigned long>(edit()->maxLength()) : 0; }

HEntryField& HEntryField::enableReadOnly(bool on) {
  if (edit())
    edit()->setReadOnly(on);
  return *this;
}

bool HEntryField::isReadOnly() const { return edit() && edit()->isReadOnly(); }

HEntryField& HEntryField::enableInsertMode(bool on) {
  if (auto* e = static_cast<EntryWidget*>(widget()))
    e->insertMode = on;
  return *this;
}

bool HEntryField::isInsertMode() const {
  auto* e = static_cast<EntryWidget*>(widget());
  return !e || e->insertMode;
}

unsigned long HEntryField::cursorPosition() const {
  return edit() ? static_cast<unsigned long>(edit()->cursorPosition()) : 0;
}

HEntryField& HEntryField::setCursorPosition(unsigned long position) {
  if (edit())
    edit()->setCursorPosition(static_cast<int>(std::min<unsigned long>(position, 32767)));
  return *this;
}

bool HEntryField::hasSelectedText() const { return edit() && edit()->hasSelectedText(); }

HRange HEntryField::selectedRange() const {
  if (!hasSelectedText())
    return HRange(static_cast<long>(cursorPosition()), static_cast<long>(cursorPosition()));
  return HRange(edit()->selectionStart(), edit()->selectionEnd());
}

HEntryField& HEntryField::selectRange(const HRange& range) {
  if (edit())
    edit()->setSelection(static_cast<int>(range.lower()), static_cast<int>(range.upper() - range.lower()));
  return *this;
}

HString HEntryField::selectedText() const { return edit() ? fromQt(edit()->selectedText()) : HString(); }
HEntryField& HEntryField::cut() { if (edit()) edit()->cut(); return *this; }
HEntryField& HEntryField::copy() { if (edit()) edit()->copy(); return *this; }
HEntryField& HEntryField::paste() { if (edit()) edit()->paste(); return *this; }
HEntryField& HEntryField::clear() { if (edit()) edit()->del(); return *this; }

namespace {

// Positions in the text with CR LF line ends from positions of the document (one character per
// line end) and back.
long textPosition(const QPlainTextEdit* edit, int documentPosition) {
  return documentPosition + edit->document()->findBlock(documentPosition).blockNumber();
}

int documentPosition(const QPlainTextEdit* edit, long textPos) {
  long remaining = textPos;
  for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
    const long length = block.length() - 1;  // without its line end
    if (remaining <= length || !block.next().isValid())
      return block.position() + static_cast<int>(std::min(remaining, length));
    remaining -= length + 2;
    if (remaining < 0)
      return block.position() + static_cast<int>(length);
  }
  return 0;
}

} // namespace

HMultiLineEdit::HMultiLineEdit(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                               const Style& style) {
  auto* edit = new QPlainTextEdit(parentWidgetFor(parent));
  edit->setReadOnly(style.contains(readOnly));
  edit->setLineWrapMode(style.contains(wordWrap) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  edit->setTabChangesFocus(style.contains(ignoreTab));
  edit->setHorizontalScrollBarPolicy(style.contains(horizontalScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(style.contains(verticalScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (!style.contains(border))
    edit->setFrameShape(QFrame::NoFrame);
  // A multi-line edit shows its text in the fixed-pitch family by default: the network text it
  // mostly holds is laid out in columns.
  QFont fixed = QApplication::font();
  fixed.setFamily(haldenui::installedFamily(QStringLiteral("Monospace")));
  fixed.setStyleHint(QFont::TypeWriter);
  edit->setFont(fixed);
  initialize(edit, id, parent, owner, rect, style);
  const Guard self = guard();
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [self] {
    auto* mle = static_cast<HMultiLineEdit*>(self.get());
    if (!mle)
      return;
    // A change beyond the limit is taken back, as the limit refuses it.
    if (mle->limit_ && mle->text().length() > mle->limit_ && mle->edit()->document()->isUndoAvailable()) {
      mle->edit()->undo();
      return;
    }
    mle->changed_ = true;
    mle->notify(textId);
  });
}

QPlainTextEdit* HMultiLineEdit::edit() const { return static_cast<QPlainTextEdit*>(widget()); }

HMultiLineEdit& HMultiLineEdit::setText(const char* text) {
  if (edit())
    edit()->setPlainText(toQt(text).remove(QChar('\r')));
  return *this;
}

HString HMultiLineEdit::text() const {
  return edit() ? fromQt(edit()->toPlainText().replace(QChar('\n'), QStringLiteral("\r\n"))) : HString();
}

HMultiLineEdit& HMultiLineEdit::setLimit(unsigned long limit) { limit_ = limit; return *this; }

HMultiLineEdit& HMultiLineEdit::enableReadOnly(bool on) { if (edit()) edit()->setReadOnly(on); return *this; }
bool HMultiLineEdit::isReadOnly() const { return edit() && edit()->isReadOnly(); }

HMultiLineEdit& HMultiLineEdit::enableWordWrap(bool on) {
  if (edit())
    edit()->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  return *this;
}
bool HMultiLineEdit::isWordWrap() const { return edit() && edit()->lineWrapMode() != QPlainTextEdit::NoWrap; }
HMultiLineEdit& HMultiLineEdit::enableIgnoreTab(bool on) { if (edit()) edit()->setTabChangesFocus(on); return *this; }
bool HMultiLineEdit::isIgnoreTab() const { return edit() && edit()->tabChangesFocus(); }
HMultiLineEdit& HMultiLineEdit::enableInsertMode(bool on) { if (edit()) edit()->setOverwriteMode(!on); return *this; }
bool HMultiLineEdit::isInsertMode() const { return !edit() || !edit()->overwriteMode(); }

unsigned long HMultiLineEdit::cursorPosition() const {
  return edit() ? static_cast<unsigned long>(textPosition(edit(), edit()->textCursor().position())) : 0;
}

HMultiLineEdit& HMultiLineEdit::setCursorPosition(unsigned long position) {
  if (!edit())
    return *this;
  QTextCursor cursor = edit()->textCursor();
  cursor.setPosition(documentPosition(edit(), static_cast<long>(position)));
  edit()->setTextCursor(cursor);
  return *this;
}

unsigned long HMultiLineEdit::cursorLine() const {
  return edit() ? static_cast<unsigned long>(edit()->textCursor().blockNumber()) : 0;
}

unsigned long HMultiLineEdit::numberOfLines() const {
  return edit() ? static_cast<unsigned long>(edit()->document()->blockCount()) : 0;
}

unsigned long HMultiLineEdit::topLine() const {
  return edit() ? static_cast<unsigned long>(edit()->cursorForPosition(QPoint(0, 0)).blockNumber()) : 0;
}

HMultiLineEdit& HMultiLineEdit::setTopLine(unsigned long line) {
  if (edit())
    edit()->verticalScrollBar()->setValue(static_cast<int>(std::min<unsigned long>(line, INT_MAX)));
  return *this;
}

unsigned long HMultiLineEdit::visibleLines() const {
  if (!edit())
    return 0;
  const int spacing = std::max(1, edit()->fontMetrics().lineSpacing());
  return static_cast<unsigned long>(std::max(0, edit()->viewport()->height() / spacing));
}

bool HMultiLineEdit::hasSelectedText() const { return edit() && edit()->textCursor().hasSelection(); }

HRange HMultiLineEdit::selectedRange() const {
  if (!edit())
    return HRange();
  const QTextCursor cursor = edit()->textCursor();
  return HRange(textPosition(edit(), cursor.selectionStart()), textPosition(edit(), cursor.selectionEnd()));
}

HMultiLineEdit& HMultiLineEdit::selectRange(const HRange& range) {
  if (!edit())
    return *this;
  QTextCursor cursor = edit()->textCursor();
  cursor.setPosition(documentPosition(edit(), range.lower()));
  cursor.setPosition(documentPosition(edit(), range.upper()), QTextCursor::KeepAnchor);
  edit()->setTextCursor(cursor);
  return *this;
}

HString HMultiLineEdit::selectedText() const {
  if (!edit())
    return HString();
  return fromQt(edit()->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")));
}

HMultiLineEdit& HMultiLineEdit::cut() { if (edit()) edit()->cut(); return *this; }
HMultiLineEdit& HMultiLineEdit::copy() { if (edit()) edit()->copy(); return *this; }
HMultiLineEdit& HMultiLineEdit::paste() { if (edit()) edit()->paste(); return *this; }
HMultiLineEdit& HMultiLineEdit::clear() { if (edit()) edit()->textCursor().removeSelectedText(); return *this; }
