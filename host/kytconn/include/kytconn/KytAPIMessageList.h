// The messages of one or more functions of a host server, a page at a time: the selection
// (functions, first or last messages, key search items, page size, sort index), the host's open
// list with its handle, the count it found, the five column titles and every entry received
// since the list was opened.
#pragma once

#include <kytconn/KytAPIHostObject.h>
#include <kytconn/KytAPIHostOptions.h>

#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytcore/KytAPIMessageListEntry.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIServer;

class KYT_EXPORT KytAPIMessageList : public KytAPIHostObject {
public:
  static const char* const classId;
  static const char* const readyId;
  static const char* const functionsId;
  static const char* const modeId;
  static const char* const sortId;
  static const char* const keysId;
  static const char* const maxNumberId;
  static const char* const foundNumberId;
  static const char* const header1Id;
  static const char* const header2Id;
  static const char* const header3Id;
  static const char* const header4Id;
  static const char* const header5Id;
  static const char* const messagesId;
  static const char* const retrievedId;
  static const char* const initiatedId;
  static const char* const releasedId;
  static constexpr unsigned long KytAPIDefaultMaxNumber = 10;
  static constexpr unsigned short KytAPIMaxSortIndex = 5;
  static constexpr unsigned short KytAPIDefaultSortIndex = 0;
  static KytAPIInstanceNumbers iNumbers;

  explicit KytAPIMessageList(KytAPIServer* server);
  KytAPIMessageList(const KytAPIMessageList& other);
  // The server and the selection; closed, nothing pending (a request still running for this
  // object is abandoned, and the source's open list is not shared). Announces nothing.
  KytAPIMessageList& operator=(const KytAPIMessageList& other);
  // Collects the outstanding reply and releases an open list, waiting for the reply; never throws.
  ~KytAPIMessageList() override;

  virtual KytAPIMessageList& initializePart() override;

  // The selection: no trace, nothing collected. The setters of functions, mode, sort and keys are
  // refused while a list is open; the page size may change at any time but not to 0.
  virtual const KytAPIItemList& functions() const { return iFunctions; }
  virtual KytAPIMessageList& setFunctions(const KytAPIItemList& functions);
  virtual KytAPISelectionModes mode() const { return iMode; }
  virtual KytAPIMessageList& setMode(KytAPISelectionModes mode);
  virtual unsigned short sort() const { return iSort; }
  // A value above KytAPIMaxSortIndex is stored as KytAPIMaxSortIndex.
  virtual KytAPIMessageList& setSort(unsigned short sort);
  virtual const KytAPIListOfKeySearchItems& keys() const { return iKeys; }
  virtual KytAPIMessageList& setKeys(const KytAPIListOfKeySearchItems& keys);
  virtual unsigned long maxNumber() const { return iMaxNumber; }
  virtual KytAPIMessageList& setMaxNumber(unsigned long maxNumber);

  // What the host answered; refused unless a list is open.
  virtual unsigned long foundNumber();
  virtual const HString& header1();
  virtual const HString& header2();
  virtual const HString& header3();
  virtual const HString& header4();
  virtual const HString& header5();
  // Every entry received since the list was opened; never refused.
  virtual const KytAPIListOfMessageEntries& messages();

  // Completion polls: they wait for a running request and take its reply in.
  virtual int retrieved();
  virtual int initiated();

  // The verbs: each returns once the request is on its way.
  virtual KytAPIMessageList& initiate();
  virtual KytAPIMessageList& retrieve();
  virtual KytAPIMessageList& release();

  void getInitiateReply();
  void getRetrieveReply();
  void getReleaseReply();

  void putFunctions(const KytAPIItemList& value) { put(iFunctions, value, functionsId); }
  void putMode(const KytAPISelectionModes& value);
  void putSort(const unsigned short& value);
  void putKeys(const KytAPIListOfKeySearchItems& value) { put(iKeys, value, keysId); }
  void putMaxNumber(const unsigned long& value);
  void putFoundNumber(const unsigned long& value) { put(iFoundNumber, value, foundNumberId); }
  void putHeader1(const HString& value) { put(iHeader[0], value, header1Id); }
  void putHeader2(const HString& value) { put(iHeader[1], value, header2Id); }
  void putHeader3(const HString& value) { put(iHeader[2], value, header3Id); }
  void putHeader4(const HString& value) { put(iHeader[3], value, header4Id); }
  void putHeader5(const HString& value) { put(iHeader[4], value, header5Id); }
  void putMessages(const KytAPIListOfMessageEntries& value) { put(iMessages, value, messagesId); }
  void putRetrieved(const int& value) { put(iRetrieved, value, retrievedId); }
  // Announces initiatedId for a value other than 0, releasedId for 0.
  void putInitiated(const int& value);

protected:
  void collect();
  const HString& header(int index, const char* operation);
  // The five titles between bars, as the traces show them.
  HString headerLine() const;
  void storeInitiated(int value);

  int iInitiatePending = 0;
  int iRetrievePending = 0;
  int iReleasePending = 0;
  HString iHandle;
  KytAPIItemList iFunctions;
  KytAPISelectionModes iMode = FIRST;
  unsigned short iSort = KytAPIDefaultSortIndex;
  KytAPIListOfKeySearchItems iKeys;
  unsigned long iMaxNumber = KytAPIDefaultMaxNumber;
  unsigned long iFoundNumber = 0;
  HString iHeader[5];
  KytAPIListOfMessageEntries iMessages;
  int iRetrieved = 0;
  int iInitiated = 0;
};
