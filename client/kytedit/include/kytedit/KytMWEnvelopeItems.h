// The entries of the controller's envelope menu and envelope page lists, keyed by envelope ID.
#pragma once

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>

// Only declared here, so the page item's constructor, destructor and setViewPort have to be
// defined where the type is complete: unique_ptr needs that to delete the view port.
class HViewPort;

// One envelope the add and remove menus offer.
class KYT_EXPORT KytMWEnvelopeMenuItem {
public:
  KytMWEnvelopeMenuItem() = default;
  explicit KytMWEnvelopeMenuItem(const HString& envelopeId) : envelopeId_(envelopeId) {}
  virtual ~KytMWEnvelopeMenuItem() = default;

  virtual const HString& envelopeId() const { return envelopeId_; }
  // The menu list holds pointers sorted by this ID, so change it only while the item is in no
  // list; otherwise its place no longer matches its key.
  virtual void setEnvelopeId(const HString& id) { envelopeId_ = id; }
  virtual unsigned long menuItemIdentifier() const { return menuItemIdentifier_; }
  virtual void setMenuItemIdentifier(unsigned long id) { menuItemIdentifier_ = id; }
  virtual const HString& menuItemText() const { return menuItemText_; }
  virtual void setMenuItemText(const HString& text) { menuItemText_ = text; }
  virtual int isAddAllowed() const { return addAllowed_; }
  // Any nonzero argument is stored as 1: after enableAddAllowed(4), isAddAllowed() returns 1.
  virtual void enableAddAllowed(int allowed = 1) { addAllowed_ = allowed != 0; }
  virtual int isRemoveAllowed() const { return removeAllowed_; }
  virtual void enableRemoveAllowed(int allowed = 1) { removeAllowed_ = allowed != 0; }

private:
  HString envelopeId_;
  HString menuItemText_;
  unsigned long menuItemIdentifier_ = 0;
  // A new item permits neither adding nor removing until the flags are set.
  int addAllowed_ = 0;
  int removeAllowed_ = 0;
};

// One envelope of the message with its notebook page; it owns the page's view port.
class KYT_EXPORT KytMWEnvelopePageItem {
public:
  // The ID has no setter, so a page item's sort key stays fixed while it is in a list.
  explicit KytMWEnvelopePageItem(const HString& envelopeId);
  virtual ~KytMWEnvelopePageItem();
  KytMWEnvelopePageItem(const KytMWEnvelopePageItem&) = delete;
  KytMWEnvelopePageItem& operator=(const KytMWEnvelopePageItem&) = delete;

  virtual const HString& envelopeId() const { return envelopeId_; }
  virtual unsigned long pageHandle() const { return pageHandle_; }
  virtual void setPageHandle(unsigned long handle) { pageHandle_ = handle; }
  virtual HString notebookTabText() const { return notebookTabText_; }
  virtual void setNotebookTabText(const HString& text) { notebookTabText_ = text; }
  virtual unsigned long viewPortStartId() const { return viewPortStartId_; }
  virtual void setViewPortStartId(unsigned long id) { viewPortStartId_ = id; }
  // Deletes the view port held before.
  virtual void setViewPort(HViewPort* viewPort);
  // The item keeps ownership; the pointer dangles once setViewPort replaces the view port or the
  // item is deleted.
  HViewPort* viewPort() const { return viewPort_.get(); }

private:
  HString envelopeId_;
  HString notebookTabText_;
  unsigned long pageHandle_ = 0;
  unsigned long viewPortStartId_ = 0;
  std::unique_ptr<HViewPort> viewPort_;
};

// Gives the sorted sets below their key. The item is dereferenced unchecked, so a null pointer
// must not be added, and the returned reference lives only as long as the item.
inline const HString& key(KytMWEnvelopeMenuItem* const& item) { return item->envelopeId(); }
inline const HString& key(KytMWEnvelopePageItem* const& item) { return item->envelopeId(); }

using KytMWEnvelopeMenuList = HKeySortedSet<KytMWEnvelopeMenuItem*, HString>;
using KytMWEnvelopePageList = HKeySortedSet<KytMWEnvelopePageItem*, HString>;
