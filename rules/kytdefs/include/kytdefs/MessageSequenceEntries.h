// The message layout entries that bracket a repeatable sequence ("512" begin, "513" end) and a
// sequence ("514" begin, "515" end). A begin entry and its end entry know each other by layout
// position; the begin entry carries everything said about the stretch.
#pragma once

#include <kytprim/BufferPair.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessageControlList;
class DClientRules;
class MessageWalk;

class KYT_EXPORT CMessageMessageBeginRS : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"512"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Checking: may move the walk position past or back to the stretch (see the source).
  void checkMessage(MessageWalk& check, const CMessageControlList* list, int& walkPosition) const;
  // Default setting of each occurrence (created: the occurrence the data tree has just made, 0 in
  // the layout walks); the outer walk goes on behind the end entry.
  int defaultSetting(int created, int mode, MessageWalk& walk, HString& error,
                     const CMessageControlList* list, int& walkPosition) const;
  int deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int flag, MessageWalk& walk,
                                                               const CMessageControlList* list,
                                                               int& walkPosition) const;
  // Keeps the occurrence level of the retype walk.
  void buildRetypeDataList(MessageWalk& walk, const CMessageControlList* list,
                           int& walkPosition) const;
  int controlType() const { return 1; }
  // The override text, else the number in decimal.
  HString sequenceStringForMessages() const;
  // How checking errors name the repeatable sequence.
  HString label() const;

  int position() const { return position_.get(); }
  int endPosition() const { return endPosition_.get(); }
  int minimumOccurrences() const { return minimumOccurrences_.get(); }
  int maximumOccurrences() const { return maximumOccurrences_.get(); }
  int defaultSettingInSequence() const { return defaultSettingInSequence_.get(); }
  int automaticFillForCreateExitNumber() const { return exitNumber_.get(); }
  HString overrideSequenceNumberString() const { return override_.text(this); }
  const CBuffer* overrideSequenceNumberStringPointer() const { return override_.get(this); }
  void setOverrideSequenceNumberStringPointer(const CBuffer* b) { override_.set(this, b); }
  const CBufferPairList* defaultSettingRules() const { return defaultSettingRules_.get(this); }
  void setDefaultSettingRules(const CBufferPairList* list) { defaultSettingRules_.set(this, list); }
  HString automaticFillForCreateExitControlData() const { return controlData_.text(this); }
  const CBuffer* automaticFillForCreateExitControlDataPointer() const {
    return controlData_.get(this);
  }
  void setAutomaticFillForCreateExitControlDataPointer(const CBuffer* b) {
    controlData_.set(this, b);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(position_, endPosition_, minimumOccurrences_, maximumOccurrences_, override_,
                    defaultSettingInSequence_, defaultSettingRules_, exitNumber_, controlData_);
  }

private:
  ArenaSigned position_;
  ArenaSigned endPosition_;
  ArenaSigned minimumOccurrences_;
  ArenaSigned maximumOccurrences_;
  ArenaText override_;
  ArenaSigned defaultSettingInSequence_;
  ArenaRef<const CBufferPairList> defaultSettingRules_;
  ArenaSigned exitNumber_;
  ArenaText controlData_;
};

class KYT_EXPORT CMessageMessageEndRS : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"513"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Checking: may move the walk position past or back to the stretch (see the source).
  void checkMessage(MessageWalk& check, const CMessageControlList* list, int& walkPosition) const;
  // Keeps the occurrence level of the retype walk.
  void buildRetypeDataList(MessageWalk& walk, const CMessageControlList* list,
                           int& walkPosition) const;
  int controlType() const { return 2; }
  int position() const { return position_.get(); }
  int beginPosition() const { return beginPosition_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(position_, beginPosition_); }

private:
  ArenaSigned position_;
  ArenaSigned beginPosition_;
};

class KYT_EXPORT CMessageMessageBeginSequence : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"514"};

  // A new entry is optional until its record says otherwise.
  CMessageMessageBeginSequence() { optional_.set(1); }
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Checking: may move the walk position past or back to the stretch (see the source).
  void checkMessage(MessageWalk& check, const CMessageControlList* list, int& walkPosition) const;
  // Default setting of each occurrence (created: the occurrence the data tree has just made, 0 in
  // the layout walks); the outer walk goes on behind the end entry.
  int defaultSetting(int created, int mode, MessageWalk& walk, HString& error,
                     const CMessageControlList* list, int& walkPosition) const;
  int deleteNonEmptyImbeddedMessagesWhoseMessageTypeHasChanged(int flag, MessageWalk& walk,
                                                               const CMessageControlList* list,
                                                               int& walkPosition) const;
  int controlType() const { return 3; }
  HString sequenceStringForMessages() const;

  int position() const { return position_.get(); }
  int endPosition() const { return endPosition_.get(); }
  int optional() const { return optional_.get(); }
  int defaultSettingInSequence() const { return defaultSettingInSequence_.get(); }
  int automaticFillForCreateExitNumber() const { return exitNumber_.get(); }
  HString overrideSequenceNumberString() const { return override_.text(this); }
  const CBuffer* overrideSequenceNumberStringPointer() const { return override_.get(this); }
  void setOverrideSequenceNumberStringPointer(const CBuffer* b) { override_.set(this, b); }
  const CBufferPairList* defaultSettingRules() const { return defaultSettingRules_.get(this); }
  void setDefaultSettingRules(const CBufferPairList* list) { defaultSettingRules_.set(this, list); }
  HString automaticFillForCreateExitControlData() const { return controlData_.text(this); }
  const CBuffer* automaticFillForCreateExitControlDataPointer() const {
    return controlData_.get(this);
  }
  void setAutomaticFillForCreateExitControlDataPointer(const CBuffer* b) {
    controlData_.set(this, b);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(position_, endPosition_, optional_, override_, defaultSettingInSequence_,
                    defaultSettingRules_, exitNumber_, controlData_);
  }

private:
  ArenaSigned position_;
  ArenaSigned endPosition_;
  ArenaSigned optional_;
  ArenaText override_;
  ArenaSigned defaultSettingInSequence_;
  ArenaRef<const CBufferPairList> defaultSettingRules_;
  ArenaSigned exitNumber_;
  ArenaText controlData_;
};

class KYT_EXPORT CMessageMessageEndSequence : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"515"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 4; }
  int position() const { return position_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(position_, unused_); }

private:
  ArenaSigned position_;
  ArenaSigned unused_;
};

static_assert(sizeof(CMessageMessageBeginRS) == 36 && alignof(CMessageMessageBeginRS) == 1);
static_assert(sizeof(CMessageMessageBeginSequence) == 32 &&
              alignof(CMessageMessageBeginSequence) == 1);
static_assert(sizeof(CMessageMessageEndRS) == 8 && sizeof(CMessageMessageEndSequence) == 8);
