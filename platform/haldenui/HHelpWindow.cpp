// Help windows: panels of help catalogues in a help frame, and the help request of a frame.
#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HMessageBox.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HWindowSystem.h>

#include "HaldenQt.h"

#include <QWidget>

#include <halden/HException.h>
#include <kytcore/TextCatalogue.h>

#include <QApplication>

#include <map>
#include <sstream>

namespace {

constexpr HStyle frameLook = HFrameWindow::titleBar | HFrameWindow::systemMenu | HFrameWindow::sizingBorder |
                             HFrameWindow::minimizeButton | HFrameWindow::maximizeButton;

HStyle& classStyle() {
  static HStyle style = frameLook;
  return style;
}

// A style that names no look of the frame keeps the default one.
HStyle frameStyleOf(const HStyle& style) {
  const HStyle look = style & (frameLook | HFrameWindow::border | HFrameWindow::dialogBorder);
  return (look.isEmpty() ? style | frameLook : style) & ~HWindow::visible;
}

// Frames and their help windows; a frame's entry is trusted only while its guard names it.
std::map<const HWindow*, HHelpWindow*>& associations() {
  static std::map<const HWindow*, HHelpWindow*> map;
  return map;
}

// "x.hlp" is the panel catalogue x.msg.
std::string catalogueName(const std::string& library) {
  std::string stem = library;
  if (stem.size() > 4) {
    std::string tail = stem.substr(stem.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".hlp") stem.resize(stem.size() - 4);
  }
  return stem;
}

constexpr unsigned long textHelpTitle = 40, textHelpOnHelp = 41, textPanelMissing = 42,
                        textLibraryMissing = 43, textKeysMissing = 44, textClose = 45;

// The help frame's controls and its one command.
constexpr unsigned long textId = 1, canvasId = 2, closeId = 3;

} // namespace

// Close and Escape hide the help window, as the frame's close does.
class HHelpWindow::Closer : public HCommandHandler {
public:
  explicit Closer(HFrameWindow& frame) : frame_(frame) {}
  bool command(HCommandEvent& event) override {
    if (event.commandId() != closeId) return false;
    frame_.hide();
    return true;
  }

private:
  HFrameWindow& frame_;
};

namespace {} // namespace

HHelpEvent::HHelpEvent(Kind kind, HWindow* frame, unsigned long topic, unsigned long subtopic)
    : HEvent(helpMessage, topic, subtopic, frame), kind_(kind) {}

bool HHelpHandler::dispatchHandlerEvent(HEvent& event) {
  auto* help = dynamic_cast<HHelpEvent*>(&event);
  if (!help)
    return false;
  switch (help->kind()) {
  case HHelpEvent::subitemNotFound: return subitemNotFound(*help);
  case HHelpEvent::keysHelp: return keysHelpId(*help);
  case HHelpEvent::error: return handleError(*help);
  }
  return false;
}

bool HHelpHandler::subitemNotFound(HHelpEvent&) { return false; }
bool HHelpHandler::keysHelpId(HHelpEvent&) { return false; }
bool HHelpHandler::handleError(HHelpEvent&) { return false; }

HStyle HHelpWindow::defaultStyle() { return classStyle(); }
void HHelpWindow::setDefaultStyle(const HStyle& style) { classStyle() = style; }

