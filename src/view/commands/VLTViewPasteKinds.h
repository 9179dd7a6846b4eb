#pragma once
// The per-kind particulars of paste and import, one row per item kind: the render slots and
// libraries a pasted copy takes, how it is renamed, deselected and re-fitted, and how an imported
// path becomes an item of the kind. An item kind joins paste and import by its row here (and its
// class in the child factory).
#include <functional>
#include <vector>
#include "archive/files/ItemType.h"
#include "gdiplus/Gdiplus.h"

class CItem;
class CTileImageList;

// How an imported path becomes an item of the kind.
enum class ImportSetup {
    None,      // not imported
    Landmass,  // a new landmass at the end of the list
    Area,      // a parent with two render slots, inserted into the base landmass
    Simple,    // one render slot, inserted into the base landmass
};

struct CPasteKind {
    ItemType kind = ITEM_NONE;
    // Render slots of a pasted copy: 1, or 2 for a parent (the one appended last its first);
    // 0: not pasted by the common steps (landmasses and links have their own, doors, windows and
    // towers come only with their walls).
    int slots = 0;
    bool texture = false;        // takes the view's texture library
    bool artwork = false;        // also takes the artwork library
    bool segmentWidths = false;  // widths per segment (or start and end): renaming leaves them alone
    bool refitChildren = false;  // its doors, windows and towers are re-fitted after insertion
    bool openPathSelect = false; // deselected through SetSelectedOpenPath
    bool keepsName = false;      // a pasted label keeps its name; everything is deselected first
    bool combinedAfterCut = false; // after a cut the copy (which keeps its name) re-renders its combined bitmap
    ImportSetup import = ImportSetup::None;
    bool importArtwork = false;  // an imported area also takes the artwork library
};

// The row of a kind; null for a kind outside the table.
const CPasteKind* PasteKindOf(ItemType kind);
// A new, empty item of the kind (the landmass included); null for a kind without a class.
CItem* NewItemOfKind(ItemType kind);
// Gives an item that draws artwork (corridor, room, cave, legend) both libraries; any other
// item the texture library.
void SetItemImageLists(CItem* item, CTileImageList* artwork, CTileImageList* textures);
// A deep copy of the item as its own class (a landmass with all its children); null when the
// class makes none.
CItem* DeepCopyOf(CItem* item);
// The union of the items' bounds (GetBounds with false), of those the filter takes when one is
// given; empty when none is taken.
Gdiplus::RectF GroupBounds(const std::vector<CItem*>& items,
                           const std::function<bool(const Gdiplus::RectF&)>& take = nullptr);
