// The function's template window: made with the function's template list on the first
// Templates action, brought back on the next ones, deleted once it has closed.
#include <kytdesk/KytCFunction.h>

#include <kytdesk/KytCTemplateListView.h>

#include <haldenui/HWindowSystem.h>

KytCTemplateListView* KytCFunction::templateListView() const {
  return dynamic_cast<KytCTemplateListView*>(templateView_.get());
}

// The template list serves the template window and Create from a template alike.
void KytCFunction::ensureTemplateList() {
  if (templateList_)
    return;
  templateList_ = std::make_unique<KytMWTemplateList>(server_.target());
  templateList_->enableNotification();
  templateList_->setFunctionId(functions_.begin() != functions_.end() ? functions_.begin()->id() : id_.text());
}

KytCFunction& KytCFunction::openTemplateListView() {
  reportingErrors([this] {
    ensureTemplateList();
    if (KytCTemplateListView* open = templateListView()) {
      if (templateViewOpen_ && open->isMinimized())
        open->restore();
      open->setFocus();
      open->positionOnSiblings();
      return;
    }
    auto* view = new KytCTemplateListView(owningWindow_.target(), templateList_.get(), server_.target(),
                                          KytCTemplateListView::windowId, HWindowSystem::desktopWindow(),
                                          owningWindow_.target());
    templateView_ = view->guard();
    templateViewOpen_ = true;
    view->setWorkingStorage(workingStorage_);
    view->profileForFunctionVariable().setTarget(profileForFunction_.target());
    view->setUserExitAnchorList(anchors_);
    view->profileVariable().setTarget(profile_.target());
    view->setHelpId(KytCTemplateListView::frameHelpId);
    view->userVariable().setTarget(user_.target());
    view->setMessageApplicationList(applications_);
    view->addObserver(*this);
    view->enableNotification();
    view->initializePart();
    view->init();
  });
  return *this;
}

void KytCFunction::deleteTemplateListView() {
  KytCTemplateListView* view = templateListView();
  templateView_ = HWindow::Guard();
  templateViewOpen_ = false;
  if (view) {
    view->removeObserver(*this);
    delete view;
  }
}
