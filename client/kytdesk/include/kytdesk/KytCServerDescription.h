// One host destination as the logon window offers it: the texts and switches of one entry of the
// transport directory. Every change is announced; an equal value announces nothing. Two
// descriptions are equal when their node and application are equal.
#pragma once

#include <halden/HString.h>
#include <loomkit/HKzConnectionList.h>

// Holds one directory entry as an observable part: texts and switches are read through virtual
// getters and changed through setters that return the object, so calls can be chained. The two
// private change overloads take the member by reference together with the new value and a
// notification id, one for texts and one for switches. A description can be copy-constructed but
// not assigned; takeValuesOf carries values into an existing one. Instance numbers and the class
// counter sit beside the values and play no part in equality.
class KYT_EXPORT KytCServerDescription : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId descriptionId;
  static const HNotificationId nodeId;
  static const HNotificationId applicationId;
  static const HNotificationId nickNameId;
  static const HNotificationId communicationTCPIPId;
  static const HNotificationId communicationCPICId;
  static const HNotificationId communicationLOCALId;
  static const HNotificationId tableNameId;
  static const HNotificationId traceFileNameId;
  static const HNotificationId conversationSecurityPromptId;
  static constexpr const char* classId = "KytCServerDescription";

  KytCServerDescription();
  KytCServerDescription(const KytCServerDescription& other);
  // Plain assignment would overwrite the values without passing through the setters, so observers
  // of this description would miss the change; hence it does not compile.
  KytCServerDescription& operator=(const KytCServerDescription&) = delete;
  ~KytCServerDescription() override;

  // Not a test for unchanged content: two entries with the same node and application but different
  // table names or communication switches still compare equal.
  bool operator==(const KytCServerDescription& other) const;
  // Takes every value of the other through the setters, each change announced.
  KytCServerDescription& takeValuesOf(const KytCServerDescription& other);

  KytCServerDescription& initializePart() override;

  virtual HString description() const { return description_; }
  virtual KytCServerDescription& setDescription(const HString& text);
  virtual HString node() const { return node_; }
  virtual KytCServerDescription& setNode(const HString& text);
  virtual HString application() const { return application_; }
  virtual KytCServerDescription& setApplication(const HString& text);
  virtual HString nickName() const { return nickName_; }
  virtual KytCServerDescription& setNickName(const HString& text);
  virtual bool isCommunicationTCPIP() const { return tcpip_; }
  // Called without an argument it turns the switch on; passing false turns it off. The three
  // communication kinds are separate flags, not one choice.
  virtual KytCServerDescription& enableCommunicationTCPIP(bool on = true);
  virtual bool isCommunicationCPIC() const { return cpic_; }
  virtual KytCServerDescription& enableCommunicationCPIC(bool on = true);
  virtual bool isCommunicationLOCAL() const { return local_; }
  virtual KytCServerDescription& enableCommunicationLOCAL(bool on = true);
  virtual HString tableName() const { return tableName_; }
  virtual KytCServerDescription& setTableName(const HString& text);
  virtual HString traceFileName() const { return traceFileName_; }
  virtual KytCServerDescription& setTraceFileName(const HString& text);
  virtual bool isConversationSecurityPrompt() const { return prompt_; }
  virtual KytCServerDescription& enableConversationSecurityPrompt(bool on = true);

  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

private:
  void init();
  void term();
  // Nothing ties the id to the member, so a setter must pass the pair that belongs together; a
  // wrong id would tell observers of another value.
  KytCServerDescription& change(HString& member, const HString& value, HNotificationId id);
  KytCServerDescription& change(bool& member, bool value, HNotificationId id);

  HString description_;
  HString node_;
  HString application_;
  HString nickName_;
  HString tableName_;
  HString traceFileName_;
  bool tcpip_ = false;
  bool cpic_ = false;
  bool local_ = false;
  bool prompt_ = false;
  unsigned long instanceNumber_ = 0;

  static unsigned long classCounter_;
};
