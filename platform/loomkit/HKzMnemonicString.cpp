// Mnemonic markers of resource texts.
#include <loomkit/HKzMnemonicString.h>

#include <string>

namespace {
// Rewrites tilde-marked resource text either with Qt's & marker or with no marker, in one pass.
// "~Save~~ & Go" becomes "&Save~ && Go" with the marker kept and "Save~ & Go" without.
HString convert(const HString& text, bool keepMarker) {
  const std::string in(text.c_str(), text.length());
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '&') {
      out += keepMarker ? "&&" : "&";
    } else if (c == '~' && i + 1 < in.size() && in[i + 1] != '~') {
      if (keepMarker) out += '&';
    } else if (c == '~' && i + 1 < in.size()) {
      out += '~';
      ++i;
    } else {
      // A single tilde at the very end has no letter to mark and is copied as it is.
      out += c;
    }
  }
  return HString(out.c_str(), out.size());
}
} // namespace

HString HKzMnemonicString::translateMnemonic(const HString& text) { return convert(text, true); }
HString HKzMnemonicString::withoutMnemonic(const HString& text) { return convert(text, false); }
