// The telex envelope's fields that come from a correspondent, shared by de-edit exit 7 and the
// default setting exit.
#pragma once

#include <kytrulex/KytMReferenceData.h>

#include <halden/HSequence.h>
#include <halden/HString.h>

#include <functional>

namespace telex {

inline constexpr const char* receiverAddress = "MTXTOADD";
// The data areas of an address that are cleared before it is written.
inline constexpr int addressLines = 4;

struct Detail {
  const char* field;
  const HString& (KytMCorrespondent::*value)() const;
  // The default setting exit upper-cases the answer-backs; the de-edit keeps them as they are.
  bool upperCasedByDefault;
};

// Telex numbers, answer-backs and line, in the order in which they are written.
inline const Detail details[] = {
    {"MTXNUM1", &KytMCorrespondent::telexNumber1, false},
    {"MTXNUM2", &KytMCorrespondent::telexNumber2, false},
    {"MTXANSB1", &KytMCorrespondent::telexAnswerBack1, true},
    {"MTXANSB2", &KytMCorrespondent::telexAnswerBack2, true},
    {"MTXLINEN", &KytMCorrespondent::telexLine, false},
};

// Line n of the address, upper-cased, to data area n.
inline void writeAddress(const HSequence<HString>& lines,
                         const std::function<void(int dataArea, const HString&)>& write) {
  int dataArea = 0;
  for (const HString& line : lines) write(++dataArea, line.upperCased());
}

} // namespace telex
