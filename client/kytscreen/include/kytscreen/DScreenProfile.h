// What the formatted screen reads of the user profile: the four customizable options and the
// custom keys. The editor hands the root screen a reader over the window's profile.
#pragma once

#include <haldenui/HColor.h>

#include <halden/HString.h>

#include <vector>

// A custom key as the profile keeps it: a character with the states of Shift, Ctrl and Alt.
// Character 0 is no key.
struct DScreenCustomKey {
  char character = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// A key string of the profile: the key and the text it types.
struct DScreenKeyString {
  DScreenCustomKey key;
  HString text;
};

inline bool sameKey(const DScreenCustomKey& a, const DScreenCustomKey& b) {
  return a.character != 0 && a.character == b.character && a.shift == b.shift &&
         a.ctrl == b.ctrl && a.alt == b.alt;
}

class DScreenProfile {
public:
  virtual ~DScreenProfile() = default;
  // Bytes 0, 1 or 2; the profile answers its defaults (1, 0, 0, 0) for keys it does not hold.
  virtual int optionForAutomaticOptionFill() const = 0;
  virtual int optionForPowerTyping() const = 0;
  virtual int optionForRSDisplay() const = 0;
  virtual int optionForScreenControlCheck() const = 0;
  // The key stored under the name ("KeyExitOcc", "KeyExitRS", ...); no key when none is.
  virtual DScreenCustomKey customKeyWithKey(const HString& name) const = 0;
  // The key strings in the profile's order.
  virtual std::vector<DScreenKeyString> customKeyStrings() const { return {}; }
  // The field colours stored under the name ("FieldColorMand", ...): false when none are.
  virtual bool customColorsWithKey(const HString&, HColor&, HColor&) const { return false; }
};
