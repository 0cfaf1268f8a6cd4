// A client header from the rules.
#include <kytconn/KytAPIServer.h>
#include <kytscreen/DScreenField.h>
