// The editor's vocabulary: texts are read from the user resource library at each call.
#include <kytedit/KytMWMessageProcessingVocabulary.h>

#include <haldenui/HResourceId.h>

#include <iterator>

namespace {

// A row of the table below. Its place in the table is the user action it stands for, so rows may
// not be reordered or removed; several rows share otherAction, so a code cannot be turned back
// into its action.
struct ActionEntry {
  unsigned long text; // 0: none
  KytMWMessageProcessingVocabulary::CustomerUserAction code;
};

using Customer = KytAPICustomerMessageProcessing;

// Indexed by the user action.
constexpr ActionEntry actions[] = {
    {0, Customer::otherAction},     {14839, Customer::accept},
    {14840, Customer::acceptWithParameter}, {14853, Customer::cancel},
    {14854, Customer::cancelMessageTypeSelection}, {14850, Customer::deleteMessage},
    {14851, Customer::deleteByRouting}, {14841, Customer::moveTo},
    {14842, Customer::reject},      {14843, Customer::replace},
    {14844, Customer::requeue},     {14845, Customer::routeToEdit},
    {14846, Customer::copyToPrint}, {14883, Customer::otherAction},
    {14884, Customer::otherAction}, {14847, Customer::routeToTelex},
    {14848, Customer::save},        {14849, Customer::saveAsTemplate},
    {14852, Customer::localPrint},  {0, Customer::otherAction},
    {0, Customer::otherAction},
};

// Ties a queue attribute's key to its display text and to the code given to customer code. The two
// are independent: the print row has a code but no text.
struct QueueEntry {
  const char* key;
  unsigned long text; // 0: none
  KytMWMessageProcessingVocabulary::CustomerQueueAttribute code;
};

// In the order the display texts are looked up.
constexpr QueueEntry queueKeys[] = {
    {KytMWMessageProcessingVocabulary::queueCreate, 14856, Customer::create},
    {KytMWMessageProcessingVocabulary::queueDispatch, 14861, Customer::dispatch},
    {KytMWMessageProcessingVocabulary::queueDisplay, 14857, Customer::display},
    {KytMWMessageProcessingVocabulary::queueEdit, 14858, Customer::edit},
    {KytMWMessageProcessingVocabulary::queueRetype, 14859, Customer::retype},
    {KytMWMessageProcessingVocabulary::queueAuthorize, 14860, Customer::authorize},
    {KytMWMessageProcessingVocabulary::queuePrint, 0, Customer::print},
};

// Returns a pointer into the constant table, valid for the life of the program, or null for a key
// that has no row.
const QueueEntry* queueEntry(const HString& key) {
  for (const QueueEntry& entry : queueKeys)
    if (key == entry.key) return &entry;
  return nullptr;
}

// Number 0 gives an empty string without touching the resource library.
HString text(unsigned long number) {
  return number ? HResourceId(number, "kytresus").string() : HString();
}

} // namespace

// The table has 21 rows, so action 7 reads text 14841 while 21 and above give an empty string
// instead of reading past the end.
HString KytMWMessageProcessingVocabulary::userActionAsString(UserAction action) {
  return action < std::size(actions) ? text(actions[action].text) : HString();
}

HString KytMWMessageProcessingVocabulary::queueAttributeAsString(const HString& key) {
  const QueueEntry* entry = queueEntry(key);
  return entry ? text(entry->text) : HString();
}

// An action beyond the table is reported as otherAction, the same code as a row that has no closer
// match.
KytMWMessageProcessingVocabulary::CustomerUserAction
KytMWMessageProcessingVocabulary::customerUserAction(UserAction action) {
  return action < std::size(actions) ? actions[action].code : Customer::otherAction;
}

// Keys without a row are skipped, so the result can be smaller than the input, and empty.
HSet<KytMWMessageProcessingVocabulary::CustomerQueueAttribute>
KytMWMessageProcessingVocabulary::customerQueueAttributes(const HSet<HString>& queueRelatedData) {
  HSet<CustomerQueueAttribute> codes;
  for (const HString& element : queueRelatedData)
    if (const QueueEntry* entry = queueEntry(element)) codes.add(entry->code);
  return codes;
}
