// The copies behind the query functions, over a title list already built and with the heap
// handed in, so that a caller (or a test) chooses both.
#pragma once

#include <kytcatalog/TitleChain.h>
#include <kytcatalog/kytcatalog.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class DMessageApplicationList;

namespace kytcatalog {

// Every application, or only the one whose identifier equals *onlyApplication, with its
// categories and their message types, appended to *list. 0, or 8 when memory ran out.
KYT_EXPORT int copyApplications(const DMessageApplicationList& titles,
                                const HString* onlyApplication, APPLLIST** list, Allocate allocate);
// The message types of one category of one application that match the pattern.
KYT_EXPORT int copyMessageTypes(const DMessageApplicationList& titles, const HString& pattern,
                                const HString& applicationId, const HString& category,
                                MTLIST** list, Allocate allocate);

} // namespace kytcatalog
