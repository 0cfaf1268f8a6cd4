// Containers: a details view of objects in columns, with a title, single or extended selection,
// a cursored object, in-use emphasis, a filter and a sort, over the toolkit's tree view.
//
// The container does not own its objects. A filter hides the objects it does not keep; hidden
// objects still belong to the container and count in objectCount. Enter or a double-click on
// an object raises enterId (and the control's enter event to the owners); a change of the
// selection raises selectId; a new title raises titleId; the cursor reaching the last shown
// object raises lastObjectReachedId. A pop-up asked for on the container (right button) is an
// HMenuEvent popUpRequested to its handlers, with the object under the pointer remembered.
// While caching is on, the cursor or the scroll coming within the delta of the last shown object
// is an HCnrQueryDeltaEvent to the handlers; a change of an object's in-use emphasis is an
// HCnrEmphasisEvent.
#pragma once

#include <haldenui/HEvent.h>
#include <haldenui/HHandler.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindow.h>

#include <vector>

class HCnrCtl;
class HPopUpMenu;
class QLabel;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QSortFilterProxyModel;

class KYT_EXPORT HCnrDetailsColumn {
public:
  enum Data { iconData, textData, numberData };
  explicit HCnrDetailsColumn(const HString& heading = HString(), Data data = textData);
  const HString& heading() const { return heading_; }
  HCnrDetailsColumn& setHeading(const HString& heading) { heading_ = heading; return *this; }
  Data data() const { return data_; }
  HCnrDetailsColumn& setReadOnly(bool on = true) { readOnly_ = on; return *this; }
  bool isReadOnly() const { return readOnly_; }
  // A line between this column and the next, and under the heading.
  HCnrDetailsColumn& setSeparators(bool vertical, bool horizontal) {
    verticalSeparator_ = vertical;
    horizontalSeparator_ = horizontal;
    return *this;
  }
  bool hasVerticalSeparator() const { return verticalSeparator_; }
  bool hasHorizontalSeparator() const { return horizontalSeparator_; }
  HCnrDetailsColumn& show(bool on = true) { shown_ = on; return *this; }
  bool isShown() const { return shown_ && !removed_; }
  // A removed column keeps its index (objects keep their values by index) but is never shown.
  bool isRemoved() const { return removed_; }
  // The column's width in pixels; 0 leaves it to the view.
  HCnrDetailsColumn& setWidth(unsigned long pixels) { width_ = pixels; return *this; }
  unsigned long width() const { return width_; }

private:
  friend class HCnrCtl;
  HString heading_;
  Data data_;
  bool readOnly_ = true;
  bool verticalSeparator_ = false;
  bool horizontalSeparator_ = false;
  bool shown_ = true;
  bool removed_ = false;
  unsigned long width_ = 0;
};

// One object of a container: a value per column.
class KYT_EXPORT HCnrObj {
public:
  HCnrObj();
  virtual ~HCnrObj();
  HCnrObj(const HCnrObj&) = delete;
  HCnrObj& operator=(const HCnrObj&) = delete;

  HCnrObj& setText(std::size_t column, const HString& text);
  HCnrObj& setNumber(std::size_t column, long number);
  HCnrObj& setIcon(std::size_t column, const HIcon& icon);
  HString text(std::size_t column) const;
  long number(std::size_t column) const;

  HCnrCtl* container() const { return container_; }
  bool isSelected() const;
  bool isInUse() const { return inUse_; }
  bool isHidden() const { return hidden_; }

private:
  friend class HCnrCtl;
  struct Value {
    HString text;
    long number = 0;
    HIcon icon;
  };
  std::vector<Value> values_;
  HCnrCtl* container_ = nullptr;
  bool inUse_ = false;
  bool hidden_ = false;
};

class KYT_EXPORT HCnrCtl : public HWindow {
public:
  static constexpr HStyle singleSelection{1ull << 8};
  static constexpr HStyle extendedSelection{1ull << 9};
  static constexpr HStyle miniIcons{1ull << 10};
  static constexpr HStyle titleSeparator{1ull << 11};
  // No cell can be edited, whatever its column says.
  static constexpr HStyle readOnly{1ull << 12};
  // A click selects or deselects an object without touching the others (extended selection,
  // when also given, goes first).
  static constexpr HStyle multipleSelection{1ull << 13};
  // Taken as given by the client's start-up; no look of its own here.
  static constexpr HStyle compatible{1ull << 20};
  // Class-wide default style.
  static HStyle defaultStyle();
  static void setDefaultStyle(const HStyle& style);

  static const HNotificationId enterId;             // data: the object (HCnrObj*)
  static const HNotificationId selectId;
  static const HNotificationId titleId;
  static const HNotificationId lastObjectReachedId; // data: the object

