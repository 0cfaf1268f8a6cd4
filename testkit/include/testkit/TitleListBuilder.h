// Title lists written in a test: applications with their category names, and categories with
// their message types, as the rules' title list holds them.
#pragma once

#include <kytdata/MessageTitleList.h>

#include <initializer_list>
#include <utility>

namespace testkit {

struct TitleCategory {
  const char* name;
  const char* title;
  std::initializer_list<std::pair<const char*, const char*>> types; // message type, title
};

struct TitleApplication {
  const char* id;
  const char* title;
  std::initializer_list<const char*> categories;
};

inline DMessageApplicationList titleList(std::initializer_list<TitleApplication> applications,
                                         std::initializer_list<TitleCategory> categories) {
  DMessageApplicationList list;
  for (const TitleApplication& a : applications) {
    DMessageApplication application;
    application.setApplicationId(a.id).setApplicationTitle(a.title);
    for (const char* name : a.categories) application.categoryListReference().add(name);
    list.add(application);
  }
  for (const TitleCategory& c : categories) {
    DMessageCategory category;
    category.setCategory(c.name).setCategoryTitle(c.title);
    for (const auto& [type, title] : c.types) {
      DMessageType messageType;
      messageType.setMessageId(DMessageId(type)).setMessageTitle(title);
      category.messageListReference().add(messageType);
    }
    list.categoryListReference().add(category);
  }
  return list;
}

} // namespace testkit
