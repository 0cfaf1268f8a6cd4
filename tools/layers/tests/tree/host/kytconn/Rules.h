// The host side reaches up into the rules.
#include <kytcore/KytAPITree.h>
#include <kytdata/DMessage.h>
