// The amount code words /OCMT/ and /CHGS/ of the narrative fields: each a currency and an
// amount closed by a slash, each at most once, /CHGS/ checked only right behind /OCMT/.
#include "SubfieldCheck.h"

#include <kytrulex/DXFormat.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <initializer_list>
#include <string>

namespace {

using namespace codeword_text;

struct NarrativeLines {
  int count;
  int firstDataArea;
};

bool among(long type, std::initializer_list<long> types) {
  for (const long t : types)
    if (t == type) return true;
  return false;
}

void removeAll(std::string& text, const std::string& what) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

} // namespace

const HString DXSubfieldCheck::lineBreak = "\r\n";

int DXSubfieldCheck::checkERI_FLD(const HString separator) {
  const int field = determineFieldId(calledFor_.name());
  // Only the first line of a narrative is checked; the message type is read only for it.
  const bool narrative = field == 61 || field == 72 || field == 77 || field == 86;
  if (narrative && (calledFor_.subfield() != "1" || calledFor_.dataArea() != (field == 61 ? 2 : 1)))
    return 1;
  const long type = messageType();
  NarrativeLines lines{0, 1};
  switch (field) {
    case 61:
      if (among(type, {940, 942})) lines = {1, 2};
      break;
    case 72:
      lines = {6, 1};
      break;
    case 77:
      if (among(type, {416, 455, 456, 747, 754, 810})) lines = {20, 1};
      break;
    case 79:
      if (among(type, {195, 199, 295, 299})) {
        if (calledFor_.dataArea() > 1) return 1;
        const std::string& value = value_.std();
        if (value.rfind("/REJT/", 0) == 0 || value.rfind("/RETN/", 0) == 0)
          return checkRejtRetnX();
        return 1;
      }
      if (among(type, {582, 649, 705, 707, 810, 986})) lines = {35, 1};
      break;
    case 86:
      if (among(type, {940, 942})) lines = {6, 1};
      break;
    default:
      return fail("kytswift", ruleNotForField, {"16"});
  }
  if (lines.count == 0) return 1;
  if (calledFor_.dataArea() != lines.firstDataArea || calledFor_.subfield() != "1") return 1;
  KytAPIMessageManipulationReport report;
  std::string text;
  for (int area = lines.firstDataArea; area < lines.firstDataArea + lines.count; ++area) {
    working_.setDataArea(area);
    HString line;
    if (!read(working_, report, line)) return 0;
    text += line.view();
    text += lineBreak.view();
  }
  removeAll(text, separator.std());
  if (separator != lineBreak) removeAll(text, lineBreak.std());
  DXFormat format(processing_, errorText_);
  std::size_t charges = 0;
  if (!checkAmountCodeword(format, text, "/OCMT/", 0, charges)) return 0;
  if (charges == 0 || text.compare(charges, 6, "/CHGS/") != 0) return 1;
  std::size_t end = 0;
  return checkAmountCodeword(format, text, "/CHGS/", charges, end);
}

// The code word's currency and amount up to its closing slash; next becomes the position (from
// 0) right behind that slash, 0 when the code word is not there.
int DXSubfieldCheck::checkAmountCodeword(DXFormat& format, const std::string& text,
                                         const char* codeword, std::size_t from,
                                         std::size_t& next) {
  const std::string word = codeword;
  next = 0;
  const std::size_t at = text.find(word, from);
  if (at == std::string::npos) return 1;
  const std::size_t begin = at + word.size();
  const std::size_t closing = text.find('/', begin);
  if (closing == std::string::npos) return fail("kytswift", codewordDataInvalid, {word});
  const HString data = text.substr(begin, closing - begin + 1);
  format.setCodewordAndData(word, data);
  const unsigned amountLength = data.length() > 4 ? unsigned(data.length() - 4) : 1;
  if (!format.checkFormat(3, 3, DXFormat::Currency, 1, 3, HString()) ||
      !format.checkFormat(1, 15, DXFormat::Number, 4, amountLength, HString()))
    return 0;
  if (text.find(word, closing + 1) != std::string::npos)
    return fail("kytswift", codewordRepeated, {word});
  next = closing + 1;
  return 1;
}
