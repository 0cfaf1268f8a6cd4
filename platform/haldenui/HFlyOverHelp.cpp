// Fly-over help, the information area, the fly text part and frame titles.
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HToolBar.h>

#include "HaldenQt.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

// Shows a short text as a tooltip and a long text in an information area while the pointer is over
// a window or tool bar button, and composes frame titles. An Enter event goes from Watch to
// entered(), which fills the area at once and starts a timer; when that runs out, showShort()
// opens the tooltip. A Leave event goes to left(), which undoes both. Windows are held through
// guards that give null once the window is gone, so stored entries may outlive their windows.
// HKzFlyText ties one such handler to an owner window.
const HNotificationId HKzFlyText::readyId = "HKzFlyText::readyId";
const HNotificationId HKzFlyText::enableId = "HKzFlyText::enableId";

// Hears the pointer enter and leave the widgets of the windows and buttons that have texts, or,
// watching inside, every window while the handler handles a window around it.
class HFlyOverHelpHandler::Watch : public QObject {
public:
  Watch(HFlyOverHelpHandler& handler, bool inside) : handler_(handler), inside_(inside) {}
  // Returns false on every path, so it only listens and the widget still gets its event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The toolkit tells a hidden window it was entered when it becomes a window of its own (a
    // control taken out of its frame); nothing hidden can be under the pointer.
    if (event->type() == QEvent::Enter && widget && !widget->isVisible())
      return false;
    // May be null. pointerEntered and pointerLeft both allow for that, and a tool bar button is
    // looked up by its widget instead.
    HWindow* window = HWindow::windowFor(widget);
    // Inside: the window's own widget only; the ones with texts of their own have the other watch.
    if (inside_ && (!window || window->widget() != widget || handler_.textsOf(window) || !handler_.isInside(window)))
      return false;
    haldenui::guarded("HFlyOverHelpHandler::watch", [&] {
      const bool enter = event->type() == QEvent::Enter;
      // Buttons are tried first, because their texts are stored by bar and button id rather than
      // by window.
      if (const ButtonTexts* button = handler_.buttonTextsOf(widget)) {
        if (!enter)
          handler_.left(widget);
        else if (auto* bar = static_cast<HToolBar*>(button->bar.get()))
          handler_.entered(widget, widget->isEnabled(), handler_.shortText(bar, button->id),
                           handler_.longText(bar, button->id));
      } else if (enter) {
        handler_.pointerEntered(window);
      } else {
        handler_.pointerLeft(window);
      }
    });
    return false;
  }

private:
  HFlyOverHelpHandler& handler_;
  bool inside_;
};

// One watch is installed on each widget that has texts of its own, the other on the whole
// application while some window is handled. The timer fires once per start, so a tooltip comes up
// once for each entry.
HFlyOverHelpHandler::HFlyOverHelpHandler()
    : watch_(std::make_unique<Watch>(*this, false)), insideWatch_(std::make_unique<Watch>(*this, true)),
      timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  timer_->setInterval(static_cast<int>(delay_));
  QObject::connect(timer_.get(), &QTimer::timeout, watch_.get(), [this] {
    haldenui::guarded("HFlyOverHelpHandler::timeout", [&] { showShort(); });
  });
}

// Guards and widget pointers of things already destroyed give null and are skipped. The watch on
// the application needs no removal here, as Qt drops a filter object when it is destroyed.
HFlyOverHelpHandler::~HFlyOverHelpHandler() {
  for (auto& [window, texts] : texts_)
    if (HWindow* live = texts.window.get(); live && live->widget())
      live->widget()->removeEventFilter(watch_.get());
  for (const ButtonTexts& b : buttons_)
    if (b.widget)
      b.widget->removeEventFilter(watch_.get());
}

// Setting texts again replaces the old entry. Qt keeps a filter object only once per widget, so
// the repeated installation does not make events arrive twice.
HFlyOverHelpHandler& HFlyOverHelpHandler::setText(HWindow* window, unsigned long shortText,
                                                  unsigned long longText, const char* library) {
  if (!window || !HWindow::isValid(window))
    return *this;
  texts_[window] = Texts{shortText, longText, library ? library : "", window->guard(), false, HString(), HString()};
  if (window->widget())
    window->widget()->installEventFilter(watch_.get());
  return *this;
}

