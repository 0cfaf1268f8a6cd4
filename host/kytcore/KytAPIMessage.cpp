// Host message: tagged related data and envelopes, dump to and extract from request text.
#include <kytcore/KytAPIMessage.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIParser.h>

#include <iterator>
#include <string_view>

const KytAPIValuePart::Id KytAPIMessage::bodyId = "KytAPIMessage::body";
const KytAPIValuePart::Id KytAPIMessage::relatedDataId = "KytAPIMessage::relatedData";
const KytAPIValuePart::Id KytAPIMessage::envelopesId = "KytAPIMessage::envelopes";
const KytAPIValuePart::Id KytAPIMessage::applicationId = "KytAPIMessage::application";
const KytAPIValuePart::Id KytAPIMessage::categoryId = "KytAPIMessage::category";
const KytAPIValuePart::Id KytAPIMessage::typeId = "KytAPIMessage::type";
const KytAPIValuePart::Id KytAPIMessage::readyId = "KytAPIMessage::readyId";

namespace {

constexpr std::string_view tagMarker = ":ZANTO:";
constexpr char tagEnd = '\xFF';

[[noreturn]] void throwDataError(std::uint32_t id, const HString& insert);

bool hasTag(const HString& text, const HString& tag) {
  auto found = KytAPIMessage::tagOf(text);
  return found && *found == tag;
}

} // namespace

std::optional<HString> KytAPIMessage::tagOf(const HString& text) {
  HString::Position marker = text.indexOf(tagMarker);
  if (marker == 0) return std::nullopt;
  HString::Position start = marker + tagMarker.size();
  HString::Position end = text.indexOf(tagEnd, start);
  std::size_t length = end == 0 ? text.length() + 1 - start : end - start;
  if (start > text.length() || length < 1) return std::nullopt;
  return text.subString(start, length);
}

KytAPIMessage::KytAPIMessage(const HString& body, const HString& relatedData,
                             const KytAPIItemList& envelopes, const HString& application,
                             const HString& category, const HString& type)
    : body_(body),
      relatedData_(relatedData),
      envelopes_(envelopes),
      application_(application),
      category_(category),
      type_(type) {}

KytAPIMessage::KytAPIMessage(const KytAPIMessage& other) : KytAPIValuePart(other) { *this = other; }

KytAPIMessage& KytAPIMessage::operator=(const KytAPIMessage& other) {
  body_ = other.body();
  relatedData_ = other.relatedData();
  envelopes_ = other.envelopes();
  application_ = other.application();
  category_ = other.category();
  type_ = other.type();
  return *this;
}

KytAPIMessage::~KytAPIMessage() = default;

KytAPIMessage& KytAPIMessage::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIMessage& KytAPIMessage::setBody(const HString& body) {
  changeAttribute(body_, body, bodyId);
  return *this;
}

KytAPIMessage& KytAPIMessage::setRelatedData(const HString& relatedData) {
  if (!relatedData.isEmpty() && !tagOf(relatedData))
    throwDataError(KytAPIMessageDataError::RelTypeErr, relatedData);
  changeAttribute(relatedData_, relatedData, relatedDataId);
  return *this;
}

KytAPIMessage& KytAPIMessage::setEnvelopes(const KytAPIItemList& envelopes) {
  for (const HString& envelope : envelopes)
    if (!tagOf(envelope)) throwDataError(KytAPIMessageDataError::EnvTypeErr, envelope);
  replaceAttribute(envelopes_, envelopes, envelopesId);
  return *this;
}

HString KytAPIMessage::envelope(const HString& tag) const {
  for (const HString& envelope : envelopes_)
    if (hasTag(envelope, tag)) return envelope;
  return HString();
}

KytAPIMessage& KytAPIMessage::removeEnvelope(const HString& tag) {
  // Only this message's set changes: list copies hold their own pointers to the texts.
  for (auto it = envelopes_.begin(); it != envelopes_.end();)
    it = hasTag(*it, tag) ? envelopes_.removeAt(it) : std::next(it);
  return *this;
}

KytAPIMessage& KytAPIMessage::setEnvelope(HString* envelope) {
  auto tag = envelope ? tagOf(*envelope) : std::nullopt;
  if (!tag) throwDataError(KytAPIMessageDataError::EnvTypeErr, envelope ? *envelope : HString());
  removeEnvelope(*tag);
  envelopes_.add(*envelope);
  return *this;
}

KytAPIMessage& KytAPIMessage::setApplication(const HString& application) {
  changeAttribute(application_, application, applicationId);
  return *this;
}

KytAPIMessage& KytAPIMessage::setCategory(const HString& category) {
  changeAttribute(category_, category, categoryId);
  return *this;
}

KytAPIMessage& KytAPIMessage::setType(const HString& type) {
  changeAttribute(type_, type, typeId);
  return *this;
}

HString KytAPIMessage::dump() const {
  KytAPITree envelopes(KytAPIParser::ReservedList);
  for (const HString& envelope : envelopes_) envelopes.nodeList().add(KytAPITree(envelope));
  KytAPITree root(KytAPIParser::ReservedRoot);
  root.nodeList().add(KytAPITree(body_)).add(KytAPITree(relatedData_)).add(std::move(envelopes));
  root.nodeList().add(KytAPITree(application_)).add(KytAPITree(category_)).add(KytAPITree(type_));
  KytAPIParser parser;
  parser.setTree(root).build();
  return parser.stream();
}

KytAPIMessage& KytAPIMessage::extract(const HString& text) {
  KytAPIParser reply;
  reply.setStream(text).parseStream();
  const KytAPITree dumped = reply.tree();
  {
    KytAPIParser grammar;
    grammar.setStream("%STR %STR { %STR } %STR %STR %STR").parseSyntax();
    try {
      KytAPIMatchTrees(0).match(grammar.tree(), dumped);
    } catch (const KytAPINoTreeMatch&) {
      throwDataError(KytAPIMessageDataError::DumpSyntaxErr, text);
    }
  }
  const KytAPINodeList& items = dumped.nodeListC();
  setBody(items.elementAtPosition(1).nodeC());
  setRelatedData(items.elementAtPosition(2).nodeC());
  KytAPIItemList envelopes;
  for (const KytAPITree& envelope : items.elementAtPosition(3).nodeListC())
    envelopes.add(envelope.nodeC());
  setEnvelopes(envelopes);
  setApplication(items.elementAtPosition(4).nodeC());
  setCategory(items.elementAtPosition(5).nodeC());
  setType(items.elementAtPosition(6).nodeC());
  return *this;
}

namespace {

// Built without a throw location and without an exception record: the callers decide.
void throwDataError(std::uint32_t id, const HString& insert) {
  KytAPIMessageText text(id, "kytaexcp.dll", insert);
  KytAPIMessageDataError error(text.text().c_str(), id, HException::recoverable, 0,
                               "no text available");
  error.setErrorCodeGroup(KytAPIMessageDataError::MessageErr);
  throw error;
}

} // namespace
