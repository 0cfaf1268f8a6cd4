// Container parts: a container whose objects stand for the elements of a collection.
// HKzContainerObject is the container object of one element: refreshFromObject takes the
// element's values into the columns, updateToObject writes changed values back. CnrObj derives
// from it and is made from an Element*. setItems makes one object per element of the collection
// (elements held by value or by pointer), in the collection's order, and owns them.
#pragma once

#include <haldenui/HCnrCtl.h>

#include <memory>
#include <type_traits>
#include <vector>

class KYT_EXPORT HKzContainerObject : public HCnrObj {
public:
  virtual void refreshFromObject() {}
  virtual void updateToObject() {}
};

template <typename Element, typename Collection, typename CnrObj>
class HKzContainerControl : public HCnrCtl {
  static_assert(std::is_base_of_v<HKzContainerObject, CnrObj>, "container objects are HKzContainerObjects");

public:
  static constexpr HNotificationId itemsId = "HKzContainerControl::items";
  using HCnrCtl::HCnrCtl;
  ~HKzContainerControl() override { removeAllObjects(); }

  // Shows the collection's elements; null empties the container.
  HKzContainerControl& setItems(Collection* items) {
    removeAllObjects();
    owned_.clear();
    items_ = items;
    if (items)
      for (auto& element : *items) {
        owned_.push_back(std::make_unique<CnrObj>(pointerTo(element)));
        owned_.back()->refreshFromObject();
        addObject(owned_.back().get());
      }
    notify(itemsId);
    return *this;
  }
  Collection* items() const { return items_; }
  // Takes every element's values anew.
  HKzContainerControl& refreshFromObjects() {
    for (auto& object : owned_) object->refreshFromObject();
    refresh();
    return *this;
  }
  CnrObj* objectAt(std::size_t index) const { return index < owned_.size() ? owned_[index].get() : nullptr; }

private:
  static Element* pointerTo(Element& element) { return &element; }
  static Element* pointerTo(Element* element) { return element; }

  Collection* items_ = nullptr;
  std::vector<std::unique_ptr<CnrObj>> owned_;
};
