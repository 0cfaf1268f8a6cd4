// The brackets of a repeatable sequence in a screen layout ("522" begin, "523" end): the begin
// entry builds one screen object holding an occurrence object per occurrence shown, and builds
// one more occurrence on request; in print the two make the walk run once per occurrence and add
// the occurrence titles.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <halden/HWindow.h>

class CMessage;
class CMessageControlList;
class CMessageMessageBeginRS;
class DClientRules;
struct CheckContext;
class DScreenList;
class DScreenMessage;
class KytAPIFieldReference;

namespace kytmp {
inline constexpr int rsOccurrenceStart = 2194;
inline constexpr int rsOccurrenceEnd = 2195;
inline constexpr int rsScreenTitle = 2203;
inline constexpr int rsStart = 2238;
inline constexpr int rsEnd = 2239;
} // namespace kytmp

// Where the occurrences of one repeatable sequence are built, the same for each of them: the
// occurrence list, the message and layout with the begin entry's index, the screen message and
// the list that holds the sequence.
struct OccurrenceBuild {
  DScreenList* occurrences;
  const CMessage* message;
  const CMessageControlList* layout;
  int beginIndex;
  DScreenMessage* screen;
  DScreenList* list;
};

class KYT_EXPORT CMessageScreenBeginRS : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"522"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 1; }
  // Null with 2254 when the message index has none.
  const CMessageMessageBeginRS* messageBeginRS(const CMessage& message, HString& error) const;
  HString buildTitle(const CMessageMessageBeginRS& entry) const;
  // Empty when the occurrence title mode prints none there.
  HString buildBeginOccurrenceTitle(const CMessageMessageBeginRS& entry,
                                    const HSequence<int>& levels) const;
  HString buildEndOccurrenceTitle(const CMessageMessageBeginRS& entry,
                                  const HSequence<int>& levels) const;
  int buildView(const CheckContext& context, const CMessage* message, DScreenList* list,
                KytAPIFieldReference& reference, const CMessageControlList* layout, int& index,
                HString& error) const;
  // Builds occurrence number occurrence into the build's occurrences, after the sequence was
  // built.
  int buildOccurrence(const OccurrenceBuild& build, KytAPIFieldReference reference, int occurrence,
                      HWindow* window, HString& error) const;
  int print(HString& out, const CheckContext& context, const CMessage& message,
            KytAPIFieldReference& reference, HString& error, int onlyFieldsWithData,
            const HString& layoutId, const CMessageControlList* layout, int& index) const;

  int position() const { return position_.get(); }
  int endIndex() const { return endIndex_.get(); }
  HString title() const { return title_.text(this); }
  const CBuffer* titlePointer() const { return title_.get(this); }
  void setTitlePointer(const CBuffer* b) { title_.set(this, b); }
  int occurrenceTitleMode() const { return occurrenceTitleMode_.get(); }
  int flag() const { return flag_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(position_, endIndex_, title_, occurrenceTitleMode_, flag_);
  }

private:
  ArenaSigned position_;
  ArenaSigned endIndex_;
  ArenaText title_;
  ArenaSigned occurrenceTitleMode_;
  ArenaSigned flag_;
};

class KYT_EXPORT CMessageScreenEndRS : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"523"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 2; }
  const CMessageMessageBeginRS* messageBeginRS(const CMessage& message, HString& error) const;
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

static_assert(sizeof(CMessageScreenBeginRS) == 20 && alignof(CMessageScreenBeginRS) == 1);
static_assert(sizeof(CMessageScreenEndRS) == 8 && alignof(CMessageScreenEndRS) == 1);
