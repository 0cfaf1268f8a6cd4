// Where a message-check error stands: the sequence and the occurrence numbers go after the
// ninth character of the text, which is the error's own prefix.
#include <kytrulex/DQualifier.h>

namespace {

constexpr HString::Position prefixLength = 9;

} // namespace

void insertSequence(HString& text, const HString& sequence, const HSequence<int>& occurrences,
                    int omitLast) {
  std::size_t numbers = occurrences.numberOfElements();
  if (omitLast != 0 && numbers > 0) --numbers;
  if (text.length() < prefixLength) text.leftJustify(prefixLength);
  if (numbers > 0) {
    HString occurrence = "occurrence ";
    for (std::size_t i = 0; i < numbers; ++i) {
      if (i > 0) occurrence += ",";
      occurrence += HString(occurrences.elementAtPosition(i + 1));
    }
    occurrence += " ";
    text.insert(occurrence.view(), prefixLength);
  }
  text.insert(" ", prefixLength);
  text.insert(sequence.view(), prefixLength);
  text.insert("Sequence ", prefixLength);
}
