// The help handler of the client's windows: it finds the help panel of a control for which the
// help library has none, from the window's help table, the window's own panel or a general one,
// and names the keys help panel.
#pragma once

#include <haldenui/HHelpWindow.h>
#include <halden/HString.h>

#include <set>

class KYT_EXPORT KytCHelpHandler : public HHelpHandler {
public:
  static constexpr unsigned long keysHelpPanel = 14570;

  // A control's help panel; pairs compare by their control id only.
  class KYT_EXPORT HelpPair {
  public:
    HelpPair(unsigned long key, unsigned long helpId) : helpId_(helpId), key_(key) {}
    unsigned long helpId() const { return helpId_; }
    unsigned long key() const { return key_; }
    bool operator==(const HelpPair& other) const { return key_ == other.key_; }
    bool operator<(const HelpPair& other) const { return key_ < other.key_; }
    // "key->panel"
    HString print() const;

  private:
    unsigned long helpId_;
    unsigned long key_;
  };

  // One panel per control id, in id order.
  class KYT_EXPORT HelpTable : public std::set<HelpPair> {
  public:
    // "(" the pairs separated by a blank ")"
    HString print() const;
  };

  KytCHelpHandler() = default;
  // tables: where the window keeps its help table; read at each request, so the window may
  // replace or drop the table meanwhile.
  KytCHelpHandler(HHelpWindow* helpWindow, HWindow* window, unsigned long generalHelpId,
                  unsigned long windowHelpId, unsigned long windowSubtopic, HelpTable** tables);

  bool keysHelpId(HHelpEvent& event) override;
  // True when a panel was asked for.
  bool subitemNotFound(HHelpEvent& event) override;

private:
  bool showPanel(unsigned long helpId);

  HHelpWindow* helpWindow_ = nullptr;
  HWindow* window_ = nullptr;
  unsigned long generalHelpId_ = 0;
  unsigned long windowHelpId_ = 0;
  HelpTable** tables_ = nullptr;
  unsigned long windowSubtopic_ = 0;
};
