// Group boxes, outline boxes and bitmap controls.
#include <haldenui/HStaticControls.h>

#include "HaldenQt.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

HGroupBox::HGroupBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect, const Style& style) {
  auto* box = new QGroupBox(parentWidgetFor(parent));
  box->setFocusPolicy(Qt::NoFocus);
  initialize(box, id, parent, owner, rect, style);
  box->lower();  // drawn behind the sibling controls it frames
}

HGroupBox& HGroupBox::setText(const char* text) {
  if (auto* box = static_cast<QGroupBox*>(widget()))
    box->setTitle(haldenui::toQt(text));
  return *this;
}

HString HGroupBox::text() const {
  auto* box = static_cast<QGroupBox*>(widget());
  return box ? haldenui::fromQt(box->title()) : HString();
}

HOutlineBox::HOutlineBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                         const Style& style) {
  auto* frame = new QFrame(parentWidgetFor(parent));
  frame->setFrameShape(QFrame::Box);
  initialize(frame, id, parent, owner, rect, style);
  frame->lower();
}

HBitmapControl::HBitmapControl(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect,
                               const Style& style) {
  initialize(new QLabel(parentWidgetFor(parent)), id, parent, owner, rect, style);
}

HBitmapControl& HBitmapControl::setBitmap(const HBitmap& bitmap) {
  if (auto* label = static_cast<QLabel*>(widget()))
    label->setPixmap(bitmap.asQPixmap());
  return *this;
}

bool HBitmapControl::hasBitmap() const {
  auto* label = static_cast<QLabel*>(widget());
  return label && !label->pixmap().isNull();
}
