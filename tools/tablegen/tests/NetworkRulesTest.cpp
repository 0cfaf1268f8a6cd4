// The network's conditional rules of the sample types, one table per type: for every rule a
// message that keeps it and one that breaks it; the broken one is refused with the rule's error
// code, the kept one checks clean.
#include "SampleText.h"

#include <testkit/SampleMessageFiles.h>
#include <testkit/SampleMessageMapping.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit::corpus;

namespace {

using tablegen::sampletext::message;
using tablegen::sampletext::replaced;

// One row of a rule table: two message bodies that differ in little more than the point the rule
// is about, so a failure points to the rule and not to some other part of the message.
struct RuleCase {
  const char* code; // the network's error code of the rule
  // Used in the failure output only. Several rows share one code, such as the three of D75, and
  // this text tells them apart.
  const char* what;
  // The body without its envelope, a bar between its lines. It has to satisfy every rule of its
  // type, not just this row's, because it is expected to check with no error at all.
  std::string keeps;
  // May break further rules besides this one; the row asks for at least one error and for this
  // rule's code among those reported.
  std::string breaks;
};

// Runs a table against one message type. Each body goes through message(), which gets the type and
// the user text as well; the cover payment test passes "{119:COV}" there, the other tables leave
// it empty.
void checkRules(const char* type, const std::vector<RuleCase>& cases, const std::string& user = "") {
  SampleMessageMapping mapping;
  // The ASSERT returns from this helper, not from the test that called it. With a mapping that did
  // not load no row is run, instead of every row failing for the same reason.
  ASSERT_EQ(mapping.loadError(), "");
  for (const RuleCase& c : cases) {
    SampleMessageMapping::Processed kept = mapping.determineCheckAndBack(message(type, c.keeps, user));
    // The fault and the check report are separate results. A fault would mean the message was not
    // processed as a whole, so it is looked at before the error count.
    EXPECT_EQ(kept.fault, "") << c.code << " " << c.what;
    EXPECT_EQ(kept.checkErrors, 0u) << c.code << " " << c.what << "\n" << kept.checkReport;
    SampleMessageMapping::Processed broken =
        mapping.determineCheckAndBack(message(type, c.breaks, user));
    // A broken message must be free of faults too: breaking a network rule is to be found by the
    // check, while the message itself can still be read and mapped.
    EXPECT_EQ(broken.fault, "") << c.code << " " << c.what;
    EXPECT_GE(broken.checkErrors, 1u) << c.code << " " << c.what;
    // The code is searched together with its colon and blank, the way a report entry begins, so
    // that the same letters elsewhere in the report do not count as a hit.
    EXPECT_NE(broken.checkReport.find(std::string(c.code) + ": "), std::string::npos)
        << c.code << " " << c.what << "\n"
        << broken.checkReport;
    // A report with this text fails the row even if the expected code stands in it, so a check
    // called with wrong parameters cannot pass for a rule that works.
    EXPECT_EQ(broken.checkReport.find("invalid parameters"), std::string::npos)
        << c.code << "\n" << broken.checkReport;
  }
}

// Pieces of message bodies. Each ends in a bar, so they can be joined in any number, and an empty
// string leaves a field out without spoiling the lines around it.
const std::string ref = ":20:REF1|";
// Currency and amount are what the other pieces relate to: tests swap "EUR1250,00" for another
// currency by replacing this text, so it must keep this exact spelling.
const std::string settled = ":32A:261221EUR1250,00|";
// Same currency and amount as in 32A, so adding it needs no exchange rate and does not break D75.
const std::string instructed = ":33B:EUR1250,00|";
// An account line and a name line. The test of 50F looks for this whole constant in a finished
// message and puts its own field there.
const std::string ordering = ":50K:/BE00123456789|ORDERING CUSTOMER|";
const std::string beneficiary = ":59:/DE00987654321|BENEFICIARY|";
// The beneficiary by name alone. It breaks E10 for SPAY, but it is what keeps E18 for a cheque,
// where an account is refused.
const std::string noAccount = ":59:BENEFICIARY|";

// Joins a customer transfer in the field order of the type: reference, operation, instruction
// codes, settled amount, other amounts, ordering customer, banks, beneficiary, charges. All
// arguments from codes to beneficiaryField are either empty or end in a bar; operation comes bare,
// and charges goes last and has no bar at its end.
std::string mt103(const std::string& operation, const std::string& codes,
                  const std::string& amounts, const std::string& parties,
                  const std::string& beneficiaryField, const std::string& charges) {
  return ref + ":23B:" + operation + "|" + codes + settled + amounts + ordering + parties +
         beneficiaryField + charges;
}
// A transfer with the operation CRED, which the rows for SPRI, SSTD and SPAY do not concern. It
// serves for rules on instruction codes and banks that hold whatever the operation is.
std::string cred(const std::string& codes, const std::string& parties,
                 const std::string& b = beneficiary) {
  return mt103("CRED", codes, "", parties, b, ":71A:SHA");
}
// The same with the operation left to the caller, for rules that depend on it. Charges are fixed
// to SHA without amounts, which keeps all the charges rules.
std::string stp(const std::string& operation, const std::string& codes,
                const std::string& parties, const std::string& b = beneficiary) {
  return mt103(operation, codes, "", parties, b, ":71A:SHA");
}
// Varies the amounts and the charges and holds everything else fixed. As charges is the last part,
// a caller can also put a field before 71A into it, as the test of too many lines does with field
// 70.
std::string charged(const std::string& amounts, const std::string& charges) {
  return mt103("CRED", "", amounts, "", beneficiary, charges);
}

// The banks 53a to 57a, each by its BIC. They must be joined in rising order, as a53 + a54 + a55,
// because that is their order in the message.
const std::string a53 = ":53A:CORRDEFFXXX|";
const std::string a54 = ":54A:RCORDEFFXXX|";
const std::string a55 = ":55A:THRDDEFFXXX|";
const std::string a56 = ":56A:INTMDEFFXXX|";
// Added wherever a56 stands in a message that should be kept, since an intermediary without this
// field breaks C81.
const std::string a57 = ":57A:ACWIDEFFXXX|";

// Covers the rules between charges, amounts, operation, instruction codes and banks. Kept messages
// often carry fields their own rule does not ask for: 71F comes with 33B because of D51, and PHOI
// comes with both 56A and 57A, the first for E44 and the second for C81.
TEST(NetworkRules, CustomerCreditTransfer103) {
  // In the first row of D75 the rate fits the amounts: USD 1400,00 times 0,892857 is 1249,9998,
  // which rounds to the EUR 1250,00 of 32A. The D51 row on receiver's charges uses OUR, since 71G
  // beside SHA would break D50 as well. The rows on 56a for SPRI and SSTD keep 57A in the broken
  // message, so that C81 is not what refuses it.
  checkRules(
      "103",
      {
          {"E13", "charges OUR with sender's charges", charged("", ":71A:OUR"),
           charged(instructed, ":71A:OUR|:71F:EUR5,00")},
          {"E15", "charges BEN without sender's charges",
           charged(instructed, ":71A:BEN|:71F:EUR5,00"), charged("", ":71A:BEN")},
          {"E15", "charges BEN with receiver's charges",
           charged(instructed, ":71A:BEN|:71F:EUR5,00"),
           charged(instructed, ":71A:BEN|:71F:EUR5,00|:71G:EUR2,00")},
          {"D50", "charges SHA with receiver's charges",
           charged(instructed, ":71A:SHA|:71F:EUR5,00"),
           charged(instructed, ":71A:SHA|:71G:EUR2,00")},
          {"D51", "sender's charges without the instructed amount",
           charged(instructed, ":71A:SHA|:71F:EUR5,00"), charged("", ":71A:SHA|:71F:EUR5,00")},
          {"D51", "receiver's charges without the instructed amount",
           charged(instructed, ":71A:OUR|:71G:EUR5,00"), charged("", ":71A:OUR|:71G:EUR5,00")},
          {"D75", "another currency without an exchange rate",
           charged(":33B:USD1400,00|:36:0,892857|", ":71A:SHA"),
           charged(":33B:USD1400,00|", ":71A:SHA")},
          {"D75", "the same currency with an exchange rate", charged(instructed, ":71A:SHA"),
           charged(instructed + ":36:1,|", ":71A:SHA")},
          {"D75", "an exchange rate without an instructed amount", charged("", ":71A:SHA"),
           charged(":36:0,892857|", ":71A:SHA")},
          {"E01", "SPRI with a code it does not allow", stp("SPRI", ":23E:SDVA|", ""),
           stp("SPRI", ":23E:SDVA|:23E:HOLD|", "")},
          {"E02", "SSTD with an instruction code", stp("SSTD", "", ""),
           stp("SSTD", ":23E:SDVA|", "")},
          {"E02", "SPAY with an instruction code", stp("SPAY", "", ""),
           stp("SPAY", ":23E:INTC|", "")},
          {"E03", "SPRI with 53D", stp("SPRI", "", a53),
           stp("SPRI", "", ":53D:CORRESPONDENT NAME|")},
          {"E04", "SSTD with 53B without its party identifier", stp("SSTD", "", ":53B:/12345678|"),
           stp("SSTD", "", ":53B:FRANKFURT|")},
          {"E05", "SPAY with 54D", stp("SPAY", "", a54), stp("SPAY", "", ":54D:RECEIVERS BANK|")},
          {"E06", "55a without 54a", cred("", a53 + a54 + a55), cred("", a53 + a55)},
          {"E06", "55a without 53a", cred("", a53 + a54 + a55), cred("", a54 + a55)},
          {"E07", "SPRI with 55D", stp("SPRI", "", a53 + a54 + a55),
           stp("SPRI", "", a53 + a54 + ":55D:THIRD BANK|")},
          {"E16", "SPRI with an intermediary", stp("SPRI", "", a57), stp("SPRI", "", a56 + a57)},
          {"E17", "SSTD with 56D", stp("SSTD", "", a56 + a57),
           stp("SSTD", "", ":56D:INTERMEDIARY|" + a57)},
          {"C81", "an intermediary without the account with institution", cred("", a56 + a57),
           cred("", a56)},
          {"E09", "SPRI with 57B", stp("SPRI", "", a57), stp("SPRI", "", ":57B:FRANKFURT|")},
          {"E09", "SSTD with 57D without its party identifier",
           stp("SSTD", "", ":57D:/DE00112233|ACCOUNT WITH BANK|"),
           stp("SSTD", "", ":57D:ACCOUNT WITH BANK|")},
          {"E10", "SPAY without the beneficiary's account", stp("SPAY", "", ""),
           stp("SPAY", "", "", noAccount)},
          {"E18", "a cheque to an account", cred(":23E:CHQB|", "", noAccount),
           cred(":23E:CHQB|", "")},
          {"E44", "TELI without an intermediary", cred(":23E:TELI|", a56 + a57),
           cred(":23E:TELI|", a57)},
          {"E44", "PHOI without an intermediary", cred(":23E:PHOI|", a56 + a57),
           cred(":23E:PHOI|", "")},
          {"E45", "PHON without the account with institution", cred(":23E:PHON|", a57),
           cred(":23E:PHON|", "")},
          {"E45", "TELE without the account with institution", cred(":23E:TELE|", a57),
           cred(":23E:TELE|", "")},
          {"D67", "instruction codes that must not stand together",
           cred(":23E:SDVA|:23E:INTC|", ""), cred(":23E:SDVA|:23E:HOLD|", "")},
          {"D67", "telephone codes of one party twice", cred(":23E:PHOB|:23E:TELE|", a57),
           cred(":23E:PHOB|:23E:TELB|", "")},
          {"E46", "an instruction code twice", cred(":23E:SDVA|:23E:INTC|", ""),
           cred(":23E:INTC|:23E:INTC|", "")},
          {"D97", "additional information after a code that takes none",
           cred(":23E:SDVA|:23E:PHON/0049301234|", a57),
           cred(":23E:PHON/0049301234|:23E:INTC/SALARY|", a57)},
          {"T73", "a BIC whose country is no country", cred("", a56 + a57),
           cred("", a56 + ":57A:ACWIXQFFXXX|")},
          {"T73", "a BIC of Kosovo and one of no country", cred("", ":53A:CORRXKPRXXX|"),
           cred("", ":53A:CORRXXPRXXX|")},
      });
}

// Ends without a bar, so it can close a message by itself or be followed by the next constant.
const std::string transaction = ":21:TX1|:32B:EUR100,00|:59:/DE00987654321|BENEFICIARY|:71A:SHA";
// Begins with the bar that the first transaction lacks. It must therefore follow one and cannot
// open sequence B.
const std::string second = "|:21:TX2|:32B:EUR50,00|:59:/DE00987654322|SECOND BENEFICIARY|:71A:SHA";
// The ordering customer of every transaction, in sequence A.
const std::string customer101 = ":50H:/BE00123456789|ORDERING CUSTOMER|";

// A transaction of MT 101 (sequence B) in its layout's order: the deal's reference, the amount,
// the parties, the original ordered amount, then the exchange rate. Each part ends in "|".
struct Transaction {
  // The defaults make the plainest valid transaction: EUR 100,00, no deal, no original amount, no
  // rate. All parts but amount are whole fields with their bar; amount is just the value that goes
  // behind 32B.
  std::string deal, amount = "EUR100,00", parties, instructed, rate;
  // The digit n ends both the transaction's reference and the beneficiary's account. With "2" the
  // text has :21:TX2 and /DE00987654322, so two transactions built from equal values still differ.
  std::string text(const char* n) const {
    return std::string(":21:TX") + n + "|" + deal + ":32B:" + amount + "|" + parties +
           ":59:/DE0098765432" + n + "|BENEFICIARY|" + instructed + ":71A:SHA|" + rate;
  }
};

// MT 101 of two transactions, with sequence A's fields between 28D and 30.
std::string mt101(const std::string& a, const Transaction& first, const Transaction& second) {
  // The argument a may be empty, which leaves the ordering customer to the transactions, as the
  // D61 rows need.
  std::string text = ":20:REQ1|:28D:1/1|" + a + ":30:261228|" + first.text("1") + second.text("2");
  // Takes off the last bar, since a body ends without one. The text cannot be empty here, and its
  // last character is a bar whether the second transaction ends in 71A or in a rate.
  return text.substr(0, text.size() - 1);
}

// Varies one transaction at a time against fixed ones, then checks two things a table row cannot
// express: that mixed currencies are accepted without 21R, and that the report tells which
// occurrence is wrong.
TEST(NetworkRules, RequestForTransfer101) {
  // The sequence A with 21R, the customer's reference that D98 ties to a single currency. It is
  // written out because mt101() has no place for a field between 20 and 28D.
  const std::string withReference =
      ":20:REQ1|:21R:CUSTREF1|:28D:1/1|" + customer101 + ":30:261228|";
  const std::string a = customer101;
  // Each rule of a transaction is broken in the second transaction only: the rule holds in every
  // occurrence of sequence B, not by the first one alone.
  const Transaction plain;
  // A complete currency deal with reference, original amount and rate: USD 120,00 times 0,8333 is
  // 99,996, about the EUR 100,00 of 32B. The transactions below each change it in one or two
  // parts.
  const Transaction fx{":21F:FXDEAL1|", "EUR100,00", "", ":33B:USD120,00|", ":36:0,8333|"};
  // Has the original amount beside the rate, so D60 is kept and the missing 21F is what remains to
  // be refused.
  const Transaction noDeal{"", "EUR100,00", "", ":33B:USD120,00|", ":36:0,8333|"};
  // Leaves out 21F along with the rate, so it lacks the rate alone: D54 asks for the deal's
  // reference where there is a rate.
  const Transaction noRate{"", "EUR100,00", "", ":33B:USD120,00|", ""};
  // The reverse of the one above, a rate without 33B. It names a deal so that D54 is kept and D60
  // is the rule that is broken.
  const Transaction rateAlone{":21F:FXDEAL2|", "EUR100,00", "", "", ":36:0,8333|"};
  // With an amount of zero the original amount stands without a rate and D60 is still kept. This
  // is the exception to the noRate case, which has the same 33B.
  const Transaction zero{"", "EUR0,", "", ":33B:USD120,00|", ""};
  // The same zero amount with a rate, which the exception forbids. The deal's reference is there
  // so that D54 does not refuse it first.
  const Transaction zeroWithRate{":21F:FXDEAL2|", "EUR0,", "", ":33B:USD120,00|", ":36:0,8333|"};
  // Deal, amount and rate are all present and EUR 120,00 divided by 1,2 gives 100,00, so the one
  // thing wrong is that 33B has the currency of 32B.
  const Transaction sameCurrency{":21F:FXDEAL2|", "EUR100,00", "", ":33B:EUR120,00|", ":36:1,2|"};
  // A plain transaction with parties added. The fields passed in must be in the order of the
  // layout, as i56 + a57, because they are placed unchanged between the amount and the
  // beneficiary.
  const auto with = [](const std::string& parties) {
    return Transaction{"", "EUR100,00", parties, "", ""};
  };
  // The same ordering customer as in customer101, but meant for a transaction. Rules D61, D62 and
  // D64 are about a party standing at both levels, so the tests need each on either level.
  const std::string b50 = ":50H:/BE00123456789|ORDERING CUSTOMER|";
  // A different customer, so that the D61 row shows that the rule refuses the field standing
  // twice, not the same value standing twice.
  const std::string b50b = ":50H:/BE00123456780|SECOND CUSTOMER|";
  const std::string i56 = ":56A:INTMDEFFXXX|";
  const std::string a57 = ":57A:ACWIDEFFXXX|";
  // Where a party is allowed at one level, the kept message has it at one level: for D61 either in
  // sequence A with two plain transactions, or in both transactions with an empty a. One
  // transaction with the customer and one without is refused just like a customer at both levels.
  checkRules("101",
             {
                 {"D98", "a customer specified reference over two currencies",
                  withReference + transaction + second,
                  withReference + transaction + replaced(second, "EUR50", "USD50")},
                 {"D54", "an exchange rate without its deal's reference", mt101(a, fx, fx),
                  mt101(a, fx, noDeal)},
                 {"D60", "an original ordered amount without the exchange rate", mt101(a, fx, fx),
                  mt101(a, fx, noRate)},
                 {"D60", "an exchange rate without the original ordered amount",
                  mt101(a, fx, plain), mt101(a, fx, rateAlone)},
                 {"D60", "an exchange rate beside an amount of zero", mt101(a, fx, zero),
                  mt101(a, fx, zeroWithRate)},
                 {"D61", "the ordering customer in sequence A and in a transaction",
                  mt101(a, plain, plain), mt101(a, plain, with(b50b))},
                 {"D61", "the ordering customer in one transaction only",
                  mt101("", with(b50), with(b50b)), mt101("", with(b50), plain)},
                 {"D62", "the instructing party in sequence A and in a transaction",
                  mt101(a, with(":50L:FIRST PARTY|"), plain),
                  mt101(":50L:INSTRUCTING PARTY|" + a, plain, with(":50L:SECOND PARTY|"))},
                 {"D62", "an instructing party by its BIC in sequence A and in a transaction",
                  mt101(":50C:INSTBEBBXXX|" + a, plain, plain),
                  mt101(":50C:INSTBEBBXXX|" + a, plain, with(":50C:INSTBEBBXXX|"))},
                 {"D64", "the account servicing institution in sequence A and in a transaction",
                  mt101(a, with(":52A:ACSVBEBBXXX|"), plain),
                  mt101(a + ":52A:ACSVBEBBXXX|", plain, with(":52C:/123456|"))},
                 {"D65", "an intermediary without the account with institution",
                  mt101(a, with(i56 + a57), with(i56 + a57)), mt101(a, with(i56 + a57), with(i56))},
                 {"D65", "an intermediary by its account without the account with institution",
                  mt101(a, plain, with(a57)), mt101(a, plain, with(":56C:/DE00112233|"))},
                 {"D68", "an original ordered amount in the currency of 32B", mt101(a, fx, fx),
                  mt101(a, fx, sameCurrency)},
             });
  // Without the reference, the transactions may be in several currencies.
  SampleMessageMapping mapping;
  // The same two transactions, EUR and USD, that D98 refuses in the table, now without 21R. The
  // pair shows that the reference makes the difference and not the second currency.
  SampleMessageMapping::Processed p = mapping.determineCheckAndBack(
      message("101", ":20:REQ1|:28D:1/1|" + customer101 + ":30:261228|" + transaction +
                         replaced(second, "EUR50", "USD50")));
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.checkErrors, 0u) << p.checkReport;
  // A rule of a transaction names the occurrence that breaks it.
  p = mapping.determineCheckAndBack(message(
      "101",
      mt101(customer101, Transaction{}, Transaction{"", "EUR1,", ":56A:INTMDEFFXXX|", "", ""})));
  // Transaction 1 is plain and transaction 2 has an intermediary without 57a, so the text must
  // name occurrence 2. A check that stopped at the first occurrence or counted from zero would not
  // give this text.
  EXPECT_NE(p.checkReport.find("D65: In occurrence 2 of sequence B"), std::string::npos)
      << p.checkReport;
  // Exactly one error, so the sound first transaction is not reported along with the second and no
  // other rule objects to the message.
  EXPECT_EQ(p.checkErrors, 1u) << p.checkReport;
}

