// What the desktop windows' status lines share: texts on one line, a height that follows the
// text, and the time of the last fetch.
#pragma once

#include <haldenui/HCanvas.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HTextControl.h>
#include <halden/HString.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace kytdesk_detail {

inline HString withoutLineBreaks(const HString& text) {
  std::string flat = text.std();
  std::replace(flat.begin(), flat.end(), '\r', ' ');
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  return HString(flat.c_str());
}

// A status line wraps its text into the lines its height is counted for.
inline HStyle statusLineStyle() { return HStaticText::defaultStyle() | HStaticText::wordWrap; }

// The lines the text needs at nine tenths of the canvas, times the font's character height.
inline void sizeStatusLine(HCanvas& canvas, HStaticText& status) {
  const auto width = static_cast<unsigned long>(0.9 * static_cast<double>(canvas.size().width()));
  const HFont font = status.font();
  const unsigned long lines = font.textLines(status.text().c_str(), width);
  const HSize wanted(static_cast<long>(width), static_cast<long>(lines * font.maxCharHeight()));
  if (!(wanted == status.minimumSize())) {
    status.setMinimumSize(wanted);
    canvas.setLayoutChanged();
  }
}

// The local time as the "C" locale writes %X.
inline HString timeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64] = {};
  std::strftime(text, sizeof text, "%X", &local);
  return HString(text);
}

} // namespace kytdesk_detail
