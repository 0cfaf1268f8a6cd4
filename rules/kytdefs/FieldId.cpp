// Field definition keys: order, table encoding and reading.
#include <kytdefs/FieldId.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>

namespace {

int compareText(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// Orders by name, then option, so that all definitions of a name stand together and those of one
// option within them. CFieldList::getFieldDef relies on this sequence and on blank values sorting
// before others; a change here needs tables in the new order too.
int compareFieldKeys(const FieldKeyView& a, const FieldKeyView& b) {
  if (int c = compareText(a.fieldName, b.fieldName)) return c;
  if (int c = compareText(a.option, b.option)) return c;
  if (int c = compareText(a.messageCategory, b.messageCategory)) return c;
  if (int c = compareText(a.messageType, b.messageType)) return c;
  if (a.variant != b.variant) return a.variant < b.variant ? -1 : 1;
  if (int c = compareText(a.version, b.version)) return c;
  return compareText(a.release, b.release);
}

HString dumpFieldKey(const FieldKeyView& key) {
  // The variant is written last, as the readers below expect it, although it ranks before version
  // and release in the comparison.
  HString text("00710");
  for (std::string_view s :
       {key.fieldName, key.option, key.messageCategory, key.messageType, key.version, key.release})
    text += dumpLLString(HString(s.data(), s.size()));
  return text + dumpInteger(key.variant);
}

// Reads a key into strings of its own, for lookups that need no lasting element. The two flags are
// read only to get past them.
int DFieldKey::extractKeyLocally(HString& text, int& position) {
  if (!skipRecordCode<CFieldId>(text, position)) return 0;
  getBoolean(text, position);
  getBoolean(text, position);
  fieldName = getLLString(text, position);
  option = getLLString(text, position);
  messageCategory = getLLString(text, position);
  messageType = getLLString(text, position);
  version = getLLString(text, position);
  release = getLLString(text, position);
  variant = getInteger(text, position);
  return 1;
}

// The view points into this key's strings and must not outlive them or be used after they change.
FieldKeyView DFieldKey::view() const {
  return {fieldName.view(), option.view(),  messageCategory.view(), messageType.view(),
          variant,          version.view(), release.view()};
}

// Follows the same record layout as DFieldKey::extractKeyLocally, so the two must change together.
// Only a wrong record code gives 0; error stays untouched and CFieldList::get supplies the
// message.
int CFieldId::extractKey(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CFieldId>(text, position)) return 0;
  getBoolean(text, position);
  getBoolean(text, position);
  fieldName_.set(this, rules.extractString(text, position));
  option_.set(this, rules.extractString(text, position));
  messageCategory_.set(this, rules.extractString(text, position));
  messageType_.set(this, rules.extractString(text, position));
  version_.set(this, rules.extractString(text, position));
  release_.set(this, rules.extractString(text, position));
  variant_.set(getInteger(text, position));
  return 1;
}

// Filled by position: the variant is fifth, before version and release, unlike in the record.
FieldKeyView CFieldId::keyView() const {
  return {fieldName_.view(this),   option_.view(this), messageCategory_.view(this),
          messageType_.view(this), variant(),          version_.view(this),
          release_.view(this)};
}
