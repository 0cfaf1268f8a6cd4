// What a check, a default setting or a screen walk reads besides its own records: the message
// part it works on and the access that answers for that part. The caller that owns the data
// builds it (the data tree for its own parts; a test with its scripted access) and hands it down
// with the call, so two messages checked at once never share an answering object.
#pragma once

class CheckMessageAccess;
class DMessage;

struct CheckContext {
  CheckMessageAccess& access;
  // Null when no data tree stands behind the call; the access then answers as without data. Not
  // const: the definitions hand the part on to what changes it (the erase on a new imbedded type).
  DMessage* message = nullptr;
};
