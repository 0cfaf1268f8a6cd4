// The root's waiting occurrences: the view port's scrolling, a new size of the part or of the
// window, and the part's first showing bring the ones near the view into being.
#include "DScreenLazyViews.h"

#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenOccurrence.h>

#include <haldenui/HCanvas.h>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <vector>

namespace {

QWidget* viewPortArea(HViewPort* viewPort) {
  auto* area = viewPort ? qobject_cast<QAbstractScrollArea*>(viewPort->widget()) : nullptr;
  return area ? area->viewport() : nullptr;
}

// Looks at the view window (it moves as the port scrolls and grows with the part) and at the
// port's area (it grows with the window); one build follows the events in hand.
class ViewWatch : public QObject {
public:
  explicit ViewWatch(DScreenMessageRoot* root) : root_(root) {}
  void later() {
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          scheduled_ = false;
          root_->buildShownOccurrences();
        },
        Qt::QueuedConnection);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) later();
    return false;
  }

private:
  DScreenMessageRoot* root_;
  bool scheduled_ = false;
};

} // namespace

std::weak_ptr<DScreenLazyViews> DScreenMessageRoot::lazyViews() {
  if (!lazyViews_) {
    lazyViews_ = std::make_shared<DScreenLazyViews>();
    auto watch = std::make_unique<ViewWatch>(this);
    if (QWidget* view = outerCanvas_ ? outerCanvas_->widget() : nullptr)
      view->installEventFilter(watch.get());
    if (QWidget* area = viewPortArea(viewPort_)) area->installEventFilter(watch.get());
    lazyViews_->watch = std::move(watch);
  }
  return lazyViews_;
}

void DScreenMessageRoot::buildShownOccurrencesLater() {
  if (lazyViews_ && !lazyViews_->waiting.empty())
    static_cast<ViewWatch*>(lazyViews_->watch.get())->later();
}

void DScreenMessageRoot::buildShownOccurrences() {
  if (!lazyViews_ || lazyViews_->waiting.empty()) return;
  QWidget* area = viewPortArea(viewPort_);
  if (!area || !area->isVisible()) return;
  // A build may take others out of the set: each is looked up again before its turn.
  const std::vector<DScreenOccurrence*> waiting(lazyViews_->waiting.begin(),
                                                lazyViews_->waiting.end());
  HString error;
  for (DScreenOccurrence* occurrence : waiting) {
    if (!lazyViews_->waiting.count(occurrence) || !occurrence->nearView(area)) continue;
    if (!occurrence->buildPendingView(error)) break;
  }
  if (!error.isEmpty()) showScreenError(this, error);
}
