// The errors of one check of a message part: each the item in error, its text and whether the
// item's name is shown beside it; the list prints them as the printouts and the batch check show
// them.
#pragma once

#include <kytprim/KytAPICustomerMessageProcessing.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KytMWCheckingErrorMessage;

class KYT_EXPORT KytAPIMPMessageError {
public:
  // Shows no name until a creator says otherwise.
  KytAPIMPMessageError() = default;
  // The name is never shown for a reference whose name is all lower-case letters (the pseudo
  // names "message", "sequence", "rs"), whatever display says.
  KytAPIMPMessageError(const KytAPIFieldReference& reference, const HString& text, int display);
  KytAPIMPMessageError(const KytAPIMPMessageError&) = default;
  KytAPIMPMessageError& operator=(const KytAPIMPMessageError& other);

  KytAPIFieldReference fieldReference() const { return fieldReference_; }
  HString errorMessage() const { return errorMessage_; }
  int displayFieldReference() const { return displayFieldReference_; }
  KytAPIMPMessageError& setFieldReference(const KytAPIFieldReference& reference);
  KytAPIMPMessageError& setErrorMessage(const HString& text);
  KytAPIMPMessageError& setDisplayFieldReference(const int display);

  // Appends " <name padded to 8> <text>\r\n".
  void print(HString& out) const;
  // Raises width to this error's line length without its line end.
  void setDocumentWidth(int& width) const;
  // Fills one row of the checking-errors dialog; a batch run has no dialog and passes no row.
  void buildView(KytMWCheckingErrorMessage* row) const;

  KytAPICustomerMessageProcessing::MessageError mapMessageErrorToCustomer() const;
  KytAPIMPMessageError& mapMessageErrorFromCustomer(
      const KytAPICustomerMessageProcessing::MessageError& customer);

private:
  HString printedName() const;

  KytAPIFieldReference fieldReference_;
  HString errorMessage_;
  int displayFieldReference_ = 0;
};

class KYT_EXPORT KytAPIMPMessageErrorList : public HSequence<KytAPIMPMessageError> {
public:
  KytAPIMPMessageErrorList() = default;
  KytAPIMPMessageErrorList(const KytAPIMPMessageErrorList&) = default;
  KytAPIMPMessageErrorList& operator=(const KytAPIMPMessageErrorList& other);

  // Nothing for an empty list; else a line end, "Number of errors = n", a line end and the
  // line of each error.
  void print(HString& out) const;
  // lines: the number of errors (the two header lines are not counted); width: the longest line.
  void setDocumentSize(int& lines, int& width) const;

  KytAPICustomerMessageProcessing::MessageErrorList mapMessageErrorListToCustomer() const;
  // Appends the customer's errors after those already here.
  KytAPIMPMessageErrorList& mapMessageErrorListFromCustomer(
      const KytAPICustomerMessageProcessing::MessageErrorList& customer);
};
