// One-line text forms of the value objects: "(", the attributes separated by one blank, ")".
// They are trace inserts only; nothing reads them back.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class KYT_EXPORT KytAPIPrintForm {
public:
  // A text attribute: blanks become "_", an empty text becomes two double quotes.
  static HString text(const HString& attribute);

  KytAPIPrintForm& add(const HString& textAttribute) { return addForm(text(textAttribute)); }
  KytAPIPrintForm& add(std::uint32_t count);
  // A part that already is a text form (a list's own print).
  KytAPIPrintForm& addForm(const HString& form);
  // The parts so far inside one pair of parentheses.
  HString result() const;

  // The text form of a list: its elements' forms in iteration order; "()" when empty.
  template <class List>
  static HString ofList(const List& list);

private:
  static HString formOf(const HString& element) { return text(element); }
  template <class Element>
  static HString formOf(const Element& element) {
    return element.print();
  }

  HString parts_;
  bool empty_ = true;
};

template <class List>
HString KytAPIPrintForm::ofList(const List& list) {
  KytAPIPrintForm form;
  for (const auto& element : list) form.addForm(formOf(element));
  return form.result();
}
