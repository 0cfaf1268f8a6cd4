// The platform reaches up into a group.
#include <kyt/Export.h>
#include <kytcore/TextCatalogue.h>
