/*
 * Backs the index-checked text list: a read outside 0..Count()-1 throws EStringListError naming
 * the index, and IndexOf gives the first equal item or -1. Add, Clear and Assign each call
 * OnChange after changing the items, when one is bound.
 */
#include "platform/Classes.h"

#include <algorithm>

#include "platform/Exceptions.h"

const AnsiString& TStrings::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError("リストのインデックスが範囲を超えています (" + AnsiString(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

void TStrings::Add(const AnsiString& s)
{
    items_.push_back(s);
    if (OnChange)
        OnChange();
}

void TStrings::Clear()
{
    items_.clear();
    if (OnChange)
        OnChange();
}

int TStrings::IndexOf(const AnsiString& s) const
{
    const auto it = std::find(items_.begin(), items_.end(), s);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TStrings::Assign(std::vector<AnsiString> items)
{
    items_ = std::move(items);
    if (OnChange)
        OnChange();
}
