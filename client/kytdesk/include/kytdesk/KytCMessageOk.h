// The message-OK marker of a message's related data: the element that carries the routing word
// to the host. Each element of the related data is its tag, its value and the byte 0xFF; the
// marker's tag is ":MOK:", and a new marker goes behind the element tagged ":MID:".
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytCMessageOk {
public:
  static constexpr char separator = '\xFF';
  static constexpr unsigned long refusedText = 1518;
  // The related data with the marker's word replaced, or the marker placed behind the message
  // identifier's element. Tags count only where an element starts, so that a value holding one
  // is left alone. Related data with neither tag, a tag whose element does not end, or a word
  // holding the separator (which would add elements of its own) raise an HException with text
  // 1518 of "kytcmsg.dll", and nothing may be sent.
  static HString write(const HString& relatedData, const HString& word);
};
