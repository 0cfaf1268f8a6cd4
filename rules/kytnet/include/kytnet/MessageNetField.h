// The field entry of a network layout: where a field starts in the network text (with or
// without its option letter), where it ends, and the read-back test of a written field.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class CMessage;
class CMessageMessageField;
struct LayoutMappingContext;
struct MappingContext;

class KYT_EXPORT CMessageNetField : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"541"};

  // 1 read; 0 another record code (no text) or a sub-rule failed (its text).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  // The walk's calls: outcome 0 error with text, 1 mapped or absent, 2 an identify check ended
  // in error. The layout index is never changed.
  int mapFromNet(const LayoutMappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int& index) const;
  int mapToNet(const LayoutMappingContext& context, HString& text, KytAPIFieldReference& reference,
               int& index) const;
  // The same with the message layout's field entry already found. The field is mapped under its
  // own network id; the context gives the services, release character and error text.
  int mapFromNet(const CMessageMessageField& entry, const MappingContext& context,
                 const HString& text, int& cursor, KytAPIFieldReference& reference) const;
  int mapToNet(const CMessageMessageField& entry, const MappingContext& context, HString& text,
               KytAPIFieldReference& reference) const;
  // 1 found (or need not be) with the separator to skip and the option; 0 not found, with the
  // separator tried last.
  int startSeparatorInNetworkBuffer(const HString& text, int cursor, HString& separator,
                                    const CMessageMessageField* entry, HString& option) const;
  // Whether the field's definitions have network rules for it: 1, or 0 with a "kytmtg" text.
  int validateField(const HString& messageCategory, const CMessage& message, HString& error,
                    const HString& layoutId) const;
  // The message layout's entry of this field, or null when the layout has none; the thread
  // keeps the entries it found last.
  const CMessageMessageField* messageField(const CMessage& message) const;
  int controlType() const { return 0; }

  HString fieldName() const { return fieldName_.text(this); }
  std::string_view fieldNameView() const { return fieldName_.view(this); }
  HString id() const { return id_.text(this); }
  HString startOfFieldSeparatorWithoutOption() const { return startWithout_.text(this); }
  HString startOfFieldSeparatorWithOption() const { return startWith_.text(this); }
  HString endOfFieldSeparator() const { return end_.text(this); }
  std::string_view idView() const { return id_.view(this); }
  std::string_view startOfFieldSeparatorWithoutOptionView() const {
    return startWithout_.view(this);
  }
  std::string_view startOfFieldSeparatorWithOptionView() const { return startWith_.view(this); }
  std::string_view endOfFieldSeparatorView() const { return end_.view(this); }
  HString emptyOption() const { return emptyOption_.text(this); }
  const CBuffer* fieldNamePointer() const { return fieldName_.get(this); }
  const CBuffer* idPointer() const { return id_.get(this); }
  const CBuffer* startOfFieldSeparatorWithoutOptionPointer() const {
    return startWithout_.get(this);
  }
  const CBuffer* startOfFieldSeparatorWithOptionPointer() const { return startWith_.get(this); }
  const CBuffer* endOfFieldSeparatorPointer() const { return end_.get(this); }
  const CBuffer* emptyOptionPointer() const { return emptyOption_.get(this); }
  void setFieldNamePointer(const CBuffer* b) { fieldName_.set(this, b); }
  void setIdPointer(const CBuffer* b) { id_.set(this, b); }
  void setStartOfFieldSeparatorWithoutOptionPointer(const CBuffer* b) {
    startWithout_.set(this, b);
  }
  void setStartOfFieldSeparatorWithOptionPointer(const CBuffer* b) { startWith_.set(this, b); }
  void setEndOfFieldSeparatorPointer(const CBuffer* b) { end_.set(this, b); }
  void setEmptyOptionPointer(const CBuffer* b) { emptyOption_.set(this, b); }
  // The identify checks.
  const CCheckList* identifyList() const { return identifyList_.get(this); }
  void setIdentifyList(const CCheckList* list) { identifyList_.set(this, list); }
  const CExpressionList* identifyExpressionList() const {
    return identifyExpressionList_.get(this);
  }
  void setIdentifyExpressionList(const CExpressionList* list) {
    identifyExpressionList_.set(this, list);
  }
  int fieldPosition() const { return fieldPosition_.get(); }
  int endOfFieldSeparatorAlwaysChecked() const { return alwaysChecked_.get(); }
  int presence() const { return presence_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(fieldName_, fieldPosition_, id_, startWithout_, startWith_, end_,
                    alwaysChecked_, presence_, identifyList_, identifyExpressionList_,
                    emptyOption_);
  }

private:
  const CMessageMessageField* findMessageField(const CMessage& message) const;

  ArenaText fieldName_;
  ArenaSigned fieldPosition_;
  ArenaText id_;
  ArenaText startWithout_;
  ArenaText startWith_;
  ArenaText end_;
  ArenaSigned alwaysChecked_;
  ArenaSigned presence_;
  ArenaRef<const CCheckList> identifyList_;
  ArenaRef<const CExpressionList> identifyExpressionList_;
  ArenaText emptyOption_;
};

static_assert(sizeof(CMessageNetField) == 44 && alignof(CMessageNetField) == 1);
