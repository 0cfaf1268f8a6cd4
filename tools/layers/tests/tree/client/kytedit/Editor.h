// The client includes windows and every group below.
#include <haldenui/HWindow.h>
#include <kytdata/DMessage.h>
#include <kytsvc/KytCProfile.h>
#include <kyttran/pdu.h>
