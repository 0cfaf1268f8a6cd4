// Reading subfield definitions with their error groups and report lines.
#include <kytdefs/DefinitionNetworks.h>
#include <kytdefs/Subfield.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/RelatedDataMarkers.h>

#include <kytprim/BufferList.h>
#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <cstdio>

namespace {

// Reads a subfield's record into arena members, then judges values against what was read. The
// readers share one text and one position, so each field has to be taken in record order, even
// where its value is dropped. Checking a value gathers related data, runs the checks into a result
// list and lets the condition decide over those results; a subfield without a condition accepts
// whatever it gets. Screen text arrives through checkControl, and message data through
// checkDataArea, which has a visitor judge each subfield while it is read. Both end in
// checkSubfield, so the two paths judge a value alike.
constexpr int retypeComparisonLiteral = 387;

// The position moves on by one even when the character is no digit; such a character counts as 0,
// so reading goes on with the next field.
int getDigit(HString& text, int& position) {
  char d = fieldCharacters(text, position, 1).view()[0];
  ++position;
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

// A null report means that nobody collects these lines, and the call does nothing.
void addReportLine(DSortedDataList* report, const HString& key1, const HString& key2) {
  if (!report) return;
  DSortedData line(0);
  line.setKey1(key1);
  line.setKey2(key2);
  report->add(line);
}

} // namespace

// Returns 1 when the whole record was read and 0 at the first part that fails. A sub-rule's
// pointer is stored before its result is tested, so after a 0 the object may be partly filled and
// its members should not be relied on.
int CSubfield::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CSubfield>(text, position)) return 0;
  CBufferList* aliases = nullptr;
  int read = extractSharedRule<CBufferList, SharedKindName::hStringList>(aliases, text, position,
                                                                         error, rules);
  aliasList_.set(this, aliases);
  if (!read) return 0;
  getLLString(text, position); // not kept
  status_.set(getDigit(text, position));
  affectsImbeddedMessageType_.set(getBoolean(text, position));
  getBoolean(text, position); // not kept
  retype_.set(getBoolean(text, position));
  CNetworkIdList* networks = nullptr;
  read = extractNetworkIdList(networks, text, position, error, rules);
  networkIdList_.set(this, networks);
  if (!read) return 0;
  CCheckList* checks = nullptr;
  read = extractSharedRule(checks, text, position, error, rules);
  checkList_.set(this, checks);
  if (!read) return 0;
  getLLString(text, position); // not kept
  CExpressionList* condition = nullptr;
  read = extractSharedRule(condition, text, position, error, rules);
  checkingExpressionList_.set(this, condition);
  if (!read) return 0;
  if (!extractErrorGroup(text, position, error, rules)) return 0;
  CBufferList* inserts = nullptr;
  read = extractSharedRule<CBufferList, SharedKindName::hStringList>(inserts, text, position, error,
                                                                     rules);
  overrideErrorValues_.set(this, inserts);
  if (!read) return 0;
  getLLString(text, position);                                               // not kept
  // The shared rule's text is taken just for its length: the position has to pass it, or the
  // related check list behind it would be read from the wrong place.
  position += static_cast<int>(takeSharedRuleText(text, position).length()); // not read
  CCheckList* related = nullptr;
  read = extractSharedRule(related, text, position, error, rules);
  relatedList_.set(this, related);
  if (!read) return 0;
  // A number above 0 is not stored in the subfield; it goes to the exit report as at least five
  // digits, so 42 is listed as "00042". 0 or less leaves no line.
  int retypeExit = getInteger(text, position);
  if (retypeExit > 0) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", retypeExit);
    addReportLine(rules.exitReport(), getLiteral(retypeComparisonLiteral), HString(digits));
  }
  getMultiLineString(text, position); // not kept
  return 1;
}

// Reads the group name and the error number, and turns the group into the message file that
// invalidValueText later reads from. An unknown group fails the record, with a text naming the
// category, the field (with its option, if there is one) and the group.
int CSubfield::extractErrorGroup(HString& text, int& position, HString& error,
                                 DClientRules& rules) {
  HString group = getLLString(text, position);
  // The number is read before the group is tested, because it stands in the record even when the
  // group is empty.
  overrideErrorNumber_.set(getInteger(text, position));
  if (group.isEmpty()) return 1;
  HString file;
  if (!rules.errorGroupFile(group, file)) {
    HString field = rules.fieldName();
    if (!rules.option().isEmpty()) field += HString(" ") + rules.option();
    error =
        getErrorMessage("kytmtg", kytmtg::errorGroupUnknown, {rules.fieldCategory(), field, group});
    return 0;
  }
  overrideErrorFile_.set(this, rules.getString(file));
  addReportLine(rules.overrideErrorMessageReport(), group,
                HString(std::to_string(overrideErrorNumber())));
  return 1;
}

