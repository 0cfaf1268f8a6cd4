// The exception family of the host API. Every class keeps all it carries in the text stack of
// HException, so a copy, a rethrow on another thread or a log record carries it unchanged.
// Identifiers are the numbers of the failure texts in "kytaexcp.dll"; each class names the
// error code group that throwers set beside them.
#pragma once

#include <halden/HException.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

// Defines the failures that callers of the API catch, as thin classes over HException that add a
// type, a code group and numbers but no data members. One branch derives from HException directly;
// the other goes through KytAPIException, which adds the host's return code and message. A handler
// for KytAPIException therefore misses parse, match, execution and transport failures, and only
// HException covers both branches. Handlers for the derived classes must stand before one for
// their base, or they are never reached.
class KYT_EXPORT KytAPIBasicError : public HException {
public:
  KytAPIBasicError(const char* text, unsigned long errorId, Severity severity);
  // Declaring the copy constructor leaves the class without a move constructor, so throwing or
  // passing on an object copies it. The default is enough because the class has no members of its
  // own. Copying into an HException object would keep the base part but lose the type, so handlers
  // should catch by reference.
  KytAPIBasicError(const KytAPIBasicError&) = default;
  // First virtual function of the class and not defined in it. With the usual C++ ABI on Linux,
  // the virtual table and type information are then emitted where the destructor is defined, and
  // handlers in other libraries match against that one copy.
  ~KytAPIBasicError() override;
  // Virtual through HException, so a handler that holds only an HException reference still gets
  // the answer of the class that was thrown.
  const char* name() const override;

  // Only declared here, with its value in the source file, so unlike the numbers below it cannot
  // be used in a constant expression.
  static const char* const BasicErr;
  // Selects a failure text, so changing a number changes which text is found;
  // TextCatalogue::fileNameFor turns "kytaexcp.dll" into "kytaexcp.msg". No number occurs twice
  // among the classes here, so a new one must be free in all of them, not just in its own class.
  static constexpr std::uint32_t ResourceInUse = 1;
  static constexpr std::uint32_t LoadLibError = 2;
  static constexpr std::uint32_t ProfileNotFound = 3;
  static constexpr std::uint32_t ProfileInvalid = 4;
  static constexpr std::uint32_t ProfileFunction = 5;
  static constexpr std::uint32_t ProfileOpenErr = 6;
  static constexpr std::uint32_t ProfileWriteErr = 7;
  static constexpr std::uint32_t ProfileReadErr = 8;
};

// What KytAPIParser reports for text it cannot read, from parseSyntax and parseStream alike. It
// carries no host return code, since it does not derive from KytAPIException.
class KYT_EXPORT KytAPIParseError : public HException {
public:
  KytAPIParseError(const char* text, unsigned long errorId, Severity severity);
  KytAPIParseError(const KytAPIParseError&) = default;
  ~KytAPIParseError() override;
  const char* name() const override;

  static const char* const ParseErr;
  static constexpr std::uint32_t GeneralError = 10;
  static constexpr std::uint32_t NoEndOfMsg = 11;
  static constexpr std::uint32_t ReservedName = 12;
  static constexpr std::uint32_t StartToken = 13;
  // The run goes from 13 to 15; 14 has no name here.
  static constexpr std::uint32_t NoClosingBracket = 15;
  static constexpr std::uint32_t NoEndOfStream = 16;
  static constexpr std::uint32_t TooManyBrackets = 17;
  static constexpr std::uint32_t EmptyTree = 18;
};

// KytAPIMatchTrees::match reports a failed match by throwing this, while match1 reports it through
// its int result. Code that merely asks whether two trees fit can use match1 and needs no handler
// for this class.
class KYT_EXPORT KytAPINoTreeMatch : public HException {
public:
  KytAPINoTreeMatch(const char* text, unsigned long errorId, Severity severity);
  KytAPINoTreeMatch(const KytAPINoTreeMatch&) = default;
  ~KytAPINoTreeMatch() override;
  const char* name() const override;

  static const char* const MatchErr;
  static constexpr std::uint32_t GeneralError = 30;
  static constexpr std::uint32_t MatchTree = 31;
};

