// Subfield definitions: status, checks with their checking expression, override error text,
// aliases, retype flag and network definitions of one subfield; the subfields of a data area.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class CBufferList;
class CCheckList;
class CExpressionList;
class CNetworkIdList;
class DClientRules;
struct CheckContext;
class DRelatedDataList;
class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMPMessageErrorList;
class DRetypeList;

namespace kytmtg {
inline constexpr int errorGroupUnknown = 9388;
} // namespace kytmtg
namespace kytmp {
inline constexpr int subfieldInvalid = 2101;
// A multi-line text that stops before a line the field must hold.
inline constexpr int lineMissing = 2264;
inline constexpr int dataAreaEmpty = 2113;
} // namespace kytmp

// Replaces every insert marker ("%" and decimal digits) by the value of the related data item of
// that name, left to right; inserted text is not scanned again, and a marker naming no item stays.
KYT_EXPORT HString replaceInsertMarkers(const HString& text, const DRelatedDataList& related);

class KYT_EXPORT CSubfield : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"009"};

  // 1 read; 0 another code (no text), a failing sub-rule (its text) or an unknown error group
  // (9388).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  CBufferList* aliasList() const { return aliasList_.get(this); }
  void setAliasList(const CBufferList* list) { aliasList_.set(this, list); }
  int status() const { return status_.get(); }
  int affectsImbeddedMessageType() const { return affectsImbeddedMessageType_.get(); }
  int retype() const { return retype_.get(); }
  CNetworkIdList* networkIdList() const { return networkIdList_.get(this); }
  void setNetworkIdList(const CNetworkIdList* list) { networkIdList_.set(this, list); }
  CCheckList* checkList() const { return checkList_.get(this); }
  void setCheckList(const CCheckList* list) { checkList_.set(this, list); }
  CExpressionList* checkingExpressionList() const { return checkingExpressionList_.get(this); }
  void setCheckingExpressionList(const CExpressionList* list) {
    checkingExpressionList_.set(this, list);
  }
  HString overrideErrorFile() const { return overrideErrorFile_.text(this); }
  const CBuffer* overrideErrorFilePointer() const { return overrideErrorFile_.get(this); }
  void setOverrideErrorFilePointer(const CBuffer* b) { overrideErrorFile_.set(this, b); }
  int overrideErrorNumber() const { return overrideErrorNumber_.get(); }
  CBufferList* overrideErrorValues() const { return overrideErrorValues_.get(this); }
  void setOverrideErrorValues(const CBufferList* list) { overrideErrorValues_.set(this, list); }
  CCheckList* relatedList() const { return relatedList_.get(this); }
  void setRelatedList(const CCheckList* list) { relatedList_.set(this, list); }

  // 1 the value is valid; 0 invalid with error: the override message, the checks' own text, or
  // 2101. The report is that of the read of the value (presence, highest subfield present).
  int checkSubfield(const KytAPIFieldReference& reference, const CheckContext& context,
                    HString& error, const KytAPIMessageManipulationReport& report,
                    const HString& value) const;
  // A retype subfield with data at the reference joins the retype list.
  void buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                           DRetypeList& retypes) const;
  // The error text of an invalid value: the override message with its inserts (markers replaced
  // from the related data) when the subfield has one, else message 2101.
  HString invalidValueText(const DRelatedDataList& related) const;

private:
  int extractErrorGroup(HString& text, int& position, HString& error, DClientRules& rules);

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(aliasList_, status_, affectsImbeddedMessageType_, retype_, networkIdList_,
                    checkList_, checkingExpressionList_, overrideErrorFile_, overrideErrorNumber_,
                    overrideErrorValues_, relatedList_);
  }

private:
  ArenaRef<CBufferList> aliasList_;
  ArenaSigned status_;
  ArenaSigned affectsImbeddedMessageType_;
  ArenaSigned retype_;
  ArenaRef<CNetworkIdList> networkIdList_;
  ArenaRef<CCheckList> checkList_;
  ArenaRef<CExpressionList> checkingExpressionList_;
  ArenaText overrideErrorFile_;
  ArenaSigned overrideErrorNumber_;
  ArenaRef<CBufferList> overrideErrorValues_;
  ArenaRef<CCheckList> relatedList_;
};

// An entry is its length (not used) and the subfield record.
class KYT_EXPORT CSubfieldEntry : public CSubfield {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
};

class KYT_EXPORT CSubfieldList : public CRecordList<CSubfieldList, CSubfieldEntry> {
public:
  static constexpr RecordCode recordCode{"010"};
  static constexpr SharedKindName sharedKind = SharedKindName::subfieldList;

  // The text of a screen control: one subfield, or (multi-line 2) the subfields from the
  // reference's up to last, one per CR LF line. 1 valid, 0 with error (2101 for a subfield the
  // definition does not have).
  int checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                   const CheckContext& context, HString& error,
                   const KytAPIMessageManipulationReport& report, const HString& text) const;
  // Checks every subfield of the data area the reference addresses as the message holds it: 0 at
  // the first invalid one (its error added), else 1, with 2113 added when none holds data.
  int checkDataArea(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                    const CheckContext& context) const;
  // Each subfield of the data area the reference addresses, in order.
  void buildRetypeDataList(const CheckContext& context, KytAPIFieldReference& reference,
                           DRetypeList& retypes) const;
  void init() {}
};

static_assert(sizeof(CSubfield) == 44 && alignof(CSubfield) == 1);
static_assert(sizeof(CSubfieldEntry) == 44);
static_assert(sizeof(CSubfieldList) == 4 && alignof(CSubfieldList) == 1);
