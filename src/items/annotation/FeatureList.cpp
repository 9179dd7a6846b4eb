/*
 * Edits, searches and stores the entry vector behind a feature list. Adding compares by value,
 * while loading appends records as they come. The editing methods set the change flag before they
 * look at their argument, so a call that alters nothing still sets it.
 */
#include "items/annotation/FeatureList.h"

#include <algorithm>
#include <cstdlib>

#include "archive/files/XMLArchive.h"

void CFeatureList::AddFeatureListEntry(CFeatureListEntry entry)
{
    listChanged = true;
    if (std::find(entries.begin(), entries.end(), entry) == entries.end())
        entries.push_back(std::move(entry));
}

void CFeatureList::RemoveFeatureListEntry(int index)
{
    listChanged = true;
    // An index equal to the size is refused too, since erasing at end() is undefined.
    if (index >= 0 && index < GetSize())
        entries.erase(entries.begin() + index);
}

void CFeatureList::ClearList()
{
    listChanged = true;
    entries.clear();
}

void CFeatureList::SetFeatureListName(wxString name)
{
    listChanged = true;
    listName = std::move(name);
}

int CFeatureList::GetIndex(const CFeatureListEntry& entry) const
{
    const auto found = std::find(entries.begin(), entries.end(), entry);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

CFeatureListEntry CFeatureList::GetRandomName() const
{
    // The modulo divides by the size, so an empty list would divide by zero here.
    return entries[static_cast<size_t>(std::rand()) % entries.size()];
}

CFeatureListEntry CFeatureList::GetNextEntry(int index) const
{
    const int next = index + 1;
    // With three entries, index 2 gives next 3 and wraps to the first; index -1 gives next 0, the
    // first again.
    if (next < 0 || next >= GetSize())
        return entries.front();
    return entries[static_cast<size_t>(next)];
}

void CFeatureList::Serialize(CXMLArchive& ar)
{
    if (ar.IsStoring()) {
        ar.AddChildrenCount(GetSize());
        for (const CFeatureListEntry& entry : entries) {
            ar.StartListGroup();
            ar.AddAttribute(XMLAttributeVLT::Text, entry.artSet, 0);
            ar.AddAttribute(XMLAttributeVLT::Text, entry.category, 1);
            ar.AddAttribute(XMLAttributeVLT::Text, entry.fileName, 2);
            ar.EndObjectGroup();
        }
        return;
    }
    entries.clear();
    int count = 0;
    ar.LoadChildrenCount(count);
    // HoldsMore ends the loop when the stored count exceeds the records present; a negative count
    // loads nothing.
    for (int i = 0; i < count && ar.HoldsMore(); ++i) {
        CFeatureListEntry entry;
        ar.StartListGroup();
        ar.LoadAttribute(XMLAttributeVLT::Text, entry.artSet, 0);
        ar.LoadAttribute(XMLAttributeVLT::Text, entry.category, 1);
        ar.LoadAttribute(XMLAttributeVLT::Text, entry.fileName, 2);
        ar.EndObjectGroup();
        // Tested before the push, so a half-read entry is dropped while the ones before it stay.
        if (!ar.IsOk())
            break;
        entries.push_back(std::move(entry));
    }
}