// The first two fields take 9 characters each with their bars. The tests split the text at 18 to
// put 13C between 21 and 32A, so a longer or shorter reference here would need another position.
const std::string bank202 = ":20:COV1|:21:REF1|:32A:261221EUR1250,00|";
// Has no bar at its end because it closes a plain 202. A cover part that follows brings its own.
const std::string beneficiary202 = ":58A:SAMPDEFFXXX";
// Opens the cover part. It starts with the bar missing above and ends with one, so banks or the
// beneficiary can follow directly.
const std::string cover = "|:50K:/BE00123456789|ORDERING CUSTOMER|";

// Each time indication is broken in one place. 2515 has an hour past 23 and gives T38, A0500 has a
// letter where the sign belongs and gives T15, and +0175 has 75 minutes and gives T16; the kept
// +0130 shows that an offset need not be whole hours.
TEST(NetworkRules, FinancialInstitutionTransfer202) {
  checkRules("202", {
                        {"C81", "an intermediary without the account with institution",
                         bank202 + a56 + a57 + beneficiary202, bank202 + a56 + beneficiary202},
                        {"T73", "a beneficiary institution of no country",
                         bank202 + beneficiary202, bank202 + ":58A:SAMPZZFFXXX"},
                        {"T38", "a time of day that is no time",
                         bank202.substr(0, 18) + ":13C:/CLSTIME/0915+0100|" + bank202.substr(18) +
                             beneficiary202,
                         bank202.substr(0, 18) + ":13C:/CLSTIME/2515+0100|" + bank202.substr(18) +
                             beneficiary202},
                        {"T15", "an offset without its sign",
                         bank202.substr(0, 18) + ":13C:/RNCTIME/1645-0500|" + bank202.substr(18) +
                             beneficiary202,
                         bank202.substr(0, 18) + ":13C:/RNCTIME/1645A0500|" + bank202.substr(18) +
                             beneficiary202},
                        {"T16", "an offset that is no time",
                         bank202.substr(0, 18) + ":13C:/SNDTIME/0800+0130|" + bank202.substr(18) +
                             beneficiary202,
                         bank202.substr(0, 18) + ":13C:/SNDTIME/0800+0175|" + bank202.substr(18) +
                             beneficiary202},
                    });
}

