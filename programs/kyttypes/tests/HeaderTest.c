/* The message type list's header compiles as C. */
#include <kyttypes/kyttypes.h>

int kyttypesRecordSizeInC(void);
int kyttypesRecordSizeInC(void) {
  return (int)(sizeof(APPLLIST) + sizeof(CATLIST) + sizeof(MTLIST));
}
