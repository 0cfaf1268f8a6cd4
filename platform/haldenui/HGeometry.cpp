// Points, sizes and rectangles.
#include <haldenui/HGeometry.h>

#include <algorithm>

HString HPoint::asString() const { return HString("(") + HString(x_) + "," + HString(y_) + ")"; }
HString HSize::asString() const { return HString("(") + HString(width_) + "x" + HString(height_) + ")"; }

HRectangle::HRectangle(long x1, long y1, long x2, long y2)
    : left_(std::min(x1, x2)), top_(std::min(y1, y2)), right_(std::max(x1, x2)), bottom_(std::max(y1, y2)) {}

HRectangle::HRectangle(const HPoint& corner1, const HPoint& corner2)
    : HRectangle(corner1.x(), corner1.y(), corner2.x(), corner2.y()) {}

HRectangle::HRectangle(const HPoint& topLeft, const HSize& size)
    : HRectangle(topLeft.x(), topLeft.y(), topLeft.x() + size.width(), topLeft.y() + size.height()) {}

bool HRectangle::contains(const HPoint& p) const {
  return p.x() >= left_ && p.x() < right_ && p.y() >= top_ && p.y() < bottom_;
}

HRectangle& HRectangle::moveTo(const HPoint& topLeft) {
  return moveBy(HPoint(topLeft.x() - left_, topLeft.y() - top_));
}

HRectangle& HRectangle::moveBy(const HPoint& offset) {
  left_ += offset.x();
  right_ += offset.x();
  top_ += offset.y();
  bottom_ += offset.y();
  return *this;
}

HRectangle& HRectangle::sizeTo(const HSize& size) {
  *this = HRectangle(topLeft(), size);
  return *this;
}

HRectangle HRectangle::intersection(const HRectangle& other) const {
  const long l = std::max(left_, other.left_);
  const long t = std::max(top_, other.top_);
  const long r = std::min(right_, other.right_);
  const long b = std::min(bottom_, other.bottom_);
  if (l >= r || t >= b)
    return HRectangle();
  return HRectangle(l, t, r, b);
}

bool HRectangle::operator==(const HRectangle& r) const {
  return left_ == r.left_ && top_ == r.top_ && right_ == r.right_ && bottom_ == r.bottom_;
}

HString HRectangle::asString() const { return topLeft().asString() + size().asString(); }