// The same pair of fields, 56a without 57a, gives C81 in the transfer's own part and C68 in the
// cover part. Each row leaves the other part free of an intermediary, so the code found tells that
// the right part was checked.
TEST(NetworkRules, CoverPayment202COV) {
  checkRules("202",
             {
                 {"C81", "an intermediary without the account with institution",
                  bank202 + a56 + a57 + beneficiary202 + cover + ":59:BENEFICIARY",
                  bank202 + a56 + beneficiary202 + cover + ":59:BENEFICIARY"},
                 {"C68", "the cover part's intermediary without its account with institution",
                  bank202 + beneficiary202 + cover + a56 + a57 + ":59:BENEFICIARY",
                  bank202 + beneficiary202 + cover + a56 + ":59:BENEFICIARY"},
             },
             "{119:COV}");
}

// Shared by the types 940, 950 and 942, which all begin with reference, account and statement
// number.
const std::string statementHead = ":20:STMT1|:25:BE00123456789|:28C:358/1|";
// A debit of 1250,00. It takes the opening balance of 10000,00 to the closing balance of 8750,00
// used in statement(), so the figures agree.
const std::string line = ":61:2612231223D1250,00NTRFREF0001//COV0001|";

// The opening balance is fixed in EUR and closing is the currency of 62F, so passing another one
// is enough to break C27. The argument available is empty or starts with a bar, as 62F is written
// without one; narrative adds field 86 after the line, which the tests of 950 leave out.
std::string statement(const std::string& closing, const std::string& available, bool narrative) {
  return statementHead + ":60F:C261222EUR10000,00|" + line + (narrative ? ":86:TRANSFER|" : "") +
         ":62F:C261223" + closing + "8750,00" + available;
}

