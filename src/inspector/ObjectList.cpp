/*
 * Items live in a vector of owning pointers. AddItem and DeleteItem do the work between the hooks,
 * and Add, Delete and SetCount decide when Change runs, so SetCount raises a single Change however
 * many items it adds or deletes.
 */
#include "inspector/ObjectList.h"

#include "toolkit/ScopedValue.h"
#include "toolkit/SysUtils.h"

#include <algorithm>

TELObjectList::~TELObjectList() {
  // A derived list has cleared itself while its hooks could still run; what
  // is left goes without them, each item out of its slot first.
  while (!m_items.empty()) {
    std::unique_ptr<TObject> item = std::move(m_items.back());
    m_items.pop_back();
  }
}

TObject* TELObjectList::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return m_items[static_cast<size_t>(index)].get();
}

int TELObjectList::AddItem() {
  BeforeAdd();
  std::unique_ptr<TObject> item = CreateItem();
  // At this point BeforeAdd has already run, but AfterAdd has not.
  if (!item) throw EListError(QStringLiteral("The list cannot create items"));
  m_items.push_back(std::move(item));
  AfterAdd();
  return Count() - 1;
}

void TELObjectList::DeleteItem(int index) {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", {index}));
  BeforeDelete();
  std::unique_ptr<TObject> item = std::move(m_items[static_cast<size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  item.reset();
  AfterDelete();
}

int TELObjectList::Add() {
  const int index = AddItem();
  if (!m_settingCount) Change();
  return index;
}

void TELObjectList::Delete(int index) {
  DeleteItem(index);
  if (!m_settingCount) Change();
}

void TELObjectList::SetCount(int count) {
  count = std::max(0, count);
  {
    // The flag goes back to its old value when the block is left, even through an exception, so
    // the final Change sees it cleared; after an exception Change does not run.
    const TScopedValue settingCount(m_settingCount, true);
    while (Count() < count) AddItem();
    while (Count() > count) DeleteItem(Count() - 1);
  }
  Change();
}
