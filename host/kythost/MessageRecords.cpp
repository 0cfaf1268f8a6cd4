// Related data and envelopes: the tagged texts of the request language to and from the library's
// fixed records. A text is ":ZANTO:", its kind word and items "tag value", each ended by 0xFF.
#include <kythost/KytAPIServerComm.h>

#include <kytcore/KytAPIException.h>

#include <qor/qorclapi.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

const char kSep = '\xFF';
const std::string_view kMarker = ":ZANTO:";

std::string_view until(std::string_view text, std::size_t from) {
  std::size_t end = text.find(kSep, from);
  return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

// The kind word after the first ":ZANTO:"; false when the marker is missing.
bool headerWord(std::string_view text, std::string_view& word) {
  std::size_t at = text.find(kMarker);
  if (at == std::string_view::npos) return false;
  word = until(text, at + kMarker.size());
  return true;
}

// The value after the first occurrence of the tag anywhere in the text; false when it is absent.
bool tagValue(std::string_view text, std::string_view tag, std::string_view& value) {
  std::size_t at = text.find(tag);
  if (at == std::string_view::npos) return false;
  value = until(text, at + tag.size());
  return true;
}

std::string_view fieldOf(const char* field, std::size_t room) {
  return {field, strnlen(field, room)};
}

void item(std::string& text, std::string_view tag, std::string_view value) {
  text.append(tag).append(value).push_back(kSep);
}
void itemIfAny(std::string& text, std::string_view tag, std::string_view value) {
  if (!value.empty()) item(text, tag, value);
}

std::string header(const char* word) {
  std::string text(kMarker);
  text.append(word).push_back(kSep);
  return text;
}

// Sets a field from a value cut to max characters; the rest of the field is cleared.
void setField(char* field, std::size_t width, std::string_view value, std::size_t max) {
  std::memset(field, 0, width);
  if (!value.empty()) std::memcpy(field, value.data(), value.size() < max ? value.size() : max);
}

// The fields of the telex envelope in the order of its text. The first ones can be set by the
// client; shown: always in the text, even when empty.
struct TelexField {
  const char* tag;
  std::size_t offset;
  std::size_t width;
  bool shown;
  bool settable;
};

#define KYT_TELEX(tag, field, shown, settable) \
  { tag, offsetof(TELEX, field), sizeof(TELEX::field), shown, settable }
const TelexField telexFields[] = {
    KYT_TELEX(":FA0:", fa0, true, true),   KYT_TELEX(":FA1:", fa1, true, true),
    KYT_TELEX(":FA2:", fa2, true, true),   KYT_TELEX(":FA3:", fa3, true, true),
    KYT_TELEX(":DAT:", dat, false, true),  KYT_TELEX(":TOC:", toc, false, true),
    KYT_TELEX(":LIN:", lin, false, true),  KYT_TELEX(":TA0:", ta0, true, true),
    KYT_TELEX(":TA1:", ta1, true, true),   KYT_TELEX(":TA2:", ta2, true, true),
    KYT_TELEX(":TA3:", ta3, true, true),   KYT_TELEX(":TN1:", tn1, false, true),
    KYT_TELEX(":AB1:", ab1, false, true),  KYT_TELEX(":TN2:", tn2, false, true),
    KYT_TELEX(":AB2:", ab2, false, true),  KYT_TELEX(":REF:", ref, false, true),
    KYT_TELEX(":PRI:", pri, false, true),  KYT_TELEX(":TTT:", ttt, false, true),
    KYT_TELEX(":TTD:", ttd, false, true),  KYT_TELEX(":CMT:", cmt, false, true),
    KYT_TELEX(":TKC:", tkc, false, true),  KYT_TELEX(":FLG:", flg, false, true),
    KYT_TELEX(":KEY:", key, false, true),  KYT_TELEX(":TC1:", tc1, true, true),
    KYT_TELEX(":TC2:", tc2, true, true),   KYT_TELEX(":XAR:", xar, false, false),
    KYT_TELEX(":XTP:", xtp, false, false), KYT_TELEX(":XRN:", xrn, false, false),
    KYT_TELEX(":XTN:", xtn, false, false), KYT_TELEX(":XAB:", xab, false, false),
    KYT_TELEX(":XST:", xst, false, false), KYT_TELEX(":XDU:", xdu, false, false),
    KYT_TELEX(":XRC:", xrc, false, false), KYT_TELEX(":XTB:", xtb, false, false),
    KYT_TELEX(":XTL:", xtl, false, false), KYT_TELEX(":XTC:", xtc, false, false),
    KYT_TELEX(":XEX:", xex, false, false), KYT_TELEX(":XPD:", xpd, false, false),
    KYT_TELEX(":XAD:", xad, false, false),
};
#undef KYT_TELEX

const char* fieldAt(const TELEX& telex, const TelexField& f) {
  return reinterpret_cast<const char*>(&telex) + f.offset;
}
char* fieldAt(TELEX& telex, const TelexField& f) {
  return reinterpret_cast<char*>(&telex) + f.offset;
}

const char* const kSetRelatedData =
    "KytAPIServerComm::setRelatedData(const HString&,_SMSGRDATA&,const int)";
const char* const kSetTelex =
    "KytAPIServerComm::setTelexEnvelope(const HString&,TELEX&,unsigned short&,const int)";
const char* const kSetEnvelopes =
    "KytAPIServerComm::setEnvelopes(const EnvelopeTexts&,_SMSGENV&,unsigned short&,const int)";
const char* const kSetTemplateTelex =
    "KytAPIServerComm::setTemplateTelexEnvelope(const HString&,TELEX&,unsigned short&,const int)";

} // namespace

