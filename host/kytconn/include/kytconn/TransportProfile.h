// The workstation's transport profile read as every road of the client reads it before it
// connects: the profile check first, then the directory service's list of destinations. The
// logon window and the batch programs use this one reader, so that a damaged profile is refused
// with the same text on both.
#pragma once

#include <halden/HString.h>
#include <kyttran/areas.h>

#include <vector>

namespace kytconn {

// Checks the profile of $KYT_DIR and reads its destination list into sppa (primitive list
// directory). False with the transport's error area when the check or the list fails; on success
// the list is the caller's to release with releaseTransportDirectory.
KYT_EXPORT bool readTransportDirectory(SPPA& sppa, EI_A& area);
KYT_EXPORT void releaseTransportDirectory(SPPA& sppa);

// The five error lines of the area, trailing blanks stripped, each that is not empty followed by
// ",".
KYT_EXPORT std::vector<HString> transportErrorLines(const EI_A& area);

// Message 1301 of "kytcmsg" naming $KYT_DIR (1815 when it is no directory): the profile cannot
// be read. The area's error lines go to the trace.
KYT_EXPORT HString transportProfileRefusal(const EI_A& area);

// True when the profile of $KYT_DIR can be read and lists a destination; otherwise false with the
// refusal as the logon window shows it (message 1805 for a profile without a destination).
KYT_EXPORT bool transportProfileReadable(HString& refusal);

} // namespace kytconn
