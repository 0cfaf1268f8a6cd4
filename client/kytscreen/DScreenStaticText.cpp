// The label of a literal.
#include <kytscreen/DScreenEntryField.h>

#include <kytscreen/DFontMetrics.h>

#include <haldenui/HFont.h>
#include <haldenui/HTextControl.h>

// Shows a fixed text on a screen as a read-only static control, which is built from the stored
// position, colour and alignment and can be dropped and built again.
DScreenStaticText::DScreenStaticText(DScreenMessage* owner, DScreenList* parent, int position,
                                     const KytAPIFieldReference& reference, int x, int y,
                                     int height, int width, const HString& text,
                                     const HColor& color, int alignment)
    : DScreen(owner, parent, position, reference, x, y, height, width), text_(text),
      color_(color), alignment_(alignment) {}

DScreenStaticText::~DScreenStaticText() = default;

int DScreenStaticText::buildView(HWindow* parent, int, HString&) {
  readOnly_ = 1;
  // The old control goes before its successor is created, so a repeated build never leaves two
  // labels in the parent.
  control_.reset();
  const DFontMetrics& m = *owner_->fontMetrics();
  // The vertical position adds the top margin of the font metrics to the line offset. The control
  // is one character high whatever height_ says.
  const HRectangle rect(HPoint(m.columnsToPixels(x_), long(m.top()) + m.linesToPixels(y_)),
                        HSize(m.columnsToPixels(width_), long(m.characterHeight())));
  control_ = std::make_unique<HStaticText>(owner_->controlIdCounter()++, parent, parent, rect,
                                           HStaticText::defaultStyle());
  // 0 is left and 1 is centred; any other value is right.
  control_->setAlignment(alignment_ == 0   ? HStaticText::centerLeft
                         : alignment_ == 1 ? HStaticText::centerCenter
                                           : HStaticText::centerRight);
  if (m.font()) control_->setFont(*m.font());
  control_->setForegroundColor(color_);
  control_->setText(text_);
  return 1;
}

void DScreenStaticText::clearView() {
  control_.reset();
}
