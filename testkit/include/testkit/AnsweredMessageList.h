// A host message list without a host: it answers its reads from what the test or benchmark put
// into it, as a list the host has answered would.
#pragma once

#include <kytconn/KytAPIMessageList.h>

namespace testkit {

class AnsweredMessageList : public KytAPIMessageList {
public:
  AnsweredMessageList() : KytAPIMessageList(nullptr) {}
  int initiated() override { return iInitiated; }
  int retrieved() override { return iRetrieved; }
  unsigned long foundNumber() override { return iFoundNumber; }
  const HString& header1() override { return iHeader[0]; }
  const HString& header2() override { return iHeader[1]; }
  const HString& header3() override { return iHeader[2]; }
  const HString& header4() override { return iHeader[3]; }
  const HString& header5() override { return iHeader[4]; }
  const KytAPIListOfMessageEntries& messages() override { return iMessages; }
  KytAPIMessageList& setMode(KytAPISelectionModes mode) override {
    iMode = mode;
    return *this;
  }
  KytAPIMessageList& setSort(unsigned short) override { return *this; }
  KytAPIMessageList& setMaxNumber(unsigned long) override { return *this; }
  KytAPIMessageList& setKeys(const KytAPIListOfKeySearchItems& keys) override {
    putKeys(keys);
    return *this;
  }

  // The host's answer to the initiate: every message at once, under the headers.
  void takeAnswer(const KytAPIListOfMessageEntries& messages, const HString (&headers)[5]) {
    for (std::size_t h = 0; h < 5; ++h)
      iHeader[h] = headers[h];
    iMessages = messages;
    iFoundNumber = messages.numberOfElements();
  }
};

} // namespace testkit
