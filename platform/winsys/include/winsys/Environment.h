// Environment variables, and the search of a file along the directories an environment
// variable lists (':' separated), as the runtime's environment search does on Windows.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <optional>

namespace winsys {

// The value of the variable; none when it is not set (a set but empty variable gives "").
KYT_EXPORT std::optional<HString> getEnv(const char* name);
// The value, or "" when the variable is not set.
KYT_EXPORT HString getEnvOrEmpty(const char* name);
// Sets (overwriting) or removes a variable of this process; false when the name is unusable.
KYT_EXPORT bool setEnv(const char* name, const HString& value);
KYT_EXPORT bool unsetEnv(const char* name);

// "<dir>/<fileName>" for the first directory of the variable's list that holds a file (not a
// directory) of that name; "" when none does or the variable is not set. Empty list elements are
// skipped, a directory ending in '/' gets no second one. The current directory is not searched
// unless the list names it.
KYT_EXPORT HString searchEnvPath(const HString& fileName, const char* envVarName);

} // namespace winsys
