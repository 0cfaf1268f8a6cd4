// The data an event or an observer registration carries: nothing, a number, a pointer or a text.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <variant>

class KYT_EXPORT HEventData {
public:
  HEventData() = default;
  HEventData(long value) : value_(value) {}
  HEventData(int value) : value_(static_cast<long>(value)) {}
  HEventData(void* pointer) : value_(pointer) {}
  HEventData(const HString& text) : value_(text) {}

  bool isEmpty() const { return value_.index() == 0; }
  bool isLong() const { return value_.index() == 1; }
  bool isPointer() const { return value_.index() == 2; }
  bool isString() const { return value_.index() == 3; }
  // The value of the kind asked for; 0, null or "" when the data is of another kind.
  long asLong() const;
  void* asPointer() const;
  HString asString() const;

  friend bool operator==(const HEventData& a, const HEventData& b) { return a.value_ == b.value_; }

private:
  std::variant<std::monostate, long, void*, HString> value_;
};