int CSubfieldEntry::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  getInteger(text, position); // the entry's length, not used
  return CSubfield::extractData(text, position, error, rules);
}

HString replaceInsertMarkers(const HString& text, const DRelatedDataList& related) {
  return replaceRelatedDataMarkers(text, related, MarkerName::digits);
}

// Error number 0 means no text of its own, which gives the general one. Otherwise the templates,
// with their markers replaced from the related data, become the inserts in list order; without a
// template list the message gets no inserts.
HString CSubfield::invalidValueText(const DRelatedDataList& related) const {
  if (overrideErrorNumber() == 0) return getErrorMessage("kytmp", kytmp::subfieldInvalid);
  std::vector<HString> inserts;
  if (const CBufferList* templates = overrideErrorValues())
    for (int i = 1; i <= templates->count(); ++i)
      inserts.push_back(replaceInsertMarkers(templates->elementAtPosition(i), related));
  return getErrorMessage(overrideErrorFile(), overrideErrorNumber(), inserts);
}

// Returns 1 for valid and 0 with error set. The subfield's own error text is used when the checks
// ran and the condition turned the value down; if gathering or checking itself fails, the text
// from that step stays, and the general text fills in when there is none.
int CSubfield::checkSubfield(const KytAPIFieldReference& reference, const CheckContext& context,
                             HString& error, const KytAPIMessageManipulationReport& report,
                             const HString& value) const {
  const CExpressionList* condition = checkingExpressionList();
  if (!condition || condition->count() == 0) return 1;
  // An absent subfield with status 1 passes. With status 2 it passes when it lies behind the last
  // one present: if that is 3, an absent "4" passes, while an absent "2" goes on to the condition
  // like any other.
  if (!report.subfieldPresent()) {
    if (status() == 1) return 1;
    if (status() == 2 && readDecimal(reference.subfield(), 1, int(reference.subfield().length())) >
                             report.lastSubfield())
      return 1;
  }
  DRelatedDataList related;
  DResultList results;
  const CCheckList* relatedChecks = relatedList();
  const CCheckList* checks = checkList();
  int position = 1;
  // The related data comes first because the checks are given it; if gathering it fails, the
  // checks do not run.
  bool ran =
      (!relatedChecks || relatedChecks->getRelatedData(value, related, reference, context, error)) &&
      (!checks ||
       checks->check(value, HString(), position, related, 0, reference, context, error, results));
  if (ran) {
    HString unused(' '); // not empty, so it takes no result's text: the error is made below
    if (condition->evaluate(results, unused)) return 1;
    if (overrideErrorNumber() != 0) {
      error = invalidValueText(related);
      return 0;
    }
  }
  if (error.isEmpty()) error = getErrorMessage("kytmp", kytmp::subfieldInvalid);
  return 0;
}

namespace {

// The next CR LF line of text from start (1-based), empty past the end; start moves past it.
HString nextLine(const HString& text, std::size_t& start, bool& usedUp) {
  std::string_view v = text.view();
  // An empty text is used up at the first call, and a CR LF at the very end opens no further line.
  if (start > v.size()) {
    usedUp = true;
    return HString();
  }
  std::size_t end = v.find("\r\n", start - 1);
  if (end == std::string_view::npos) {
    HString line(v.substr(start - 1));
    start = v.size() + 1;
    return line;
  }
  HString line(v.substr(start - 1, end - (start - 1)));
  // The find result counts from 0 and start from 1, so 3 covers the two characters of CR LF and
  // that difference. In "AB\r\nCD" the break is found at 2 and start becomes 5, the C.
  start = end + 3;
  return line;
}

// The reference's text for subfield n: a subfield list rarely reaches ten, and one digit needs
// no conversion.
HString subfieldNumber(int n) { return n >= 1 && n <= 9 ? HString(char('0' + n)) : HString(n); }

} // namespace

