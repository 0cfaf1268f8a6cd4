// The exception trace function that programs install in the class library: each piece of a
// logged exception becomes part of an exception record ("X") of the API log file.
#pragma once

#include <halden/HException.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPITraceFunction : public HException::TraceFn {
public:
  KytAPITraceFunction();
  void write(const char* buffer) override;
  ~KytAPITraceFunction() override;

  // The whole exception record ("X") that logging the exception writes, as one text: for a log
  // of its own that is written in one piece.
  static HString recordOf(HException& exception);
};

// The one instance, constructed when kytcore is loaded.
class KYT_EXPORT KytAPITraceFunctionObject {
public:
  static KytAPITraceFunction KytAPITraceFn;
};
