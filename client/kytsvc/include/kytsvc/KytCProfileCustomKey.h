// The key combinations of the formatted message screen that the user profile keeps: the three
// custom keys (prompt, leave occurrence, leave repeatable sequence) and the key strings, named
// texts inserted by their own key combination, with their text forms in the profile file.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <array>
#include <vector>

class KYT_EXPORT KytCProfileCustomKey {
public:
  // The byte that stands for "no character set".
  static constexpr char noCharacter = '\xF5';

  KytCProfileCustomKey() = default;
  KytCProfileCustomKey(const HString& name, long number, char character, int shift, int ctrl,
                       int alt);

  // Equal keys press the same combination; name and number do not count.
  bool operator==(const KytCProfileCustomKey& other) const;
  // Byte-wise order of the character followed by the three flags in decimal ("P010").
  bool operator<(const KytCProfileCustomKey& other) const;

  // The profile value: "P 0 1 0" for Ctrl+P.
  HString dump() const;
  // Reads a profile value leniently: a missing first word keeps the character, a missing or
  // non-numeric flag is 0. Name and number stay.
  KytCProfileCustomKey& extract(const HString& text);

  HString name;
  long number = 0;
  char character = noCharacter;
  int shift = 0;
  int ctrl = 0;
  int alt = 0;
};

// The three custom keys in their fixed order; an index out of range gives the nearest one.
class KYT_EXPORT KytCProfileCustomKeys {
public:
  static constexpr std::size_t count = 3;
  KytCProfileCustomKeys();
  KytCProfileCustomKey& operator[](long index);
  const KytCProfileCustomKey& operator[](long index) const;
  // The key at index as it stands before any setting was read.
  static KytCProfileCustomKey defaultKey(long index);

private:
  std::array<KytCProfileCustomKey, count> keys_;
};

class KYT_EXPORT KytCProfileCustomKeyString : public KytCProfileCustomKey {
public:
  KytCProfileCustomKeyString() = default;
  KytCProfileCustomKeyString(const KytCProfileCustomKey& key, const HString& stringName,
                             const HString& stringText);

  // Equal by name, or by the key combination.
  bool operator==(const KytCProfileCustomKeyString& other) const;
  bool operator<(const KytCProfileCustomKeyString& other) const;

  HString stringName;
  HString stringText;
};

// The key strings in ascending byte-wise order of their names, one per name.
class KYT_EXPORT KytCProfileCustomKeyStrings {
public:
  using const_iterator = std::vector<KytCProfileCustomKeyString>::const_iterator;

  // False, and the set unchanged, when an entry of the same name is there.
  bool add(const KytCProfileCustomKeyString& keyString);
  // True when the entry of that name was there.
  bool remove(const HString& stringName);
  void removeAll() { entries_.clear(); }
  std::size_t numberOfElements() const { return entries_.size(); }
  bool isEmpty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Some entry has the same name or the same key combination.
  bool contains(const KytCProfileCustomKeyString& keyString) const;
  // Some entry has the same name but another key combination or another text.
  bool containsDifferentKeyStringWithSameInfo(const KytCProfileCustomKeyString& keyString) const;

  // The profile value, a list of the request/reply language: (((A 1 1 0) Greeting Regards)).
  HString dump() const;
  // Replaces the set by the entries of a profile value. A value of another shape empties the
  // set; one that does not parse raises KytAPIParseError and leaves the set as it was. Entries
  // without a name, a text or a character are dropped.
  KytCProfileCustomKeyStrings& extract(const HString& text);

  bool operator==(const KytCProfileCustomKeyStrings& other) const;

private:
  std::vector<KytCProfileCustomKeyString> entries_;
};
