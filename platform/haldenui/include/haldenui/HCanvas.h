// Canvases: windows that hold and lay out other windows. HCanvas places children where they
// say; HMultiCellCanvas in a grid of 1-based cells; HSetCanvas in decks; HViewPort scrolls one
// view window.
#pragma once

#include <haldenui/HWindow.h>

#include <map>

class QGridLayout;

class KYT_EXPORT HCanvas : public HWindow {
public:
  static HStyle defaultStyle() { return visible; }
  HCanvas(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
          const Style& style = defaultStyle());

protected:
  HCanvas() = default;
};

class KYT_EXPORT HMultiCellCanvas : public HCanvas {
public:
  static HStyle defaultStyle() { return visible; }
  HMultiCellCanvas(unsigned long id, HWindow* parent, HWindow* owner,
                   const HRectangle& rect = HRectangle(), const Style& style = defaultStyle());

  // Cells count from 1; a window takes the cells from (column, row) over the ranges given.
  HMultiCellCanvas& addToCell(HWindow* window, unsigned long column, unsigned long row,
                              unsigned long columnRange = 1, unsigned long rowRange = 1);
  HMultiCellCanvas& removeFromCell(HWindow* window);
  // The least width of the column; an expandable column shares the canvas's extra width.
  HMultiCellCanvas& setColumnWidth(unsigned long column, unsigned long width, bool expandable = false);
  HMultiCellCanvas& setRowHeight(unsigned long row, unsigned long height, bool expandable = false);
  unsigned long columnWidth(unsigned long column) const;
  unsigned long rowHeight(unsigned long row) const;
  bool isColumnExpandable(unsigned long column) const;
  bool isRowExpandable(unsigned long row) const;
  // The pixels of the column or row as laid out now.
  unsigned long columnPixels(unsigned long column) const;
  unsigned long rowPixels(unsigned long row) const;
  // The pixels the window's cells have as laid out now; nothing for a window in no cell or a
  // canvas not laid out yet.
  std::optional<HSize> cellPixels(const HWindow* window) const;
  // The pixels the window's cells get with the canvas laid out at that size, as it then is; known
  // before the canvas is first shown. Nothing for a window in no cell.
  std::optional<HSize> cellPixels(const HWindow* window, const HSize& canvasSize) const;
  // The size of a spacing cell.
  static HSize defaultCell();

protected:
  void childRemoved(HWindow* child) override;

private:
  struct Track {
    unsigned long size = 0;
    bool expandable = false;
  };
  void spaceEmptyCells();
  QGridLayout* grid_ = nullptr;
  std::map<unsigned long, Track> columns_;
  std::map<unsigned long, Track> rows_;
};

class KYT_EXPORT HSetCanvas : public HCanvas {
public:
  enum DeckOrientation { horizontalDecks, verticalDecks };
  static HStyle defaultStyle() { return visible; }
  HSetCanvas(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
             const Style& style = defaultStyle());

  // Children are placed in creation order: the i-th (from 0) goes into deck i modulo the
  // number of decks, at place i divided by it.
  HSetCanvas& setDeckOrientation(DeckOrientation orientation);
  DeckOrientation deckOrientation() const { return orientation_; }
  HSetCanvas& setDeckCount(unsigned long count);
  unsigned long deckCount() const { return deckCount_; }
  // Space between the border and the children.
  HSetCanvas& setMargin(const HSize& margin);
  HSize margin() const { return margin_; }
  // Space between children.
  HSetCanvas& setPad(const HSize& pad);
  HSize pad() const { return pad_; }
  // A title makes the canvas a titled group.
  HSetCanvas& setText(const char* title);
  HString text() const;

protected:
  QWidget* childArea() const override;
  void childAdded(HWindow* child) override;
  void childRemoved(HWindow* child) override;

private:
  void relayout();
  QGridLayout* grid_ = nullptr;
  DeckOrientation orientation_ = horizontalDecks;
  unsigned long deckCount_ = 1;
  HSize margin_;
  HSize pad_;
};

class KYT_EXPORT HViewPort : public HCanvas {
public:
  static HStyle defaultStyle() { return visible; }
  HViewPort(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
            const Style& style = defaultStyle());

  // The first child made in the view port is the view window it scrolls.
  HWindow* viewWindow() const { return viewWindow_; }
  HViewPort& setViewWindowSize(const HSize& size);
  HSize viewWindowSize() const;
  // The extent of vertical scrolling; its upper end is the view window's height.
  HViewPort& setVerticalScrollRange(const HRange& range);
  HRange verticalScrollRange() const;
  HViewPort& scrollViewVerticallyTo(unsigned long offset);
  HViewPort& scrollViewHorizontallyTo(unsigned long offset);
  unsigned long verticalOffset() const;
  unsigned long horizontalOffset() const;
  // The part of the view window shown, in its own coordinates.
  HRectangle visibleRectangle() const;
  // The size of the area the view window is shown in.
  HSize viewPortSize() const;

protected:
  QWidget* childArea() const override;
  void childAdded(HWindow* child) override;
  void childRemoved(HWindow* child) override;

private:
  HWindow* viewWindow_ = nullptr;
};
