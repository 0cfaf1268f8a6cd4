// The events of the data-type parts.
#include <loomkit/HKzDataTypePart.h>

// Defines the event ids of the data-type parts and sends a value change as a fixed sequence of
// events.
const HNotificationId HKzDataTypePart::readyId = "HKzDataTypePart::readyId";
const HNotificationId HKzDataTypePart::valueId = "HKzDataTypePart::value";
const HNotificationId HKzDataTypePart::valueZeroId = "HKzDataTypePart::valueZero";
const HNotificationId HKzDataTypePart::valueNotZeroId = "HKzDataTypePart::valueNotZero";
const HNotificationId HKzDataTypePart::textId = "HKzDataTypePart::text";

// Sends the value, then the zero state, then the text. A null isZero leaves out the middle event;
// with *isZero true the order is valueId, valueZeroId, textId.
void HKzDataTypePart::valueChanged(const HEventData& value, const bool* isZero) {
  notifyObservers(HNotificationEvent(valueId, *this, true, value));
  if (isZero) notifyObservers(HNotificationEvent(*isZero ? valueZeroId : valueNotZeroId, *this));
  notifyObservers(HNotificationEvent(textId, *this, true, HEventData(asText())));
}
