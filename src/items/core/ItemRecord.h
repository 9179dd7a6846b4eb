#pragma once
// Pieces of the stored item records. Every kind writes its own record, storing its paths with
// SerializeOwnedPath. SerializeKindGroup writes the least a record holds: the object group of the
// item's kind with the common record, then (when given) the item's own path and its click path;
// no kind of the program stores only this (the generic items of the tests do).
#include "gdiplus/GdiplusTypes.h"

class CItem;
class CXMLArchive;
namespace Gdiplus { class GraphicsPath; }

// Stores or loads the group; a loaded path replaces *path (the old one is freed).
void SerializeKindGroup(CItem& item, CXMLArchive& ar, int major, int minor, bool identity,
                        Gdiplus::GraphicsPath** path);
// The path part alone, for records that store more after it.
void SerializeOwnedPath(CXMLArchive& ar, Gdiplus::GraphicsPath** path);
// The same for a path an item made for a read may hold null (CItem::PathsFromRead): read in
// place, it is never left null, also when the record is broken (then it is empty).
void SerializeReadPath(CXMLArchive& ar, Gdiplus::GraphicsPath** path);