HFlyOverHelpHandler& HFlyOverHelpHandler::setTexts(HWindow* window, const HString& shortText,
                                                   const HString& longText) {
  if (!window || !HWindow::isValid(window))
    return *this;
  // The literal flag makes shortText() and longText() return these strings as they are and ignore
  // the resource numbers, which are 0 here.
  texts_[window] = Texts{0, 0, "", window->guard(), true, shortText, longText};
  if (window->widget())
    window->widget()->installEventFilter(watch_.get());
  return *this;
}

// The pointer passed in serves only as a key. The widget is reached through the stored guard, so
// this also works for a window that is already gone.
HFlyOverHelpHandler& HFlyOverHelpHandler::removeText(HWindow* window) {
  auto found = texts_.find(window);
  if (found == texts_.end())
    return *this;
  if (HWindow* live = found->second.window.get(); live && live->widget())
    live->widget()->removeEventFilter(watch_.get());
  texts_.erase(found);
  return *this;
}

const HFlyOverHelpHandler::Texts* HFlyOverHelpHandler::textsOf(const HWindow* window) const {
  auto found = texts_.find(window);
  if (found == texts_.end() || found->second.window.get() != window)
    return nullptr;  // none, or a window gone whose address another took
  return &found->second;
}

namespace {
HString resourceText(unsigned long number, const HString& library) {
  // Number 0 stands for "no text" and is not looked up.
  if (number == 0)
    return HString();
  return HResourceId(number, library.length() ? library.c_str() : nullptr).string();
}
} // namespace

// Texts set for the window win over the offset, even when they are empty. Setting both numbers to
// 0 therefore silences one window inside a handled frame.
HString HFlyOverHelpHandler::shortText(const HWindow* window) const {
  if (const Texts* texts = textsOf(window))
    return texts->literal ? texts->shortLiteral : resourceText(texts->shortText, texts->library);
  return offsetText(window, firstOffset_);
}

HString HFlyOverHelpHandler::longText(const HWindow* window) const {
  if (const Texts* texts = textsOf(window))
    return texts->literal ? texts->longLiteral : resourceText(texts->longText, texts->library);
  return offsetText(window, secondOffset_);
}

// Finds the text by arithmetic on the window's id: id 100 with an offset of 1000 reads string
// 1100. An offset of 0 turns this off, and a missing string gives an empty text.
HString HFlyOverHelpHandler::offsetText(const HWindow* window, unsigned long offset) const {
  if (!offset || !isInside(window))
    return HString();
  const HResourceId text(window->id() + offset);
  return text.hasString() ? text.string() : HString();
}

HFlyOverHelpHandler& HFlyOverHelpHandler::handleEventsFor(HWindow* window) {
  if (!window || !HWindow::isValid(window) || isHandling(window))
    return *this;
  handled_.push_back(window->guard());
  // From here on the events of all the application's widgets pass through Watch::eventFilter,
  // which is why it sorts out other event types first. Installing it again for a second window
  // changes nothing.
  qApp->installEventFilter(insideWatch_.get());
  return *this;
}

// Entries of windows already gone are cleared along the way. The application's filter is taken off
// only when no handled window remains.
HFlyOverHelpHandler& HFlyOverHelpHandler::stopHandlingEventsFor(HWindow* window) {
  std::erase_if(handled_, [window](const HWindow::Guard& g) { return !g.get() || g.get() == window; });
  if (handled_.empty())
    qApp->removeEventFilter(insideWatch_.get());
  return *this;
}

bool HFlyOverHelpHandler::isHandling(const HWindow* window) const {
  return window && std::any_of(handled_.begin(), handled_.end(), [window](const HWindow::Guard& g) { return g.get() == window; });
}

bool HFlyOverHelpHandler::isInside(const HWindow* window) const {
  if (!window || !HWindow::isValid(window) || !window->widget())
    return false;
  // The window itself is compared separately because isAncestorOf is false for a widget and
  // itself. It is also false across top-level windows, so a separate dialog does not count as
  // inside its frame.
  for (const HWindow::Guard& guard : handled_)
    if (HWindow* around = guard.get(); around && around->widget() &&
                                       (around == window || around->widget()->isAncestorOf(window->widget())))
      return true;
  return false;
}

HFlyOverHelpHandler& HFlyOverHelpHandler::setDelayTime(unsigned long milliseconds) {
  delay_ = milliseconds;
  timer_->setInterval(static_cast<int>(milliseconds));
  return *this;
}

