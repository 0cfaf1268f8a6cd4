// The field reference belongs to the message processing layer; the rule primitives' headers
// include it from here.
#pragma once

#include <kytproc/KytAPIFieldReference.h>
