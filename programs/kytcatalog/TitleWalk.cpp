// The walk over a title list.
#include <kytcatalog/TitleWalk.h>

#include <kytdata/MessageTitleList.h>

namespace kytcatalog {

namespace {

// False when the walk ends.
bool walkCategory(const DMessageCategory& category, TitleVisitor& visitor) {
  for (const DMessageType& type : category.messageList()) {
    Walk next = visitor.messageType(type);
    // False passes up through walkApplication to walkTitles and ends everything.
    if (next == Walk::Stop) return false;
    // Leaves out the remaining types of this category only; the true below lets the next category
    // follow.
    if (next == Walk::EndLevel) break;
  }
  return true;
}

bool walkApplication(const DMessageApplicationList& list, const DMessageApplication& application,
                     TitleVisitor& visitor) {
  // An application holds only the names of its categories; their titles and types are looked up in
  // the set shared by the whole list.
  const DMessageCategoryList& categories = list.categoryList();
  for (const HString& name : application.categoryList()) {
    // A name the category set lacks has nothing to list.
    if (!categories.containsElementWithKey(name)) continue;
    const DMessageCategory& category = categories.elementWithKey(name);
    Walk next = visitor.category(category);
    if (next == Walk::Stop) return false;
    // Drops this category's types and also the application's remaining categories.
    if (next == Walk::EndLevel) break;
    if (!walkCategory(category, visitor)) return false;
  }
  return true;
}

} // namespace

bool walkTitles(const DMessageApplicationList& list, TitleVisitor& visitor) {
  for (const DMessageApplication& application : list) {
    Walk next = visitor.application(application);
    if (next == Walk::Stop) return false;
    // Here only this application's categories are skipped, and the loop goes on.
    if (next == Walk::EndLevel) continue;
    if (!walkApplication(list, application, visitor)) return false;
  }
  return true;
}

} // namespace kytcatalog
