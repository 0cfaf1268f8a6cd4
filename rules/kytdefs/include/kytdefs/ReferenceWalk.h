// The walks of a message layout over a field reference: the reference is the walk's address, the
// message data answers the queries and checking errors go to the message's error list, each with
// a copy of the reference and shown with it.
#pragma once

#include <kytdefs/MessageWalk.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <functional>

class CheckMessageAccess;
class DMessage;

class KYT_EXPORT ReferenceWalk : public MessageWalk {
public:
  // The data tree's query: 1 done, 0 refused with the status set.
  using Query = std::function<int(int& status, const KytAPIFieldReference&,
                                  KytAPIMessageManipulationReport&)>;
  // The default setting service at the reference: 1, or 0 with the error text set.
  using DefaultSetting =
      std::function<int(const CBufferPairList&, const KytAPIFieldReference&, HString& error)>;

  ReferenceWalk(KytAPIFieldReference& reference, KytAPIMPMessageErrorList& errors, Query query,
                int mandatoryDataFlag = 0, DefaultSetting defaultSetting = nullptr);

  void addressStretch(const HString& name, int number) override;
  HSequence<int>& rsLevels() override { return reference_.RSLevel(); }
  Presence query() const override;
  void addError(const HString& text) override;
  int mandatoryDataFlag() const override { return mandatoryDataFlag_; }
  int applyDefaultSetting(const CBufferPairList& rules, HString& error) override;
  int applyDefaultSettingAt(const CBufferPairList& rules, const KytAPIFieldReference& reference,
                            HString& error) override;

  // The message data the field and imbedded message entries read, with its access; none until
  // set.
  void setMessage(const CheckContext& context);
  void setCrossFieldFlag(int flag) { crossFieldFlag_ = flag; }
  int crossFieldFlag() const override { return crossFieldFlag_; }
  KytAPIFieldReference* fieldReference() override { return &reference_; }
  CheckContext checkContext() const override;
  KytAPIMPMessageErrorList* errorList() override { return &errors_; }
  void setRetypeList(DRetypeList* list) { retypeList_ = list; }
  DRetypeList* retypeList() override { return retypeList_; }
  std::unique_ptr<MessageWalk> nestedWalk(KytAPIFieldReference& reference,
                                          int mandatoryDataFlag) override;

private:
  KytAPIFieldReference& reference_;
  KytAPIMPMessageErrorList& errors_;
  Query query_;
  int mandatoryDataFlag_;
  DefaultSetting defaultSetting_;
  CheckMessageAccess* access_ = nullptr;
  DMessage* message_ = nullptr;
  int crossFieldFlag_ = 0;
  DRetypeList* retypeList_ = nullptr;
};
