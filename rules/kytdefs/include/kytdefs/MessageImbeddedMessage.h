// The layout entry of an imbedded message: a stretch of the message's data laid out by a message
// type of its own, chosen from the data by expressions over related data or by a rule exit. The
// walks hand the work to the imbedded message's own definition through a reference that addresses
// the imbedded message's level.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class CDataStringExpressionList;
class CMessage;
class CMessageControlList;
class DClientRules;
struct CheckContext;
class DRetypeList;
class KytAPIFieldReference;
class KytAPIMPMessageErrorList;
class MessageWalk;

// How deep imbedded messages may nest inside one message part, counting the outermost message's
// own imbedded messages as level 1. Every walk into an imbedded message below this depth stops
// with message 2249 instead of going on, so that a table whose message imbeds its own type (or a
// ring of types) cannot exhaust the stack; real messages nest two or three levels.
inline constexpr int maximumImbeddedMessageDepth = 16;

namespace kytmp {
inline constexpr int imbeddedMessageMissing = 2110;    // the imbedded message's text
inline constexpr int imbeddedMessagesTooDeep = 2249;   // the depth limit, the message's text
} // namespace kytmp

class KYT_EXPORT CMessageMessageImbeddedMessage : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"516"};

  // 1 read; 0 for another record code (position unchanged) or a sub-rule that fails.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 8; }

  // The type of the imbedded message that reference ("message", position) addresses: 0 failed
  // (error set); 1 or 2 with the four strings as the determination left them.
  int determineImbeddedMessageType(const KytAPIFieldReference& reference,
                                   const CheckContext& context, HString& category,
                                   HString& messageType, HString& version, HString& release,
                                   HString& error) const;
  // Checks the imbedded message with its own definition, or reports a mandatory one missing.
  void checkMessage(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors,
                    const CheckContext& context, int mandatoryDataFlag, int crossFieldFlag,
                    const CMessageControlList* layout, int& walkPosition) const;
  // Default settings of the imbedded message by the definition its data determines: 1 done or
  // nothing to do, 0 with the error text set. The walk gives the reference and the service that
  // applies default setting groups.
  int defaultSetting(int created, int mode, MessageWalk& walk, const CheckContext& context,
                     HString& error, const CMessageControlList* layout, int& walkPosition) const;
  // With flag 0 erases an imbedded message whose data now determines another type (1); with flag
  // nonzero only answers 0 for such a change. An undetermined type is no change.
  int deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int flag, MessageWalk& walk,
                                                               const CheckContext& context,
                                                               const CMessageControlList* layout,
                                                               int& walkPosition) const;
  void buildRetypeDataList(MessageWalk& walk, const CheckContext& context, int& walkPosition) const;

  // The text naming the imbedded message in checking errors: the override, else the position.
  HString messageStringForMessages() const;

  int determinationByExit() const { return determinationByExit_.get(); }
  int position() const { return position_.get(); }
  int optional() const { return optional_.get(); }
  int determinationExitNumber() const { return exitNumber_.get(); }
  int mandatoryFieldsBecomeOptional() const { return mandatoryFieldsBecomeOptional_.get(); }
  int noCrossFieldChecks() const { return noCrossFieldChecks_.get(); }
  int retypeExcluded() const { return retypeExcluded_.get(); }
  const CCheckList* relatedList() const { return relatedList_.get(this); }
  void setRelatedList(const CCheckList* list) { relatedList_.set(this, list); }
  const CDataStringExpressionList* categoryExpression() const { return category_.get(this); }
  void setCategoryExpression(const CDataStringExpressionList* e) { category_.set(this, e); }
  const CDataStringExpressionList* messageTypeExpression() const { return type_.get(this); }
  void setMessageTypeExpression(const CDataStringExpressionList* e) { type_.set(this, e); }
  const CDataStringExpressionList* versionExpression() const { return version_.get(this); }
  void setVersionExpression(const CDataStringExpressionList* e) { version_.set(this, e); }
  const CDataStringExpressionList* releaseExpression() const { return release_.get(this); }
  void setReleaseExpression(const CDataStringExpressionList* e) { release_.set(this, e); }
  HString exitControlData() const { return exitControlData_.text(this); }
  const CBuffer* exitControlDataPointer() const { return exitControlData_.get(this); }
  void setExitControlDataPointer(const CBuffer* b) { exitControlData_.set(this, b); }
  HString overrideMessageNumberString() const { return override_.text(this); }
  const CBuffer* overrideMessageNumberStringPointer() const { return override_.get(this); }
  void setOverrideMessageNumberStringPointer(const CBuffer* b) { override_.set(this, b); }

private:
  // The reference of the imbedded message's own data: the walk's message levels and one more.
  KytAPIFieldReference nestedReference(const KytAPIFieldReference& reference) const;
  // The walk's reference addressing this imbedded message as an item ("message", position).
  KytAPIFieldReference itemReference(const KytAPIFieldReference& reference) const;
  // The definition the data determines now; null when the type is unknown or undetermined, with
  // determined 0 when the determination failed or gave no answer.
  const CMessage* determinedDefinition(const KytAPIFieldReference& item,
                                       const CheckContext& context, int& determined,
                                       HString& error) const;
  HString depthError() const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(determinationByExit_, position_, optional_, relatedList_, category_, type_,
                    version_, release_, exitNumber_, exitControlData_,
                    mandatoryFieldsBecomeOptional_, noCrossFieldChecks_, retypeExcluded_,
                    override_);
  }

private:
  ArenaSigned determinationByExit_;
  ArenaSigned position_;
  ArenaSigned optional_;
  ArenaRef<const CCheckList> relatedList_;
  ArenaRef<const CDataStringExpressionList> category_;
  ArenaRef<const CDataStringExpressionList> type_;
  ArenaRef<const CDataStringExpressionList> version_;
  ArenaRef<const CDataStringExpressionList> release_;
  ArenaSigned exitNumber_;
  ArenaText exitControlData_;
  ArenaSigned mandatoryFieldsBecomeOptional_;
  ArenaSigned noCrossFieldChecks_;
  ArenaSigned retypeExcluded_;
  ArenaText override_;
};

static_assert(sizeof(CMessageMessageImbeddedMessage) == 56 &&
              alignof(CMessageMessageImbeddedMessage) == 1);