// Has a constructor without a return code or host message, so a handler gets only the text,
// identifier and severity. The numbers form two runs, 510 to 513 and 550 to 562.
class KYT_EXPORT KytAPIExecError : public HException {
public:
  KytAPIExecError(const char* text, unsigned long errorId, Severity severity);
  KytAPIExecError(const KytAPIExecError&) = default;
  ~KytAPIExecError() override;
  const char* name() const override;

  static const char* const ExecErr;
  static constexpr std::uint32_t GeneralErr = 510;
  static constexpr std::uint32_t MemReallocErr = 511;
  static constexpr std::uint32_t UnknownReqErr = 512;
  static constexpr std::uint32_t ServerInitErr = 513;
  static constexpr std::uint32_t InvMsgLstHandle = 550;
  static constexpr std::uint32_t InvMPTbl = 551;
  static constexpr std::uint32_t InvPrntMode = 552;
  static constexpr std::uint32_t UnknownRequest = 553;
  static constexpr std::uint32_t InvEnvelope = 554;
  static constexpr std::uint32_t PexilReadOnly = 555;
  static constexpr std::uint32_t InvRelData = 556;
  // The same short name stands for 65 in KytAPICommError. The class name in front decides the
  // number, and the wrong one still compiles.
  static constexpr std::uint32_t MemoryErr = 557;
  static constexpr std::uint32_t InvRouteOpt = 558;
  static constexpr std::uint32_t InvLockOpt = 559;
  static constexpr std::uint32_t InvTmpID = 560;
  static constexpr std::uint32_t InvTmpBody = 561;
  static constexpr std::uint32_t InvAuthenticationMode = 562;
};

// A sibling of KytAPIMessageError and KytAPIMessageDataError in name only: it derives from
// HException directly, so handlers for those two or for KytAPIException do not catch it.
class KYT_EXPORT KytAPIMessageProcessingError : public HException {
public:
  KytAPIMessageProcessingError(const char* text, unsigned long errorId, Severity severity);
  KytAPIMessageProcessingError(const KytAPIMessageProcessingError&) = default;
  ~KytAPIMessageProcessingError() override;
  const char* name() const override;

  static const char* const MessageProcessingErr;
  static constexpr std::uint32_t GeneralErr = 800;
  static constexpr std::uint32_t InternalErr = 801;
};

// Carries the transport's error class, return code, reason code and error code as the top text
// "class|rc|rs|ec"; the accessors read them back from whatever the top text holds.
class KYT_EXPORT KytAPICommError : public HException {
public:
  // The four codes are neighbouring parameters of the same type, so swapped arguments compile
  // without complaint. Class 1, return code 8, reason code 20 and error code 0 belong in the top
  // text as "1|8|20|0".
  KytAPICommError(const char* text, unsigned long errorId, Severity severity, long errorClass,
                  long returnCode, long reasonCode, long errorCode);
  // Takes over any exception whole, pushing nothing: a worker keeps a foreign failure this way.
  explicit KytAPICommError(const HException& exception);
  KytAPICommError(const KytAPICommError&) = default;
  ~KytAPICommError() override;
  const char* name() const override;

  // The class has no members for the codes, so the four accessors depend on the text alone. After
  // the constructor that takes over a foreign HException, the top text is whatever that exception
  // had there and need not be four numbers; do not take the results for transport codes in that
  // case.
  virtual long zirClass() const;
  virtual long zirRC() const;
  virtual long zirRS() const;
  virtual long zirEC() const;

  static const char* const CommErr;
  // Stands apart from the run that begins at 50. Within that run 60 has no name.
  static constexpr std::uint32_t TryBatchConnected = 40;
  static constexpr std::uint32_t GeneralError = 50;
  static constexpr std::uint32_t ConnErr = 51;
  static constexpr std::uint32_t TryConnErr = 52;
  static constexpr std::uint32_t DisconnErr = 53;
  static constexpr std::uint32_t TryDisconnErr = 54;
  static constexpr std::uint32_t RequestErr = 55;
  static constexpr std::uint32_t TryReqConnErr = 56;
  static constexpr std::uint32_t TryReqExecErr = 57;
  static constexpr std::uint32_t CommStateErr = 58;
  static constexpr std::uint32_t TryRepConnErr = 59;
  static constexpr std::uint32_t TryRepCountErr = 61;
  static constexpr std::uint32_t NotConnected = 62;
  static constexpr std::uint32_t TryIDConnected = 63;
  static constexpr std::uint32_t ReqNotSetErr = 64;
  static constexpr std::uint32_t MemoryErr = 65;
  static constexpr std::uint32_t RCErrWR = 66;
  static constexpr std::uint32_t RCErrLE = 67;
  static constexpr std::uint32_t RCErrPE = 68;
  static constexpr std::uint32_t RCErrUK = 69;
};

