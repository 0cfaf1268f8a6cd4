// Notebooks: a tab bar of the major pages, page buttons, a stack of page windows, a status line.
#include <haldenui/HNotebook.h>

#include "HaldenQt.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStackedLayout>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The pages stand in one ordered list, from which the tabs, page buttons, visible window and
// status text are derived. Tabs, buttons and shortcuts lead to turnToPage(), which asks the
// handlers first, then sets top_ and lets showTop() bring the widgets in line. Changes to the tabs
// go through rebuildTabs(), which makes them anew from the list. While the code itself alters the
// tab bar, rebuilding_ is set, so that the bar's signal is not taken for a user's choice. A top_
// of 0 means that no page is on top.
const HNotificationId HNotebook::pageSelectId = "HNotebook::pageSelectId";

namespace {
// Tabs of the notebook's tab size where all of them have room at it, else as wide as their
// labels: a label is never cut.
class NotebookTabs : public QTabBar {
public:
  using QTabBar::QTabBar;
  // Starts as an invalid size of -1 by -1, which expandedTo() ignores, so the labels alone decide
  // until setTabSize() is called.
  QSize wanted;

protected:
  // A label needing 60 by 24 with a wanted size of 80 by 20 gives 80 by 24: each direction takes
  // the larger.
  QSize tabSizeHint(int index) const override {
    return QTabBar::tabSizeHint(index).expandedTo(wanted);
  }
  // Only the wanted height counts here: the same label gives 60 by 24, so a crowded bar may narrow
  // its tabs down to the label but no further.
  QSize minimumTabSizeHint(int index) const override {
    return QTabBar::tabSizeHint(index).expandedTo(QSize(0, wanted.height()));
  }
};

// Returned by reference, so setDefaultStyle() changes the one style that defaultStyle() hands out
// from then on.
HStyle& classStyle() {
  static HStyle style = HWindow::visible | HWindow::tabStop | HNotebook::majorTabs | HNotebook::pageButtons |
                        HNotebook::statusLine;
  return style;
}
} // namespace

HStyle HNotebook::defaultStyle() { return classStyle(); }
void HNotebook::setDefaultStyle(const HStyle& style) { classStyle() = style; }

HNotebook::HNotebook(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect, const Style& style) {
  auto* widget = new QWidget(parentWidgetFor(parent));
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(2, 2, 2, 2);
  auto* top = new QHBoxLayout;
  tabs_ = new NotebookTabs(widget);
  tabs_->setObjectName("tabs");
  // The tabs show their whole texts; the page buttons beside them are the one way to scroll.
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->setUsesScrollButtons(false);
  tabs_->setExpanding(false);
  previous_ = new QToolButton(widget);
  previous_->setObjectName("previous page");
  previous_->setArrowType(Qt::LeftArrow);
  next_ = new QToolButton(widget);
  next_->setObjectName("next page");
  next_->setArrowType(Qt::RightArrow);
  top->addWidget(tabs_, 1);
  top->addWidget(previous_);
  top->addWidget(next_);
  column->addLayout(top);
  pageHost_ = new QWidget(widget);
  pageHost_->setObjectName("pages");
  // Becomes the layout of pageHost_. setPageWindow() and showTop() fetch it with a static_cast, so
  // no other kind of layout may be set there.
  new QStackedLayout(pageHost_);
  column->addWidget(pageHost_, 1);
  status_ = new QLabel(widget);
  status_->setObjectName("status");
  column->addWidget(status_);
  tabs_->setVisible(style.contains(majorTabs));
  previous_->setVisible(style.contains(pageButtons));
  next_->setVisible(style.contains(pageButtons));
  status_->setVisible(style.contains(statusLine));
  initialize(widget, id, parent, owner, rect, style);

  // The lambdas hold a guard and not this, so a signal that comes after the notebook is gone finds
  // null and does nothing.
  const Guard self = guard();
  QObject::connect(tabs_, &QTabBar::currentChanged, tabs_, [self](int index) {
    auto* book = static_cast<HNotebook*>(self.get());
    // The index is -1 when the bar has no tab left.
    if (book && !book->rebuilding_ && index >= 0)
      haldenui::guarded("HNotebook::tab", [&] { book->turnToPage(book->pageOfTab(index)); });
  });
  QObject::connect(previous_, &QToolButton::clicked, previous_, [self] {
    if (auto* book = static_cast<HNotebook*>(self.get()))
      haldenui::guarded("HNotebook::previous", [&] { book->previousPage(); });
  });
  QObject::connect(next_, &QToolButton::clicked, next_, [self] {
    if (auto* book = static_cast<HNotebook*>(self.get()))
      haldenui::guarded("HNotebook::next", [&] { book->nextPage(); });
  });
  // Ctrl+Tab and Ctrl+PgDn turn to the next page, with Shift or Ctrl+PgUp to the one before,
  // wherever the focus is in the notebook's window: the buttons below a notebook are its
  // window's, and its first focus may lie outside it.
  const struct {
    // Shift with Tab may arrive as Backtab or as Tab, so both are listed for turning back.
    QKeySequence keys;
    bool forward;
  } turns[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), true},
               {QKeySequence(Qt::CTRL | Qt::Key_PageDown), true},
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false},
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), false},
               {QKeySequence(Qt::CTRL | Qt::Key_PageUp), false}};
  for (const auto& turn : turns) {
    auto* shortcut =
        new QShortcut(turn.keys, widget, nullptr, nullptr, Qt::WindowShortcut);
    // A copy for the lambda, since the array of turns is gone once the constructor has ended.
    const bool forward = turn.forward;
    QObject::connect(shortcut, &QShortcut::activated, widget, [self, forward] {
      if (auto* book = static_cast<HNotebook*>(self.get()))
        haldenui::guarded("HNotebook::turn",
                          [&] { forward ? book->nextPage() : book->previousPage(); });
    });
  }
}

