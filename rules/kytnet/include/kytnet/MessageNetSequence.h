// The begin and end entries of a sequence in a network layout: whether the sequence is there,
// and its start and end separators. An absent optional sequence is passed over whole by moving
// the layout index to its end entry.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class CMessageControlList;
struct LayoutMappingContext;

class KYT_EXPORT CMessageNetBeginSequence : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"546"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 present (start separator passed) or absent (index set to the end entry); 2 an identify
  // check ended in error; 0 a mandatory sequence's start separator is missing (2228).
  int mapFromNet(const LayoutMappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int& index) const;
  int mapToNet(const LayoutMappingContext& context, HString& text, KytAPIFieldReference& reference,
               int& index) const;
  int controlType() const { return 3; }

  int position() const { return position_.get(); }
  int endEntryIndex() const { return endEntryIndex_.get(); }
  HString startSeparator() const { return startSeparator_.text(this); }
  HString endSeparator() const { return endSeparator_.text(this); }
  const CBuffer* startSeparatorPointer() const { return startSeparator_.get(this); }
  const CBuffer* endSeparatorPointer() const { return endSeparator_.get(this); }
  void setStartSeparatorPointer(const CBuffer* b) { startSeparator_.set(this, b); }
  void setEndSeparatorPointer(const CBuffer* b) { endSeparator_.set(this, b); }
  int presence() const { return presence_.get(); }
  // The identify checks.
  const CCheckList* identifyList() const { return identifyList_.get(this); }
  void setIdentifyList(const CCheckList* list) { identifyList_.set(this, list); }
  const CExpressionList* identifyExpressionList() const {
    return identifyExpressionList_.get(this);
  }
  void setIdentifyExpressionList(const CExpressionList* list) {
    identifyExpressionList_.set(this, list);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(position_, endEntryIndex_, startSeparator_, endSeparator_, presence_,
                    identifyList_, identifyExpressionList_);
  }

private:
  ArenaSigned position_;
  ArenaSigned endEntryIndex_;
  ArenaText startSeparator_;
  ArenaText endSeparator_;
  ArenaSigned presence_;
  ArenaRef<const CCheckList> identifyList_;
  ArenaRef<const CExpressionList> identifyExpressionList_;
};

class KYT_EXPORT CMessageNetEndSequence : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"547"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 the end separator of the begin entry was passed; 0 with 2229.
  int mapFromNet(const LayoutMappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int& index) const;
  int mapToNet(const LayoutMappingContext& context, HString& text, KytAPIFieldReference& reference,
               int& index) const;
  int controlType() const { return 4; }

  int position() const { return position_.get(); }
  int beginEntryIndex() const { return beginEntryIndex_.get(); }
  // The begin entry at beginEntryIndex of the layout, or null when none stands there.
  const CMessageNetBeginSequence* beginEntry(const CMessageControlList* layout) const;

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(position_, beginEntryIndex_); }

private:
  ArenaSigned position_;
  ArenaSigned beginEntryIndex_;
};

static_assert(sizeof(CMessageNetBeginSequence) == 28 && alignof(CMessageNetBeginSequence) == 1);
static_assert(sizeof(CMessageNetEndSequence) == 8 && alignof(CMessageNetEndSequence) == 1);
