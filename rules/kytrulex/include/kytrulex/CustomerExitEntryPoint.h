// The binding of the customer exit library: kytcust.so in the installation's plug-in directory,
// loaded at the first call of the process, its identification traced once per load, and the
// entries of its twenty-one customer exits looked up by their plain names once per load; a name
// without an entry is looked up again at each call, so that its call says why.
// Used on the thread that processes messages; no lock.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

// unload 0: the entry of the exit named exitName, loading the library first when it is not
// loaded; null when the library cannot be loaded, lacks KytXUserGetLibraryId or lacks the exit,
// with the reason in errorText (left alone otherwise), and the failure logged as an exception.
// The next call tries again. unload nonzero: traces the release and forgets the library (the
// code stays mapped, as every plug-in does); exitName and errorText are not used; null.
KYT_EXPORT void* customerUserExitEntryPoint(const HString& exitName, HString& errorText,
                                            int unload);
// The same for a name that outlives the call, without building a string of it.
KYT_EXPORT void* customerUserExitEntryPoint(const char* exitName, HString& errorText, int unload);

// True while the library bound is the one this build installed (its identification and the
// build's mark), whose exits look at nothing they are given: a caller may then hand them empty
// forms of its arguments. Any other library, a copy of the shipped source included, gets every
// argument.
KYT_EXPORT bool customerExitsAreTheShippedOnes();
// True while that library is bound and its calls are not traced: its exits then leave everything
// to the built-in rules, and the read, subfield and cross-field exits are not called at all.
KYT_EXPORT bool shippedCustomerExitsUntraced();
// Moves at every load and release of the library: what was kept under one binding stands only
// while it has not moved.
KYT_EXPORT std::uint64_t customerExitBindings();

// The file name of the customer exit library in the plug-in directory.
inline constexpr const char* customerExitLibraryFile = "kytcust.so";
// Its name in texts and traces.
inline constexpr const char* customerExitLibraryName = "kytcust";
