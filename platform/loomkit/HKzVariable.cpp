// The events of variable and factory parts.
#include <loomkit/HKzVariable.h>

// Gives variable and factory parts their event ids; each text starts with its class name, so the
// two readyId texts differ.
const HNotificationId HKzVariable::readyId = "HKzVariable::readyId";
const HNotificationId HKzVariable::targetChangedId = "HKzVariable::targetChanged";
const HNotificationId HKzFactoryPart::readyId = "HKzFactoryPart::readyId";
const HNotificationId HKzFactoryPart::newObjectCreatedId = "HKzFactoryPart::newObjectCreated";
