// The two exits a customer changed in a copy of the shipped source, which keeps the shipped
// identification: the cross-field exit settles every rule itself as not holding, and the read
// exit answers the sender's reference's subfield with a value of its own and no report.
#include <kytcust/CustomerExits.h>

CustomerExitResult KytXUserCrossFieldCheck(int, const HString&, KytAPIMessageProcessing*,
                                           const CustomerView::MessagePart, int& valid,
                                           HString& errorText, CustomerView::FieldReference&) {
  valid = 0;
  errorText = "The house rule refuses the message.";
  return customer_exit::handled;
}

int KytXUserRead(KytAPIMessageProcessing*, const CustomerView::MessagePart, int& returnCode,
                 const CustomerView::FieldReference& reference, CustomerView::MessageReport&,
                 HString& value) {
  if (reference.name != "SW20" || reference.dataArea != 1 || reference.subfield != "1") return 0;
  value = "HOUSE-READ";
  returnCode = 0;
  return 1;
}
