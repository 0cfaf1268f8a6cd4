/*
 * Reads message text into a message tree by the compiled sample tables and writes it back as
 * network text. The constructor loads the tables into one storage block that the later calls share
 * through State; when that fails, they answer with the load error. roundTrip works on the message
 * alone, while process and createFillAndBack go through a processing object, which adds checks and
 * changes to single fields. Failures come back as data: an empty string or an empty fault stands
 * for success, otherwise the text tells what went wrong.
 */
#include <testkit/SampleMessageMapping.h>

#include <testkit/CorpusMessages.h>
#include <testkit/StandInUser.h>

#include <kytconn/KytAPIServer.h>
#include <kytdata/DMessage.h>
#include <kytdata/DMessageNetServices.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>

#include <kytdefs/Message.h>
#include <kytnet/NetMapping.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/RuleExits.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytprim/Environment.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

namespace testkit::corpus {

namespace {

const HString bodyPart = "KytMPBody";

std::string sameText(const std::string& text, const std::string& back) {
  if (back == text) return "";
  std::size_t at = 0;
  while (at < text.size() && at < back.size() && text[at] == back[at]) ++at;
  // Counts from 1. "ABC" against "ABD" gives 3, and so does "AB" against "ABC", where one text is
  // the start of the other.
  return "not the same text from " + std::to_string(at + 1);
}

} // namespace

struct SampleMessageMapping::State {
  std::vector<char> storage;
  // Points at the start of storage, so storage must not be resized once this is set. Null means
  // the tables did not load.
  CMessageProcessing* header = nullptr;
  KytAPIMPUserExitAnchorList anchors;
};

namespace {

// The processing object wants a server and a user. The user is never asked; the server is, for
// currencies: one without a connection answers that it cannot be asked.
KytAPIServer* standInServer() {
  static KytAPIServer unconnected("", "");
  return &unconnected;
}

KytAPIUser* standInUser() {
  static int stands;
  return reinterpret_cast<KytAPIUser*>(&stands);
}

} // namespace

SampleMessageMapping::SampleMessageMapping() : state_(std::make_unique<State>()) {
  // The environment variable takes precedence; the path compiled in is used when it is not set.
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  std::filesystem::path tables =
      std::filesystem::path(build ? build : KYT_SAMPLE_BUILD_DIR_DEFAULT) /
      "share/kyt/sample/TABLES";
  std::error_code ec;
  auto size = std::filesystem::file_size(tables / "VOVIVIDU.QXB", ec);
  if (ec) {
    loadError_ = "the build writes " + (tables / "VOVIVIDU.QXB").string();
    return;
  }
  state_->storage.resize(size + 56);
  HString error;
  if (!KytMAPI::initializeWorkingStorage(state_->storage.data(), long(state_->storage.size()),
                                         HString(tables.string()), "", "VOVIVIDU.QXB", error)) {
    loadError_ = error.std();
    return;
  }
  state_->header = reinterpret_cast<CMessageProcessing*>(state_->storage.data());
}

// Runs before state_ is destroyed, so SEnvironment is cleared while the storage still exists.
SampleMessageMapping::~SampleMessageMapping() { SEnvironment().clear(); }

std::string SampleMessageMapping::roundTrip(const std::string& type, const std::string& text) {
  if (!state_->header) return loadError_;
  DMessage tree;
  tree.setRules(state_->header->rules());
  HString error;
  // Type "940" gives category "SWIFTC9", by its first character; the acknowledgement type has a
  // category of its own.
  HString category(type == acknowledgementType ? std::string(serviceCategory)
                                               : "SWIFTC" + type.substr(0, 1));
  if (!tree.createMessage(category, HString(type), "", "", error))
    return "not created: " + error.std();
  std::unique_ptr<NetMappingServices> services = netMappingServicesOver(tree);
  KytAPIFieldReference in;
  int cursor = 1;
  if (!tree.message()->mapFromNet("SWIFT", HString(text), cursor, *services, in, error))
    return "from network: " + error.std();
  // The cursor counts from 1 and must stand just past the end: 101 for a text of 100 characters.
  if (cursor != static_cast<int>(text.size()) + 1)
    return "from network: text left at " + std::to_string(cursor);
  HString back;
  KytAPIFieldReference out;
  if (!tree.message()->mapToNet("SWIFT", back, *services, out, error))
    return "to network: " + error.std();
  return sameText(text, back.std());
}

SampleMessageMapping::Processed SampleMessageMapping::determineCheckAndBack(
    const std::string& text) {
  return process(text, true, false);
}

SampleMessageMapping::Processed SampleMessageMapping::determineCheckWriteAndBack(
    const std::string& text) {
  return process(text, true, true);
}

SampleMessageMapping::Processed SampleMessageMapping::determineWriteAndBack(
    const std::string& text) {
  return process(text, false, true);
}

namespace {

// Adds to result rather than replacing it, so a caller can check after every step. step heads its
// part of the report and each error text, which shows after which step an error appeared or went
// away.
void addCheck(SampleMessageMapping::Processed& result, const std::string& step,
              KytAPIMessageProcessing& processing, const HString& part) {
  KytAPIMPMessageErrorList errors;
  processing.checkMessagePart(part, errors, nullptr);
  result.checkErrors += errors.numberOfElements();
  HString report;
  for (const KytAPIMPMessageError& e : errors) e.print(report);
  result.checkReport += step + ":\n" + report.std();
  for (std::size_t i = 1; i <= errors.numberOfElements(); ++i) {
    const KytAPIMPMessageError& e = errors.elementAtPosition(i);
    result.checkTexts.push_back(step + ": " + e.fieldReference().name().std() + ": " +
                                e.errorMessage().std());
  }
}

// The fields of block 4 in order, as written in the text: the tag's number and its letter.
std::vector<std::pair<std::string, std::string>> fieldTags(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> tags;
  const std::size_t body = text.find("{4:");
  // Without "{4:" body is npos, and a search from there finds nothing, so the one test below
  // covers both cases.
  const std::size_t end = text.find("\r\n-}", body);
  if (body == std::string::npos || end == std::string::npos) return tags;
  // The comparison with end also stops the loop when no further tag is found, since npos is the
  // largest value. A line without a leading colon belongs to the field before it and is passed
  // over.
  for (std::size_t at = text.find("\r\n:", body); at < end; at = text.find("\r\n:", at + 1)) {
    const std::size_t close = text.find(':', at + 3);
    if (close == std::string::npos || close > end) break;
    // A line starting ":50K:" gives "50K", split below into "50" and "K"; ":20:" gives "20" with
    // an empty letter. The 3 steps over CR, LF and the colon.
    std::string tag = text.substr(at + 3, close - at - 3);
    std::string letter;
    if (!tag.empty() && std::isalpha(static_cast<unsigned char>(tag.back()))) {
      letter = tag.substr(tag.size() - 1);
      tag.pop_back();
    }
    tags.emplace_back(tag, letter);
  }
  return tags;
}

KytAPIFieldReference fieldReference(const std::string& name, int position, int dataArea,
                                    const std::string& subfield) {
  KytAPIFieldReference reference;
  reference.setName(HString(name));
  reference.setPosition(position);
  // Data area 0 addresses the field's option letter: the option flag is 1 there and 0 for the
  // subfields of a data area.
  reference.setOption(dataArea == 0 ? 1 : 0);
  reference.setDataArea(dataArea);
  reference.setSubfield(HString(subfield));
  return reference;
}

} // namespace

// Creates a new message of the type found in text and fills it either in one mapping or field by
// field, checking after each step. SW20 is then overwritten with a new reference, so back is not
// compared with text here.
SampleMessageMapping::Processed SampleMessageMapping::createFillAndBack(const std::string& text,
                                                                        bool fromTemplate) {
  Processed result;
  if (!state_->header) {
    result.fault = loadError_;
    return result;
  }
  const std::size_t application = text.find("{2:");
  // The type is the three characters after "{2:" and one more: "{2:I940" gives "940". That takes
  // seven characters from the brace on.
  if (application == std::string::npos || text.size() < application + 7) {
    result.fault = "no application header";
    return result;
  }
  const std::string type = text.substr(application + 4, 3);
  // An operator signed on, whose origin the new message's sender takes.
  static testkit::StandInUser signedOn(HString("BANKBEBBAXXX"));
  KytAPIMessageProcessing processing(state_->header, standInServer(), &signedOn, &state_->anchors);
  HString error;
  if (!processing.createMessage(HString("SWIFTC" + type.substr(0, 1)), HString(type), "", "", error,
                                "", nullptr)) {
    result.fault = "not created: " + error.std();
    return result;
  }
  addCheck(result, "created", processing, bodyPart);
  if (fromTemplate) {
    if (!processing.mapMessagePartFromNet(bodyPart, "", HString(text), error, nullptr)) {
      result.fault = "from the template: " + error.std();
      return result;
    }
    addCheck(result, "filled", processing, bodyPart);
  } else {
    // Field by field from the text read into a message of its own, as an operator keys them: the
    // letter first, then each subfield there, up to nine data areas of nine subfields. A field
    // inside a sequence is not reached by these references and stays out.
    KytAPIMessageProcessing source(state_->header, standInServer(), &signedOn, &state_->anchors);
    if (!source.mapMessagePartFromNet(bodyPart, "", HString(text), error, nullptr)) {
      result.fault = "the source: " + error.std();
      return result;
    }
    std::map<std::string, int> seen;
    for (const auto& [tag, letter] : fieldTags(text)) {
      const std::string name = "SW" + tag;
      // Occurrences are counted by number without the letter, so 50A followed by 50K are positions
      // 1 and 2 of SW50.
      const int position = ++seen[name];
      const std::string step = name + letter + " (" + std::to_string(position) + ")";
      int status = 0;
      KytAPIMessageManipulationReport report;
      if (!letter.empty()) {
        KytAPIFieldReference option = fieldReference(name, position, 0, "0");
        processing.writeMessageData(status, bodyPart, option, report, HString(letter));
      }
      for (int area = 1; area <= 9; ++area)
        for (int subfield = 1; subfield <= 9; ++subfield) {
          KytAPIFieldReference at = fieldReference(name, position, area, std::to_string(subfield));
          HString value;
          // Of the 81 places tried per field, a failed read, a status other than 0 or an empty
          // value counts as not there, and nothing is written for it.
          if (!source.readMessageData(status, bodyPart, at, report, value) || status != 0 ||
              value.isEmpty())
            continue;
          processing.writeMessageData(status, bodyPart, at, report, value);
        }
      addCheck(result, step, processing, bodyPart);
    }
  }
  KytAPIFieldReference reference = fieldReference("SW20", 1, 1, "1");
  int status = 0;
  KytAPIMessageManipulationReport manipulation;
  // Records whether the write was accepted; a refusal sets no fault, and the message is still
  // checked and mapped back.
  result.written =
      processing.writeMessageData(status, bodyPart, reference, manipulation, "NEW-REFERENCE") != 0;
  addCheck(result, "written", processing, bodyPart);
  HString back;
  if (!processing.mapMessagePartToNet(bodyPart, "", back, error, nullptr)) {
    result.fault = "to network: " + error.std();
    return result;
  }
  result.back = back.std();
  return result;
}

SampleMessageMapping::Processed SampleMessageMapping::writeAndBackAfter(
    const std::string& text, const std::function<void()>& between) {
  return process(text, false, true, between);
}

// The shared path of the calls that start from a complete text: read it, check if asked, write if
// asked, call between, and map back. A failure to read, write or map ends it with a fault; check
// errors do not, they are only reported.
SampleMessageMapping::Processed SampleMessageMapping::process(
    const std::string& text, bool check, bool write, const std::function<void()>& between) {
  Processed result;
  if (!state_->header) {
    result.fault = loadError_;
    return result;
  }
  // Through a processing object, as the client checks: the check rules reach the rule exits.
  KytAPIMessageProcessing processing(state_->header, standInServer(), standInUser(),
                                     &state_->anchors);
  HString error;
  if (!processing.mapMessagePartFromNet(bodyPart, "", HString(text), error, nullptr)) {
    result.fault = "from network: " + error.std();
    return result;
  }
  KytAPIMPMessageErrorList errors;
  if (check) processing.checkMessagePart(bodyPart, errors, nullptr);
  result.checkErrors = errors.numberOfElements();
  HString report;
  for (const KytAPIMPMessageError& e : errors) e.print(report);
  result.checkReport = report.std();
  for (std::size_t i = 1; i <= errors.numberOfElements(); ++i) {
    const KytAPIMPMessageError& e = errors.elementAtPosition(i);
    result.checkTexts.push_back(e.fieldReference().name().std() + ": " + e.errorMessage().std());
  }
  if (write) {
    KytAPIFieldReference reference;
    reference.setName("SW20");
    reference.setPosition(1);
    reference.setDataArea(1);
    reference.setSubfield("1");
    int status = 0;
    KytAPIMessageManipulationReport manipulation;
    HString value;
    // When the reference cannot be read, nothing is written, written keeps its initial value and
    // no fault is set.
    if (processing.readMessageData(status, bodyPart, reference, manipulation, value) &&
        status == 0) {
      // Two writes: "ABC" becomes "ABCX" and then "ABC" again, so the field is really changed and
      // the text mapped back can still match the one read.
      if (!processing.writeMessageData(status, bodyPart, reference, manipulation, value + "X") ||
          !processing.writeMessageData(status, bodyPart, reference, manipulation, value)) {
        result.fault = "the sender's reference cannot be written, status " + std::to_string(status);
        return result;
      }
      result.written = true;
    }
  }
  if (between) between();
  HString back;
  // Taken after between has run, so its calls do not count. The difference covers the mapping to
  // network alone and is stored even when that mapping fails.
  const std::uint64_t callsBefore = rulesStorageExitCalls();
  const bool mapped = processing.mapMessagePartToNet(bodyPart, "", back, error, nullptr);
  result.exitCallsBack = rulesStorageExitCalls() - callsBefore;
  if (!mapped) {
    result.fault = "to network: " + error.std();
    return result;
  }
  result.back = back.std();
  // back is filled before the comparison, so a caller can look at it when fault reports a
  // difference.
  result.fault = sameText(text, result.back);
  return result;
}

} // namespace testkit::corpus
