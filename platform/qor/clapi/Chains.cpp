// Release of nested chains.
#include "Chains.h"

namespace qor {

// Frees linked records together with the chains hanging from them. Each loop reads the next
// pointer and releases the inner chains before the record itself, since neither can be reached
// once it is freed. A null list does nothing.
void freeMessageTypes(PSMTAPPLICATION list) {
  while (list) {
    PSMTAPPLICATION next = list->next;
    for (PSMTCATEGORY c = list->categories; c;) {
      PSMTCATEGORY nextCategory = c->next;
      freeChain(c->types);
      std::free(c);
      c = nextCategory;
    }
    std::free(list);
    list = next;
  }
}

void freeQueueEntries(PSQUEUEENTRY list) {
  while (list) {
    PSQUEUEENTRY next = list->next;
    freeChain(list->properties);
    freeChain(list->keys);
    std::free(list);
    list = next;
  }
}

void freeMessageList(PSMSGLISTENTRY list) {
  while (list) {
    PSMSGLISTENTRY next = list->next;
    freeChain(list->keys);
    std::free(list);
    list = next;
  }
}

} // namespace qor