HHelpWindow::HHelpWindow(HFrameWindow* frame, const char* libraries, const char* title, const HStyle& style) {
  setLibraries(libraries);
  frame_ = std::make_unique<HFrameWindow>(0, HWindowSystem::desktopWindow(), frame, HRectangle(), frameStyleOf(style));
  frame_->setDestroyOnClose(false);
  canvas_ = std::make_unique<HMultiCellCanvas>(canvasId, frame_.get(), frame_.get());
  text_ =
      std::make_unique<HMultiLineEdit>(textId, canvas_.get(), canvas_.get(), HRectangle(),
                                       HMultiLineEdit::defaultStyle() | HMultiLineEdit::readOnly);
  text_->setFont(HFont());  // help reads as prose, not in the fixed-pitch family of an edit
  close_ = std::make_unique<HPushButton>(closeId, canvas_.get(), canvas_.get(), HRectangle(),
                                         HPushButton::defaultStyle() | HPushButton::defaultButton);
  close_->setText(haldenui::layerText(textClose).c_str());
  canvas_->addToCell(text_.get(), 2, 2, 3);
  canvas_->addToCell(close_.get(), 4, 4);
  const HSize cell = HMultiCellCanvas::defaultCell();
  for (unsigned long edge : {1ul, 5ul})
    canvas_->setColumnWidth(edge, static_cast<unsigned long>(cell.width()));
  canvas_->setColumnWidth(3, static_cast<unsigned long>(cell.width()), true);
  canvas_->setRowHeight(2, static_cast<unsigned long>(cell.height()), true);
  for (unsigned long edge : {1ul, 3ul, 5ul})
    canvas_->setRowHeight(edge, static_cast<unsigned long>(cell.height()));
  frame_->setClient(canvas_.get());
  closer_ = std::make_unique<Closer>(*frame_);
  closer_->handleEventsFor(frame_.get());
  frame_->addAccelerator(HAccelerator(closeId, HKeyboardEvent::escape));
  frame_->setTitle(title ? title : haldenui::layerText(textHelpTitle).c_str());
  enableNotification();
  if (frame)
    associate(frame);
}

HHelpWindow::~HHelpWindow() {
  dissociate();
  closer_->stopHandlingEventsFor(frame_.get());
  closer_.reset();
  close_.reset();
  text_.reset();
  canvas_.reset();
  frame_.reset();
}

HHelpWindow* HHelpWindow::helpWindowFor(const HWindow* window) {
  const HWindow* frame = haldenui::frameOf(window);
  auto found = associations().find(frame);
  if (found == associations().end())
    return nullptr;
  if (found->second->associated_.get() != frame) {
    associations().erase(found);  // the frame went and another took its address
    return nullptr;
  }
  return found->second;
}

HHelpWindow& HHelpWindow::associate(HFrameWindow* frame) {
  dissociate();
  if (!frame)
    return *this;
  if (HHelpWindow* other = helpWindowFor(frame))
    other->dissociate();
  associated_ = frame->guard();
  associations()[frame] = this;
  if (frame_)
    frame_->setOwner(frame);
  return *this;
}

HHelpWindow& HHelpWindow::dissociate() {
  for (auto it = associations().begin(); it != associations().end();)
    it = it->second == this ? associations().erase(it) : std::next(it);
  associated_ = HWindow::Guard();
  return *this;
}

HFrameWindow* HHelpWindow::associatedFrame() const { return static_cast<HFrameWindow*>(associated_.get()); }

HHelpWindow& HHelpWindow::setLibraries(const char* libraries) {
  std::vector<HString> names;
  std::vector<std::string> paths;
  std::istringstream words(libraries ? libraries : "");
  for (std::string name; words >> name;) {
    const std::string path = TextCatalogue::locate(catalogueName(name), "");
    if (!TextCatalogue::load(path)) {
      HInvalidRequest failure((haldenui::layerText(textLibraryMissing) + " " + name.c_str()).c_str());
      failure.addLocation(HExceptionLocation(__FILE__, "HHelpWindow::setLibraries", __LINE__));
      throw failure;
    }
    names.emplace_back(name.c_str());
    paths.push_back(path);
  }
  libraries_ = std::move(names);
  paths_ = std::move(paths);
  return *this;
}

HHelpWindow& HHelpWindow::addLibraries(const char* libraries) {
  HString all;
  for (const HString& name : libraries_)
    all = all + name + " ";
  return setLibraries((all + (libraries ? libraries : "")).c_str());
}

HHelpWindow& HHelpWindow::setTitle(const char* title) {
  frame_->setTitle(title);
  return *this;
}

HString HHelpWindow::title() const { return frame_->title(); }

