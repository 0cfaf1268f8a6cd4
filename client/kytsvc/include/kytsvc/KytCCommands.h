// A window's commands as one table: each row names a menu item (or tool button, or key) by its
// offset from the window's id and the handler it runs. The same table serves a window that is
// handed its commands one by one and one that wires them into its connection list.
#pragma once

#include <haldenui/HHelpWindow.h>
#include <haldenui/HWindow.h>
#include <kytsvc/KytCConnections.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The entries of a window's Help submenu, as offsets from the window's id.
struct KytCHelpItems {
  unsigned long index, general, usingHelp, keys;
};

template <class View>
class KytCCommands {
public:
  // A member function (`&View::handler`) or anything else that takes the window.
  using Handler = std::function<void(View&)>;
  struct Row {
    unsigned long item;
    Handler handler;
  };
  // Where a window keeps its help window; null when it has none.
  using HelpWindowOf = std::function<HHelpWindow*(View&)>;

  KytCCommands(std::initializer_list<Row> rows) : rows_(rows) {}

  KytCCommands& add(unsigned long item, Handler handler) {
    rows_.push_back({item, std::move(handler)});
    return *this;
  }

  // Adds the Help submenu's entries: each shows its kind of help on the window's help window.
  KytCCommands& withHelp(const KytCHelpItems& items, HelpWindowOf helpWindowOf) {
    const std::pair<unsigned long, HHelpWindow::Kind> entries[] = {{items.index, HHelpWindow::index},
                                                                   {items.general, HHelpWindow::general},
                                                                   {items.usingHelp, HHelpWindow::helpOnHelp},
                                                                   {items.keys, HHelpWindow::keys}};
    for (const auto& [item, kind] : entries)
      rows_.push_back({item, [helpWindowOf, kind = kind](View& view) {
                         if (HHelpWindow* help = helpWindowOf(view))
                           help->show(kind);
                       }});
    return *this;
  }

  // Only the low 16 bits of a command travel with it.
  static bool isCommand(unsigned long base, unsigned long item, unsigned long command) {
    return ((base + item) & 0xFFFF) == (command & 0xFFFF);
  }

  // Runs every row of the command, in table order; false when no row has it.
  bool run(View& view, unsigned long base, unsigned long command) const {
    bool taken = false;
    for (const Row& row : rows_)
      if (isCommand(base, row.item, command)) {
        row.handler(view);
        taken = true;
      }
    return taken;
  }

  // Runs a row's handler for a connection: at once unless the window wants it otherwise (after
  // the event that brought the command, say).
  using Runner = std::function<void(View&, const Handler&)>;

  // One connection per row, in table order, hearing the command events of every source: the
  // keys raise them on the frame, the menus on their menu, the tool buttons on their tool bar.
  void connect(HKzConnectionList& list, std::initializer_list<HStandardNotifier*> sources, View& view,
               unsigned long base, Runner runner = {}) const {
    for (const Row& row : rows_)
      list.add(std::make_unique<Connection>(sources, base + row.item, [&view, handler = row.handler, runner] {
        if (runner)
          runner(view, handler);
        else
          handler(view);
      }));
  }

  const std::vector<Row>& rows() const { return rows_; }

private:
  class Connection : public HKzConnection {
  public:
    Connection(std::initializer_list<HStandardNotifier*> sources, unsigned long command, std::function<void()> action)
        : command_(command), action_(std::move(action)) {
      for (HStandardNotifier* source : sources)
        observe(*source);
    }
    bool checkEvent(const HNotificationEvent& event) override {
      return event.notificationId() == HWindow::commandId &&
             isCommand(0, command_, static_cast<unsigned long>(event.eventData().asLong()));
    }
    void perform(const HNotificationEvent&) override { action_(); }

  private:
    unsigned long command_;
    std::function<void()> action_;
  };

  std::vector<Row> rows_;
};
