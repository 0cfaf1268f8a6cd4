// Copying and merging the results of a check run.
#include <kytprim/DResult.h>

DResultList& DResultList::operator=(const DResultList& other) {
  if (this == &other) return *this;
  removeAll();
  addAllFrom(other);
  return *this;
}

DResultList& DResultList::unionWith(const DResultList& other) {
  addAllFrom(other);
  return *this;
}
