#pragma once
// The outer shape every stored item shares: the object group of the item's kind holding the
// common record, then (when given) the item's own path and always its click path. Kinds whose own record is not built yet
// store this much, so that a parent's lists keep their children, kinds and order.
#include "gdiplus/GdiplusTypes.h"

class CItem;
class CXMLArchive;
namespace Gdiplus { class GraphicsPath; }

// Stores or loads the group; a loaded path replaces *path (the old one is freed).
void SerializeKindGroup(CItem& item, CXMLArchive& ar, int major, int minor, bool identity,
                        Gdiplus::GraphicsPath** path);
// The path part alone, for records that store more after it.
void SerializeOwnedPath(CXMLArchive& ar, Gdiplus::GraphicsPath** path);
