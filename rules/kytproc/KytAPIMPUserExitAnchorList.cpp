/*
 * Frees what hangs on the reserved anchors when the list is terminated: for each reserved id
 * present, the cache's elements, the cache, the list entry and then the anchor. Anchors under
 * other ids stay as they are, and a second call finds nothing left to free.
 */
#include <kytproc/KytAPIMPReferenceCache.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>

KytAPIMPUserExitAnchorList::~KytAPIMPUserExitAnchorList() = default;

void KytAPIMPUserExitAnchorList::initializeAnchorList() {}

void KytAPIMPUserExitAnchorList::terminateAnchorList() {
  static const char* const reserved[] = {
      KytAPIMPUserExitAnchor::correspondentAnchor,
      KytAPIMPUserExitAnchor::nicknameAnchor,
      KytAPIMPUserExitAnchor::currencyAnchor,
      KytAPIMPUserExitAnchor::authenticationInfoAnchor,
  };
  for (const char* id : reserved) {
    if (!containsElementWithKey(id)) continue;
    KytAPIMPUserExitAnchor* anchor = elementWithKey(id);
    auto* cache = static_cast<KytAPIMPReferenceCache*>(anchor->anchor());
    if (cache) {
      cache->deleteElements();
      delete cache;
    }
    removeElementWithKey(id);
    // The exits create reserved anchors with new and hand them over; nobody else frees them.
    delete anchor;
  }
}