// Unless multiLine is 2, the whole text belongs to the subfield that the reference names, and last
// plays no part. With 2, the lines are dealt out to the subfields from the reference's number up
// to last, and the first failure ends the check.
int CSubfieldList::checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                                const CheckContext& context, HString& error,
                                const KytAPIMessageManipulationReport& report,
                                const HString& text) const {
  int first = readDecimal(reference.subfield(), 1, int(reference.subfield().length()));
  auto outside = [&](int n) {
    if (n >= 1 && n <= count()) return false;
    error = getErrorMessage("kytmp", kytmp::subfieldInvalid);
    return true;
  };
  if (multiLine != 2) {
    if (outside(first)) return 0;
    return elementAtPosition(first)->checkSubfield(reference, context, error, report, text);
  }
  KytAPIFieldReference copy = reference;
  // Lines that the text no longer has are checked as absent subfields, so their status can let
  // them pass. The rest of the report is kept, since status 2 needs its last subfield.
  KytAPIMessageManipulationReport absent = report;
  absent.setSubfieldPresent(0);
  std::size_t start = 1;
  bool usedUp = false;
  for (int n = first; n <= last; ++n) {
    if (outside(n)) return 0;
    HString line = nextLine(text, start, usedUp);
    copy.setSubfield(subfieldNumber(n));
    if (!elementAtPosition(n)->checkSubfield(copy, context, error, usedUp ? absent : report, line)) {
      if (usedUp && !text.isEmpty()) error = getErrorMessage("kytmp", kytmp::lineMissing, {HString(n - first + 1)});
      return 0;
    }
  }
  return 1;
}

namespace {

// The checks of a data area's subfields, each run as its subfield is read; the first that fails
// is the area's error.
class SubfieldChecks final : public SubfieldVisitor {
public:
  SubfieldChecks(const CSubfieldList& subfields, KytAPIFieldReference& reference,
                 KytAPIMPMessageErrorList& errors, const CheckContext& context)
      : subfields_(subfields), reference_(reference), errors_(errors), context_(context) {}

  // Points the shared reference at subfield n. take checks and reports with this same reference,
  // so it has to be set for n before take is called for n.
  const KytAPIFieldReference& subfield(int n) override {
    reference_.setOption(0);
    reference_.setSubfield(subfieldNumber(n));
    return reference_;
  }
  bool take(int n, const KytAPIMessageManipulationReport& report, const HString& value) override {
    HString error;
    if (subfields_.elementAtPosition(n)->checkSubfield(reference_, context_, error, report, value))
      return true;
    errors_.add(KytAPIMPMessageError(reference_, error, 1));
    failed_ = true;
    return false;
  }
  bool failed() const { return failed_; }

private:
  const CSubfieldList& subfields_;
  KytAPIFieldReference& reference_;
  KytAPIMPMessageErrorList& errors_;
  const CheckContext& context_;
  bool failed_ = false;
};

} // namespace

// The caller's reference is changed on the way and is not restored. 0 means that a subfield
// failed, with its error already added.
int CSubfieldList::checkDataArea(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                                 const CheckContext& context) const {
  KytAPIMessageManipulationReport report;
  HString value;
  SubfieldChecks checks(*this, reference, errors, context);
  context.access.readSubfields(context.message, count(), report, value, checks);
  if (checks.failed()) return 0;
  // A data area without any subfield adds an error but still returns 1, unlike a failed subfield.
  // The failure test stands before this, so one call does not add both errors.
  if (report.lastSubfield() == 0)
    errors.add(KytAPIMPMessageError(
        reference,
        getErrorMessage("kytmp", kytmp::dataAreaEmpty,
                        {reference.name(), HString(std::to_string(reference.dataArea()))}),
        1));
  return 1;
}

// Adds the reference when the subfield is marked for retyping and the message holds a value there;
// an empty value adds nothing.
void CSubfield::buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                                    DRetypeList& retypes) const {
  if (!retype()) return;
  KytAPIMessageManipulationReport report;
  HString value;
  context.access.readWithReport(context.message, reference, report, value);
  if (!value.isEmpty()) retypes.add(DRetype(reference));
}

void CSubfieldList::buildRetypeDataList(const CheckContext& context,
                                        KytAPIFieldReference& reference,
                                        DRetypeList& retypes) const {
  // Option 0 is set once for the whole loop, while the subfield changes at each step; afterwards
  // the caller's reference still names the last subfield.
  reference.setOption(0);
  for (int n = 1; n <= count(); ++n) {
    reference.setSubfield(subfieldNumber(n));
    elementAtPosition(n)->buildRetypeDataList(context, reference, retypes);
  }
}