HString KytAPIServerComm::relatedData(const SMSGRDATA& data, const SMSGENV& envelope) {
  std::string text = header("relWKS");
  itemIfAny(text, ":MID:", fieldOf(data.mid, sizeof data.mid));
  itemIfAny(text, ":MDT:", fieldOf(data.mdt, sizeof data.mdt));
  itemIfAny(text, ":MTM:", fieldOf(data.mtm, sizeof data.mtm));
  itemIfAny(text, ":MOK:", fieldOf(data.mok, sizeof data.mok));
  std::uint16_t prt = data.prt;
  item(text, ":PRT:", std::to_string(prt));
  if (data.usr[0] != 0) {
    item(text, ":USR:", std::string_view(data.usr, sizeof data.usr));
    item(text, ":DAT:", fieldOf(data.dat, sizeof data.dat));
  }
  itemIfAny(text, ":ACK:", fieldOf(data.ack, sizeof data.ack));
  itemIfAny(text, ":MAC:", fieldOf(envelope.mac, sizeof envelope.mac));
  itemIfAny(text, ":PAC:", fieldOf(envelope.pac, sizeof envelope.pac));
  itemIfAny(text, ":CMT:", fieldOf(data.cmt, sizeof data.cmt));
  itemIfAny(text, ":TRU:", fieldOf(data.tru, sizeof data.tru));
  itemIfAny(text, ":TRF:", fieldOf(data.trf, sizeof data.trf));
  itemIfAny(text, ":TRE:", fieldOf(data.tre, sizeof data.tre));
  itemIfAny(text, ":TRD:", fieldOf(data.trd, sizeof data.trd));
  itemIfAny(text, ":TRT:", fieldOf(data.trt, sizeof data.trt));
  return HString(std::move(text));
}

long KytAPIServerComm::setRelatedData(const HString& text, SMSGRDATA& data, const int update) {
  std::string_view t = text.std();
  if (update == 0) std::memset(&data, 0, sizeof data);
  std::string_view word;
  if (!headerWord(t, word) || word != "relWKS") {
    setZantoErrorText(kSetRelatedData, __LINE__, "Invalid related data.", 506,
                      KytAPIExecError::InvRelData, HString());
    return 506;
  }
  if (update == 0) data.envelopeType = 2;
  std::string_view value;
  if (tagValue(t, ":MOK:", value)) setField(data.mok, sizeof data.mok, value, sizeof data.mok - 1);
  if (!tagValue(t, ":CMT:", value)) value = {};
  setField(data.cmt, sizeof data.cmt, value, sizeof data.cmt - 1);
  if (tagValue(t, ":PRT:", value)) {
    // Leading blanks, a sign and digits, as the C library reads a number.
    std::size_t i = value.find_first_not_of(" \t");
    long long n = 0;
    if (i != std::string_view::npos)
      n = std::strtoll(std::string(value.substr(i)).c_str(), nullptr, 10);
    data.prt = static_cast<std::uint16_t>(n);
  }
  return 0;
}

HString KytAPIServerComm::telexEnvelope(const TELEX& telex) {
  std::string text = header("envTelex");
  for (const TelexField& f : telexFields) {
    std::string_view value = fieldOf(fieldAt(telex, f), f.width);
    if (f.shown)
      item(text, f.tag, value);
    else
      itemIfAny(text, f.tag, value);
  }
  return HString(std::move(text));
}

