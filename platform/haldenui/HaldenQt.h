// What the window layer's sources share: byte-string conversions at the toolkit's edge (the
// system's texts are Latin-1 bytes), the event bridge of a window, the boundary that keeps
// exceptions from crossing the toolkit, and the layer's own texts.
#pragma once

#include <halden/HString.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HAccelerator;
class HWindow;
class QAction;
class QDialog;
class QKeyEvent;
class QKeySequence;

namespace haldenui {

inline QString toQt(const char* text) { return QString::fromLatin1(text ? text : ""); }
inline QString toQt(const HString& text) {
  return QString::fromLatin1(text.c_str(), static_cast<qsizetype>(text.length()));
}
HString fromQt(const QString& text);

// The installed family that shows a family of the client's former desktops ("Courier" becomes
// the installed fixed-pitch family); any other family as it is.
QString installedFamily(const QString& family);

// Gives an entry field, list or button that has no accessible name the text of the label in
// front of it (a button its own text), and makes that label its buddy.
void nameFromLabel(QWidget* control);

// Logs what the current exception is through the exception trace function. Called only from a
// catch block; nothing is thrown on.
void logEscapedException(const char* where);

// Runs fn; an exception leaving it is logged and counts as handled (returns false then).
template <typename Fn> bool guarded(const char* where, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    logEscapedException(where);
    return false;
  }
}

// Runs the dialog (made on the heap, over an owner's widget) modally and deletes it; its
// result, or nothing when the dialog went with its owner while it ran. inspect sees the dialog
// before it goes.
std::optional<int> runDialog(QDialog* dialog, const std::function<void(QDialog*)>& inspect = {});

// The window itself when it is a frame, else the first frame up its parents; null when none.
// Any pointer may be asked.
const HWindow* frameOf(const HWindow* window);

// The toolkit's key of an accelerator; empty for a key it has no code for.
QKeySequence keySequence(const HAccelerator& accelerator);
// The keys of the accelerator as desktop menus show them ("F2", "Ctrl+Q", "Shift+Del").
HString keyText(const HAccelerator& accelerator);
// Shows after a tab in a menu action's text the first key of the frame's accelerator table that
// sends the action's command, as desktop menus do (the entry's action carries the key as its
// shortcut). The action's own text and command are kept on it for a later table.
void showMenuKey(QAction* action, const QString& text, unsigned long command, const HWindow* frame);
// Shows again the keys of the menus of the frame's widget, after its table changed.
void showMenuKeys(const HWindow* frame);

// The desktop window, which stands for the screen and holds no widgets of its children.
bool isDesktop(const HWindow* window);

// A copy of the key press that carries character instead.
std::unique_ptr<QKeyEvent> keyWithCharacter(const QKeyEvent* key, char character);

// A text of the layer's own catalogue (haldenui.msg); "haldenui#n" when it lacks it.
HString layerText(unsigned long number);

// Texts of the layer's catalogue.
enum LayerText : unsigned long {
  textOk = 1, textCancel = 2, textAbort = 3, textRetry = 4, textIgnore = 5, textYes = 6,
  textNo = 7, textEnter = 8, textFontTitle = 20, textFontName = 21, textFontSize = 22,
  textFontBold = 23, textFontItalic = 24, textFontPreview = 25, textFileOpen = 30,
  textFileSave = 31
};

} // namespace haldenui

// Sits on a window's widget (and on the viewport of a scrolling one) and hands the toolkit's
// events to the window.
class WindowBridge : public QObject {
public:
  WindowBridge(HWindow* window, QWidget* widget);
  bool eventFilter(QObject* watched, QEvent* event) override;
  HWindow* window = nullptr;
  // The event being handed to the control's own processing; not offered to handlers again.
  QEvent* passing = nullptr;
  int depth = 0;
};
