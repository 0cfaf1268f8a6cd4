// The check a trace file name passes before the client takes it: the command line, the logon
// window and the profile window ask the same question.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

namespace kytsvc {

// The file can be read, or else made; an existing file is never truncated.
KYT_EXPORT bool canOpenOrCreate(const HString& path);

} // namespace kytsvc
