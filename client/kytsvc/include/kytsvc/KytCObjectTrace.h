// The instance trace records of the client services: every counted class writes one record of
// group CLObject at creation and one at its end, with its class name and instance number.
#pragma once

#include <kytcore/KytAPITrace.h>

#include <kyt/Export.h>

class KYT_EXPORT KytCObjectTrace {
public:
  static constexpr unsigned long created = 1001;
  static constexpr unsigned long destroyed = 1002;
  static constexpr const char* library = "kytctrce.dll";

  // Writes the record textId of "kytctrce" when the group is traced.
  static void write(unsigned long textId, const char* classId, unsigned long instanceNumber);
  // The same record of another group and text library (the editor's).
  static void write(KytAPITrace::TraceGroup group, const char* textLibrary, unsigned long textId,
                    const char* classId, unsigned long instanceNumber);
};
