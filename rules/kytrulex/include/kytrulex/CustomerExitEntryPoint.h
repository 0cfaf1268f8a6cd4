// The binding of the customer exit library: kytcust.so in the installation's plug-in directory,
// loaded at the first call of the process, its identification traced once per load, and the
// entries of its twenty-one customer exits looked up by their plain names once per load; a name
// without an entry is looked up again at each call, so that its call says why.
// Used on the thread that processes messages; no lock.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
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

// True while the library bound writes the exit at this place of customer_exit::all in the
// shipped form that looks at nothing it is given and leaves everything to the built-in rules
// (KYT_EXIT_LEFT_TO_THE_RULES, its mark naming that very exit): a caller may then hand it empty
// forms of its arguments. An exit written anew, in the shipped source or anywhere, gets every
// argument.
KYT_EXPORT bool customerExitLeftToTheRules(std::size_t exit);
// True while that exit is so and the calls are not traced: the read, subfield and cross-field
// exits are then not called at all.
KYT_EXPORT bool customerExitLeftToTheRulesUntraced(std::size_t exit);
// True while every exit that the shipped library writes in that form is so in the library bound,
// and the calls are not traced: the exits then answer from their arguments alone.
KYT_EXPORT bool customerExitsLeftToTheRulesUntraced();
// Moves at every load and release of the library: what was kept under one binding stands only
// while it has not moved.
KYT_EXPORT std::uint64_t customerExitBindings();

// The file name of the customer exit library in the plug-in directory.
inline constexpr const char* customerExitLibraryFile = "kytcust.so";
// Its name in texts and traces.
inline constexpr const char* customerExitLibraryName = "kytcust";