HNotebook::~HNotebook() = default;

QWidget* HNotebook::childArea() const { return pageHost_ ? pageHost_ : widget(); }
QTabBar* HNotebook::tabBar() const { return tabs_; }

// Points into the vector, so the result holds only until a page is added or removed.
const HNotebook::Page* HNotebook::find(unsigned long pageId) const {
  auto found = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.id == pageId; });
  return found == pages_.end() ? nullptr : &*found;
}

HNotebook::Page* HNotebook::find(unsigned long pageId) {
  return const_cast<Page*>(static_cast<const HNotebook*>(this)->find(pageId));
}

// Gives -1 for an unknown id, and so for a top_ of 0; nextPage() and previousPage() then stay
// where they are.
int HNotebook::indexOf(unsigned long pageId) const {
  const Page* page = find(pageId);
  return page ? static_cast<int>(page - pages_.data()) : -1;
}

unsigned long HNotebook::addPage(HWindow* pageWindow, const HString& tabText, bool majorTab,
                                 const HString& statusText) {
  // The counter only goes up, so the id of a removed page is not given out again.
  Page page{nextId_++, HWindow::Guard(), tabText, statusText, nullptr, majorTab};
  pages_.push_back(page);
  rebuildTabs();
  // The page has to be in the list already, as the window is set by looking up the id.
  setPageWindow(page.id, pageWindow);
  // The first page goes on top by the usual way, so a handler may refuse it; top_ is then still 0
  // and the next page added is tried.
  if (!top_)
    turnToPage(page.id);
  return page.id;
}

HNotebook& HNotebook::removePage(unsigned long pageId) {
  const int at = indexOf(pageId);
  if (at < 0)
    return *this;
  pages_.erase(pages_.begin() + at);
  rebuildTabs();
  if (top_ == pageId) {
    // Cleared before the turn, so that the event names 0 and not the removed page as the one
    // before.
    top_ = 0;
    // Takes the page that moved into the gap, or the last one. Of pages 1, 2, 3, removing 2 (at =
    // 1) leads to 3, while removing 3 (at = 2) gives min(2, 1) = 1, which is page 2.
    if (!pages_.empty())
      turnToPage(pages_[static_cast<std::size_t>(std::min<int>(at, static_cast<int>(pages_.size()) - 1))].id);
  }
  showTop();
  return *this;
}

std::vector<unsigned long> HNotebook::pageIds() const {
  std::vector<unsigned long> ids;
  for (const Page& p : pages_)
    ids.push_back(p.id);
  return ids;
}

