// List controls: combo boxes (simple, drop-down, read-only drop-down list) and list boxes. Items
// and the selection count from 0; notFound stands for none.
#pragma once

#include <haldenui/HTextControl.h>

class QComboBox;
class QListWidget;

class KYT_EXPORT HBaseComboBox : public HTextControl {
public:
  static constexpr unsigned long notFound = static_cast<unsigned long>(-1);
  static const HNotificationId selectId;  // data: the selected item
  static const HNotificationId enterId;

  unsigned long addAsLast(const char* text);
  unsigned long addAsFirst(const char* text);
  unsigned long add(unsigned long index, const char* text);
  HBaseComboBox& setItemText(unsigned long index, const char* text);
  HBaseComboBox& remove(unsigned long index);
  HBaseComboBox& removeAll();
  unsigned long count() const;
  HString itemText(unsigned long index) const;
  HBaseComboBox& select(unsigned long index, bool select = true);
  HBaseComboBox& deselectAll();
  unsigned long selection() const;
  bool isSelected(unsigned long index) const;
  // The text of the entry field (the selected item's text for a read-only list).
  using HTextControl::setText;
  HBaseComboBox& setText(const char* text) override;
  HString text() const override;
  HBaseComboBox& setLimit(unsigned long limit);

  // How locateText compares an item's text with the text looked for.
  enum SearchType { prefix = 0, substring = 1, exactMatch = 2 };
  // The first item from start on (notFound: from the first) whose text matches; notFound when none.
  unsigned long locateText(const char* text, bool caseSensitive = true, SearchType type = exactMatch,
                           unsigned long start = notFound) const;

protected:
  HBaseComboBox() = default;
  void connectSignals();
  QComboBox* box() const;
  bool processKey(HKeyboardEvent& event) override;
};

class KYT_EXPORT HComboBox : public HBaseComboBox {
public:
  static constexpr HStyle simpleType{1ull << 8};
  static constexpr HStyle dropDownType{1ull << 9};
  static constexpr HStyle readOnlyDropDownType{1ull << 10};
  static HStyle defaultStyle() { return visible | tabStop | simpleType; }
  HComboBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
            const Style& style = defaultStyle());
};

class KYT_EXPORT HListBox : public HWindow {
public:
  static constexpr unsigned long notFound = static_cast<unsigned long>(-1);
  static constexpr HStyle multipleSelect{1ull << 8};
  static constexpr HStyle extendedSelect{1ull << 9};
  static constexpr HStyle horizontalScroll{1ull << 10};
  static HStyle defaultStyle() { return visible | tabStop; }
  static const HNotificationId selectId;
  static const HNotificationId enterId;

  HListBox(unsigned long id, HWindow* parent, HWindow* owner, const HRectangle& rect = HRectangle(),
           const Style& style = defaultStyle());

  unsigned long addAsLast(const char* text);
  unsigned long addAsFirst(const char* text);
  unsigned long add(unsigned long index, const char* text);
  HListBox& setItemText(unsigned long index, const char* text);
  HListBox& remove(unsigned long index);
  HListBox& removeAll();
  unsigned long count() const;
  HString itemText(unsigned long index) const;
  HListBox& select(unsigned long index, bool select = true);
  HListBox& deselectAll();
  // The first selected item.
  unsigned long selection() const;
  bool isSelected(unsigned long index) const;
  unsigned long numberOfSelections() const;
  HListBox& setTop(unsigned long index);

private:
  QListWidget* list() const;
};