// Turning help off also removes a tooltip that is showing. Turning it on starts nothing by itself:
// the next Enter event does. The information area is not affected, since entered() fills it either
// way.
HFlyOverHelpHandler& HFlyOverHelpHandler::enable(bool on) {
  enabled_ = on;
  if (!on) {
    timer_->stop();
    shown_ = HString();
    QToolTip::hideText();
  }
  return *this;
}

// Held by guard, so an area destroyed later simply stops getting texts.
HFlyOverHelpHandler& HFlyOverHelpHandler::setLongTextControl(HKzInfoArea* area) {
  area_ = area ? area->guard() : HWindow::Guard();
  return *this;
}

// The cast holds because setLongTextControl fills area_ from an HKzInfoArea.
HKzInfoArea* HFlyOverHelpHandler::longTextControl() const { return static_cast<HKzInfoArea*>(area_.get()); }

// A window that neither has texts nor lies inside a handled one is left alone, so the area keeps
// what it shows.
void HFlyOverHelpHandler::pointerEntered(HWindow* window) {
  if (!textsOf(window) && !isInside(window))
    return;
  entered(window->widget(), window->isEnabled(), shortText(window), longText(window));
}

void HFlyOverHelpHandler::pointerLeft(HWindow* window) {
  if (window)
    left(window->widget());
}

// The long text appears at once and the short one waits for the timer. start() begins the delay
// anew if it is already running, so sweeping over several buttons shows only the tooltip of the
// one rested on.
void HFlyOverHelpHandler::entered(QWidget* widget, bool enabled, const HString& shortText, const HString& longText) {
  if (HKzInfoArea* area = longTextControl()) {
    area->setState(enabled ? HKzInfoArea::idleState : HKzInfoArea::disabledState);
    area->setText(longText);
  }
  pending_ = widget;
  pendingShort_ = shortText;
  if (enabled_)
    timer_->start();
}

// Only the widget entered last can clear the display. If B has been entered before A's leave
// arrives, that leave must not wipe out B's texts.
void HFlyOverHelpHandler::left(QWidget* widget) {
  if (!widget || pending_.data() != widget)
    return;
  timer_->stop();
  pending_ = nullptr;
  shown_ = HString();
  QToolTip::hideText();
  if (HKzInfoArea* area = longTextControl()) {
    area->setState(HKzInfoArea::idleState);
    area->setText(HString());
  }
}

// The widget may have been destroyed or help turned off during the delay, so both are checked
// again. shown_ is set even if the short text is empty, in which case no tooltip opens.
void HFlyOverHelpHandler::showShort() {
  QWidget* widget = pending_.data();
  if (!widget || !enabled_)
    return;
  shown_ = pendingShort_;
  if (shown_.length())
    QToolTip::showText(QCursor::pos(), haldenui::toQt(shown_), widget);
}

HFlyOverHelpHandler& HFlyOverHelpHandler::setText(HToolBar* bar, unsigned long buttonId, unsigned long shortText,
                                                  unsigned long longText, const char* library) {
  QWidget* widget = bar && HWindow::isValid(bar) ? bar->buttonWidget(buttonId) : nullptr;
  if (!widget)
    return *this;
  // Removing first keeps one entry for each bar and button id. It comes after the check above, so
  // a button that cannot be found leaves the old entry in place.
  removeText(bar, buttonId);
  buttons_.push_back(ButtonTexts{bar->guard(), buttonId, shortText, longText, library ? library : "", widget});
  widget->installEventFilter(watch_.get());
  return *this;
}

// Entries whose bar is gone are dropped too, whichever button was asked for.
HFlyOverHelpHandler& HFlyOverHelpHandler::removeText(HToolBar* bar, unsigned long buttonId) {
  std::erase_if(buttons_, [&](const ButtonTexts& b) {
    const bool match = !b.bar.get() || (b.bar.get() == bar && b.id == buttonId);
    if (match && b.widget)
      b.widget->removeEventFilter(watch_.get());
    return match;
  });
  return *this;
}

const HFlyOverHelpHandler::ButtonTexts* HFlyOverHelpHandler::buttonTextsOf(const QWidget* widget) const {
  // The test for null is needed because the stored pointer of a destroyed button is null as well
  // and would otherwise match.
  for (const ButtonTexts& b : buttons_)
    if (widget && b.widget.data() == widget && b.bar.get())
      return &b;
  return nullptr;
}

