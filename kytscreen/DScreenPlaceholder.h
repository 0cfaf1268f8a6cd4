// A screen object of a kind not yet built on the toolkit: it keeps the geometry and the read-only
// decision the definitions gave it and owns its child list, but builds no window and never takes
// the focus.
#pragma once

#include <kytdefs/ScreenObjects.h>

class DScreenPlaceholder : public DScreen {
public:
  DScreenPlaceholder(DScreenMessage* owner, DScreenList* parent, unsigned long position,
                     const KytAPIFieldReference& reference, int x, int y, int height, int width,
                     DScreenList* children = nullptr, int readOnly = 1);
  void destroy() override { delete this; }
  int buildView(HWindow*, int, HString&) override { return 1; }
  void clearView() override {}
  // A structure is read-only when everything inside it is.
  int readOnly() override { return children_ ? children_->readOnly() : readOnly_; }

private:
  ~DScreenPlaceholder() override { delete children_; }
  DScreenList* children_;
};
