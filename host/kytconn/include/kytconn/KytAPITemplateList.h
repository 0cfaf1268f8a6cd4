// The templates the host keeps for one function: GETTEMPLATELIST for a function id and the
// entries of the answer, one per template id.
#pragma once

#include <kytconn/KytAPIHostObject.h>

#include <kytcore/KytAPITemplateListEntry.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIServer;

class KYT_EXPORT KytAPITemplateList : public KytAPIHostObject {
public:
  static const char* const classId;
  static const char* const readyId;
  static const char* const functionIdId;
  static const char* const retrievedId;
  static const char* const templatesId;
  // Exported for observers; no operation of the class raises it.
  static const char* const serverId;
  static KytAPIInstanceNumbers iNumbers;

  explicit KytAPITemplateList(KytAPIServer* server);
  KytAPITemplateList(const KytAPITemplateList& other);
  // The server and the function id; nothing retrieved, nothing pending.
  KytAPITemplateList& operator=(const KytAPITemplateList& other);
  // Collects the outstanding reply; never throws.
  ~KytAPITemplateList() override;

  virtual KytAPITemplateList& initializePart() override;

  virtual const HString& functionId() const { return iFunctionId; }
  // Announces the function id, then retrieved 0 and an empty template list.
  virtual KytAPITemplateList& setFunctionId(const HString& functionId);
  // 1 once a reply was processed; a pending reply is waited for and taken in first.
  virtual int retrieved();
  virtual const KytAPIListOfTemplateEntries& templates();
  // Sends GETTEMPLATELIST for the function given, or for the one set when it is empty.
  virtual KytAPITemplateList& retrieve(const HString& functionId);

  void getRetrieveReply();

  void putFunctionId(const HString& value) { put(iFunctionId, value, functionIdId); }
  void putRetrieved(const int& value) { put(iRetrieved, value, retrievedId); }
  void putTemplates(const KytAPIListOfTemplateEntries& value) {
    put(iTemplates, value, templatesId);
  }

protected:
  int iRetrievePending = 0;
  HString iFunctionId;
  int iRetrieved = 0;
  KytAPIListOfTemplateEntries iTemplates;
};
