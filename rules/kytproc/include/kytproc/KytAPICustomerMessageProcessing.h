// The customer's view of a message, at the place customer exit libraries include it from.
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>
