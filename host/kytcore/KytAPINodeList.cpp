// The children of a tree; equality and the trace form are those of the trees they hold.
#include <kytcore/KytAPINodeList.h>
#include <kytcore/KytAPITree.h>

#include <halden/HException.h>

#include <utility>

void KytAPINodeList::removeAll() { items_.clear(); }

const KytAPITree& KytAPINodeList::elementAtPosition(std::size_t position) const {
  if (position == 0 || position > items_.size())
    HALDEN_THROW(HPreconditionViolation("KytAPINodeList: position outside the list"));
  return items_[position - 1];
}

KytAPITree& KytAPINodeList::elementAtPosition(std::size_t position) {
  return const_cast<KytAPITree&>(std::as_const(*this).elementAtPosition(position));
}

const KytAPITree& KytAPINodeList::elementAt(const Cursor& cursor) const {
  if (!cursor.isValid()) HALDEN_THROW(HPreconditionViolation("KytAPINodeList: cursor not valid"));
  return items_[cursor.index()];
}

KytAPITree& KytAPINodeList::elementAt(const Cursor& cursor) {
  return const_cast<KytAPITree&>(std::as_const(*this).elementAt(cursor));
}

bool KytAPINodeList::operator==(const KytAPINodeList& other) const {
  if (items_.size() != other.items_.size()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!(items_[i] == other.items_[i])) return false;
  }
  return true;
}

HString KytAPINodeList::print() const {
  HString text;
  KytAPITree::appendTrace(*this, text);
  return text;
}

bool KytAPINodeList::Cursor::setToFirst() {
  index_ = 0;
  return isValid();
}

bool KytAPINodeList::Cursor::setToNext() {
  if (isValid()) ++index_;
  return isValid();
}

bool KytAPINodeList::Cursor::isValid() const { return index_ < list_->items_.size(); }

void KytAPINodeList::Cursor::invalidate() { index_ = static_cast<std::size_t>(-1); }
