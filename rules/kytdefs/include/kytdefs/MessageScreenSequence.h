// The brackets of a sequence in a screen layout ("526" begin, "527" end): the begin entry builds
// one sequence screen object around the inner entries; in print the two add the opening and the
// closing title.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class CMessage;
class CMessageControlList;
class CMessageMessageBeginSequence;
class DClientRules;
struct CheckContext;
class DScreenList;
class KytAPIFieldReference;

namespace kytmp {
inline constexpr int sequenceStart = 2196;
inline constexpr int sequenceEnd = 2197;
inline constexpr int sequenceScreenTitle = 2204;
} // namespace kytmp

class KYT_EXPORT CMessageScreenBeginSequence : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"526"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 3; }
  // Null with 2254 when the message index has none.
  const CMessageMessageBeginSequence* messageBeginSequence(const CMessage& message,
                                                           HString& error) const;
  HString buildTitle(const CMessageMessageBeginSequence& entry) const;
  // Empty when the title mode prints none.
  HString buildBeginTitle(const CMessageMessageBeginSequence& entry) const;
  HString buildEndTitle(const CMessageMessageBeginSequence& entry) const;
  int buildView(const CheckContext& context, const CMessage* message, DScreenList* list,
                KytAPIFieldReference& reference, const CMessageControlList* layout, int& index,
                HString& error) const;
  int print(HString& out, const CheckContext& context, const CMessage& message,
            KytAPIFieldReference& reference, HString& error, int onlyFieldsWithData,
            const HString& layoutId, const CMessageControlList* layout, int& index) const;

  int position() const { return position_.get(); }
  int endIndex() const { return endIndex_.get(); }
  HString title() const { return title_.text(this); }
  const CBuffer* titlePointer() const { return title_.get(this); }
  void setTitlePointer(const CBuffer* b) { title_.set(this, b); }
  int titleMode() const { return titleMode_.get(); }
  int flag() const { return flag_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(position_, endIndex_, title_, titleMode_, flag_); }

private:
  ArenaSigned position_;
  ArenaSigned endIndex_;
  ArenaText title_;
  ArenaSigned titleMode_;
  ArenaSigned flag_;
};

class KYT_EXPORT CMessageScreenEndSequence : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"527"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 4; }
  int print(HString& out, const CheckContext& context, const CMessage& message,
            KytAPIFieldReference& reference, HString& error, int onlyFieldsWithData,
            const HString& layoutId, const CMessageControlList* layout, int& index) const;

  int position() const { return position_.get(); }
  int beginIndex() const { return beginIndex_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(position_, beginIndex_); }

private:
  ArenaSigned position_;
  ArenaSigned beginIndex_;
};

static_assert(sizeof(CMessageScreenBeginSequence) == 20 &&
              alignof(CMessageScreenBeginSequence) == 1);
static_assert(sizeof(CMessageScreenEndSequence) == 8 && alignof(CMessageScreenEndSequence) == 1);
