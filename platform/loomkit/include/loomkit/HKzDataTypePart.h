// Parts that hold one value (a flag, a text, a number) and tell of each change: "value" with the
// new value, then for flags and numbers "valueZero" or "valueNotZero", and "text" with the value
// as text. Setting the value it already has tells nothing.
#pragma once

#include <loomkit/HKzConnectionList.h>

#include <string>

class KYT_EXPORT HKzDataTypePart : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId valueId;        // data: the new value (a number, or the text)
  static const HNotificationId valueZeroId;    // a flag or number became false or zero
  static const HNotificationId valueNotZeroId; // a flag or number became true or non-zero
  static const HNotificationId textId;         // data: the value as text

  HKzDataTypePart() : HKzPart(readyId) {}
  virtual HString asText() const = 0;

protected:
  // Raises the events of a changed value; isZero is empty for texts.
  void valueChanged(const HEventData& value, const bool* isZero);
};

namespace loomkit_detail {
inline HEventData asEventData(bool value) { return HEventData(value ? 1L : 0L); }
inline HEventData asEventData(long value) { return HEventData(value); }
inline HEventData asEventData(short value) { return HEventData(static_cast<long>(value)); }
inline HEventData asEventData(const HString& value) { return HEventData(value); }
inline HString asText(bool value) { return value ? "1" : "0"; }
inline HString asText(long value) { return HString(std::to_string(value).c_str()); }
inline HString asText(short value) { return asText(static_cast<long>(value)); }
inline HString asText(const HString& value) { return value; }
} // namespace loomkit_detail

template <typename T> class HKzValuePart : public HKzDataTypePart {
public:
  explicit HKzValuePart(const T& value = T()) : value_(value) {}
  const T& value() const { return value_; }
  HKzValuePart& setValue(const T& value) {
    if (value == value_) return *this;
    value_ = value;
    if constexpr (std::is_same_v<T, HString>) {
      valueChanged(loomkit_detail::asEventData(value_), nullptr);
    } else {
      const bool zero = value_ == T();
      valueChanged(loomkit_detail::asEventData(value_), &zero);
    }
    return *this;
  }
  HString asText() const override { return loomkit_detail::asText(value_); }

private:
  T value_;
};

class KYT_EXPORT HKzBooleanPart : public HKzValuePart<bool> {
public:
  using HKzValuePart::HKzValuePart;
  HString asString() const override { return "HKzBooleanPart"; }
};

class KYT_EXPORT HKzStringPart : public HKzValuePart<HString> {
public:
  using HKzValuePart::HKzValuePart;
  const HString& text() const { return value(); }
  HKzStringPart& setText(const HString& text) { setValue(text); return *this; }
  HString asString() const override { return "HKzStringPart"; }
};

class KYT_EXPORT HKzShortPart : public HKzValuePart<short> {
public:
  using HKzValuePart::HKzValuePart;
  HString asString() const override { return "HKzShortPart"; }
};

class KYT_EXPORT HKzLongPart : public HKzValuePart<long> {
public:
  using HKzValuePart::HKzValuePart;
  HString asString() const override { return "HKzLongPart"; }
};
