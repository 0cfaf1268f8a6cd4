/* The query functions' header compiles as C. */
#include <kytcatalog/kytcatalog.h>

int kytcatalogRecordSizeInC(void);
int kytcatalogRecordSizeInC(void) {
  return (int)(sizeof(APPLLIST) + sizeof(CATLIST) + sizeof(MTLIST));
}
