// The message screen layout follows the message layout entry for entry, so that the partner
// positions of the sequence brackets are the same in both.
#include "ScreenLayout.h"

namespace tablegen {

namespace {

constexpr int messageScreenKind = 1;
constexpr int occurrenceTitlesAtBothEnds = 0;

Record screenEntry(const LayoutEntry& e, const HString& layoutId) {
  switch (e.kind) {
    case LayoutEntry::field:
      return screenField(e.fieldEntry.name, e.fieldEntry.position, layoutId);
    case LayoutEntry::beginRS: {
      Record r("522");
      r.integer(e.number).integer(e.partner).text(e.title).integer(occurrenceTitlesAtBothEnds);
      return r.boolean(false).boolean(false);
    }
    case LayoutEntry::beginSequence: {
      Record r("526");
      r.integer(e.number).integer(e.partner).text(e.title).integer(0);
      return r.boolean(false).boolean(false);
    }
    case LayoutEntry::endRS:
      return Record("523").integer(e.number).integer(e.partner);
    case LayoutEntry::endSequence:
      return Record("527").integer(e.number).integer(e.partner);
    case LayoutEntry::imbeddedMessage:
      // The imbedded message's own default layout, whatever its type.
      return Record("528").integer(e.number).boolean(true).text("");
  }
  return Record();
}

} // namespace

Record screenLayout(const MessageDefinition& m, const HString& layoutId) {
  Record r("510");
  r.raw(" ").boolean(false).text("").integer(static_cast<int>(m.entries.size()));
  for (const LayoutEntry& e : m.entries) r.shared(screenEntry(e, layoutId));
  return r;
}

Record messageScreenIdList(const HString& layoutId, const Record& layout) {
  Record r("201");
  r.integer(1).code("200").text(layoutId).text("").raw(std::to_string(messageScreenKind));
  r.shared(checkList({})).text("").shared(condition({})).text("").boolean(false);
  r.record(layout);
  return r.integer(0); // no alias groups
}

} // namespace tablegen
