// The mnemonic marker of resource texts.
#include <loomkit/HKzMnemonicString.h>

#include <gtest/gtest.h>

// Runs one table of texts through both functions: a tilde before a character turns into an
// ampersand or is dropped, and a literal ampersand is doubled only in the translated form.
TEST(HKzMnemonicString, TranslatesTheMarkerAndKeepsLiteralAmpersands) {
  struct Case {
    const char* text;
    const char* translated;
    const char* plain;
  };
  // A doubled tilde stands for one literal tilde, and a lone tilde at the end marks nothing and
  // stays.
  for (const Case& c : {Case{"~File", "&File", "File"}, Case{"Save ~as...", "Save &as...", "Save as..."},
                        Case{"Cut & ~paste", "Cut && &paste", "Cut & paste"},
                        Case{"100~~", "100~", "100~"}, Case{"end~", "end~", "end~"},
                        Case{"", "", ""}, Case{"no marker", "no marker", "no marker"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HKzMnemonicString::translateMnemonic(c.text), c.translated);
    EXPECT_EQ(HKzMnemonicString::withoutMnemonic(c.text), c.plain);
  }
}
