/*
 * Stores and loads the paths an item owns, with one routine serving both directions according to
 * the archive's state. Loading swaps the caller's pointer and frees the path it replaces, so no
 * other pointer to the old path may be used afterwards.
 */
#include "items/core/ItemRecord.h"

#include "archive/files/XMLArchive.h"
#include "items/core/Item.h"

void SerializeOwnedPath(CXMLArchive& ar, Gdiplus::GraphicsPath** path)
{
    if (path == nullptr)
        return;
    if (ar.IsStoring()) {
        ar.SavePathToArchive(*path);
        return;
    }
    Gdiplus::GraphicsPath* old = *path;
    Gdiplus::GraphicsPath* loaded = old;
    ar.LoadPathFromArchive(&loaded);
    if (loaded != old) {
        // The archive hands over a new path and leaves the old one to us.
        *path = loaded;
        delete old;
    }
}

void SerializeReadPath(CXMLArchive& ar, Gdiplus::GraphicsPath** path)
{
    SerializeOwnedPath(ar, path);
    if (path != nullptr && *path == nullptr)
        *path = new Gdiplus::GraphicsPath();
}

void SerializeKindGroup(CItem& item, CXMLArchive& ar, int major, int minor, bool identity,
                        Gdiplus::GraphicsPath** path)
{
    ar.StartObjectGroup(item.GetItemType());
    // The qualified call runs the common record even if the item's class overrides Serialize.
    item.CItem::Serialize(ar, major, minor, identity);
    SerializeOwnedPath(ar, path);
    SerializeOwnedPath(ar, &item.clickPath);
    ar.EndObjectGroup();
}