// Carries the host's return code (top text) and message (second text).
class KYT_EXPORT KytAPIException : public HException {
public:
  // The return code and the message end up in the text stack, not in members, which is what lets a
  // plain HException copy keep them. A derived class that added a member would lose it in such a
  // copy.
  KytAPIException(const char* text, unsigned long errorId, Severity severity, long serverRC,
                  const HString& serverText);
  KytAPIException(const KytAPIException&) = default;
  ~KytAPIException() override;
  const char* name() const override;

  virtual long serverRC() const;
  // Returned by value, because there is no HString member that a reference could name.
  virtual HString serverText() const;

  // The base has a group but no numbers of its own; those come from the derived classes.
  static const char* const APIErr;
};

// Adds no accessor: the return code and message are read through serverRC and serverText of the
// base, as in the other classes derived from KytAPIException. The numbers fill 70 to 80 without a
// gap and KytAPIUserError starts at 81, so a further one has to come from elsewhere.
class KYT_EXPORT KytAPIServerError : public KytAPIException {
public:
  KytAPIServerError(const char* text, unsigned long errorId, Severity severity, long serverRC,
                    const HString& serverText);
  KytAPIServerError(const KytAPIServerError&) = default;
  ~KytAPIServerError() override;
  const char* name() const override;

  static const char* const ServerErr;
  static constexpr std::uint32_t GeneralError = 70;
  static constexpr std::uint32_t AttachConnectedErr = 71;
  static constexpr std::uint32_t AttachIDErr = 72;
  static constexpr std::uint32_t DetachConnectedErr = 73;
  static constexpr std::uint32_t ChkZantoDisconnErr = 74;
  static constexpr std::uint32_t ChkZantoFailure = 75;
  static constexpr std::uint32_t ChkTabDisconnErr = 76;
  static constexpr std::uint32_t ChkTabFailure = 77;
  static constexpr std::uint32_t DetachSignedOnErr = 78;
  static constexpr std::uint32_t CreateFailure = 79;
  static constexpr std::uint32_t TabSigErr = 80;
};

// The numbers run from 81 to 95, with 84 left without a name.
class KYT_EXPORT KytAPIUserError : public KytAPIException {
public:
  KytAPIUserError(const char* text, unsigned long errorId, Severity severity, long serverRC,
                  const HString& serverText);
  KytAPIUserError(const KytAPIUserError&) = default;
  ~KytAPIUserError() override;
  const char* name() const override;

  static const char* const UserErr;
  static constexpr std::uint32_t SignOnSignedErr = 81;
  static constexpr std::uint32_t SignOnIDErr = 82;
  static constexpr std::uint32_t SignOffSignedErr = 83;
  static constexpr std::uint32_t SignOnRCErr = 85;
  static constexpr std::uint32_t SignOffRCErr = 86;
  static constexpr std::uint32_t RetrieveRCErr = 87;
  static constexpr std::uint32_t NameSignOnErr = 88;
  static constexpr std::uint32_t LangSignOnErr = 89;
  static constexpr std::uint32_t MsgTSignOnErr = 90;
  static constexpr std::uint32_t OrigSignOnErr = 91;
  static constexpr std::uint32_t FuncRetrieveErr = 92;
  static constexpr std::uint32_t RetrieveSignedErr = 93;
  static constexpr std::uint32_t SetIDErr = 94;
  // KytAPIServerError has a CreateFailure too, with the number 79, so the class name matters when
  // this constant is set or compared.
  static constexpr std::uint32_t CreateFailure = 95;
};