  class KYT_EXPORT FilterFn {
  public:
    virtual ~FilterFn();
    // True keeps the object shown.
    virtual bool isMemberOf(HCnrObj* object, HCnrCtl* container) const = 0;
  };
  class KYT_EXPORT CompareFn {
  public:
    virtual ~CompareFn();
    // Negative when a comes before b.
    virtual int compare(HCnrObj* a, HCnrObj* b, HCnrCtl* container) const = 0;
  };

  HCnrCtl(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
          const Style& style = defaultStyle());
  ~HCnrCtl() override;

  std::size_t addColumn(const HCnrDetailsColumn& column);
  const HCnrDetailsColumn& column(std::size_t index) const { return columns_.at(index); }
  std::size_t numberOfColumns() const { return columns_.size(); }
  HCnrCtl& showColumn(std::size_t index, bool on = true);
  // Replaces the column's heading, separators, read-only mark and shown state (its data stays).
  HCnrCtl& setColumn(std::size_t index, const HCnrDetailsColumn& column);
  HCnrCtl& setColumnHeading(std::size_t index, const HString& heading);
  HCnrCtl& setColumnSeparators(std::size_t index, bool vertical, bool horizontal);
  // The column's width in pixels, also while it is hidden (see HCnrDetailsColumn::setWidth).
  HCnrCtl& setColumnWidth(std::size_t index, unsigned long pixels);
  // Takes the column out of the details view for good; see HCnrDetailsColumn::isRemoved.
  HCnrCtl& removeColumn(std::size_t index);
  // The last column not removed; numberOfColumns() when there is none.
  std::size_t lastColumn() const;
  // The last column of the left part of a split details view (the left part keeps its place
  // when the view scrolls sideways). The columns after it stand in a second view beside the
  // first, with the same objects, selection and cursor. The split bar stands in for the split
  // column's vertical separator, which is not drawn.
  HCnrCtl& setSplitColumn(std::size_t index);
  std::size_t splitColumn() const { return split_; }
  bool isSplit() const { return rightView_ != nullptr; }
  // Where the split bar stands: the width of the left part, in pixels from the container's left.
  HCnrCtl& setSplitBarPosition(unsigned long x);
  unsigned long splitBarPosition() const;
  // The keyboard focus into the right part of a split view (the left part when not split); the
  // cursored object stays.
  HCnrCtl& setFocusToRightPart();

  HCnrCtl& setTitle(const HString& title);
  HString title() const { return title_; }
  HCnrCtl& setMiniIcons(bool on = true);
  bool isMiniIcons() const { return miniIcons_; }

  // After the object given, or at the end.
  HCnrCtl& addObject(HCnrObj* object, HCnrObj* after = nullptr);
  HCnrCtl& removeObject(HCnrObj* object);
  HCnrCtl& removeAllObjects();
  // Every object, hidden ones included, in container order.
  std::vector<HCnrObj*> objects() const;
  std::size_t objectCount() const;
  std::size_t shownObjectCount() const;

  HCnrObj* cursoredObject() const;
  HCnrCtl& setCursor(HCnrObj* object);
  HCnrCtl& select(HCnrObj* object, bool on = true);
  HCnrCtl& selectAll();
  HCnrCtl& deselectAll();
  std::vector<HCnrObj*> selectedObjects() const;
  std::size_t numberOfSelections() const { return selectedObjects().size(); }
  HCnrCtl& setInUse(HCnrObj* object, bool on = true);
  // The objects with in-use emphasis, hidden ones included, in container order.
  std::vector<HCnrObj*> inUseObjects() const;

  // Caching: the handlers hear an HCnrQueryDeltaEvent when the cursor or the scroll comes within
  // delta objects of the last shown one (delta 1: the last one itself).
  HCnrCtl& enableCaching(unsigned long delta = 1);
  HCnrCtl& disableCaching();
  bool isCaching() const { return delta_ != 0; }
  unsigned long cachingDelta() const { return delta_; }
  // Scrolls the object into view (nothing for a hidden one).
  HCnrCtl& scrollToObject(HCnrObj* object);

  // Applies the filter now: the objects it does not keep are hidden until the next filter or
  // removeFilter. Objects added later are shown.
  HCnrCtl& filter(const FilterFn& filter);
  HCnrCtl& removeFilter();
  // Hides one object of this container as the filter would, until the next filter or removeFilter.
  HCnrCtl& hideObject(HCnrObj* object);
  HCnrCtl& sort(const CompareFn& compare);
  // Shows the object's values anew (all objects without one).
  HCnrCtl& refresh(HCnrObj* object = nullptr);

