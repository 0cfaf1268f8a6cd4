// Container parts: a container whose objects stand for the elements of a collection.
// HKzContainerObject is the container object of one element: refreshFromObject takes the
// element's values into the columns, updateToObject writes changed values back. CnrObj derives
// from it and is made from an Element*. setItems makes one object per element of the collection
// (elements held by value or by pointer), in the collection's order, and owns them; after the
// collection changed, refreshItems brings the objects in line with it.
#pragma once

#include <haldenui/HCnrCtl.h>

#include <algorithm>
#include <map>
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
    refreshItems();
    return *this;
  }
  Collection* items() const { return items_; }
  // After elements were added to the collection, taken out or put in another order: new
  // elements get objects, the objects of elements gone go, and the others keep their object
  // (with its selection, cursor and emphasis) and take the collection's order.
  HKzContainerControl& refreshItems() {
    std::vector<Owned> before = std::move(owned_);
    owned_.clear();
    std::vector<CnrObj*> added;
    if (items_)
      for (auto& element : *items_) {
        Element* pointer = pointerTo(element);
        auto kept = std::find_if(before.begin(), before.end(), [&](const Owned& o) { return o.object && o.element == pointer; });
        if (kept != before.end()) {
          owned_.push_back(std::move(*kept));
          continue;
        }
        owned_.push_back(Owned{pointer, std::make_unique<CnrObj>(pointer)});
        owned_.back().object->refreshFromObject();
        added.push_back(owned_.back().object.get());
      }
    before.clear();  // the objects of elements gone leave the container
    for (CnrObj* object : added)
      addObject(object);
    inCollectionOrder();
    notify(itemsId);
    return *this;
  }
  // Takes every element's values anew.
  HKzContainerControl& refreshFromObjects() {
    for (auto& owned : owned_) owned.object->refreshFromObject();
    refresh();
    return *this;
  }
  // The object of the element at the index of the collection.
  CnrObj* objectAt(std::size_t index) const { return index < owned_.size() ? owned_[index].object.get() : nullptr; }

private:
  struct Owned {
    Element* element;
    std::unique_ptr<CnrObj> object;
  };
  static Element* pointerTo(Element& element) { return &element; }
  static Element* pointerTo(Element* element) { return element; }

  void inCollectionOrder() {
    std::vector<HCnrObj*> order;
    for (const Owned& owned : owned_) order.push_back(owned.object.get());
    if (objects() == order)
      return;
    struct ByPosition : CompareFn {
      explicit ByPosition(const std::vector<HCnrObj*>& order) {
        for (std::size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
      }
      int compare(HCnrObj* a, HCnrObj* b, HCnrCtl*) const override {
        const std::size_t pa = position.at(a), pb = position.at(b);
        return pa < pb ? -1 : pa > pb ? 1 : 0;
      }
      std::map<HCnrObj*, std::size_t> position;
    };
    sort(ByPosition(order));
  }

  Collection* items_ = nullptr;
  std::vector<Owned> owned_;
};