// Uses 101 to 111 without a gap.
class KYT_EXPORT KytAPIMsgListError : public KytAPIException {
public:
  KytAPIMsgListError(const char* text, unsigned long errorId, Severity severity, long serverRC,
                     const HString& serverText);
  KytAPIMsgListError(const KytAPIMsgListError&) = default;
  ~KytAPIMsgListError() override;
  const char* name() const override;

  static const char* const MsgListErr;
  static constexpr std::uint32_t InitInitiatedErr = 101;
  static constexpr std::uint32_t InitSetErr = 102;
  static constexpr std::uint32_t ReleInitiatedErr = 103;
  static constexpr std::uint32_t RetrInitiatedErr = 104;
  static constexpr std::uint32_t RetrSetErr = 105;
  static constexpr std::uint32_t InitRCErr = 106;
  static constexpr std::uint32_t RetrRCErr = 107;
  static constexpr std::uint32_t ReleRCErr = 108;
  static constexpr std::uint32_t SetInitErr = 109;
  static constexpr std::uint32_t GetInitErr = 110;
  static constexpr std::uint32_t SetNumberErr = 111;
};

// Uses 121 to 123. The next number, 124, already belongs to KytAPIMessageDataError::RelTypeErr, so
// this run cannot simply be continued.
class KYT_EXPORT KytAPITmpListError : public KytAPIException {
public:
  KytAPITmpListError(const char* text, unsigned long errorId, Severity severity, long serverRC,
                     const HString& serverText);
  KytAPITmpListError(const KytAPITmpListError&) = default;
  ~KytAPITmpListError() override;
  const char* name() const override;

  static const char* const TmpListErr;
  static constexpr std::uint32_t RetrFunctionErr = 121;
  static constexpr std::uint32_t RetrRCErr = 122;
  static constexpr std::uint32_t GetRetrErr = 123;
};

// Reading a profile application with KytAPIIniFileAppl::extract can end in this class or in
// KytAPIParseError. The two share no base below HException, so a caller that wants to handle bad
// profile lines needs a handler for each.
class KYT_EXPORT KytAPIMessageDataError : public KytAPIException {
public:
  KytAPIMessageDataError(const char* text, unsigned long errorId, Severity severity, long serverRC,
                         const HString& serverText);
  KytAPIMessageDataError(const KytAPIMessageDataError&) = default;
  ~KytAPIMessageDataError() override;
  const char* name() const override;

  // KytAPIMessageError declares a member of the same name. They are two separate constants of
  // sibling classes, and a handler for one class does not catch the other.
  static const char* const MessageErr;
  // The three numbers lie scattered between those of other classes: 145 fills the one gap in the
  // first run of KytAPIMessageError, 160 follows directly after that run, and 124 follows
  // KytAPITmpListError.
  static constexpr std::uint32_t DumpSyntaxErr = 145;
  static constexpr std::uint32_t EnvTypeErr = 160;
  static constexpr std::uint32_t RelTypeErr = 124;
};

// Errors of the message queueing verbs; its name is the queueing services' name.
class KYT_EXPORT KytAPIMessageError : public KytAPIException {
public:
  KytAPIMessageError(const char* text, unsigned long errorId, Severity severity, long serverRC,
                     const HString& serverText);
  KytAPIMessageError(const KytAPIMessageError&) = default;
  ~KytAPIMessageError() override;
  const char* name() const override;

