/*
 * Registers TOrqStringList as a creatable class whose Strings property is read through
 * StringsObject and written through SetStrings, which copies the lines.
 */
#include "controls/StringListComponent.h"

const TClassInfo& TOrqStringList::StaticClass() {
  static const TClassInfo info("TOrqStringList", &TComponent::StaticClass(), [](TClassInfo& c) {
    Publisher<TOrqStringList>(c).Creatable().Prop("Strings", TStrings::StaticClass().TypeInfo(),
                                                   &TOrqStringList::StringsObject, &TOrqStringList::SetStrings);
  });
  return info;
}
