#pragma once
// Storing and loading one child list of a parent: the count, then each child's own record. On
// loading an undo snapshot (identity) the children whose ids match reload in place, so that they
// keep their objects and cached bitmaps; one entry added after the snapshot is skipped per
// position, anything else is built anew by the child factory. The loop is bounded by the data,
// never by the stored count alone.
#include <functional>
#include <vector>

#include "archive/files/ItemType.h"

class CItem;
class CTileImageList;
class CXMLArchive;

// drop is called for every entry taken out of the list (the caller forgets and frees it);
// textures, when not null, is handed to every new child before it loads.
void SerializeChildList(CXMLArchive& ar, std::vector<CItem*>& list, ItemType kind, int major, int minor,
                        bool identity, CTileImageList* textures, const std::function<void(CItem*)>& drop);
// The same with prepare called on every new child before it loads (libraries by kind).
void SerializeChildList(CXMLArchive& ar, std::vector<CItem*>& list, ItemType kind, int major, int minor,
                        bool identity, const std::function<void(CItem*)>& prepare,
                        const std::function<void(CItem*)>& drop);
