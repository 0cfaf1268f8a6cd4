// What a network acknowledgement means for people: the headline of an ACK or a NAK with its
// reject code, the explanation of that code from the installation's explanation file, and the
// wrapping of free text to lines of a width.
#include <kytproc/KytAPIMessageProcessing.h>

#include "MessageProcessingErrors.h"

#include <winsys/Environment.h>

#include <fstream>
#include <string>

namespace {

constexpr char explanationFile[] = "kytswnak.dat";
constexpr std::size_t longestFileLine = 1023;
constexpr char unknown[] = "???";

enum Number : int { negativeAcknowledgement = 1024, positiveAcknowledgement = 1025 };

// The reject code and the rest of the reason that follow "405:" up to the next "}".
void rejectReason(const std::string& ack, std::string& code, std::string& rest) {
  code = unknown;
  rest = unknown;
  const std::size_t p = ack.find("405:");
  if (p == std::string::npos) return;
  const std::size_t c = ack.find('}', p);
  if (c == std::string::npos) return;
  const std::size_t length = c - p >= 7 ? 3 : c - p - 4;
  if (length > 0) code = ack.substr(p + 4, length);
  if (c > p + 4 + length) rest = ack.substr(p + 4 + length, c - (p + 4 + length));
}

// Along DPATH, then PATH; never from the current directory, which anyone may have chosen.
HString explanationFilePath() {
  HString path = winsys::searchEnvPath(explanationFile, "DPATH");
  if (path.isEmpty()) path = winsys::searchEnvPath(explanationFile, "PATH");
  return path;
}

// The entry of "$code$": its lines, each after a line end when it or the line before it begins
// with a blank (and the first), else after a blank.
std::string fileEntry(const std::string& code) {
  const HString path = explanationFilePath();
  if (path.isEmpty()) return {};
  std::ifstream in(path.std());
  if (!in) return {};
  const HString key = HString("$" + code + "$").upperCased();
  std::string entry, line;
  bool inEntry = false, first = true, afterIndented = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A longer line is cut, so that its remainder never counts as a line of its own.
    if (line.size() > longestFileLine) line.resize(longestFileLine);
    if (!inEntry) {
      inEntry = HString(line).upperCased() == key;
      continue;
    }
    if (line.rfind("$$", 0) == 0) break;
    const bool indented = !line.empty() && line[0] == ' ';
    entry += (indented || first || afterIndented) ? "\n" : " ";
    entry += line;
    first = false;
    afterIndented = indented;
  }
  return entry;
}

} // namespace

HString KytAPIMessageProcessing::explainNAKCodes(const HString& acknowledgement, int withCode,
                                                 int withText) {
  if (!withCode && !withText) return HString();
  const std::string ack = acknowledgement.std();
  const bool swift =
      ack.find("{1:A21") != std::string::npos || ack.find("{1:F21") != std::string::npos;
  std::string code, explanation;
  if (swift && ack.find("451:1") != std::string::npos) {
    std::string rest;
    rejectReason(ack, code, rest);
    explanation = kytmpap::text(negativeAcknowledgement, {HString(code), HString(rest)}).std();
  } else if (swift && ack.find("451:0") != std::string::npos) {
    explanation = kytmpap::text(positiveAcknowledgement).std();
  }
  if (withCode && !withText) {
    for (char& c : explanation)
      if (c == '\n') c = ' ';
    return HString(explanation);
  }
  if (!withCode) explanation.clear();
  if (!code.empty()) explanation += fileEntry(code);
  return HString(explanation);
}

HString KytAPIMessageProcessing::makeUpFreeText(const HString& text, const unsigned long width) {
  std::string in = text.std();
  if (width == 0) {
    for (char& c : in)
      if (c == '\n') c = ' ';
    return HString(in);
  }
  std::string out;
  std::size_t start = 0;
  while (start <= in.size()) {
    const std::size_t end = std::min(in.find('\n', start), in.size());
    std::string line = in.substr(start, end - start);
    while (line.size() > width) {
      // The last blank before which the line still fits.
      std::size_t at = std::string::npos;
      for (std::size_t i = line.find(' '); i != std::string::npos && i <= width;
           i = line.find(' ', i + 1))
        at = i;
      if (at != std::string::npos) {
        out += line.substr(0, at) + "\n";
        line.erase(0, at + 1);
      } else {
        out += line.substr(0, width) + "\n";
        line.erase(0, width);
      }
    }
    out += line;
    if (end == in.size()) break;
    out += "\n";
    start = end + 1;
  }
  return HString(out);
}
