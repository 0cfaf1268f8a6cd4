// Goes down only.
#include <kytprim/Upward.h>
#include <kytdefs/Window.h>