bool HNotebook::hasMajorTab(unsigned long pageId) const {
  const Page* page = find(pageId);
  return page && page->major;
}

HNotebook& HNotebook::setPageWindow(unsigned long pageId, HWindow* window) {
  Page* page = find(pageId);
  if (!page)
    return *this;
  // Held by guard, so a page window destroyed elsewhere reads as null.
  page->window = window ? window->guard() : HWindow::Guard();
  if (window && window->widget()) {
    auto* stack = static_cast<QStackedLayout*>(pageHost_->layout());
    if (stack->indexOf(window->widget()) < 0)
      stack->addWidget(window->widget());
  }
  // Measures the pages again, as the new window may be larger than those before.
  if (autoSize_)
    setAutoSize(true);
  showTop();
  return *this;
}

HWindow* HNotebook::pageWindow(unsigned long pageId) const {
  const Page* page = find(pageId);
  return page ? page->window.get() : nullptr;
}

HNotebook& HNotebook::setStatusText(unsigned long pageId, const HString& text) {
  if (Page* page = find(pageId))
    page->status = text;
  showTop();
  return *this;
}

HString HNotebook::statusText(unsigned long pageId) const {
  const Page* page = find(pageId);
  return page ? page->status : HString();
}

HNotebook& HNotebook::setTabText(unsigned long pageId, const HString& text) {
  if (Page* page = find(pageId))
    page->tab = text;
  rebuildTabs();
  return *this;
}

HString HNotebook::tabText(unsigned long pageId) const {
  const Page* page = find(pageId);
  return page ? page->tab : HString();
}

HNotebook& HNotebook::setUserData(unsigned long pageId, void* data) {
  if (Page* page = find(pageId))
    page->userData = data;
  return *this;
}

void* HNotebook::userData(unsigned long pageId) const {
  const Page* page = find(pageId);
  return page ? page->userData : nullptr;
}

// Tabs count major pages only: with pages 1 (major), 2 (minor) and 3 (major), tab 1 is page 3. The
// answer is 0 where there is no such tab.
unsigned long HNotebook::pageOfTab(int tabIndex) const {
  int seen = -1;
  for (const Page& p : pages_)
    if (p.major && ++seen == tabIndex)
      return p.id;
  return 0;
}

bool HNotebook::turnToPage(unsigned long pageId) {
  if (!find(pageId))
    return false;
  // Already on top: a success, but no handler is asked and no observer told.
  if (pageId == top_)
    return true;
  HPageSelectEvent event(this, pageId, top_);
  const Guard self = guard();
  // Handlers are asked while top_ is still the old page, and true from one of them refuses the
  // turn. One may also destroy the notebook, so the guard is tested before any member is used.
  if (sendEvent(event) || !self.get()) {
    if (self.get())
      showTop();  // refused: the tab bar goes back to the top page
    return false;
  }
  top_ = pageId;
  showTop();
  // Observers are told last, when top_ and the widgets already show the new page.
  notify(pageSelectId, HEventData(static_cast<long>(pageId)));
  return true;
}

// Steps through the list, minor pages included, and stops at the last page rather than going
// round.
bool HNotebook::nextPage() {
  const int at = indexOf(top_);
  if (at < 0 || at + 1 >= static_cast<int>(pages_.size()))
    return false;
  return turnToPage(pages_[static_cast<std::size_t>(at + 1)].id);
}

bool HNotebook::previousPage() {
  const int at = indexOf(top_);
  if (at <= 0)
    return false;
  return turnToPage(pages_[static_cast<std::size_t>(at - 1)].id);
}

void HNotebook::rebuildTabs() {
  // Taking out and adding tabs changes the current one, and each such signal would otherwise turn
  // a page.
  rebuilding_ = true;
  while (tabs_->count())
    tabs_->removeTab(0);
  for (const Page& p : pages_)
    if (p.major)
      tabs_->addTab(haldenui::toQt(p.tab));
  rebuilding_ = false;
  showTop();
}

