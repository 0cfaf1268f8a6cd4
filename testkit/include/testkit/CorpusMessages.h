// The public sample corpus as network messages: each file split into its messages by its
// framing, line ends made the network's CR LF, bare statement text wrapped in header blocks.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit::corpus {

// The type of an acknowledgement (service 21) in the sample tables, of category "SWIFTSRV".
inline constexpr std::string_view acknowledgementType = "ACK";
inline constexpr std::string_view serviceCategory = "SWIFTSRV";

// How a file frames its messages; a DOS-PCC or RJE file holds block or statement text inside.
enum class Framing { none, blocks, rje, dosPcc, statementText };
const char* framingName(Framing framing);

struct CorpusMessage {
  std::string text;      // network text, CR LF line ends
  std::string type;      // three digits from block 2, the statement's type, "ACK"; "" if none
  bool service = false;  // block 1 of a service message ("F21": an acknowledgement)
  bool wrapped = false;  // bare statement text in the fixed header blocks
  bool fragment = false; // not a whole message: an incomplete statement or block
  std::string trailing;  // what stood after its last block up to the next message, dropped
};

struct CorpusFile {
  Framing framing = Framing::none;
  std::vector<CorpusMessage> messages;
  std::size_t droppedLines = 0; // non-blank lines outside every statement (bank header lines)
};

// The basic and application headers that wrap bare statement text (block 1 is 29 characters).
inline constexpr std::string_view wrappingBasicHeader = "{1:F01KYTSBEBBAXXX0000000000}";
std::string wrappingApplicationHeader(std::string_view type);

// LF without CR before it becomes CR LF; everything else stays as it is.
std::string networkLineEnds(std::string_view text);

// Every message of a file's bytes, in file order.
CorpusFile loadCorpusText(std::string_view bytes);

// Statement text (lines from ":20:") in blocks 1, 2 and 4; the text must hold CR LF line ends.
std::string wrapStatement(std::string_view statement, std::string_view type);

// Every field of a message's text block, in order: its tag ("61", "28C") and its first line. A
// line that begins with a colon, one to three characters and a colon starts a field.
std::vector<std::pair<std::string, std::string>> textBlockFields(std::string_view text);

// The first line of every field with this tag ("61") in a message's text block, in order.
std::vector<std::string> fieldFirstLines(std::string_view text, std::string_view tag);

// Why a message is left out of the round trip; covered when empty.
inline constexpr std::string_view fragmentReason = "fragment";
inline constexpr std::string_view typeReason = "type not defined";
inline constexpr std::string_view charactersReason = "characters outside the network's set";

struct Classification {
  std::string reason; // one of the reasons above, empty when covered
  std::string detail; // the type, or where the first character outside the set stands
  bool covered() const { return reason.empty(); }
};

// Covered: a whole message of a type in definedTypes whose every character the network allows
// (the x set and CR LF in the text block, the braces of the blocks outside it).
Classification classify(const CorpusMessage& message, const std::set<std::string>& definedTypes);

} // namespace testkit::corpus
