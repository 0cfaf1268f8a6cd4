// Finding the objects of a built screen: a field of the top list by name and its entry field
// of a kind (0 the option letter, 1 data).
#pragma once

#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenMessageRoot.h>

#include <kytdefs/FieldScreen.h>

inline DScreenField* topField(const DScreenMessageRoot* root, const char* name) {
  DScreenList* top = root->rootList();
  for (unsigned long i = 1; i <= top->numberOfElements(); ++i)
    if (auto* f = dynamic_cast<DScreenField*>(top->elementAtPosition(i)))
      if (f->fieldReference().name() == name) return f;
  return nullptr;
}

inline DScreenEntryField* entryOf(const DScreenField* f, int kind) {
  for (unsigned long i = 1; f && i <= f->children()->numberOfElements(); ++i)
    if (auto* e = dynamic_cast<DScreenEntryField*>(f->children()->elementAtPosition(i)))
      if ((e->definition()->itemKind() == 0) == (kind == 0)) return e;
  return nullptr;
}
