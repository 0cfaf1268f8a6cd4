/*
 * Files an untyped pointer under a string id. Copies and assignments take over the address alone,
 * so several anchors can point to the same data, and destroying an anchor does not free it.
 * Equality looks at the id and ignores the pointer. The four constants are the reserved ids that
 * terminateAnchorList clears away together with their caches.
 */
#include <kytproc/KytAPIMPReferenceCache.h>
#include <kytproc/KytAPIMPUserExitAnchor.h>

const char* const KytAPIMPUserExitAnchor::correspondentAnchor = "CorrespondentAnchor";
const char* const KytAPIMPUserExitAnchor::nicknameAnchor = "NicknameAnchor";
const char* const KytAPIMPUserExitAnchor::currencyAnchor = "CurrencyAnchor";
const char* const KytAPIMPUserExitAnchor::authenticationInfoAnchor = "AuthenticationInfoAnchor";

KytAPIMPReferenceCache::~KytAPIMPReferenceCache() = default;

KytAPIMPUserExitAnchor::KytAPIMPUserExitAnchor(const KytAPIMPUserExitAnchor& other)
    : id_(other.id()), anchor_(other.anchor()) {}

KytAPIMPUserExitAnchor::~KytAPIMPUserExitAnchor() = default;

KytAPIMPUserExitAnchor& KytAPIMPUserExitAnchor::setId(const HString& id) {
  id_ = id;
  return *this;
}

KytAPIMPUserExitAnchor& KytAPIMPUserExitAnchor::setAnchor(void* anchor) {
  anchor_ = anchor;
  return *this;
}

KytAPIMPUserExitAnchor& KytAPIMPUserExitAnchor::operator=(const KytAPIMPUserExitAnchor& other) {
  if (this == &other) return *this;
  id_ = other.id();
  anchor_ = other.anchor();
  return *this;
}

bool KytAPIMPUserExitAnchor::operator==(const KytAPIMPUserExitAnchor& other) const {
  return id() == other.id();
}

HString key(KytAPIMPUserExitAnchor* anchor) { return anchor->key(); }
