// The title lists of the creatable messages: applications, their categories and the message
// types of each category. Plain heap values that refer to nothing outside themselves.
#pragma once

#include <halden/HSequence.h>
#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

// Keeps three levels as sorted sets of values. A DMessageApplicationList holds the applications
// and, beside them, one common set of categories; an application carries only strings for its
// categories, so the way from it to its message types goes through that set. Each category holds
// its own set of types. Lists are filled through the Reference getters or the chained setters,
// then narrowed with filter or unificationsOf, which both return a new list by value.
class KytAPIListOfMsgTypeAppEntries;

class KYT_EXPORT DMessageId {
public:
  DMessageId() = default;
  // Converts implicitly, so a plain message type such as "103" can stand where a DMessageId key is
  // wanted; version and release are then empty.
  DMessageId(const HString& messageType) : messageType_(messageType) {}

  const HString& messageType() const { return messageType_; }
  const HString& version() const { return version_; }
  const HString& release() const { return release_; }
  DMessageId& setMessageType(const HString& s) {
    messageType_ = s;
    return *this;
  }
  DMessageId& setVersion(const HString& s) {
    version_ = s;
    return *this;
  }
  DMessageId& setRelease(const HString& s) {
    release_ = s;
    return *this;
  }

  // These give the key order of DMessageTypeList and must agree with each other: when neither of
  // two ids is less than the other they must compare equal, or the set could no longer tell
  // reliably whether an id is already there.
  bool operator<(const DMessageId& other) const;
  bool operator==(const DMessageId& other) const;

private:
  HString messageType_;
  HString version_;
  HString release_;
};

class KYT_EXPORT DMessageType {
public:
  const DMessageId& messageId() const { return messageId_; }
  const HString& messageTitle() const { return messageTitle_; }
  // The id is the sort key of DMessageTypeList, so it is set before the type is added; changing it
  // inside the set would leave the entry in the wrong place.
  DMessageType& setMessageId(const DMessageId& id) {
    messageId_ = id;
    return *this;
  }
  DMessageType& setMessageTitle(const HString& s) {
    messageTitle_ = s;
    return *this;
  }

private:
  DMessageId messageId_;
  HString messageTitle_;
};

struct DMessageTypeKey {
  static const DMessageId& get(const DMessageType& t) { return t.messageId(); }
};

class KYT_EXPORT DMessageTypeList
    : public HKeySortedSet<DMessageType, DMessageId, DMessageTypeKey> {
public:
  // The types whose message type matches the pattern ("*" any run, "?" one character).
  DMessageTypeList unificationsOf(const HString& pattern) const;
};

class KYT_EXPORT DMessageCategory {
public:
  const HString& category() const { return category_; }
  const HString& categoryTitle() const { return categoryTitle_; }
  const DMessageTypeList& messageList() const { return messageList_; }
  // Gives the held list itself, to be filled in place; setMessageList replaces the whole list
  // instead.
  DMessageTypeList& messageListReference() { return messageList_; }
  DMessageCategory& setCategory(const HString& s) {
    category_ = s;
    return *this;
  }
  DMessageCategory& setCategoryTitle(const HString& s) {
    categoryTitle_ = s;
    return *this;
  }
  DMessageCategory& setMessageList(const DMessageTypeList& l) {
    messageList_ = l;
    return *this;
  }

private:
  HString category_;
  HString categoryTitle_;
  DMessageTypeList messageList_;
};

struct DMessageCategoryKey {
  static const HString& get(const DMessageCategory& c) { return c.category(); }
};
using DMessageCategoryList = HKeySortedSet<DMessageCategory, HString, DMessageCategoryKey>;

class KYT_EXPORT DMessageApplication {
public:
  const HString& applicationId() const { return applicationId_; }
  const HString& applicationTitle() const { return applicationTitle_; }
  const HSequence<HString>& categoryList() const { return categoryList_; }
  HSequence<HString>& categoryListReference() { return categoryList_; }
  DMessageApplication& setApplicationId(const HString& s) {
    applicationId_ = s;
    return *this;
  }
  DMessageApplication& setApplicationTitle(const HString& s) {
    applicationTitle_ = s;
    return *this;
  }
  DMessageApplication& setCategoryList(const HSequence<HString>& l) {
    categoryList_ = l;
    return *this;
  }

private:
  HString applicationId_;
  HString applicationTitle_;
  HSequence<HString> categoryList_;
};

struct DMessageApplicationKey {
  static const HString& get(const DMessageApplication& a) { return a.applicationId(); }
};

// Reference counted: the last release deletes a list made with new.
class KYT_EXPORT DMessageApplicationList
    : public HKeySortedSet<DMessageApplication, HString, DMessageApplicationKey> {
public:
  DMessageApplicationList() = default;
  DMessageApplicationList(const DMessageApplicationList& other);
  DMessageApplicationList& operator=(const DMessageApplicationList& other);
  virtual ~DMessageApplicationList();

  const DMessageCategoryList& categoryList() const { return categoryList_; }
  DMessageCategoryList& categoryListReference() { return categoryList_; }
  // Replaces the common set only; the category strings held by the applications are not adjusted
  // to it.
  DMessageApplicationList& setCategoryList(const DMessageCategoryList& l) {
    categoryList_ = l;
    return *this;
  }

  // The applications, categories and types that the user's entries allow.
  DMessageApplicationList filter(const KytAPIListOfMsgTypeAppEntries& entries) const;

  // Each holder calls this once, and removeReference once when done. The count starts at 0, so
  // after two calls the second release deletes the list; a list on the stack or held as a member
  // must not be released that way.
  void addReference() { ++references_; }
  void removeReference();

private:
  DMessageCategoryList categoryList_;
  int references_ = 0;
};

// The whole text matches the pattern: "*" any run (also none), "?" one character, the rest itself.
KYT_EXPORT bool matchesTitlePattern(const HString& text, const HString& pattern);
