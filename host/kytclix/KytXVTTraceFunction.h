// The batch companion's exception trace function: the pieces of each exception report become
// error records of the server log, the first text line carrying the exception's location.
#pragma once

#include <halden/HException.h>

class KytXVTTraceFunction : public HException::TraceFn {
public:
  KytXVTTraceFunction();
  void write(const char* text) override;
  ~KytXVTTraceFunction() override;
};

// The one instance; the plug-in exports it under the plain name KytXVTTraceFn.
class KytXVTTraceFunctionObject {
public:
  static KytXVTTraceFunction& KytXVTTraceFn;
};
