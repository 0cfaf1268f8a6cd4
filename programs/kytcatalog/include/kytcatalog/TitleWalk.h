// The walk over a title list in the order the query functions and the list class give it: the
// applications by identifier; an application's categories in its own order, each taken from
// the list's category set by name; a category's message types by message identifier.
#pragma once

#include <kyt/Export.h>

class DMessageApplication;
class DMessageApplicationList;
class DMessageCategory;
class DMessageType;

namespace kytcatalog {

// What the walk does after a step: go on, end the siblings of this step (the rest of the
// application's categories or of the category's types; for an application, its categories), or
// end the whole walk.
enum class Walk { Go, EndLevel, Stop };

class TitleVisitor {
public:
  virtual Walk application(const DMessageApplication& application) = 0;
  virtual Walk category(const DMessageCategory& category) = 0;
  virtual Walk messageType(const DMessageType& type) = 0;

protected:
  ~TitleVisitor() = default;
};

// False when a step ended the whole walk.
KYT_EXPORT bool walkTitles(const DMessageApplicationList& list, TitleVisitor& visitor);

} // namespace kytcatalog
