// The settings the user profile keeps for one host function: where its windows were last, the
// entries last chosen in its selection and creation dialogs, and the filter and sort order of
// its message list. Each setter that changes a value raises the attribute's event.
#pragma once

#include <haldenui/HGeometry.h>
#include <loomkit/HKzConnectionList.h>

#include <halden/HString.h>

class KytAPIProfile;

class KYT_EXPORT KytCProfileForFunction : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId mpEnvPosId;
  static const HNotificationId mpMrdPosId;
  static const HNotificationId mpFmwPosId;
  static const HNotificationId filterTextId;
  static const HNotificationId sortAscendingId;
  static const HNotificationId fvPosId;
  static const HNotificationId idId;
  static const HNotificationId createMessageApplicationIndexId;
  static const HNotificationId createMessageCategoryIndexId;
  static const HNotificationId createMessageTypeIndexId;
  static const HNotificationId createTemplateTypeIndexId;
  static const HNotificationId createTemplateCategoryIndexId;
  static const HNotificationId createTemplateApplicationIndexId;
  static const HNotificationId selectMoveToIndexId;
  static const HNotificationId selectCopyToPrintIndexId;
  static const HNotificationId createFromMessageTypeId;
  static const HNotificationId smtPosId;

  KytCProfileForFunction();
  ~KytCProfileForFunction() override;

  KytCProfileForFunction& initializePart() override;

  virtual HRectangle mpEnvPos() const;
  virtual KytCProfileForFunction& setMpEnvPos(const HRectangle& rect);
  virtual HRectangle mpMrdPos() const;
  virtual KytCProfileForFunction& setMpMrdPos(const HRectangle& rect);
  virtual HRectangle mpFmwPos() const;
  virtual KytCProfileForFunction& setMpFmwPos(const HRectangle& rect);
  virtual HString filterText() const;
  virtual KytCProfileForFunction& setFilterText(const HString& text);
  virtual bool isSortAscending() const;
  virtual KytCProfileForFunction& enableSortAscending(bool on = true);
  virtual HRectangle fvPos() const;
  virtual KytCProfileForFunction& setFvPos(const HRectangle& rect);
  virtual HString id() const;
  virtual const HString& idAsRef() const;
  virtual KytCProfileForFunction& setId(const HString& id);
  virtual long createMessageApplicationIndex() const;
  virtual KytCProfileForFunction& setCreateMessageApplicationIndex(long index);
  virtual long createMessageCategoryIndex() const;
  virtual KytCProfileForFunction& setCreateMessageCategoryIndex(long index);
  virtual long createMessageTypeIndex() const;
  virtual KytCProfileForFunction& setCreateMessageTypeIndex(long index);
  virtual long createTemplateTypeIndex() const;
  virtual KytCProfileForFunction& setCreateTemplateTypeIndex(long index);
  virtual long createTemplateCategoryIndex() const;
  virtual KytCProfileForFunction& setCreateTemplateCategoryIndex(long index);
  virtual long createTemplateApplicationIndex() const;
  virtual KytCProfileForFunction& setCreateTemplateApplicationIndex(long index);
  virtual long selectMoveToIndex() const;
  virtual KytCProfileForFunction& setSelectMoveToIndex(long index);
  virtual long selectCopyToPrintIndex() const;
  virtual KytCProfileForFunction& setSelectCopyToPrintIndex(long index);
  virtual bool isCreateFromMessageType() const;
  virtual KytCProfileForFunction& enableCreateFromMessageType(bool on = true);
  virtual HRectangle smtPos() const;
  virtual KytCProfileForFunction& setSmtPos(const HRectangle& rect);
  virtual void init();
  virtual void term();

  // The object's keys in the user section, each with n appended ("FunctionId1"), in the order
  // they are written. Reading raises HAccessError at the first missing key.
  void writeKeys(KytAPIProfile& file, long n) const;
  void readKeys(KytAPIProfile& file, long n);

private:
  template <class T> KytCProfileForFunction& change(T& stored, const T& value, HNotificationId id);

  HString id_;
  HRectangle mpFmwPos_;
  HRectangle mpEnvPos_;
  HRectangle mpMrdPos_;
  HRectangle fvPos_;
  HRectangle smtPos_;
  HString filterText_;
  bool sortAscending_ = false;
  long createMessageApplicationIndex_ = 0;
  long createMessageCategoryIndex_ = 0;
  long createMessageTypeIndex_ = 0;
  long createTemplateTypeIndex_ = 0;
  long createTemplateCategoryIndex_ = 0;
  long createTemplateApplicationIndex_ = 0;
  long selectMoveToIndex_ = 0;
  long selectCopyToPrintIndex_ = 0;
  bool createFromMessageType_ = false;
};

// The key of the profile's collection of per-function settings: the exact function ID.
KYT_EXPORT const HString& key(KytCProfileForFunction* const& settings);