// C27 has to hold for every balance, so each row puts the other currency into a different one, the
// last of several 65 included. In the row on dollars the kept message has USD and USN side by
// side, so the rule cannot be comparing all three letters; CAD in the same place is refused.
TEST(NetworkRules, CustomerStatement940) {
  // Ends in a bar so that a second 65 can follow, which puts the wrong currency in the last
  // balance while those before it are right.
  const std::string forward = "|:64:C261223EUR8750,00|:65:C261224EUR8750,00|";
  checkRules("940",
             {
                 {"C27", "a closing balance in another currency", statement("EUR", "", true),
                  statement("USD", "", true)},
                 {"C27", "an available balance in another currency",
                  statement("EUR", "|:64:C261223EUR8750,00", true),
                  statement("EUR", "|:64:C261223USD8750,00", true)},
                 {"C27", "a forward available balance in another currency",
                  statement("EUR", "|:65:C261224EUR8750,00", true),
                  statement("EUR", "|:65:C261224USD8750,00", true)},
                 {"C27", "the second forward available balance in another currency",
                  statement("EUR", forward + ":65:C261227EUR8750,00", true),
                  statement("EUR", forward + ":65:C261227CHF8750,00", true)},
                 {"C27", "a forward available balance in the next day's dollars",
                  replaced(statement("USD", "|:65:C261224USD8750,00|:65:C261227USN8750,00", true),
                           "EUR10000", "USD10000"),
                  replaced(statement("USD", "|:65:C261224USN8750,00|:65:C261227CAD8750,00", true),
                           "EUR10000", "USD10000")},
             });
}

