// Checking a part along its definition and printing it through one of its screen layouts.
#include <kytdata/DMessage.h>
#include <kytprim/DRetype.h>

#include "RulesTexts.h"

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/ScreenId.h>
#include <kytprim/Literals.h>

#include <kytprim/KytAPIMPMessageError.h>

// Retype, definition and message checks add to one list, and the result is 1 only if that list
// ends up empty. Entries already in it count as failures too, so pass an empty list.
int DMessage::checkMessage(KytAPIMPMessageErrorList& errors) const {
  if (operation_ == 3 && retypeList_) retypeList_->checkMessage(errors);
  if (message_) {
    KytAPIFieldReference reference;
    message_->checkMessage(reference, errors, checkContext(), 0, 0);
  }
  // A bare data tree belongs to no processing object and runs no message check.
  CheckMessageAccess& access = checkContext().access;
  // Owner and name come from the access, not from the part's own members, so a different access
  // can answer for the part.
  if (KytAPIMessageProcessing* processing = access.processing(this))
    access.messageCheck(processing, access.partName(this), errors);
  return errors.numberOfElements() == 0 ? 1 : 0;
}

const CMessageControlList* DMessage::getScreenList(const HString& layoutId, HString& error) const {
  const CScreenIdList* ids = message_ ? message_->screenIdList() : nullptr;
  const CScreenId* chosen =
      ids ? ids->getScreenDefinition(layoutId, KytAPIFieldReference(), checkContext(), error)
          : nullptr;
  const CMessageControlList* layout = chosen ? chosen->messageScreenList() : nullptr;
  if (layout) return layout;
  // A text set by the layout lookup is kept as the more exact one. Text left over from an earlier
  // call would be kept as well.
  if (error.isEmpty()) error = getErrorMessage("kytmp", kytmp::screenLayoutMissing, {layoutId});
  return nullptr;
}

int DMessage::print(HString& out, const HString& layoutId, int onlyFieldsWithData,
                    HString& error) const {
  const HString id = layoutId.isEmpty() && message_ ? message_->defaultLayout() : layoutId;
  const CMessageControlList* layout = getScreenList(id, error);
  if (!layout) return 0;
  KytAPIFieldReference reference;
  // A layout is found only through message_, so message_ cannot be null here.
  if (!layout->print(out, checkContext(), *message_, reference, error, onlyFieldsWithData, id))
    return 0;
  KytAPIMPMessageErrorList errors;
  // Check errors are printed after the layout and do not make the printing fail: the result is
  // still 1.
  if (!checkMessage(errors)) errors.print(out);
  return 1;
}