const HFlyOverHelpHandler::ButtonTexts* HFlyOverHelpHandler::buttonTextsOf(const HToolBar* bar, unsigned long id) const {
  for (const ButtonTexts& b : buttons_)
    if (bar && b.bar.get() == bar && b.id == id)
      return &b;
  return nullptr;
}

HString HFlyOverHelpHandler::shortText(const HToolBar* bar, unsigned long buttonId) const {
  const ButtonTexts* b = buttonTextsOf(bar, buttonId);
  return b ? resourceText(b->shortText, b->library) : HString();
}

HString HFlyOverHelpHandler::longText(const HToolBar* bar, unsigned long buttonId) const {
  const ButtonTexts* b = buttonTextsOf(bar, buttonId);
  return b ? resourceText(b->longText, b->library) : HString();
}

namespace {
// The area's line takes the width the frame gives it and no more: a long text would widen the
// frame to its length. A text that does not fit ends in an ellipsis and is read whole in the
// tooltip.
class InfoLine : public QLabel {
public:
  using QLabel::QLabel;
  // The full text is kept apart because the label's own text may be the shortened one, from which
  // a wider line could not be filled again.
  void setWholeText(const QString& text) {
    whole_ = text;
    fit();
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }
  // While hidden, the line holds its text uncut, so the cutting is caught up on here.
  void showEvent(QShowEvent* event) override {
    QLabel::showEvent(event);
    fit();
  }

private:
  void fit() {
    // The label's own indent beside a frame, as it lays the text out; a pixel more for the
    // glyphs' overhang. Not laid out yet: nothing to cut against.
    const int inset = indent() >= 0 ? indent() : frameWidth() > 0 ? fontMetrics().horizontalAdvance('x') / 2 : 0;
    // With a contents width of 200, no margin and an inset of 3, 200 - 0 - 3 - 1 = 196 pixels
    // remain for the text.
    const int room = contentsRect().width() - 2 * margin() - inset - 1;
    const QString shown =
        isVisible() && room > 0 ? fontMetrics().elidedText(whole_, Qt::ElideRight, room) : whole_;
    // Setting a text can lead to a new layout and so back here through resizeEvent. Comparing
    // first lets that come to rest.
    if (shown != text())
      setText(shown);
    // The tooltip exists only while the line is cut. An empty one clears it as soon as the text
    // fits again.
    const QString tip = shown == whole_ ? QString() : whole_;
    if (tip != toolTip())
      setToolTip(tip);
  }
  QString whole_;
};

// The areas of each frame, in the order they were made.
std::map<const HWindow*, std::vector<HKzInfoArea*>>& infoAreas() {
  // Keyed by the frame's address, which a later frame may take over. Readers therefore compare
  // each area's frame() as well.
  static std::map<const HWindow*, std::vector<HKzInfoArea*>> map;
  return map;
}
} // namespace

HKzInfoArea::HKzInfoArea(unsigned long id, HFrameWindow* frame) : frame_(frame ? frame->guard() : HWindow::Guard()) {
  auto* label = new InfoLine(parentWidgetFor(frame));
  // The ignored width policy keeps the text's length out of the layout, so the frame's width does
  // not follow it.
  label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
  label->setFrameShape(QFrame::StyledPanel);
  // Texts are shown as written, so "<b>" appears as those three characters and not as markup.
  label->setTextFormat(Qt::PlainText);
  initialize(label, id, frame, frame, HRectangle(), visible);
  // No room until the frame takes it as an extension; at the toolkit's own size it would lie
  // over the client at the frame's corner.
  label->setGeometry(0, 0, 0, 0);
  if (frame) {
    std::vector<HKzInfoArea*>& areas = infoAreas()[frame];
    // Those of a frame gone whose address this one took are no longer its.
    std::erase_if(areas, [frame](HKzInfoArea* area) { return area->frame() != frame; });
    areas.push_back(this);
  }
}

// All lists are searched, since the frame may be gone already and its guard could no longer tell
// which list to use. Lists left empty are dropped. A frame still alive has to let go of the
// extension before the area disappears.
HKzInfoArea::~HKzInfoArea() {
  for (auto it = infoAreas().begin(); it != infoAreas().end();) {
    std::erase(it->second, this);
    it = it->second.empty() ? infoAreas().erase(it) : std::next(it);
  }
  if (HFrameWindow* f = frame())
    f->removeExtension(this);
}

