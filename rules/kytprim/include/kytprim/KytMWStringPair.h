// A nonvisual part that holds two observable strings; the prompt dialog of the message editor
// shows one per allowed value, the value in string1 and its description in string2.
#pragma once

#include <loomkit/HKzConnectionList.h>
#include <loomkit/HStandardNotifier.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>

class KYT_EXPORT KytMWStringPair : public HStandardNotifier {
public:
  static const HNotificationId readyId;
  static const HNotificationId string1Id;
  static const HNotificationId string2Id;

  KytMWStringPair();
  // The other part's texts, but no connection list of its own.
  KytMWStringPair(const KytMWStringPair& other);
  ~KytMWStringPair() override;
  // Sets both texts through the setters, so that observers see each change.
  KytMWStringPair& operator=(const KytMWStringPair& other);

  // makeConnections, then the ready event.
  virtual KytMWStringPair& initializePart();
  virtual HString string1() const { return string1_; }
  // An equal text changes nothing; another is stored and announced.
  virtual KytMWStringPair& setString1(const HString& text);
  virtual HString string2() const { return string2_; }
  virtual KytMWStringPair& setString2(const HString& text);
  // Enables notification and initializes the connection list, when the part has one.
  void makeConnections();

private:
  void announce(HNotificationId id);

  std::unique_ptr<HKzConnectionList> connections_;
  HString string1_;
  HString string2_;
};