// The balances of 950 under the same rule as in 940, built without field 86. The opening balance
// stays in EUR, so GBP in one available balance is enough to break it.
TEST(NetworkRules, Statement950) {
  checkRules("950", {
                        {"C27", "an available balance in another currency",
                         statement("EUR", "|:64:C261223EUR8750,00", false),
                         statement("EUR", "|:64:C261223GBP8750,00", false)},
                        {"C27", "a forward available balance in another currency",
                         statement("EUR", "|:65:C261224EUR8750,00", false),
                         statement("EUR", "|:65:C261224GBP8750,00", false)},
                    });
}

// The two arguments have opposite conventions: limits is one or two fields that each end in a bar,
// while sums has none, since it closes the message. The bar before sums is added only when there
// are some, so that the body never ends in one.
std::string report(const std::string& limits, const std::string& sums) {
  return statementHead + limits + ":13D:2612231200+0100|" + line + ":86:TRANSFER" +
         (sums.empty() ? "" : "|" + sums);
}

// C23 is about the marks of 34F: a single limit has none, and of two the first has D and the
// second C. The rows on C27 keep the marks right and the rows on C23 keep one currency, so the two
// rules on the same field are not mixed up.
TEST(NetworkRules, InterimTransactionReport942) {
  checkRules(
      "942",
      {
          {"C27", "a sum in another currency", report(":34F:EUR0,|", ":90D:1EUR1250,00"),
           report(":34F:EUR0,|", ":90D:1USD1250,00")},
          {"C27", "floor limits in two currencies", report(":34F:EURD0,|:34F:EURC100,|", ""),
           report(":34F:EURD0,|:34F:CHFC100,|", "")},
          {"C23", "one floor limit with a mark", report(":34F:EUR0,|", ""),
           report(":34F:EURD0,|", "")},
          {"C23", "two floor limits marked the wrong way round",
           report(":34F:EURD0,|:34F:EURC100,|", ""), report(":34F:EURC0,|:34F:EURD100,|", "")},
          {"C23", "two floor limits without marks", report(":34F:EURD0,|:34F:EURC100,|", ""),
           report(":34F:EUR0,|:34F:EUR100,|", "")},
      });
}

// MT 540 as the sample's message file has it, in the network's form of the tests' messages.
std::string settlement540(const std::string& from, const std::string& to) {
  // Read anew at each call, so a change made for one case does not reach the next.
  std::string text = testkit::sampleMessageText("MT540.fin");
  // Finds the first place alone, and the text must match to the letter, line ends included. An
  // empty from is found at position 0, so settlement540("", "") gives the sample unchanged.
  const std::size_t at = text.find(from);
  // A text that is not in the sample gives a short note naming it instead of the unchanged
  // message. A case whose change did not take place then shows in the output what was looked for.
  return at == std::string::npos ? "<no " + from + ">" : text.replace(at, from.size(), to);
}

// E08 depends on two blocks at once, the function in 23G and the references in LINK, so some cases
// change the text twice. The second change takes its position from an equal copy of the once
// changed text, because the first copy is the one being altered. The 9 in the last case is the
// length of ":23G:NEWM".
TEST(NetworkRules, ReceiveFree540) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  // Must be spelled as in the sample, since it is looked for there. It is the place where the
  // block with the previous reference is added or put instead.
  const std::string link = ":16R:LINK\r\n:20C::RELA//TRADE77120\r\n:16S:LINK\r\n";
  const std::string previous = ":16R:LINK\r\n:20C::PREV//SI2026122601\r\n:16S:LINK\r\n";
  // These are complete messages and not bodies, so they are given to the mapping without message()
  // and do not fit the table of checkRules().
  const struct {
    const char* what;
    std::string text;
    bool refused;
  } cases[] = {
      {"a new instruction without a previous reference", settlement540(":23G:NEWM", ":23G:NEWM"),
       false},
      {"a cancellation with its previous reference",
       settlement540(":23G:NEWM\r\n", ":23G:CANC\r\n").replace(
           settlement540(":23G:NEWM\r\n", ":23G:CANC\r\n").find(link), link.size(),
           link + previous),
       false},
      {"a cancellation without a previous reference",
       settlement540(":23G:NEWM\r\n", ":23G:CANC\r\n"), true},
      {"a cancellation with two previous references",
       settlement540(link, previous + previous).replace(
           settlement540(link, previous + previous).find(":23G:NEWM"), 9, ":23G:CANC"),
       true},
  };
  for (const auto& c : cases) {
    SampleMessageMapping::Processed p = mapping.determineCheckAndBack(c.text);
    EXPECT_EQ(p.fault, "") << c.what;
    // Compares both ways: E08 must be there when the case is to be refused and must be absent when
    // it is not.
    EXPECT_EQ(p.checkReport.find("E08: ") != std::string::npos, c.refused) << c.what << "\n"
                                                                          << p.checkReport;
    // The kept cases must be clean of other errors as well. For the refused ones other errors are
    // not looked at.
    if (!c.refused) {
      EXPECT_EQ(p.checkErrors, 0u) << c.what << "\n" << p.checkReport;
    }
  }
}