void HNotebook::showTop() {
  // With pages 1 (major), 2 (minor), 3 (major) and 4 (minor), page 4 on top gives at = 3 and tab =
  // 1, the tab of page 3. If no major page comes before the top one, tab stays -1 and the bar is
  // left alone.
  const int at = indexOf(top_);
  // The tab of the top page is its own, or that of the major page before it.
  int tab = -1;
  for (int i = 0; i <= at; ++i)
    if (pages_[static_cast<std::size_t>(i)].major)
      ++tab;
  rebuilding_ = true;
  if (tab >= 0)
    tabs_->setCurrentIndex(tab);
  rebuilding_ = false;
  const Page* page = find(top_);
  status_->setText(page ? haldenui::toQt(page->status) : QString());
  previous_->setEnabled(at > 0);
  next_->setEnabled(at >= 0 && at + 1 < static_cast<int>(pages_.size()));
  auto* stack = static_cast<QStackedLayout*>(pageHost_->layout());
  // A page without a window leaves the stack on the window it showed before.
  if (page && page->window.get() && page->window.get()->widget())
    stack->setCurrentWidget(page->window.get()->widget());
}

// Turning it off only stops further measuring; the minimum size set last stays.
HNotebook& HNotebook::setAutoSize(bool on) {
  autoSize_ = on;
  if (!on)
    return *this;
  QSize largest;
  // Each page counts with the larger of its hint and its present size. Pages of 300 by 200 and 250
  // by 400 together give 300 by 400.
  for (const Page& p : pages_)
    if (HWindow* w = p.window.get(); w && w->widget())
      largest = largest.expandedTo(w->widget()->sizeHint().expandedTo(w->widget()->size()));
  pageHost_->setMinimumSize(largest);
  return *this;
}

HNotebook& HNotebook::setTabSize(const HSize& size) {
  tabSize_ = size;
  // The cast holds because the constructor makes tabs_ a NotebookTabs.
  static_cast<NotebookTabs*>(tabs_)->wanted = QSize(static_cast<int>(size.width()), static_cast<int>(size.height()));
  tabs_->setElideMode(Qt::ElideNone);  // lays the tabs out again
  return *this;
}

HNotebook& HNotebook::setPageColor(const HColor& color) {
  QPalette palette = pageHost_->palette();
  palette.setColor(QPalette::Window, color.asQColor());
  pageHost_->setPalette(palette);
  // Without this a plain child widget does not paint its palette's background, and the colour
  // would not show.
  pageHost_->setAutoFillBackground(true);
  return *this;
}

// The colour of the tabs themselves: their labels keep the style's text colour, which the
// style chose to be read on its own tab colours.
HNotebook& HNotebook::setTabColor(const HColor& color) {
  QPalette palette = tabs_->palette();
  palette.setColor(QPalette::Button, color.asQColor());
  palette.setColor(QPalette::Window, color.asQColor());
  tabs_->setPalette(palette);
  return *this;
}

bool HNotebook::processKey(HKeyboardEvent& event) {
  if (event.virtualKey() != HKeyboardEvent::f1 || !top_)
    return false;
  // F1 becomes a help event for the top page, and the handlers' answer is passed back as the key's
  // own.
  HPageHelpEvent help(this, top_);
  return sendEvent(help);
}

HPageEvent::HPageEvent(Kind kind, HNotebook* notebook, unsigned long pageId, unsigned long previousPageId)
    : HEvent(pageMessage, pageId, previousPageId, notebook), kind_(kind), notebook_(notebook) {}

// Looked up when asked, so the answer is null once the page has been removed.
void* HPageEvent::userData() const { return notebook_ ? notebook_->userData(pageId()) : nullptr; }
HWindow* HPageEvent::pageWindow() const { return notebook_ ? notebook_->pageWindow(pageId()) : nullptr; }

bool HPageHandler::dispatchHandlerEvent(HEvent& event) {
  auto* page = dynamic_cast<HPageEvent*>(&event);
  if (!page)
    return false;
  // The kind alone decides the cast, and whatever is not help is taken for a selection; a new kind
  // needs a branch of its own here.
  if (page->kind() == HPageEvent::help)
    return help(static_cast<HPageHelpEvent&>(*page));
  return pageSelected(static_cast<HPageSelectEvent&>(*page));
}

bool HPageHandler::help(HPageHelpEvent&) { return false; }
// False lets the turn go ahead, so a handler that does not override this refuses nothing.
bool HPageHandler::pageSelected(HPageSelectEvent&) { return false; }
