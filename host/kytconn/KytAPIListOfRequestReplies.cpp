// The records of the requests in flight, keyed by request ID.
#include <kytconn/KytAPIListOfRequestReplies.h>

// Keeps the records of running requests sorted by request ID and prints them in parentheses,
// separated by blanks.
bool KytAPIListOfRequestReplies::add(const KytAPIRequestReplyHandle& record) {
  return HSortedMap<KytAPIRequestReplyHandle, unsigned long>::add(record);
}

void KytAPIListOfRequestReplies::removeElementWithKey(const unsigned long& key) {
  // An unknown key is an error of the caller and throws instead of passing silently.
  if (!HSortedMap<KytAPIRequestReplyHandle, unsigned long>::removeElementWithKey(key))
    halden_detail::throwNotContainsKey();
}

HString KytAPIListOfRequestReplies::print() const {
  HString out("(");
  bool first = true;
  for (const KytAPIRequestReplyHandle& record : *this) {
    if (!first) out += ' ';
    first = false;
    out += record->print();
  }
  out += ')';
  return out;
}
