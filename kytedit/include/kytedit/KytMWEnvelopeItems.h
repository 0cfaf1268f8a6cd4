// The entries of the controller's envelope menu and envelope page lists, keyed by envelope ID.
#pragma once

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

// The ID is fixed at construction and has no setter. It is the sort key of the lists below, and
// changing it inside a list would break their order.
class KYT_EXPORT KytMWEnvelopeMenuItem {
public:
  explicit KytMWEnvelopeMenuItem(const HString& envelopeId) : envelopeId_(envelopeId) {}
  // Virtual, so that a derived item can be deleted through a base pointer.
  virtual ~KytMWEnvelopeMenuItem() = default;
  const HString& envelopeId() const { return envelopeId_; }

private:
  HString envelopeId_;
};

class KYT_EXPORT KytMWEnvelopePageItem {
public:
  explicit KytMWEnvelopePageItem(const HString& envelopeId) : envelopeId_(envelopeId) {}
  virtual ~KytMWEnvelopePageItem() = default;
  const HString& envelopeId() const { return envelopeId_; }

private:
  HString envelopeId_;
};

// Gives the lists, which hold pointers, the key to sort by. The item must not be null and must
// outlive the returned reference.
inline const HString& key(KytMWEnvelopeMenuItem* const& item) { return item->envelopeId(); }
inline const HString& key(KytMWEnvelopePageItem* const& item) { return item->envelopeId(); }

using KytMWEnvelopeMenuList = HKeySortedSet<KytMWEnvelopeMenuItem*, HString>;
using KytMWEnvelopePageList = HKeySortedSet<KytMWEnvelopePageItem*, HString>;