  // The object under the pointer when the last pop-up was asked for; null on the background.
  HCnrObj* objectUnderPointer() const { return underPointer_; }
  // The menu shown for a pop-up request that no handler consumed.
  HCnrCtl& setPopUpMenu(HPopUpMenu* menu) { popUp_ = menu; return *this; }
  // As if the pointer asked for the pop-up at the point (in the view's coordinates).
  HCnrCtl& requestPopUp(const HPoint& point);
  // As if Enter was pressed on the cursored object.
  HCnrCtl& enterCursored();

  QTreeView* treeView() const { return view_; }
  // The right part of a split details view; null until a split column is set.
  QTreeView* rightTreeView() const { return rightView_; }

protected:
  bool processKey(HKeyboardEvent& event) override;

private:
  QStandardItem* rowOf(const HCnrObj* object) const;
  HCnrObj* objectAt(const QModelIndex& index) const;
  void fill(HCnrObj* object);
  void fillRow(HCnrObj* object, int row);
  void fillItem(QStandardItem* item, HCnrObj* object, std::size_t column) const;
  void entered(HCnrObj* object);
  // A cell the user edited: its value goes into the object and, for a part's object, on to
  // the element.
  void edited(QStandardItem* item);

  void showColumns();
  // Columns without a width of their own take the width their contents need, once the changes
  // of the current event are in; a column the user sized keeps its width.
  void fitColumnsLater();
  void fitColumns();
  void lastReached(int row);
  void queryDelta(int row);
  void joinRightView();
  // A pop-up asked for at the point of one of the two views (in its viewport's coordinates).
  void popUpIn(QTreeView* view, const HPoint& point);

  QTreeView* view_ = nullptr;
  QTreeView* rightView_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QSortFilterProxyModel* proxy_ = nullptr;
  std::vector<HCnrDetailsColumn> columns_;
  HString title_;
  std::size_t split_ = 0;
  unsigned long delta_ = 0;
  bool miniIcons_ = false;
  HCnrObj* underPointer_ = nullptr;
  HPopUpMenu* popUp_ = nullptr;
  bool filling_ = false;
  bool fitPending_ = false;
  bool fitting_ = false;
  std::vector<bool> userSized_;
};

// An event of a container about one of its objects (parameter 1: the object).
class KYT_EXPORT HCnrObjectEvent : public HEvent {
public:
  HCnrObjectEvent(unsigned long message, HCnrCtl* container, HCnrObj* object,
                  const HEventParameter& parameter2 = HEventParameter());
  HCnrCtl* container() const { return container_; }
  HCnrObj* object() const { return object_; }

private:
  HCnrCtl* container_;
  HCnrObj* object_;
};

// F1 in the container; the object is the cursored one, null on the background.
class KYT_EXPORT HCnrHelpEvent : public HCnrObjectEvent {
public:
  static constexpr unsigned long cnrHelpMessage = 0x0366;
  HCnrHelpEvent(HCnrCtl* container, HCnrObj* object) : HCnrObjectEvent(cnrHelpMessage, container, object) {}
};

// The object is the one the cursor or the scroll reached.
class KYT_EXPORT HCnrQueryDeltaEvent : public HCnrObjectEvent {
public:
  static constexpr unsigned long queryDeltaMessage = 0x0367;
  HCnrQueryDeltaEvent(HCnrCtl* container, HCnrObj* object, bool atLastObject)
      : HCnrObjectEvent(queryDeltaMessage, container, object, HEventParameter(atLastObject ? 1L : 0L)) {}
  // True when it is the last shown object.
  bool atLastObject() const { return parameter2().asLong() != 0; }
};

// The object is the one whose in-use emphasis changed.
class KYT_EXPORT HCnrEmphasisEvent : public HCnrObjectEvent {
public:
  static constexpr unsigned long emphasisMessage = 0x0368;
  HCnrEmphasisEvent(HCnrCtl* container, HCnrObj* object, bool inUse)
      : HCnrObjectEvent(emphasisMessage, container, object, HEventParameter(inUse ? 1L : 0L)) {}
  // The new state.
  bool isInUse() const { return parameter2().asLong() != 0; }
};

// Attach to the container.
class KYT_EXPORT HCnrHandler : public HHandler {
public:
  bool dispatchHandlerEvent(HEvent& event) override;
  // F1 in the container; true when the handler gave the help.
  virtual bool help(HCnrHelpEvent& event);
  // Caching is on and the cursor or the scroll came near the last object.
  virtual bool deltaReached(HCnrQueryDeltaEvent& event);
  // An object's in-use emphasis changed.
  virtual bool inuseChanged(HCnrEmphasisEvent& event);
};
