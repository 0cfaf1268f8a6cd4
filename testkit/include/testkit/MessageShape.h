// The definition of a test message, as plain data: its items in the order of the message index,
// each with its name and position, what encloses it, and the bounds the definition sets. The fake
// message tree runs on it; the real tree gets the same shape through generated rules.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

struct MessageShape {
  enum class Kind { field, sequence, repeatableSequence, message };

  struct Item {
    Kind kind = Kind::field;
    // The field's name, or "sequence", "rs", "message" for the other kinds.
    std::string name;
    // Among the items of the same name, counted from 1.
    int position = 1;
    // Index into items (from 0) of the enclosing sequence or repeatable sequence; -1 for none.
    int parent = -1;
    // Field: the option letters allowed ("" for a field without options) and the maximum number
    // of data areas per option letter (key "" for the field without option letter).
    std::string options;
    // Whether a field with options may hold data without a letter.
    bool emptyOptionAllowed = false;
    std::map<std::string, int> maximumDataAreas;
    int maximumSubfields = 9;
    // Subfield aliases of the field: name to subfield number.
    std::map<std::string, int> aliases;
    // Sequence: mandatory. Repeatable sequence: bounds of the number of occurrences.
    bool mandatory = false;
    int minimumOccurrences = 0;
    int maximumOccurrences = 1;
    // Imbedded message: its definition.
    std::shared_ptr<const MessageShape> imbedded;
  };

  // Items of each kind; parent is the index of the enclosing item, -1 for none.
  static Item field(std::string name, int position = 1, int parent = -1) {
    Item item;
    item.name = std::move(name);
    item.position = position;
    item.parent = parent;
    return item;
  }
  static Item sequence(int position, int parent = -1, bool mandatory = false) {
    Item item = field("sequence", position, parent);
    item.kind = Kind::sequence;
    item.mandatory = mandatory;
    return item;
  }
  static Item repeatableSequence(int position, int parent, int minimum, int maximum) {
    Item item = field("rs", position, parent);
    item.kind = Kind::repeatableSequence;
    item.minimumOccurrences = minimum;
    item.maximumOccurrences = maximum;
    return item;
  }
  static Item message(int position, int parent, std::shared_ptr<const MessageShape> imbedded) {
    Item item = field("message", position, parent);
    item.kind = Kind::message;
    item.imbedded = std::move(imbedded);
    return item;
  }

  std::string category;
  std::string messageType;
  std::string version;
  std::string release;
  std::vector<Item> items;

  // The item of that name and position, or null.
  const Item* find(const std::string& name, int position) const {
    for (const Item& item : items)
      if (item.name == name && item.position == position) return &item;
    return nullptr;
  }
  // Numbers (positions) of the repeatable sequences that enclose the item, outermost first.
  std::vector<int> enclosingRepeatableSequences(const Item& item) const {
    std::vector<int> numbers;
    for (int at = item.parent; at >= 0; at = items[static_cast<std::size_t>(at)].parent)
      if (items[static_cast<std::size_t>(at)].kind == Kind::repeatableSequence)
        numbers.insert(numbers.begin(), items[static_cast<std::size_t>(at)].position);
    return numbers;
  }
  // True when the item lies (at any depth) inside the item at index container.
  bool isInside(const Item& item, int container) const {
    for (int at = item.parent; at >= 0; at = items[static_cast<std::size_t>(at)].parent)
      if (at == container) return true;
    return false;
  }
  int indexOf(const Item& item) const { return static_cast<int>(&item - items.data()); }
};

} // namespace testkit
