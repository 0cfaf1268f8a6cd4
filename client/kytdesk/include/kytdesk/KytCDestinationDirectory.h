// The destinations of the workstation's transport directory, as the logon window lists them:
// the profile is checked, the list read in directory order and released again.
#pragma once

#include <kytdesk/KytCServerDescription.h>

#include <memory>
#include <vector>

struct APPL_ENTRY;
struct EI_A;

namespace kytdesk {

using Destinations = std::vector<std::unique_ptr<KytCServerDescription>>;

// Throws HException with message 1301 of "kytcmsg" (the transport's error lines) when the check
// or the list fails, and with message 1805 when the directory lists no destination.
KYT_EXPORT Destinations readDestinations();

// One entry's texts and switches; each text is read within its own field, so an entry whose field
// lacks its terminating zero cannot run into the next one.
KYT_EXPORT void fillDescription(KytCServerDescription& description, const APPL_ENTRY& entry);

// The five error lines of the area, trailing blanks stripped, each that is not empty followed by ",".
KYT_EXPORT std::vector<HString> errorLines(const EI_A& area);

} // namespace kytdesk