// MT 540's rules besides E08, each case the sample's message with a block changed or added.
TEST(NetworkRules, ReceiveFreeRules540) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  // A place to add to, not the thing under test: the numbers of linked instructions go in right
  // behind this date. The kept message has the current number 001 beside the total 002, the broken
  // one the total alone.
  const std::string prep = ":98C::PREP//20261227093000\r\n";
  // The amounts block as it stands in the sample. New blocks are added behind it, so its LOCO
  // amount is the first of a pair when E87 is tested, and the added block is the second occurrence
  // for E62.
  const std::string amounts = ":16R:AMT\r\n:17B::ACRU//N\r\n:19A::LOCO//EUR12,5\r\n:16S:AMT\r\n";
  // Makes a further amounts block. The fields passed in must each end in a line end, since the
  // closing 16S follows directly.
  const auto amount = [](const std::string& fields) {
    return ":16R:AMT\r\n" + fields + ":16S:AMT\r\n";
  };
  // Goes with a resulting amount in the same block: E62 refuses either of the two without the
  // other, and the two rows each leave out one.
  const std::string rate = ":92B::EXCH//USD/EUR/0,92\r\n";
  // The start of a party block without its closing 16S, which stays in the sample. To have the
  // agent twice, the broken text closes the first copy itself and lets the sample's own ending
  // close the second.
  const std::string dealer = ":16R:SETPRTY\r\n:95P::DEAG//BANKGB2LXXX\r\n:97A::SAFE//98765\r\n";
  const struct {
    const char* code;
    const char* what;
    std::string keeps;
    std::string breaks;
  } cases[] = {
      {"E90", "a total of linked instructions without the current one",
       settlement540(prep, prep + ":99B::SETT//001\r\n:99B::TOSE//002\r\n"),
       settlement540(prep, prep + ":99B::TOSE//002\r\n")},
      {"E87", "an amount of one qualifier in two amounts blocks",
       settlement540(amounts, amounts + amount(":19A::STAM//EUR2,5\r\n")),
       settlement540(amounts, amounts + amount(":19A::LOCO//EUR2,5\r\n"))},
      {"E62", "an exchange rate without the resulting amount in the second block",
       settlement540(amounts, amounts + amount(":19A::RESU//USD1000,\r\n" + rate)),
       settlement540(amounts, amounts + amount(":19A::STAM//EUR2,5\r\n" + rate))},
      {"E62", "a resulting amount without the exchange rate",
       settlement540(amounts, amounts + amount(":19A::RESU//USD1000,\r\n" + rate)),
       settlement540(amounts, amounts + amount(":19A::RESU//USD1000,\r\n"))},
      {"E84", "the delivering agent twice", settlement540(dealer, dealer),
       settlement540(dealer, dealer + ":16S:SETPRTY\r\n" + dealer)},
  };
  for (const auto& c : cases) {
    // The unchanged sample is the kept message of the last row, so that row also shows that the
    // sample itself checks clean.
    SampleMessageMapping::Processed kept = mapping.determineCheckAndBack(c.keeps);
    EXPECT_EQ(kept.fault, "") << c.code << " " << c.what;
    EXPECT_EQ(kept.checkErrors, 0u) << c.code << " " << c.what << "\n" << kept.checkReport;
    SampleMessageMapping::Processed broken = mapping.determineCheckAndBack(c.breaks);
    EXPECT_EQ(broken.fault, "") << c.code << " " << c.what;
    // The count of errors is not asked for here; the rule's code in the report is what decides.
    EXPECT_NE(broken.checkReport.find(std::string(c.code) + ": "), std::string::npos)
        << c.code << " " << c.what << "\n"
        << broken.checkReport;
  }
}

// MT 541 to 543 have MT 540's layout and rules: the sample's message as each type checks clean,
// and breaks a rule of the message and one of an occurrence with the rule's code.
TEST(NetworkRules, TheOtherSettlementInstructions541To543) {
  // One mapping serves all three types, so the loop also shows that a message of one type leaves
  // nothing behind that disturbs the next.
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  const std::string amounts = ":16R:AMT\r\n:17B::ACRU//N\r\n:19A::LOCO//EUR12,5\r\n:16S:AMT\r\n";
  // Adds a block with a resulting amount and no exchange rate, which breaks E62, a rule checked
  // for each amounts block by itself.
  const std::string noRate = amounts + ":16R:AMT\r\n:19A::RESU//USD1000,\r\n:16S:AMT\r\n";
  // Adds the block with the settlement amount that 541 and 543 need to check clean.
  const std::string settled = amounts + ":16R:AMT\r\n:19A::SETT//EUR1012500,\r\n:16S:AMT\r\n";
  for (const char* type : {"541", "542", "543"}) {
    // True for 541 and 543, false for 542. It decides whether the settlement block is added and
    // which results are expected further down.
    const bool againstPayment = std::string(type) != "542";
    // Turns the sample into the given type in three steps: the change under test on the text of
    // 540, then the settlement block if the type needs it, then the type in the header. The change
    // must come first, because it looks for text as the sample has it.
    const auto as = [&](const std::string& from, const std::string& to) {
      const std::string text = settlement540(from, to);
      return replaced(againstPayment ? replaced(text, amounts, settled) : text, "{2:I540",
                      std::string("{2:I") + type);
    };
    // Nothing but the type and its settlement block differs from the sample, so this is the clean
    // message on which the later changes rest.
    SampleMessageMapping::Processed p = mapping.determineCheckAndBack(as("", ""));
    EXPECT_EQ(p.fault, "") << type;
    EXPECT_EQ(p.checkErrors, 0u) << type << "\n" << p.checkReport;
    // A cancellation without a previous reference, as in the test of 540, to show that the rule is
    // applied to these types too.
    p = mapping.determineCheckAndBack(as(":23G:NEWM", ":23G:CANC"));
    EXPECT_NE(p.checkReport.find("E08: "), std::string::npos) << type << "\n" << p.checkReport;
    // In 542 the blocks are the sample's own and the broken one, which is occurrence 2. For the
    // others the settlement block is put right behind the sample's own, which moves the broken one
    // to 3.
    p = mapping.determineCheckAndBack(as(amounts, noRate));
    // Against payment the settlement amount's block stands before the broken one.
    EXPECT_NE(
        p.checkReport.find(againstPayment ? "E62: In occurrence 3 " : "E62: In occurrence 2 "),
        std::string::npos)
        << type << "\n"
        << p.checkReport;
    // The settlement amount: against payment it is mandatory.
    p = mapping.determineCheckAndBack(
        replaced(settlement540("", ""), "{2:I540", std::string("{2:I") + type));
    // The message is built without the lambda, which would add the settlement amount. E92 must
    // then appear for 541 and 543 and must not appear for 542, where the amount may be missing.
    EXPECT_EQ(p.checkReport.find("E92: ") != std::string::npos, againstPayment) << type << "\n"
                                                                                << p.checkReport;
  }
}

