// A numbered message text kept as its library, number and inserts, and made only when it is read:
// checks record why a condition fails, and most of those reasons are never shown.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <vector>

class KYT_EXPORT DeferredText {
public:
  DeferredText() = default;
  // A text that is already made.
  DeferredText(HString text) : text_(std::move(text)) {}
  DeferredText(const char* text) : text_(text) {}
  // The text getErrorMessage gives for library (a base name that outlives this object), number
  // and inserts.
  DeferredText(const char* library, int number, std::vector<HString> inserts = {})
      : library_(library), number_(number), inserts_(std::move(inserts)) {}

  // A numbered text is never empty: its fallbacks say what could not be had.
  bool isEmpty() const { return !library_ && text_.isEmpty(); }
  // The text, made at the first call.
  const HString& text() const;

private:
  mutable HString text_;
  mutable const char* library_ = nullptr; // null once text_ holds the text
  int number_ = 0;
  std::vector<HString> inserts_;
};