HString HHelpWindow::panelText(unsigned long panelId, bool* found) const {
  for (const std::string& path : paths_)
    if (auto catalogue = TextCatalogue::load(path))
      if (auto text = catalogue->text(panelId)) {
        *found = true;
        return HString(*text);
      }
  *found = false;
  return HString();
}

bool HHelpWindow::showText(unsigned long panelId, const HString& text) {
  shownPanel_ = panelId;
  text_->setText(text);
  // A window of its own size for the panel, not the toolkit's least one; it opens over its owner.
  if (QWidget* w = frame_->widget(); w && !w->testAttribute(Qt::WA_Resized))
    w->resize(560, 420);
  frame_->show();
  if (frame_->widget())
    frame_->widget()->raise();
  return true;
}

bool HHelpWindow::reportError(unsigned long panelId, const HString& text) {
  if (HFrameWindow* frame = associatedFrame()) {
    HHelpEvent event(HHelpEvent::error, frame);
    event.setHelpId(panelId).setErrorText(text);
    const HWindow::Guard alive = frame->guard();
    if (frame->sendEvent(event) || !alive.get())
      return false;
  }
  HMessageBox(associatedFrame()).show(text.c_str(), HMessageBox::okButton | HMessageBox::errorIcon);
  return false;
}

bool HHelpWindow::show(unsigned long panelId) {
  bool found = false;
  const HString text = panelText(panelId, &found);
  if (!found)
    return reportError(panelId, haldenui::layerText(textPanelMissing) + " " + HString(static_cast<long>(panelId)));
  return showText(panelId, text);
}

bool HHelpWindow::show(Kind kind) {
  HFrameWindow* frame = associatedFrame();
  switch (kind) {
  case general:
    return show(frame ? frame->helpId() : 0);
  case index:
    return show(0UL);
  case keys: {
    if (!frame)
      return false;
    HHelpEvent event(HHelpEvent::keysHelp, frame, frame->id());
    const HWindow::Guard self = frame->guard();
    // A handler names the panel by the event's help id or by its result.
    const bool answered = frame->sendEvent(event) && self.get();
    const unsigned long panel = event.helpId() ? event.helpId() : event.result().asUnsignedLong();
    // No panel to name: the box names the window whose keys were asked for.
    if (!answered || !panel)
      return reportError(0, haldenui::layerText(textKeysMissing) + " " + frame->title());
    return show(panel);
  }
  case helpOnHelp:
    return showText(0, haldenui::layerText(textHelpOnHelp));
  }
  return false;
}

bool HHelpWindow::isShowing() const { return frame_->isShowing(); }

HHelpWindow& HHelpWindow::hide() {
  frame_->hide();
  return *this;
}

HString HHelpWindow::shownText() const { return text_->text(); }

bool HHelpWindow::requestHelp(HWindow* from) {
  HHelpWindow* help = helpWindowFor(from);
  if (!help)
    return false;
  auto* frame = help->associatedFrame();
  HWindow* focused = HWindow::windowFor(QApplication::focusWidget());
  if (focused && (focused == frame || haldenui::frameOf(focused) != frame))
    focused = nullptr;
  return help->request(focused ? focused->helpId() : 0, focused ? focused->id() : 0, false);
}

bool HHelpWindow::requestMenuHelp(const HMenu& menu, unsigned long itemId) {
  HHelpWindow* help = helpWindowFor(menu.owner());
  return help && help->request(menu.menuItem(itemId).helpId(), itemId, true);
}

bool HHelpWindow::request(unsigned long helpId, unsigned long subtopic, bool menuItem) {
  if (helpId)
    return show(helpId);
  HFrameWindow* frame = associatedFrame();
  HHelpEvent event(HHelpEvent::subitemNotFound, frame, frame->id(), subtopic);
  event.setMenuItem(menuItem);
  const HWindow::Guard alive = frame->guard();
  if (frame->sendEvent(event) || !alive.get() || helpWindowFor(frame) != this)
    return true;
  return show(frame->helpId());
}
