// Text forms shared by all value objects and their lists.
#include <kytcore/KytAPIPrintForm.h>

HString KytAPIPrintForm::text(const HString& attribute) {
  if (attribute.isEmpty()) return HString("\"\"");
  HString printed(attribute);
  for (char& c : printed.std())
    if (c == ' ') c = '_';
  return printed;
}

KytAPIPrintForm& KytAPIPrintForm::add(std::uint32_t count) {
  return addForm(HString(static_cast<unsigned long>(count)));
}

KytAPIPrintForm& KytAPIPrintForm::addForm(const HString& form) {
  if (!empty_) parts_ += ' ';
  parts_ += form;
  empty_ = false;
  return *this;
}

HString KytAPIPrintForm::result() const { return "(" + parts_ + ")"; }