// The name and address of 50F: numbered lines, the first line 1, the numbers not going down.
TEST(NetworkRules, TheNumberedLinesOfTheOrderingCustomer50F) {
  // Puts a 50F with an account in place of the 50K of a sound transfer. Each numbered line passed
  // in ends in a bar, as the beneficiary's field follows. Rows on the party identifier replace the
  // account in the finished text, which works because this account occurs once in it.
  const auto f = [](const std::string& lines) {
    return replaced(cred("", ""), ordering, ":50F:/BE00123456789|" + lines);
  };
  checkRules(
      "103",
      {
          {"T56", "a first line that is not line 1",
           f("1/JOHN SMITH|2/HIGH STREET 1|3/BE/BRUSSELS|"), f("2/HIGH STREET 1|3/BE/BRUSSELS|")},
          {"T56", "line numbers that go down", f("1/JOHN SMITH|2/HIGH STREET 1|3/BE/BRUSSELS|"),
           f("1/JOHN SMITH|3/BE/BRUSSELS|1/SMITH|")},
          {"T56", "a line number that is no line number",
           f("1/JOHN SMITH|1/SMITH|7/BE/12345|8/1234|"), f("1/JOHN SMITH|9/1234|")},
          {"T56", "an address without the country and town",
           f("1/JOHN SMITH|2/HIGH STREET 1|3/BE/BRUSSELS|"), f("1/JOHN SMITH|2/HIGH STREET 1|")},
          {"T56", "a date of birth without the place of birth",
           f("1/JOHN SMITH|4/19700101|5/BE/BRUSSELS|"), f("1/JOHN SMITH|4/19700101|")},
          {"T56", "a place of birth without the date of birth", f("1/JOHN SMITH|3/BE/BRUSSELS|"),
           f("1/JOHN SMITH|3/BE/BRUSSELS|5/BE/BRUSSELS|")},
          {"T73", "a town in no country", f("1/JOHN SMITH|2/HIGH STREET 1|3/BE/BRUSSELS|"),
           f("1/JOHN SMITH|2/HIGH STREET 1|3/XQ/BRUSSELS|")},
          {"T73", "a place of birth in no country", f("1/JOHN SMITH|4/19700101|5/BE/BRUSSELS|"),
           f("1/JOHN SMITH|4/19700101|5/ZZ/BRUSSELS|")},
          {"T73", "a customer identification of no country",
           f("1/JOHN SMITH|6/BE/SAMPLE BANK/12345|"), f("1/JOHN SMITH|6/QQ/SAMPLE BANK/12345|")},
          {"T73", "a national identity number of no country", f("1/JOHN SMITH|7/BE/12345|"),
           f("1/JOHN SMITH|7/B/12345|")},
          {"T50", "a date of birth that is no date", f("1/JOHN SMITH|4/19700228|5/BE/BRUSSELS|"),
           f("1/JOHN SMITH|4/19701301|5/BE/BRUSSELS|")},
          {"T56", "a line 8 that continues no line",
           f("1/JOHN SMITH|6/BE/SAMPLE BANK/12345|8/67890|"),
           f("1/JOHN SMITH|3/BE/BRUSSELS|8/67890|")},
          {"T56", "a line 8 of an account's customer",
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|8/67890|"), "/BE00123456789", "CCPT/BE/P123456"),
           f("1/JOHN SMITH|2/HIGH STREET 1|3/BE/BRUSSELS|8/67890|")},
          {"T55", "a party identifier of a code the network does not know",
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|"), "/BE00123456789", "CCPT/BE/P123456"),
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|"), "/BE00123456789", "PASS/BE/P123456")},
          {"T73", "a party identifier of no country",
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|"), "/BE00123456789", "NIDN/DE/12345"),
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|"), "/BE00123456789", "NIDN/QQ/12345")},
          {"T55", "a party identifier without the slash after its code",
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|"), "/BE00123456789", "TXID/BE/987"),
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|"), "/BE00123456789", "TXIDXBE/987")},
          {"T55", "a party identifier without the slash after its country",
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|"), "/BE00123456789", "CUST/BE/BANK/1"),
           replaced(f("1/JOHN SMITH|3/BE/BRUSSELS|"), "/BE00123456789", "CUST/BE-BANK/1")},
          {"T56", "the last line going down", f("1/JOHN|2/STREET|3/BE/BRUSSELS|7/BE/12345|"),
           f("1/JOHN|2/STREET|3/BE/BRUSSELS|2/STREET|")},
      });
}

// An amount has no more decimals than its currency: none for JPY, three for KWD, four for CLF,
// two for the others. Every amount beside its currency, in each type that has one.
TEST(NetworkRules, AnAmountHasItsCurrencysDecimals) {
  // A transfer settled in yen. The comma stays although nothing follows it, as an amount is
  // written with one even without decimals. The amounts passed in are in yen too, so 33B needs no
  // exchange rate and D75 is kept.
  const auto jpy = [](const std::string& amounts, const std::string& charges) {
    return replaced(charged(amounts, charges), "EUR1250,00", "JPY1250,");
  };
  // Each limit is tried at its edge: KWD is kept with 1250,125 and refused with 1250,1255, CLF
  // kept with four decimals and refused with five. For 33B, 71F and 71G the settled amount is
  // right, so the error comes from the field named in the row.
  checkRules(
      "103",
      {
          {"C03", "32A in yen with decimals", jpy("", ":71A:SHA"),
           replaced(charged("", ":71A:SHA"), "EUR1250,00", "JPY1250,5")},
          {"C03", "32A in dinars of Kuwait with four decimals",
           replaced(charged("", ":71A:SHA"), "EUR1250,00", "KWD1250,125"),
           replaced(charged("", ":71A:SHA"), "EUR1250,00", "KWD1250,1255")},
          {"C03", "32A in euro with three decimals", charged("", ":71A:SHA"),
           replaced(charged("", ":71A:SHA"), "EUR1250,00", "EUR1250,001")},
          {"C03", "32A in unidades de fomento with five decimals",
           replaced(charged("", ":71A:SHA"), "EUR1250,00", "CLF1250,1234"),
           replaced(charged("", ":71A:SHA"), "EUR1250,00", "CLF1250,12345")},
          {"C03", "33B in yen with decimals", jpy(":33B:JPY1250,|", ":71A:SHA"),
           jpy(":33B:JPY1250,5|", ":71A:SHA")},
          {"C03", "71F in yen with decimals", jpy(":33B:JPY1250,|", ":71A:SHA|:71F:JPY500,"),
           jpy(":33B:JPY1250,|", ":71A:SHA|:71F:JPY500,25")},
          {"C03", "71G in dinars of Bahrain with four decimals",
           jpy(":33B:JPY1250,|", ":71A:OUR|:71G:BHD2,125"),
           jpy(":33B:JPY1250,|", ":71A:OUR|:71G:BHD2,1255")},
      });
  // The replaced text includes the currency, so amount and currency change together. Even decimals
  // that are zero would be too many for won; the broken amount has 50.
  checkRules("202", {
                        {"C03", "32A in won with decimals",
                         replaced(bank202, "EUR1250,00", "KRW1250,") + beneficiary202,
                         replaced(bank202, "EUR1250,00", "KRW1250,50") + beneficiary202},
                    });
  // Sequence A without 21R, followed by a single transaction.
  const std::string head101 = ":20:REQ1|:28D:1/1|" + customer101 + ":30:261228|";
  checkRules("101", {
                        {"C03", "32B in yen with decimals",
                         head101 + replaced(transaction, "EUR100,00", "JPY100,"),
                         head101 + replaced(transaction, "EUR100,00", "JPY100,01")},
                    });
  // All amounts of the statement are in yen, the line's debit included, which loses its decimals
  // as well. That leaves the three arguments as the places where a row can go wrong; 10000 less
  // 1250 gives the 8750 of the closing balance.
  const auto yenStatement = [](const std::string& opening, const std::string& closing,
                               const std::string& available) {
    return statementHead + ":60F:C261222JPY" + opening + "|" +
           replaced(line, "D1250,00", "D1250,") + ":86:TRANSFER|:62F:C261223JPY" + closing +
           available;
  };
  // The broken 60F has "10000,00": decimals are refused by their number, even when they are zeros.
  // In the row on 65 the balance in 64 is right, so the error belongs to 65.
  checkRules("940", {
                        {"C03", "60F in yen with decimals", yenStatement("10000,", "8750,", ""),
                         yenStatement("10000,00", "8750,", "")},
                        {"C03", "62F in yen with decimals", yenStatement("10000,", "8750,", ""),
                         yenStatement("10000,", "8750,00", "")},
                        {"C03", "64 in yen with decimals",
                         yenStatement("10000,", "8750,", "|:64:C261223JPY8750,"),
                         yenStatement("10000,", "8750,", "|:64:C261223JPY8750,5")},
                        {"C03", "65 in yen with decimals",
                         yenStatement("10000,", "8750,",
                                      "|:64:C261223JPY8750,|:65:C261224JPY8750,"),
                         yenStatement("10000,", "8750,",
                                      "|:64:C261223JPY8750,|:65:C261224JPY8750,5")},
                    });
  // The opening balance is changed to KWD along with the closing one, otherwise C27 would be
  // broken in both messages. "8750,00" occurs once in this text, so the added zeros reach 62F
  // alone.
  checkRules("950", {
                        {"C03", "62F in dinars of Kuwait with four decimals",
                         replaced(statement("KWD", "", false), "EUR10000", "KWD10000"),
                         replaced(replaced(statement("KWD", "", false), "EUR10000", "KWD10000"),
                                  "8750,00", "8750,0000")},
                    });
  // In the row on 90D the floor limit is in yen too and without decimals, which keeps C27 and
  // leaves the sum as the one wrong amount.
  checkRules("942", {
                        {"C03", "34F in yen with decimals", report(":34F:JPY0,|", ""),
                         report(":34F:JPY0,5|", "")},
                        {"C03", "90D in yen with decimals",
                         report(":34F:JPY0,|", ":90D:1JPY1250,"),
                         report(":34F:JPY0,|", ":90D:1JPY1250,5")},
                    });
}

// A field with more lines than its format takes is refused at that field, with the number of
// its lines, not at the field the mapping looks for next.
TEST(NetworkRules, AFieldOfTooManyLinesIsRefusedAtItsField) {
  SampleMessageMapping mapping;
  ASSERT_EQ(mapping.loadError(), "");
  // Here the expected text is a fault and not a report entry: a field with too many lines does not
  // fit its format, so it is refused before the rules matter. Both places of field 86 in a 940 are
  // tried, behind the line and behind the closing balance.
  const struct {
    const char* type;
    std::string body;
    const char* fault;
  } cases[] = {
      {"103", charged("", ":70:ONE|TWO|THREE|FOUR|FIVE|:71A:SHA"),
       "the field SW70 has 5 lines, at most 4."},
      {"103", charged("", ":71A:SHA|:72:/ACC/1|2|3|4|5|6|7"),
       "the field SW72 has 7 lines, at most 6."},
      {"940", statement("EUR", "|:86:ONE|TWO|THREE|FOUR|FIVE|SIX|SEVEN", true),
       "the field SW86 has 7 lines, at most 6."},
      {"940",
       statementHead + ":60F:C261222EUR10000,00|" + line +
           ":86:ONE|TWO|THREE|FOUR|FIVE|SIX|SEVEN|EIGHT|:62F:C261223EUR8750,00",
       "the field SW86 has 8 lines, at most 6."},
  };
  for (const auto& c : cases) {
    // The check report is not looked at in these cases, as the refusal is expected in the fault.
    SampleMessageMapping::Processed p = mapping.determineCheckAndBack(message(c.type, c.body));
    // The message code and the text are looked for separately, so the words that stand between
    // them in the fault do not matter.
    EXPECT_NE(p.fault.find("KYT2272E"), std::string::npos) << c.fault << "\n" << p.fault;
    EXPECT_NE(p.fault.find(c.fault), std::string::npos) << p.fault;
  }
  // Lines the format takes are no fault.
  SampleMessageMapping::Processed p =
      mapping.determineCheckAndBack(message("103", charged("", ":70:ONE|TWO|THREE|FOUR|:71A:SHA")));
  // Four lines in field 70 are exactly the most it takes, one less than in the first case above.
  // This guards against a limit that is set one line too low.
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.checkErrors, 0u) << p.checkReport;
}

} // namespace
