// The begin and end entries of a repeatable sequence in a network layout: the separators around
// the sequence and around each occurrence, whether the sequence and a further occurrence are
// there, and the repeatable-sequence levels of the reference that address the occurrence.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class CMessage;
class CMessageControlList;
class CMessageMessageBeginRS;
struct LayoutMappingContext;

class KYT_EXPORT CMessageNetBeginRS : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"542"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 an occurrence opened (one RS level more) or the sequence passed over whole (levels as
  // they were); 2 an identify check ended in error (passed over); 0 with 2230, 2231 or 2232.
  int mapFromNet(const LayoutMappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int& index) const;
  int mapToNet(const LayoutMappingContext& context, HString& text, KytAPIFieldReference& reference,
               int& index) const;
  int controlType() const { return 1; }
  const CMessageMessageBeginRS* messageBeginRS(const CMessage& message) const;

  int position() const { return position_.get(); }
  int endEntryIndex() const { return endEntryIndex_.get(); }
  HString startSeparator() const { return startSeparator_.text(this); }
  HString endSeparator() const { return endSeparator_.text(this); }
  HString startOccurrenceSeparator() const { return startOccurrenceSeparator_.text(this); }
  HString endOccurrenceSeparator() const { return endOccurrenceSeparator_.text(this); }
  const CBuffer* startSeparatorPointer() const { return startSeparator_.get(this); }
  const CBuffer* endSeparatorPointer() const { return endSeparator_.get(this); }
  const CBuffer* startOccurrenceSeparatorPointer() const {
    return startOccurrenceSeparator_.get(this);
  }
  const CBuffer* endOccurrenceSeparatorPointer() const { return endOccurrenceSeparator_.get(this); }
  void setStartSeparatorPointer(const CBuffer* b) { startSeparator_.set(this, b); }
  void setEndSeparatorPointer(const CBuffer* b) { endSeparator_.set(this, b); }
  void setStartOccurrenceSeparatorPointer(const CBuffer* b) {
    startOccurrenceSeparator_.set(this, b);
  }
  void setEndOccurrenceSeparatorPointer(const CBuffer* b) { endOccurrenceSeparator_.set(this, b); }
  int presence() const { return presence_.get(); }
  // The identify checks.
  const CCheckList* identifyList() const { return identifyList_.get(this); }
  void setIdentifyList(const CCheckList* list) { identifyList_.set(this, list); }
  const CCheckList* identifyOccurrenceList() const { return identifyOccurrenceList_.get(this); }
  void setIdentifyOccurrenceList(const CCheckList* list) {
    identifyOccurrenceList_.set(this, list);
  }
  const CExpressionList* identifyExpressionList() const {
    return identifyExpressionList_.get(this);
  }
  const CExpressionList* identifyOccurrenceExpressionList() const {
    return identifyOccurrenceExpressionList_.get(this);
  }
  void setIdentifyExpressionList(const CExpressionList* l) { identifyExpressionList_.set(this, l); }
  void setIdentifyOccurrenceExpressionList(const CExpressionList* l) {
    identifyOccurrenceExpressionList_.set(this, l);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(position_, endEntryIndex_, startSeparator_, endSeparator_,
                    startOccurrenceSeparator_, endOccurrenceSeparator_, presence_, identifyList_,
                    identifyExpressionList_, identifyOccurrenceList_,
                    identifyOccurrenceExpressionList_);
  }

private:
  ArenaSigned position_;
  ArenaSigned endEntryIndex_;
  ArenaText startSeparator_;
  ArenaText endSeparator_;
  ArenaText startOccurrenceSeparator_;
  ArenaText endOccurrenceSeparator_;
  ArenaSigned presence_;
  ArenaRef<const CCheckList> identifyList_;
  ArenaRef<const CExpressionList> identifyExpressionList_;
  ArenaRef<const CCheckList> identifyOccurrenceList_;
  ArenaRef<const CExpressionList> identifyOccurrenceExpressionList_;
};

class KYT_EXPORT CMessageNetEndRS : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"543"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 the next occurrence opened (index back to the begin entry) or the sequence ended (its
  // level removed); 2 an identify check ended in error (the sequence ended); 0 with 2231, 2232,
  // 2233, or 2266 when no begin entry stands at beginEntryIndex.
  int mapFromNet(const LayoutMappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int& index) const;
  int mapToNet(const LayoutMappingContext& context, HString& text, KytAPIFieldReference& reference,
               int& index) const;
  int controlType() const { return 2; }
  const CMessageMessageBeginRS* messageBeginRS(const CMessage& message) const;

  int position() const { return position_.get(); }
  int beginEntryIndex() const { return beginEntryIndex_.get(); }
  // The begin entry at beginEntryIndex of the layout, or null when none stands there.
  const CMessageNetBeginRS* beginEntry(const CMessageControlList* layout) const;

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(position_, beginEntryIndex_); }

private:
  ArenaSigned position_;
  ArenaSigned beginEntryIndex_;
};

static_assert(sizeof(CMessageNetBeginRS) == 44 && alignof(CMessageNetBeginRS) == 1);
static_assert(sizeof(CMessageNetEndRS) == 8 && alignof(CMessageNetEndRS) == 1);
