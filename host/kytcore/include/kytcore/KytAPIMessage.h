// One message as the host exchanges it: body, related data, envelopes and its classification.
// Related data and envelopes are tagged texts: the tag follows the marker ":ZANTO:" up to the next
// byte X'FF' or the end of the text.
#pragma once

#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

#include <optional>

class KYT_EXPORT KytAPIMessage : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(body);
  KYTAPI_ATTRIBUTE_ID(relatedData);
  KYTAPI_ATTRIBUTE_ID(envelopes);
  KYTAPI_ATTRIBUTE_ID(application);
  KYTAPI_ATTRIBUTE_ID(category);
  KYTAPI_ATTRIBUTE_ID(type);
  static const Id readyId;

  // Stores the six values as given, without the setters' checks.
  KytAPIMessage(const HString& body, const HString& relatedData, const KytAPIItemList& envelopes,
                const HString& application, const HString& category, const HString& type);
  KytAPIMessage(const KytAPIMessage& other);
  KytAPIMessage& operator=(const KytAPIMessage& other);
  ~KytAPIMessage() override;

  virtual KytAPIMessage& initializePart();
  virtual const HString& body() const { return body_; }
  virtual KytAPIMessage& setBody(const HString& body);
  virtual const HString& relatedData() const { return relatedData_; }
  // Empty or tagged, else KytAPIMessageDataError RelTypeErr and nothing changes.
  virtual KytAPIMessage& setRelatedData(const HString& relatedData);
  virtual const KytAPIItemList& envelopes() const { return envelopes_; }
  // Every envelope tagged, else EnvTypeErr and nothing changes; announces on every call.
  virtual KytAPIMessage& setEnvelopes(const KytAPIItemList& envelopes);
  // The first envelope in set order with this tag, whole; empty when none has it.
  virtual HString envelope(const HString& tag) const;
  // Removes every envelope with this tag; announces nothing.
  virtual KytAPIMessage& removeEnvelope(const HString& tag);
  // Replaces the envelopes of the given envelope's tag by a copy of it; announces nothing.
  // The caller keeps the string.
  virtual KytAPIMessage& setEnvelope(HString* envelope);
  virtual const HString& application() const { return application_; }
  virtual KytAPIMessage& setApplication(const HString& application);
  virtual const HString& category() const { return category_; }
  virtual KytAPIMessage& setCategory(const HString& category);
  virtual const HString& type() const { return type_; }
  virtual KytAPIMessage& setType(const HString& type);

  // The message as one text of the request/reply language, and back. extract applies the items
  // through the setters, so a refused item leaves the ones before it applied.
  HString dump() const;
  KytAPIMessage& extract(const HString& text);

  // The tag of a text; none without the marker or with nothing between it and X'FF' or the end.
  static std::optional<HString> tagOf(const HString& text);

private:
  HString body_;
  HString relatedData_;
  KytAPIItemList envelopes_;
  HString application_;
  HString category_;
  HString type_;
};