// Accepts any window and looks up the frame it belongs to. Areas created without a frame are in no
// list and so are not found here.
std::vector<HKzInfoArea*> HKzInfoArea::infoAreasFor(const HWindow* window) {
  const HWindow* frame = haldenui::frameOf(window);
  auto found = infoAreas().find(frame);
  std::vector<HKzInfoArea*> out;
  if (found != infoAreas().end())
    for (HKzInfoArea* area : found->second)
      if (area->frame() == frame)
        out.push_back(area);
  return out;
}

// The first area made for the frame, or null if it has none.
HKzInfoArea* HKzInfoArea::infoAreaFor(const HWindow* window) {
  const std::vector<HKzInfoArea*> areas = infoAreasFor(window);
  return areas.empty() ? nullptr : areas.front();
}

HFrameWindow* HKzInfoArea::frame() const { return static_cast<HFrameWindow*>(frame_.get()); }
QLabel* HKzInfoArea::label() const { return qobject_cast<QLabel*>(widget()); }

// The new text becomes visible only if this state is the current one and no text set by setText
// covers it.
HKzInfoArea& HKzInfoArea::setStateText(State state, const HString& text) {
  stateTexts_[state] = text;
  refresh();
  return *this;
}

HString HKzInfoArea::stateText(State state) const { return stateTexts_[state]; }

// A text set earlier stays and keeps covering the state's own text until it is set to empty.
HKzInfoArea& HKzInfoArea::setState(State state) {
  state_ = state;
  refresh();
  return *this;
}

HKzInfoArea& HKzInfoArea::setText(const HString& text) {
  text_ = text;
  refresh();
  return *this;
}

// Sets the state directly and leaves the redraw to setText, so the line changes once and not
// twice.
HKzInfoArea& HKzInfoArea::showMenuText(const HString& text) {
  state_ = menuState;
  return setText(text);
}

// With "Ready" as the idle text, setText("Saves the file") shows that text, and setText with an
// empty one brings "Ready" back. left() relies on this when it clears the area.
HString HKzInfoArea::shownText() const { return text_.length() ? text_ : stateTexts_[state_]; }

// The plain cast holds because the constructor makes the label an InfoLine. Without a label
// nothing is drawn, but the texts and the state are still kept.
void HKzInfoArea::refresh() {
  if (auto* line = static_cast<InfoLine*>(label()))
    line->setWholeText(haldenui::toQt(shownText()));
}

HKzFlyText::HKzFlyText(HWindow* owner) : HKzPart(readyId) { setOwner(owner); }

HKzFlyText& HKzFlyText::setLongTextControl(HKzInfoArea* area) {
  handler_.setLongTextControl(area);
  return *this;
}

// Observers hear of real changes only: a call that asks for the present setting returns before the
// notification. The event carries 1 for on and 0 for off.
HKzFlyText& HKzFlyText::enableFlyOverHelp(bool on) {
  if (on == handler_.isEnabled())
    return *this;
  handler_.enable(on);
  notifyObservers(HNotificationEvent(enableId, *this, true, HEventData(on ? 1L : 0L)));
  return *this;
}

// The old owner is released before the new one is taken, so the handler follows one owner at a
// time. A null owner just ends the handling, as handleEventsFor ignores null.
HKzFlyText& HKzFlyText::setOwner(HWindow* owner) {
  if (HWindow* old = owner_.get())
    handler_.stopHandlingEventsFor(old);
  owner_ = owner ? owner->guard() : HWindow::Guard();
  handler_.handleEventsFor(owner);
  return *this;
}

// The title is put on the frame at construction, replacing whatever it had.
HTitle::HTitle(HFrameWindow* frame, const HString& objectText, const HString& viewText)
    : frame_(frame ? frame->guard() : HWindow::Guard()), object_(objectText), view_(viewText) {
  apply();
}

HTitle& HTitle::setObjectText(const HString& text) {
  object_ = text;
  apply();
  return *this;
}

HTitle& HTitle::setViewText(const HString& text) {
  view_ = text;
  apply();
  return *this;
}

// "Notes" and "Page 2" give "Notes - Page 2". If either part is empty the other stands alone,
// without the dash.
HString HTitle::text() const {
  if (!object_.length())
    return view_;
  if (!view_.length())
    return object_;
  return object_ + " - " + view_;
}

// Once the frame is gone this does nothing, while the two texts can still be set and read.
void HTitle::apply() {
  if (auto* frame = static_cast<HFrameWindow*>(frame_.get()))
    frame->setTitle(text().c_str());
}