long KytAPIServerComm::setTelexEnvelope(const HString& text, TELEX& telex,
                                        std::uint16_t& envelopeType, const int update) {
  std::string_view t = text.std();
  std::string_view word;
  if (!headerWord(t, word) || word != "envTelex") {
    setZantoErrorText(kSetTelex, __LINE__, "Invalid envelope type (%s).", 504,
                      KytAPIExecError::InvEnvelope, HString(word));
    return 504;
  }
  envelopeType = 3;
  if (update == 0) std::memset(&telex, 0, sizeof telex);
  for (const TelexField& f : telexFields) {
    if (!f.settable) continue;
    std::string_view value;
    if (!tagValue(t, f.tag, value)) value = {};
    setField(fieldAt(telex, f), f.width, value, f.width - 1);
  }
  return 0;
}

HString KytAPIServerComm::pexilEnvelope(const SMSGENV& envelope) {
  std::string text = header("envPexil");
  itemIfAny(text, ":IAM:", fieldOf(envelope.iam, sizeof envelope.iam));
  itemIfAny(text, ":ORN:", fieldOf(envelope.orn, sizeof envelope.orn));
  itemIfAny(text, ":ORA:", fieldOf(envelope.ora, sizeof envelope.ora));
  return HString(std::move(text));
}

long KytAPIServerComm::setEnvelopes(const EnvelopeTexts& envelopes, SMSGENV& envelope,
                                    std::uint16_t& envelopeType, const int update) {
  long rc = 0;
  bool telexMet = false;
  for (const HString& e : envelopes) {
    std::string_view word;
    headerWord(e.std(), word);
    if (word == "envPexil")
      continue; // the link envelope is the server's: never stored from a request
    if (word == "envTelex") {
      telexMet = true;
      rc = setTelexEnvelope(e, envelope.telex, envelopeType, update);
      if (rc != 0) break;
      continue;
    }
    setZantoErrorText(kSetEnvelopes, __LINE__, "Unknown envelope type (%s).", 504,
                      KytAPIExecError::InvEnvelope, HString(word));
    rc = 504;
    break;
  }
  if (!telexMet) {
    envelopeType = 2;
    std::memset(&envelope.telex, 0, sizeof envelope.telex);
  }
  return rc;
}

HString KytAPIServerComm::getTag(const HString& text, const HString& tag,
                                 const unsigned long maxLength, const int omitEmpty) {
  std::string_view value;
  if (!tagValue(text.std(), tag.std(), value) || value.empty())
    return omitEmpty ? HString() : tag + HString(kSep);
  std::string out = tag.std();
  out.append(value.substr(0, maxLength)).push_back(kSep);
  return HString(std::move(out));
}

namespace {

// The template telex envelope as the library keeps it: each settable item cut to its field, the
// ones that are always shown kept also when empty.
HString normalisedTelex(KytAPIServerComm& x, const HString& text) {
  HString out(header("envTelex"));
  for (const TelexField& f : telexFields)
    if (f.settable) out += x.getTag(text, f.tag, f.width - 1, f.shown ? 0 : 1);
  return out;
}

HString recordText(const TELEX& telex) {
  const char* bytes = reinterpret_cast<const char*>(&telex);
  return HString(bytes, strnlen(bytes, sizeof telex));
}

} // namespace

HString KytAPIServerComm::templateTelexEnvelope(const TELEX& telex) {
  return normalisedTelex(*this, recordText(telex));
}

long KytAPIServerComm::setTemplateTelexEnvelope(const HString& text, TELEX& telex,
                                                std::uint16_t& envelopeType, const int) {
  std::string_view word;
  if (!headerWord(text.std(), word) || word != "envTelex") {
    setZantoErrorText(kSetTemplateTelex, __LINE__, "Invalid envelope type (%s).", 504,
                      KytAPIExecError::InvEnvelope, HString(word));
    return 504;
  }
  envelopeType = 3;
  HString normalised = normalisedTelex(*this, text);
  std::memset(&telex, 0, sizeof telex);
  std::memcpy(&telex, normalised.data(),
              normalised.length() < sizeof telex ? normalised.length() : sizeof telex - 1);
  return 0;
}

int KytAPIServerComm::checkTemplateTelex(const TELEX& telex) {
  return recordText(telex).std().find(":ZANTO:envTelex") != std::string::npos ? 1 : 0;
}

double KytAPIServerComm::hex2double(const HString& text) {
  const std::string& s = text.std();
  double result = 0;
  double power = 1;
  for (std::size_t k = 0; k < s.size(); ++k, power *= 16) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[s.size() - 1 - k])));
    if (c >= '0' && c <= '9')
      result += (c - '0') * power;
    else if (c >= 'A' && c <= 'F')
      result += (c - 'A' + 10) * power;
  }
  return result;
}
