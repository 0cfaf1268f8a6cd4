// The imbedded message entry of a network layout: a whole message of the type the outer data
// determine, between a start and an end separator, mapped by its own definition's layout under
// one message level more.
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
class CMessageMessageImbeddedMessage;
struct LayoutMappingContext;

class KYT_EXPORT CMessageNetImbeddedMessage : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"545"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 mapped or absent; 2 an identify check ended in error (nothing taken); 0 with 2234, 2235,
  // 2249 past the nesting limit, or the text of the type determination or the nested walk.
  // The nested walk builds a context of its own: its layout's network id and release character.
  int mapFromNet(const LayoutMappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int& index) const;
  int mapToNet(const LayoutMappingContext& context, HString& text, KytAPIFieldReference& reference,
               int& index) const;
  int controlType() const { return 8; }
  const CMessageMessageImbeddedMessage* messageImbeddedMessage(const CMessage& message) const;

  int position() const { return position_.get(); }
  int useDefaultNetwork() const { return useDefaultNetwork_.get(); }
  HString id() const { return id_.text(this); }
  const CBuffer* idPointer() const { return id_.get(this); }
  void setIdPointer(const CBuffer* b) { id_.set(this, b); }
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
  void setIdentifyExpressionList(const CExpressionList* l) { identifyExpressionList_.set(this, l); }

private:
  // The imbedded message's network layout under its definition: null with text when it has none.
  const CMessageControlList* nestedLayout(const CMessage& definition, HString& error) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(position_, useDefaultNetwork_, id_, startSeparator_, endSeparator_, presence_,
                    identifyList_, identifyExpressionList_);
  }

private:
  ArenaSigned position_;
  ArenaSigned useDefaultNetwork_;
  ArenaText id_;
  ArenaText startSeparator_;
  ArenaText endSeparator_;
  ArenaSigned presence_;
  ArenaRef<const CCheckList> identifyList_;
  ArenaRef<const CExpressionList> identifyExpressionList_;
};

static_assert(sizeof(CMessageNetImbeddedMessage) == 32 && alignof(CMessageNetImbeddedMessage) == 1);
