// The text form of an object to notify, taken only while the execute notifier holds it as
// alive: a record may outlive the host object it names, and a trace must not call into freed
// memory.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class HStandardNotifier;

namespace kytconn_detail {

// The object's asString when it is registered, else "NULL".
KYT_HIDDEN HString liveObjectText(HStandardNotifier* object);

} // namespace kytconn_detail
