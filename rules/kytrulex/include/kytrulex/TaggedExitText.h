// The tagged texts of the host's reference-data user exits: the request texts and the readers of
// the replies. Values between tags are byte strings: CR LF ends a value, the byte 0xFF separates
// list entries, and nothing is trimmed unless a reader says so.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tagged {

// One element of a reply template: a value slot (marker empty) or a marker to search for.
struct TemplateItem {
  std::string_view marker;
  static TemplateItem slot() { return {}; }
};

// Reads text against the template: a slot before a marker takes the text up to that marker; a
// marker not found gives the slot before it the rest and every later slot an empty value.
// Returns one value per slot, in template order.
KYT_EXPORT std::vector<std::string> read(std::string_view text,
                                         std::initializer_list<TemplateItem> items);

// False when the value holds a byte that would start a tag, end a value or split a list (":",
// CR, LF, 0xFF): such a value is never sent.
KYT_EXPORT bool sendable(std::string_view value);

// The user exit library of a server type character; empty for a type without one.
KYT_EXPORT HString userExitLibrary(char serverType);

// The two terminals as sent: the first 8 characters, blank-padded, trailing blanks removed.
KYT_EXPORT HString terminalOf(const HString& logicalTerminal);

// Request texts.
KYT_EXPORT HString expandRequest(const HString& code);
KYT_EXPORT HString listRequest(const HString& partialCode);
KYT_EXPORT HString currencyRequest();
KYT_EXPORT HString authenticationRequest(const HString& homeLT, const HString& correspondentLT);

struct CorrespondentReply {
  std::string returnCode;
  std::string bic;
  std::vector<std::string> name;         // at most five lines, none empty
  std::vector<std::string> telexAddress; // at most four lines, none empty
  std::string telexNumber1, telexNumber2, telexAnswerBack1, telexAnswerBack2, telexLine,
      telexTestKeyCalculation;
};
KYT_EXPORT CorrespondentReply readCorrespondent(std::string_view reply);
// Whether the return code of an expansion reply is an answer ("00", "04", "12").
KYT_EXPORT bool correspondentAnswered(const std::string& returnCode);
// The BIC and found flag of an answered reply, for the code that was asked for.
KYT_EXPORT std::string correspondentBic(const CorrespondentReply& reply, const std::string& code,
                                        int& found);

struct CorrespondentEntry {
  std::string bic, name, branch, city;
};
KYT_EXPORT std::vector<CorrespondentEntry> readCorrespondentList(std::string_view reply);

struct CurrencyEntry {
  std::string code, fraction;
  std::vector<std::string> description;
};
struct CurrencyReply {
  std::string returnCode;
  std::vector<CurrencyEntry> currencies;
};
KYT_EXPORT CurrencyReply readCurrencies(std::string_view reply);

// The return code of an authentication reply: the whole rest behind ":RC:".
KYT_EXPORT std::string readAuthenticationCode(std::string_view reply);
// The flags of an authentication return code other than "08".
KYT_EXPORT void authenticationFlags(const std::string& returnCode, int& found, int& suspended);

} // namespace tagged
