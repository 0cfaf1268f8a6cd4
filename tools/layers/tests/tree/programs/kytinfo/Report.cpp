// An outside program takes the rules but no window.
#include <kytproc/KytMPAPI.h>
#include <kytsvc/KytCMessageBox.h>
