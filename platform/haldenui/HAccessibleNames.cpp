// Names that a screen reader reads for a control: the text of the label in front of it, which
// also becomes the label's buddy so that its mnemonic moves the focus to the control.
#include "HaldenQt.h"

#include <loomkit/HKzMnemonicString.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* followsTitle = "haldenuiNameFollowsTitle";

bool takesInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QAbstractSlider*>(w);
}

// What a label says, without its mnemonic marker ("~" of the resource texts, "&" of the toolkit)
// and the colon that ends a prompt.
QString spoken(const QString& text) {
  QString plain = haldenui::toQt(HKzMnemonicString::withoutMnemonic(haldenui::fromQt(text)));
  // Compiled once: every control shown asks, a long screen some thousand times.
  static const QRegularExpression marker(QStringLiteral("&(?!&)"));
  plain.remove(marker).replace(QStringLiteral("&&"), QStringLiteral("&"));
  plain = plain.simplified();
  if (plain.endsWith(':'))
    plain.chop(1);
  return plain.trimmed();
}

// The label that stands in front of the control among its siblings: the nearest one before it
// with no other input control between them.
QLabel* labelInFront(QWidget* control) {
  QWidget* parent = control->parentWidget();
  if (!parent)
    return nullptr;
  const QObjectList& siblings = parent->children();
  for (qsizetype i = siblings.indexOf(control) - 1; i >= 0; --i) {
    auto* sibling = qobject_cast<QWidget*>(siblings[i]);
    if (!sibling)
      continue;
    if (auto* label = qobject_cast<QLabel*>(sibling)) {
      if (!label->text().trimmed().isEmpty() && label->pixmap().isNull())
        return label;
      continue;
    }
    if (takesInput(sibling))
      return nullptr;
  }
  return nullptr;
}

// The label that stands to the left of the control on its row, as a canvas lays them out: the
// nearest one whose height overlaps the control's. Null before the layout gave them places.
QLabel* labelBeside(QWidget* control) {
  QWidget* parent = control->parentWidget();
  const QRect at = control->geometry();
  if (!parent || at.isEmpty())
    return nullptr;
  QLabel* nearest = nullptr;
  for (QObject* child : parent->children()) {
    auto* label = qobject_cast<QLabel*>(child);
    if (!label || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
      continue;
    const QRect place = label->geometry();
    if (place.isEmpty() || place.right() >= at.left() || place.bottom() < at.top() || place.top() > at.bottom())
      continue;
    if (!nearest || place.right() > nearest->geometry().right())
      nearest = label;
  }
  return nearest;
}

// The labels of the nearest row above the control, read left to right up to its right edge: a
// field that starts under its title ("52" "Ordering institution") goes by the whole title.
QString labelsAbove(QWidget* control) {
  QWidget* parent = control->parentWidget();
  const QRect at = control->geometry();
  if (!parent || at.isEmpty())
    return {};
  std::vector<QLabel*> above;
  const QLabel* lowest = nullptr;
  for (QObject* child : parent->children()) {
    auto* label = qobject_cast<QLabel*>(child);
    if (!label || label->isHidden() || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
      continue;
    const QRect place = label->geometry();
    if (place.isEmpty() || place.bottom() >= at.top() || place.left() > at.right())
      continue;
    above.push_back(label);
    if (!lowest || place.bottom() > lowest->geometry().bottom())
      lowest = label;
  }
  if (!lowest)
    return {};
  // The row is the labels that overlap the lowest one in height.
  const int rowTop = lowest->geometry().top();
  std::erase_if(above, [rowTop](const QLabel* label) { return label->geometry().bottom() < rowTop; });
  std::sort(above.begin(), above.end(),
            [](const QLabel* a, const QLabel* b) { return a->geometry().left() < b->geometry().left(); });
  QStringList words;
  for (const QLabel* label : above)
    if (const QString word = spoken(label->text()); !word.isEmpty())
      words << word;
  return words.join(QLatin1Char(' '));
}

// A titled group box among the control's siblings that frames it, as a canvas lays out a group.
QGroupBox* groupAround(QWidget* control) {
  QWidget* parent = control->parentWidget();
  if (!parent)
    return nullptr;
  for (QObject* child : parent->children()) {
    auto* box = qobject_cast<QGroupBox*>(child);
    if (box && box != control && !box->title().trimmed().isEmpty() &&
        box->geometry().contains(control->geometry()))
      return box;
  }
  return nullptr;
}

} // namespace

void haldenui::nameFromLabel(QWidget* control) {
  if (!control || !control->accessibleName().isEmpty() || control->isWindow())
    return;
  QString name;
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    name = spoken(button->text());
  } else if (takesInput(control)) {
    if (QLabel* label = labelBeside(control) ? labelBeside(control) : labelInFront(control)) {
      name = spoken(label->text());
      if (!label->buddy())
        label->setBuddy(control);
    } else if (auto* box = qobject_cast<QGroupBox*>(control->parentWidget())) {
      name = spoken(box->title());
    } else if (QGroupBox* around = groupAround(control)) {
      name = spoken(around->title());
    } else {
      name = labelsAbove(control);
    }
  } else if (qobject_cast<QAbstractScrollArea*>(control)) {
    // A scrolled canvas is the window's view: it goes by the window's title, which follows the
    // message shown.
    QWidget* top = control->window();
    if (!control->property(followsTitle).toBool()) {
      control->setProperty(followsTitle, true);
      QObject::connect(top, &QWidget::windowTitleChanged, control,
                       [control](const QString& title) { control->setAccessibleName(spoken(title)); });
    }
    name = spoken(top->windowTitle());
  } else {
    return;
  }
  if (name.isEmpty())
    name = spoken(control->toolTip());
  if (!name.isEmpty())
    control->setAccessibleName(name);
}
