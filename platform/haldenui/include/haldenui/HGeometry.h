// Points, sizes and rectangles in pixels, origin at the top left, y growing downwards.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT HPoint {
public:
  constexpr HPoint(long x = 0, long y = 0) : x_(x), y_(y) {}
  constexpr long x() const { return x_; }
  constexpr long y() const { return y_; }
  HPoint& setX(long x) { x_ = x; return *this; }
  HPoint& setY(long y) { y_ = y; return *this; }
  constexpr HPoint operator+(const HPoint& p) const { return HPoint(x_ + p.x_, y_ + p.y_); }
  constexpr HPoint operator-(const HPoint& p) const { return HPoint(x_ - p.x_, y_ - p.y_); }
  constexpr bool operator==(const HPoint& p) const { return x_ == p.x_ && y_ == p.y_; }
  HString asString() const;

private:
  long x_;
  long y_;
};

class KYT_EXPORT HSize {
public:
  constexpr HSize(long width = 0, long height = 0) : width_(width), height_(height) {}
  constexpr long width() const { return width_; }
  constexpr long height() const { return height_; }
  HSize& setWidth(long width) { width_ = width; return *this; }
  HSize& setHeight(long height) { height_ = height; return *this; }
  constexpr bool operator==(const HSize& s) const { return width_ == s.width_ && height_ == s.height_; }
  HString asString() const;

private:
  long width_;
  long height_;
};

// A rectangle from its left/top corner (inside) to its right/bottom corner (outside). Corners
// given in any order are normalised, so width and height are never negative.
class KYT_EXPORT HRectangle {
public:
  constexpr HRectangle() = default;
  HRectangle(long x1, long y1, long x2, long y2);
  HRectangle(const HPoint& corner1, const HPoint& corner2);
  HRectangle(const HPoint& topLeft, const HSize& size);
  explicit HRectangle(const HSize& size) : HRectangle(HPoint(), size) {}

  long left() const { return left_; }
  long top() const { return top_; }
  long right() const { return right_; }
  long bottom() const { return bottom_; }
  long minX() const { return left_; }
  long minY() const { return top_; }
  long maxX() const { return right_; }
  long maxY() const { return bottom_; }
  long width() const { return right_ - left_; }
  long height() const { return bottom_ - top_; }
  HPoint topLeft() const { return HPoint(left_, top_); }
  HPoint bottomRight() const { return HPoint(right_, bottom_); }
  HPoint position() const { return topLeft(); }
  HPoint center() const { return HPoint((left_ + right_) / 2, (top_ + bottom_) / 2); }
  HSize size() const { return HSize(width(), height()); }
  bool isEmpty() const { return width() == 0 || height() == 0; }
  bool contains(const HPoint& p) const;
  HRectangle& moveTo(const HPoint& topLeft);
  HRectangle& moveBy(const HPoint& offset);
  HRectangle& sizeTo(const HSize& size);
  // The part both share; empty when they do not meet.
  HRectangle intersection(const HRectangle& other) const;
  bool operator==(const HRectangle& r) const;
  HString asString() const;

private:
  long left_ = 0;
  long top_ = 0;
  long right_ = 0;
  long bottom_ = 0;
};

using HRect = HRectangle;

// A closed range of numbers, as scroll ranges and selections use it.
class KYT_EXPORT HRange {
public:
  constexpr HRange(long lower = 0, long upper = 0) : lower_(lower), upper_(upper) {}
  constexpr long lower() const { return lower_; }
  constexpr long upper() const { return upper_; }
  constexpr bool operator==(const HRange& r) const { return lower_ == r.lower_ && upper_ == r.upper_; }

private:
  long lower_;
  long upper_;
};
