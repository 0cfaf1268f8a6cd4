// The message part facade: one part of a message (body, related data or one envelope) over the
// rules working storage, with its data tree. And the class-level loading of a rules file into a
// caller's block.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class DMessage;
class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
class KytAPIMessageProcessing;
class KytAPIMPMessageErrorList;
class RuleExits;
class CheckMessageAccess;

// Creating a part, mapping it from and to network text, checking and printing it. A part is
// handed its services when it is made (the processing object hands on its own), so a test puts in
// parts of its own. Each answers as the data tree's operation of the same name; the defaults are
// the data tree's own.
class KYT_EXPORT KytMAPIPartServices {
public:
  virtual ~KytMAPIPartServices();
  // The data tree's own services, which the product's parts use.
  static KytMAPIPartServices& dataTree();
  virtual int createMessage(DMessage& message, const HString& category, const HString& messageType,
                            const HString& version, const HString& release, HString& error);
  virtual int mapFromNet(DMessage& message, const HString& network, const HString& text,
                         HString& error, int& position, int callExit);
  virtual int mapToNet(const DMessage& message, const HString& network, HString& text,
                       HString& error);
  virtual int checkMessage(const DMessage& message, KytAPIMPMessageErrorList& errors);
  // Appends the part's print through the screen layout: 1, or 0 with the text in error.
  virtual int print(const DMessage& message, HString& out, const HString& layoutId,
                    int onlyFieldsWithData, HString& error);
};

class KYT_EXPORT KytMAPI {
public:
  // The kind of request a message is opened for; the screen builds its views for it.
  enum RequestType : std::uint8_t {
    RequestCreate = 0,
    RequestDisplay = 1,
    RequestEdit = 2,
    RequestRetype = 3,
    RequestAuthorize = 4,
    RequestComplete = 5,
    RequestDispatch = 8,
  };

  KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName);
  // A part whose data tree calls the exits it is handed instead of its rules storage's.
  KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName,
          const RuleExits& exits);
  // A part whose checks read it through the access it is handed (it outlives the part).
  KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName,
          const RuleExits& exits, CheckMessageAccess& access);
  // A part that creates, maps and checks through the given services (they outlive the part).
  KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName,
          KytMAPIPartServices& services);
  // The copies keep the services and exits of their source.
  KytMAPI(const KytMAPI& other);
  // The copy belongs to the given processing object.
  KytMAPI(const KytMAPI& other, KytAPIMessageProcessing* processing);
  KytMAPI& operator=(const KytMAPI& other);
  ~KytMAPI();

  void* workingStorageAddress() const { return workingStorage_; }
  KytAPIMessageProcessing* messageProcessing() const { return processing_; }
  const HString& partName() const { return partName_; }
  DMessage* messageData() const { return messageData_; }

  int createMessage(const HString& category, const HString& messageType, const HString& version,
                    const HString& release, HString& error);
  int mapFromNet(const HString& text, const HString& network, HString& error, int& position);
  int mapToNet(HString& text, const HString& network, HString& error) const;
  int checkMessage(KytAPIMPMessageErrorList& errors) const;
  // Prints the part with "KytMQPrint" among the processing object's request kinds for the time
  // of the print; the request kinds are as before on every way out.
  int print(HString& out, const HString& layoutId, int onlyFieldsWithData, HString& error) const;
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data);
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) const;
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report);
  HString messageTitle() const;
  int hasChanged() const;
  void setHasChanged(int changed);
  int operation() const;

  // Reads the rules file directory + "/" + fileName into the block and leaves the rules storage
  // there: 1, or 0 with the text. The block must hold the file and 56 bytes more. On failure the
  // block's header holds no rules and the process arena no longer points into the block.
  static int initializeWorkingStorage(void* start, long length, const HString& directory,
                                      const HString& unused, const HString& fileName,
                                      HString& error);
  // The block belongs to its caller; nothing to release.
  static int terminateWorkingStorage(void* start, HString& error);

private:
  KytMAPI(void* workingStorage, KytAPIMessageProcessing* processing, const HString& partName,
          const RuleExits& exits, CheckMessageAccess& access, KytMAPIPartServices& services);

  void* workingStorage_ = nullptr;
  KytAPIMessageProcessing* processing_ = nullptr;
  HString partName_;
  DMessage* messageData_ = nullptr;
  KytMAPIPartServices* services_ = &KytMAPIPartServices::dataTree();
};

// The rules file path: the directory, a separator unless it is empty or ends with one, the name.
KYT_EXPORT HString rulesFilePath(const HString& directory, const HString& fileName);
