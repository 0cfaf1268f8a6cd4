// The host side reaches up into the rules, listed.
#include <kytdata/MessageProcessing.h>
