// Job properties as an option list.
#include <haldenui/HPrintJobProperties.h>

namespace {
constexpr const char* separators = " \t\r\n\v\f";

bool isOption(const HString& option, const char* name) {
  const HString prefix = HString(name) + "=";
  return option.startsWith(prefix.view());
}
} // namespace

HPrintJobProperties::HPrintJobProperties(const HString& text) {
  HString::Position start = text.indexOfAnyBut(separators);
  while (start != 0) {
    HString::Position end = text.indexOfAnyOf(separators, start);
    const std::size_t length = end ? end - start : text.length() + 1 - start;
    options_.push_back(text.subString(start, length));
    start = end ? text.indexOfAnyBut(separators, end) : 0;
  }
}

HString HPrintJobProperties::value(const char* name) const {
  for (const HString& option : options_)
    if (isOption(option, name))
      return option.subString(option.indexOf('=') + 1);
  return HString();
}

HPrintJobProperties& HPrintJobProperties::setValue(const char* name, const HString& value) {
  HString option = HString(name) + "=";
  for (char c : value.view())
    option += static_cast<unsigned char>(c) <= ' ' ? '_' : c;
  for (HString& existing : options_)
    if (isOption(existing, name)) {
      existing = option;
      return *this;
    }
  options_.push_back(option);
  return *this;
}

HString HPrintJobProperties::asString() const {
  HString text;
  for (const HString& option : options_) {
    if (!text.isEmpty())
      text += ' ';
    text += option;
  }
  return text;
}
