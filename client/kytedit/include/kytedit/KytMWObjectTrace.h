// The instance trace records of the editor: every counted class writes one record of group
// MPObject at creation and one at its end, with its class name and instance number.
#pragma once

#include <kyt/Export.h>

class KYT_EXPORT KytMWObjectTrace {
public:
  static constexpr unsigned long created = 2000;
  static constexpr unsigned long destroyed = 2001;
  static constexpr const char* library = "kytmtrce.dll";

  // Writes the record textId of "kytmtrce" when the group is traced.
  static void write(unsigned long textId, const char* classId, unsigned long instanceNumber);
};
