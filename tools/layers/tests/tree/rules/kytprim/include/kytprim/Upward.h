// Goes up: the values below may not know the data tree.
#include <kytdata/DMessage.h>
#include <kytprim/Buffer.h>
