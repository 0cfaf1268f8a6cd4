// A dialog's life as the trace records it: numbered by its class's counter when it starts and
// marked in the class's active flag until it ends, once, whichever of term and the destructor
// comes first.
#pragma once

#include <halden/HString.h>

class KYT_EXPORT KytCDialogLife {
public:
  struct Class {
    const char* id;
    unsigned long counter = 0;
    int active = 0;
  };

  void start(Class& of);
  void end();
  unsigned long instanceNumber() const { return number_; }

private:
  Class* class_ = nullptr;
  unsigned long number_ = 0;
  bool ended_ = false;
};
