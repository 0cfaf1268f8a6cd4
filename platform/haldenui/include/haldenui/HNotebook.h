// A notebook of pages in order. A page with a major tab is reached by its tab; a page without
// one belongs to the tab before it and is reached by the page buttons (previous, next), which
// step through every page in order. Turning to a page asks the notebook's page handlers
// (pageSelected) and then raises pageSelectId (data: the page id). F1 in the notebook offers
// the top page's help event to the page handlers before the frame's help request goes on.
#pragma once

#include <haldenui/HColor.h>
#include <haldenui/HEvent.h>
#include <haldenui/HHandler.h>
#include <haldenui/HWindow.h>

#include <vector>

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;

class KYT_EXPORT HNotebook : public HWindow {
public:
  static constexpr HStyle majorTabs{1ull << 8};
  static constexpr HStyle pageButtons{1ull << 9};
  static constexpr HStyle statusLine{1ull << 10};
  // Taken as given by the client's start-up; no look of its own here.
  static constexpr HStyle compatible{1ull << 20};
  // Class-wide default style.
  static HStyle defaultStyle();
  static void setDefaultStyle(const HStyle& style);

  static const HNotificationId pageSelectId;

  HNotebook(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
            const Style& style = defaultStyle());
  ~HNotebook() override;

  // Appends a page; returns its id (never 0). The page window (made with this notebook's
  // pageArea() as parent, or set later) fills the page.
  unsigned long addPage(HWindow* pageWindow, const HString& tabText, bool majorTab = true,
                        const HString& statusText = HString());
  HNotebook& removePage(unsigned long pageId);
  std::size_t numberOfPages() const { return pages_.size(); }
  std::vector<unsigned long> pageIds() const;
  bool hasMajorTab(unsigned long pageId) const;

  HNotebook& setPageWindow(unsigned long pageId, HWindow* window);
  HWindow* pageWindow(unsigned long pageId) const;
  HNotebook& setStatusText(unsigned long pageId, const HString& text);
  HString statusText(unsigned long pageId) const;
  HNotebook& setTabText(unsigned long pageId, const HString& text);
  HString tabText(unsigned long pageId) const;
  HNotebook& setUserData(unsigned long pageId, void* data);
  void* userData(unsigned long pageId) const;

  // Turns to the page: false when it does not exist or a handler refused.
  bool turnToPage(unsigned long pageId);
  unsigned long topPage() const { return top_; }
  // The page buttons.
  bool nextPage();
  bool previousPage();
  // The page shown by a major tab: the tab's own page (index counts major tabs only).
  unsigned long pageOfTab(int tabIndex) const;

  // The notebook takes the size of its largest page window when on.
  HNotebook& setAutoSize(bool on = true);
  bool isAutoSize() const { return autoSize_; }
  HNotebook& setTabSize(const HSize& size);
  HSize tabSize() const { return tabSize_; }
  HNotebook& setPageColor(const HColor& color);
  HNotebook& setTabColor(const HColor& color);

  // The parent for page windows.
  HWindow* pageArea() { return this; }
  QTabBar* tabBar() const;

protected:
  QWidget* childArea() const override;
  bool processKey(HKeyboardEvent& event) override;

private:
  struct Page {
    unsigned long id;
    HWindow::Guard window;
    HString tab;
    HString status;
    void* userData = nullptr;
    bool major = true;
  };
  const Page* find(unsigned long pageId) const;
  Page* find(unsigned long pageId);
  int indexOf(unsigned long pageId) const;
  void showTop();
  void rebuildTabs();

  std::vector<Page> pages_;
  unsigned long nextId_ = 1;
  unsigned long top_ = 0;
  bool autoSize_ = false;
  bool rebuilding_ = false;
  HSize tabSize_;
  QWidget* pageHost_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QLabel* status_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
};

class KYT_EXPORT HPageEvent : public HEvent {
public:
  enum Kind { select, help };
  static constexpr unsigned long pageMessage = 0x0365;
  HPageEvent(Kind kind, HNotebook* notebook, unsigned long pageId, unsigned long previousPageId = 0);
  Kind kind() const { return kind_; }
  HNotebook* notebook() const { return notebook_; }
  unsigned long pageId() const { return parameter1().asUnsignedLong(); }
  // select: the page turned from (0 when none).
  unsigned long previousPageId() const { return parameter2().asUnsignedLong(); }
  void* userData() const;
  HWindow* pageWindow() const;

private:
  Kind kind_;
  HNotebook* notebook_;
};

class KYT_EXPORT HPageHelpEvent : public HPageEvent {
public:
  HPageHelpEvent(HNotebook* notebook, unsigned long pageId) : HPageEvent(help, notebook, pageId) {}
};

class KYT_EXPORT HPageSelectEvent : public HPageEvent {
public:
  HPageSelectEvent(HNotebook* notebook, unsigned long pageId, unsigned long previous)
      : HPageEvent(select, notebook, pageId, previous) {}
};

// Attach to the notebook.
class KYT_EXPORT HPageHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  // True when the handler gave the page's help.
  virtual bool help(HPageHelpEvent& event);
  // True refuses the turn.
  virtual bool pageSelected(HPageSelectEvent& event);
};
