// A frame's tool bar: a row of buttons above the client (or hidden), each a command like a menu
// item's. A click goes to the frame's handlers as a command (low 16 bits of the id); unconsumed,
// the tool bar raises HWindow::commandId with the id. The bar cannot be dragged off. Windows made
// with the tool bar as their parent (a label, a combo box) stand in a row at its start, in the
// order they were made.
#pragma once

#include <haldenui/HResourceId.h>
#include <haldenui/HWindow.h>

#include <vector>

class HFrameWindow;
class QAction;
class QToolBar;

class KYT_EXPORT HToolBarButton {
public:
  // The text may mark its mnemonic with "~".
  HToolBarButton(unsigned long id, const HString& text = HString(), const HBitmap& bitmap = HBitmap());
  unsigned long id() const { return id_; }
  const HString& text() const { return text_; }
  HToolBarButton& setText(const HString& text) { text_ = text; return *this; }
  const HBitmap& bitmap() const { return bitmap_; }
  HToolBarButton& setBitmap(const HBitmap& bitmap) { bitmap_ = bitmap; return *this; }
  unsigned long helpId() const { return helpId_; }
  HToolBarButton& setHelpId(unsigned long helpId) { helpId_ = helpId; return *this; }
  bool isEnabled() const { return enabled_; }
  HToolBarButton& enable(bool on = true) { enabled_ = on; return *this; }
  // Kept with the button before it, without a gap.
  bool isGroupedWithPrevious() const { return grouped_; }
  HToolBarButton& groupWithPrevious(bool on = true) { grouped_ = on; return *this; }
  // Class-wide: the least width, in pixels, of buttons that show their text (0: their own).
  static void setStandardTextWidth(unsigned long width);
  static unsigned long standardTextWidth();

private:
  unsigned long id_;
  HString text_;
  HBitmap bitmap_;
  unsigned long helpId_ = 0;
  bool enabled_ = true;
  bool grouped_ = false;
};

class KYT_EXPORT HToolBar : public HWindow {
public:
  enum Location { aboveClient = 0, hidden = 5 };
  enum ButtonView { picture = 0, text = 1, pictureAndText = 2 };

  HToolBar(unsigned long id, HFrameWindow* frame, Location location = aboveClient);
  ~HToolBar() override;

  HToolBar& setLocation(Location location);
  Location location() const { return location_; }
  HToolBar& setButtonView(ButtonView view);
  ButtonView buttonView() const { return view_; }

  // At the end; a button of an id already there moves to the end.
  HToolBar& addButton(const HToolBarButton& button);
  HToolBar& removeButton(unsigned long id);
  HToolBar& enableButton(unsigned long id, bool on = true);
  bool isButtonEnabled(unsigned long id) const;
  // The button with the id; one of id 0 when there is none.
  HToolBarButton button(unsigned long id) const;
  std::size_t numberOfButtons() const { return buttons_.size(); }
  // As if the user clicked it (nothing when it is disabled).
  HToolBar& clickButton(unsigned long id);
  QToolBar* toolBar() const;
  // The toolkit's widget of the button; null when there is none.
  QWidget* buttonWidget(unsigned long id) const;

protected:
  QWidget* childArea() const override;
  void childAdded(HWindow* child) override;
  void childRemoved(HWindow* child) override;

private:
  struct Button {
    HToolBarButton button;
    QAction* action;
    QAction* gap;
  };
  void sendCommand(unsigned long id);
  void applyTextWidth(const Button& button) const;
  HFrameWindow* frame_;
  QWidget* controls_ = nullptr;  // the row of child windows
  QAction* controlsAction_ = nullptr;
  std::vector<Button> buttons_;
  Location location_ = aboveClient;
  ButtonView view_ = picture;
};
