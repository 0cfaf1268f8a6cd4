// The type selection panel: application, category and message type in three linked combo boxes,
// filled from a title list (the rules' or the displayable template list). Positions are 1-based;
// 0 is none, and a stored position beyond a refilled box falls back to 1.
#pragma once

#include <kytedit/KytMWMessageApplication.h>
#include <kytedit/KytMWMessageCategory.h>
#include <kytedit/KytMWMessageType.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HHandler.h>
#include <loomkit/HObserver.h>

#include <memory>
#include <vector>

class DMessageApplication;
class DMessageApplicationList;
class HComboBox;
class HStaticText;
class KytMWSelectTypeBasePart;

// The operator's or the panel's choice of an application refills the categories.
class KYT_EXPORT KytMWApplicationComboBoxSelectHandler : public HSelectHandler {
public:
  explicit KytMWApplicationComboBoxSelectHandler(KytMWSelectTypeBasePart& panel) : panel_(panel) {}
  bool selected(HControlEvent& event) override;

private:
  KytMWSelectTypeBasePart& panel_;
};

// The choice of a category refills the message types; "<ALL_CAT>" merges all of the application.
class KYT_EXPORT KytMWCategoryComboBoxSelectHandler : public HSelectHandler {
public:
  explicit KytMWCategoryComboBoxSelectHandler(KytMWSelectTypeBasePart& panel) : panel_(panel) {}
  bool selected(HControlEvent& event) override;

private:
  KytMWSelectTypeBasePart& panel_;
};

class KYT_EXPORT KytMWSelectTypeBasePart : public HMultiCellCanvas, public HObserver {
public:
  static const HNotificationId readyId;
  static const HNotificationId messageApplicationListId;
  static const HNotificationId applicationPositionId;
  static const HNotificationId categoryPositionId;
  static const HNotificationId messageTypePositionId;
  static const HNotificationId applicationHasFocusId;
  static const HNotificationId categoryHasFocusId;
  static const HNotificationId messageTypeHasFocusId;
  static const HNotificationId updatingId;

  static const char* const messageApplicationComboBox;
  static const char* const messageCategoryComboBox;
  static const char* const messageTypeComboBox;
  static const char* const messageApplicationCollection;
  static const char* const messageCategoryCollection;
  static const char* const messageTypeCollection;
  static const char* const messageTypeStaticText;
  static const char* const textMessageTypeStaticText;
  static const char* const messageTypeComboBoxEnterEvent;
  static const char* const messageTypeComboBoxSelection;
  static const char* const messageTypeComboBoxFont;
  static const char* const messageTypeStaticTextFont;

  KytMWSelectTypeBasePart(unsigned long id, HWindow* parent, HWindow* owner,
                          const HRectangle& rect = defaultFramingSpec(),
                          const HMultiCellCanvas::Style& style = HMultiCellCanvas::defaultStyle());
  ~KytMWSelectTypeBasePart() override;

  static HRectangle defaultFramingSpec();

  virtual KytMWSelectTypeBasePart& initializePart();
  virtual DMessageApplicationList* messageApplicationList() const { return list_; }
  virtual KytMWSelectTypeBasePart& setMessageApplicationList(DMessageApplicationList* list);
  virtual long applicationPosition() const { return applicationPosition_; }
  virtual KytMWSelectTypeBasePart& setApplicationPosition(long position);
  virtual long categoryPosition() const { return categoryPosition_; }
  virtual KytMWSelectTypeBasePart& setCategoryPosition(long position);
  virtual long messageTypePosition() const { return messageTypePosition_; }
  virtual KytMWSelectTypeBasePart& setMessageTypePosition(long position);
  virtual int isApplicationHasFocus() const { return applicationHasFocus_; }
  virtual KytMWSelectTypeBasePart& enableApplicationHasFocus(int on);
  virtual int isCategoryHasFocus() const { return categoryHasFocus_; }
  virtual KytMWSelectTypeBasePart& enableCategoryHasFocus(int on);
  virtual int isMessageTypeHasFocus() const { return messageTypeHasFocus_; }
  virtual KytMWSelectTypeBasePart& enableMessageTypeHasFocus(int on);
  virtual KytMWSelectTypeBasePart& resetFocus();
  virtual int isUpdating() const { return updating_; }
  virtual KytMWSelectTypeBasePart& enableUpdating(int on);
  virtual KytMWSelectTypeBasePart& clear();
  // Fills the application box from list and selects the stored positions; a failure is thrown
  // as the text of kytmpeu_ 2040 with the insert "2". The flag has no effect.
  virtual KytMWSelectTypeBasePart& update(DMessageApplicationList* list, int flag = 0);
  virtual KytMWSelectTypeBasePart& saveSelectedPositions();
  virtual KytMWSelectTypeBasePart& selectMessageType();
  // Takes the row at the 1-based position out of the message type box; the rows after it move
  // up and no row is selected. A position out of range changes nothing.
  virtual KytMWSelectTypeBasePart& removeMessageType(long position);

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

  // The rows of the boxes, in box order.
  const std::vector<std::unique_ptr<KytMWMessageApplication>>& applications() const {
    return applications_;
  }
  const std::vector<std::unique_ptr<KytMWMessageCategory>>& categories() const {
    return categories_;
  }
  const std::vector<std::unique_ptr<KytMWMessageType>>& messageTypes() const {
    return messageTypes_;
  }
  // The selected row of a box, or null.
  KytMWMessageApplication* selectedApplication() const;
  KytMWMessageCategory* selectedCategory() const;
  KytMWMessageType* selectedMessageType() const;
  // What the message type box shows for a row.
  static HString displayText(const KytMWMessageType& row);

  HComboBox& applicationBox() const { return *applicationBox_; }
  HComboBox& categoryBox() const { return *categoryBox_; }
  HComboBox& messageTypeBox() const { return *messageTypeBox_; }
  HStaticText& messageTypeLabel() const { return *messageTypeLabel_; }

private:
  friend class KytMWApplicationComboBoxSelectHandler;
  friend class KytMWCategoryComboBoxSelectHandler;

  void init();
  void applicationSelected();
  void categorySelected();
  void fillCategories(const DMessageApplication& application);
  void fillMessageTypes(const DMessageApplication& application, const KytMWMessageCategory& row);
  void showApplications();
  void showCategories();
  void showMessageTypes();
  // Selects the 1-based position of a box, running its handler; 0 or past the end selects none.
  void selectPosition(HComboBox& box, long position);
  bool setPosition(long& member, long value, HNotificationId id);

  std::unique_ptr<HStaticText> applicationLabel_, categoryLabel_, messageTypeLabel_;
  std::unique_ptr<HStaticText> filler1_, filler2_;
  std::unique_ptr<HComboBox> applicationBox_, categoryBox_, messageTypeBox_;
  std::vector<std::unique_ptr<KytMWMessageApplication>> applications_;
  std::vector<std::unique_ptr<KytMWMessageCategory>> categories_;
  std::vector<std::unique_ptr<KytMWMessageType>> messageTypes_;
  std::unique_ptr<KytMWApplicationComboBoxSelectHandler> applicationHandler_;
  std::unique_ptr<KytMWCategoryComboBoxSelectHandler> categoryHandler_;

  DMessageApplicationList* list_ = nullptr;
  long applicationPosition_ = 0, categoryPosition_ = 0, messageTypePosition_ = 0;
  int applicationHasFocus_ = 0, categoryHasFocus_ = 0, messageTypeHasFocus_ = 0;
  int updating_ = 0;
  int refilling_ = 0; // the box changes of a refill are not the operator's choices
  bool failed_ = false; // a select handler failed
};