  static const char* const MessageErr;
  // The first run goes from 126 to 159 and leaves out 145, which is
  // KytAPIMessageDataError::DumpSyntaxErr.
  static constexpr std::uint32_t GetNewRCErr = 126;
  static constexpr std::uint32_t AddNewRCErr = 127;
  static constexpr std::uint32_t GetNewStateErr = 128;
  static constexpr std::uint32_t AddNewStateErr = 129;
  static constexpr std::uint32_t AddNewSetErr = 130;
  static constexpr std::uint32_t RetrStateErr = 131;
  static constexpr std::uint32_t RetrSetErr = 132;
  static constexpr std::uint32_t StorStateErr = 133;
  static constexpr std::uint32_t StorSetErr = 134;
  static constexpr std::uint32_t ReplStateErr = 135;
  static constexpr std::uint32_t RequStateErr = 136;
  static constexpr std::uint32_t ReleStateErr = 137;
  static constexpr std::uint32_t RoutStateErr = 138;
  static constexpr std::uint32_t PurgStateErr = 139;
  static constexpr std::uint32_t PurgSetErr = 140;
  static constexpr std::uint32_t PrntStateErr = 141;
  static constexpr std::uint32_t PrntSetErr = 142;
  static constexpr std::uint32_t RprnSetErr = 143;
  static constexpr std::uint32_t SetStateErr = 144;
  static constexpr std::uint32_t RetrRCErr = 146;
  static constexpr std::uint32_t StorRCErr = 147;
  static constexpr std::uint32_t ReplRCErr = 148;
  static constexpr std::uint32_t ReleRCErr = 149;
  static constexpr std::uint32_t RoutRCErr = 150;
  static constexpr std::uint32_t PurgRCErr = 151;
  static constexpr std::uint32_t PrntRCErr = 152;
  static constexpr std::uint32_t RprnRCErr = 153;
  static constexpr std::uint32_t RequRCErr = 154;
  static constexpr std::uint32_t MoveStateErr = 155;
  static constexpr std::uint32_t MoveRCErr = 156;
  static constexpr std::uint32_t PurgUnlockRCErr = 157;
  static constexpr std::uint32_t PurgUnlockStateErr = 158;
  static constexpr std::uint32_t PurgUnlockSetErr = 159;
  // The second run starts at 190 because the numbers directly after 159 are taken: 160 by
  // KytAPIMessageDataError, 161 to 175 by KytAPITemplateError and 181 to 183 by
  // KytAPIUserExitError.
  static constexpr std::uint32_t AuthenticateStateErr = 190;
  static constexpr std::uint32_t AuthenticateRCErr = 191;
  static constexpr std::uint32_t BlockStateErr = 192;
  static constexpr std::uint32_t BlockRCErr = 193;
  static constexpr std::uint32_t BlockSetErr = 194;
  static constexpr std::uint32_t BlockedStateErr = 195;
  static constexpr std::uint32_t UpdateErr = 196;
  static constexpr std::uint32_t Prnt1StateErr = 197;
};

// Many constants repeat names from KytAPIMessageError with other numbers: RetrStateErr is 161 here
// and 131 there. Using the wrong class compiles and picks the text of a different failure, so keep
// the class and its own constants together.
class KYT_EXPORT KytAPITemplateError : public KytAPIException {
public:
  KytAPITemplateError(const char* text, unsigned long errorId, Severity severity, long serverRC,
                      const HString& serverText);
  KytAPITemplateError(const KytAPITemplateError&) = default;
  ~KytAPITemplateError() override;
  const char* name() const override;

  static const char* const TemplateErr;
  static constexpr std::uint32_t RetrStateErr = 161;
  static constexpr std::uint32_t RetrSetErr = 162;
  static constexpr std::uint32_t StorStateErr = 163;
  static constexpr std::uint32_t StorSetErr = 164;
  static constexpr std::uint32_t ReplStateErr = 165;
  static constexpr std::uint32_t ReleStateErr = 166;
  static constexpr std::uint32_t PurgStateErr = 167;
  static constexpr std::uint32_t PurgSetErr = 168;
  static constexpr std::uint32_t SetStateErr = 169;
  static constexpr std::uint32_t GetStateErr = 170;
  static constexpr std::uint32_t RetrRCErr = 171;
  static constexpr std::uint32_t StorRCErr = 172;
  static constexpr std::uint32_t ReplRCErr = 173;
  static constexpr std::uint32_t ReleRCErr = 174;
  static constexpr std::uint32_t PurgRCErr = 175;
};

// Uses 181 to 183. As a KytAPIException it also carries a return code and a text, which a handler
// for the base can read without knowing this class.
class KYT_EXPORT KytAPIUserExitError : public KytAPIException {
public:
  KytAPIUserExitError(const char* text, unsigned long errorId, Severity severity, long serverRC,
                      const HString& serverText);
  KytAPIUserExitError(const KytAPIUserExitError&) = default;
  ~KytAPIUserExitError() override;
  const char* name() const override;

  static const char* const UserExitErr;
  static constexpr std::uint32_t ExecuteRCErr = 181;
  static constexpr std::uint32_t OutpExecuteErr = 182;
  static constexpr std::uint32_t ExecuteSetErr = 183;
};
