// The common Help submenu.
#include <kytsvc/KytCHelpMenu.h>

#include <kytsvc/KytCMenuEntry.h>
#include <kytsvc/KytCProdInfoDialog.h>

namespace {
// The common help panels of the submenu's entries, by place.
constexpr unsigned long firstPanel = 14510, secondPanel = 14520, usingHelpPanel = 14530, keysPanel = 14540,
                        productInformationPanel = 14550;
} // namespace

HSubmenu& addHelpMenu(HMenuBar& bar, const HMenuItem& submenu, unsigned long base, const KytCHelpMenu& menu) {
  const KytCHelpItems& items = menu.items;
  const unsigned long first = menu.indexFirst ? items.index : items.general;
  const unsigned long second = menu.indexFirst ? items.general : items.index;
  auto entry = [&](unsigned long id, unsigned long text, unsigned long panel) {
    return kytcMenuEntry(id, text, panel, 0, menu.library);
  };
  HSubmenu& help = bar.addSubmenu(submenu);
  help.addItem(entry(base + first, menu.texts[0], firstPanel));
  help.addSeparator(base + first + 1);
  help.addItem(entry(base + second, menu.texts[1], secondPanel));
  help.addItem(entry(base + items.usingHelp, menu.texts[2], usingHelpPanel));
  help.addItem(entry(base + items.keys, menu.texts[3], keysPanel));
  help.addSeparator(base + items.keys + 1);
  help.addItem(
      entry(kytcProductInformationCommand, menu.texts[4], menu.productInformationHelp ? productInformationPanel : 0));
  return help;
}

bool showProductInformation(unsigned long command, HWindow* owner) {
  if (command != kytcProductInformationCommand)
    return false;
  KytCProdInfoDialog info(owner);
  info.showModally();
  return true;
}
