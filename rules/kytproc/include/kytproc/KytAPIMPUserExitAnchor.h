// One named anchor of the exit anchor list: an id and an untyped pointer to what an exit keeps
// under that name from one message to the next. The type behind the pointer is known only to the
// code that uses the id.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIMPUserExitAnchor {
public:
  // Reserved ids: the reference-data caches that the exit anchor list owns and releases.
  static const char* const correspondentAnchor;
  static const char* const nicknameAnchor;
  static const char* const currencyAnchor;
  static const char* const authenticationInfoAnchor;

  KytAPIMPUserExitAnchor() = default;
  KytAPIMPUserExitAnchor(const KytAPIMPUserExitAnchor& other);
  // Virtual so that an anchor of a derived kind is deleted whole by the list.
  virtual ~KytAPIMPUserExitAnchor();

  virtual const HString& id() const { return id_; }
  virtual HString key() const { return id_; }
  virtual KytAPIMPUserExitAnchor& setId(const HString& id);
  virtual void* anchor() const { return anchor_; }
  virtual KytAPIMPUserExitAnchor& setAnchor(void* anchor);

  // Copies the id and the pointer (not what it points to), read through the virtual getters.
  KytAPIMPUserExitAnchor& operator=(const KytAPIMPUserExitAnchor& other);
  // The ids alone decide; the pointers play no part.
  bool operator==(const KytAPIMPUserExitAnchor& other) const;

private:
  HString id_;
  void* anchor_ = nullptr;
};

// The key function of the anchor list.
KYT_EXPORT HString key(KytAPIMPUserExitAnchor* anchor);
