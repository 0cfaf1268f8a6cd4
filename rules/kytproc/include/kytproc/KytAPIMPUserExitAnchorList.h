// The exit anchor list: the named anchors in which exits keep objects from one message to the
// next, at most one per id, in id order, found by the exact id. One list serves everything under
// one function list of the desktop or one flat-function handle; its owner ends it with
// terminateAnchorList and then deletes it. The list holds anchors by pointer and never copies
// them. Used on one thread only: no locks.
#pragma once

#include <kytproc/KytAPIMPUserExitAnchor.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIMPUserExitAnchorList : public HSortedMap<KytAPIMPUserExitAnchor*, HString> {
public:
  KytAPIMPUserExitAnchorList() = default;
  KytAPIMPUserExitAnchorList(const KytAPIMPUserExitAnchorList&) = delete;
  KytAPIMPUserExitAnchorList& operator=(const KytAPIMPUserExitAnchorList&) = delete;
  // Releases nothing: the owner ends the list first.
  virtual ~KytAPIMPUserExitAnchorList();

  // Nothing to prepare: the list starts empty and fills on demand.
  virtual void initializeAnchorList();
  // For each reserved id held, in the order correspondents, nicknames, currencies,
  // authentication relationships: deletes the cache's elements, the cache and the anchor, and
  // removes the anchor. Anchors under other ids stay as they are.
  virtual void terminateAnchorList();
};
