// One key of a profile application.
#include <kytcore/KytAPIIniFileKey.h>

// Pairs the name of a key with its value; equality and order look at the name alone, so two keys
// with one name but different values count as equal, and both copy operations carry the value
// along.
KytAPIIniFileKey::KytAPIIniFileKey(const HString& name, const HString& value)
    : name_(name), value_(value) {}

KytAPIIniFileKey::KytAPIIniFileKey(const KytAPIIniFileKey& other) = default;

bool KytAPIIniFileKey::operator==(const KytAPIIniFileKey& other) const {
  return name_ == other.name_;
}

bool KytAPIIniFileKey::operator<(const KytAPIIniFileKey& other) const {
  return name_ < other.name_;
}

KytAPIIniFileKey& KytAPIIniFileKey::operator=(const KytAPIIniFileKey& other) {
  name_ = other.name_;
  value_ = other.value_;
  return *this;
}

KytAPIIniFileKey::~KytAPIIniFileKey() = default;

const HString& key(const KytAPIIniFileKey& element) { return element.name(); }
