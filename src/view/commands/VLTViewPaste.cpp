// Paste: copies of the items of one of the main frame's buffers become new items of the map,
// each with a fresh identity (its children's too), a copy's name and groups of its own, placed
// by where the paste comes from and inserted through FinishItem; one undo step for the lot.
// Also the Paste commands, the naming rule of copies and the per-kind table paste and import
// share.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <wx/event.h>
#include <wx/utils.h>
#include <wx/window.h>
#include "app/VizOdirazaDoc.h"
#include "frame/EventRecord.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/LinkItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/core/LayersItem.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/core/parent/ParentItem.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/commands/VLTViewPasteKinds.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

// ---------------------------------------------------------------- the per-kind table

namespace {

CPasteKind Row(ItemType kind, int slots, bool texture, bool artwork, ImportSetup import)
{
    CPasteKind row;
    row.kind = kind;
    row.slots = slots;
    row.texture = texture;
    row.artwork = artwork;
    row.import = import;
    return row;
}

std::map<ItemType, CPasteKind> BuildKindTable()
{
    using I = ImportSetup;
    std::map<ItemType, CPasteKind> t;
    auto add = [&t](CPasteKind row) { t[row.kind] = row; };
    add(Row(ITEM_REGION, 1, true, false, I::Simple));
    add(Row(ITEM_BOUNDARY, 1, true, false, I::Simple));
    add(Row(ITEM_WATER, 1, true, false, I::Simple));
    CPasteKind river = Row(ITEM_RIVER, 1, false, false, I::Simple);
    river.segmentWidths = true;
    add(river);
    CPasteKind road = Row(ITEM_ROAD, 1, false, false, I::Simple);
    road.segmentWidths = true;
    add(road);
    add(Row(ITEM_TRAVEL_ROUTE, 1, false, false, I::Simple));
    CPasteKind corridor = Row(ITEM_CORRIDOR, 2, true, true, I::Area);
    corridor.segmentWidths = corridor.refitChildren = corridor.importArtwork = true;
    add(corridor);
    CPasteKind room = Row(ITEM_CLOSED_AREA, 2, true, true, I::Area);
    room.refitChildren = room.importArtwork = true;
    add(room);
    CPasteKind cave = Row(ITEM_CAVE, 2, true, true, I::Area);
    cave.refitChildren = cave.importArtwork = true;
    add(cave);
    add(Row(ITEM_POOL, 1, true, false, I::Simple));
    CPasteKind wall = Row(ITEM_WALL, 2, true, false, I::Area);
    wall.segmentWidths = wall.refitChildren = wall.openPathSelect = true;
    add(wall);
    add(Row(ITEM_STRUCTURE, 1, true, false, I::Simple));
    CPasteKind stairs = Row(ITEM_STAIRS, 1, true, false, I::Simple);
    stairs.openPathSelect = true;
    add(stairs);
    CPasteKind path = Row(ITEM_PATH, 1, false, false, I::Simple);
    path.segmentWidths = true;
    add(path);
    CPasteKind stream = Row(ITEM_STREAM, 1, false, false, I::Simple);
    stream.segmentWidths = true;
    add(stream);
    add(Row(ITEM_ZONE, 1, true, false, I::Simple));
    add(Row(ITEM_SHAPE, 1, false, false, I::Simple));
    add(Row(ITEM_RAILROAD, 1, false, false, I::Simple));
    add(Row(ITEM_LINE, 1, false, false, I::Simple));
    add(Row(ITEM_PLOT, 1, false, false, I::Simple));
    add(Row(ITEM_BUILDING, 1, false, false, I::Simple));
    CPasteKind cityWall = Row(ITEM_CITY_WALL, 2, true, false, I::Area);
    cityWall.segmentWidths = cityWall.refitChildren = cityWall.openPathSelect = cityWall.combinedAfterCut = true;
    add(cityWall);
    // towers come with their city walls when pasted; an imported one is a simple item
    add(Row(ITEM_WALL_TOWER, 0, false, false, I::Simple));
    CPasteKind bridge = Row(ITEM_BRIDGE, 1, true, false, I::Simple);
    bridge.segmentWidths = bridge.openPathSelect = true;
    add(bridge);
    add(Row(ITEM_LIGHT_SOURCE, 1, false, false, I::None));
    add(Row(ITEM_CONTOUR_REGION, 1, true, false, I::Simple));
    add(Row(ITEM_WINDROSE, 1, false, false, I::None));
    add(Row(ITEM_LEGEND, 2, true, true, I::None));
    CPasteKind label = Row(ITEM_LABEL, 1, false, false, I::None);
    label.keepsName = true;
    add(label);
    add(Row(ITEM_FEATURE, 1, false, false, I::None));
    // landmasses and links are pasted by their own steps; doors and windows only with their walls
    add(Row(ITEM_LANDMASS, 0, false, false, I::Landmass));
    add(Row(ITEM_LINK, 0, false, false, I::None));
    return t;
}

} // namespace

const CPasteKind* PasteKindOf(ItemType kind)
{
    static const std::map<ItemType, CPasteKind> table = BuildKindTable();
    const auto found = table.find(kind);
    return found != table.end() ? &found->second : nullptr;
}

void SetItemImageLists(CItem* item, CTileImageList* artwork, CTileImageList* textures)
{
    if (auto* room = dynamic_cast<CRoomItem*>(item))
        room->SetImageLists(artwork, textures);
    else if (auto* corridor = dynamic_cast<CCorridorItem*>(item))
        corridor->SetImageLists(artwork, textures);
    else if (auto* cave = dynamic_cast<CCaveItem*>(item))
        cave->SetImageLists(artwork, textures);
    else if (auto* legend = dynamic_cast<CLegendItem*>(item))
        legend->SetImageLists(artwork, textures);
    else if (item != nullptr)
        item->SetTextureImageList(textures);
}

CItem* DeepCopyOf(CItem* item)
{
    if (item == nullptr)
        return nullptr;
    if (auto* landmass = dynamic_cast<CLandmassItem*>(item))
        return new CLandmassItem(*landmass);
    return item->Clone();
}

CItem* NewItemOfKind(ItemType kind)
{
    if (kind == ITEM_LANDMASS)
        return new CLandmassItem();
    return CreateChildOfKind(kind);
}

// ---------------------------------------------------------------- naming

wxString CVLTView::RenameCopy(const wxString& name)
{
    if (name.empty())
        return name;
    const size_t n = name.length();
    if (name.EndsWith("Copy"))
        return name + "2";
    if (n >= 5 && name.Mid(n - 5, 4) == "Copy") {
        const int count = wxAtoi(name.Mid(n - 1, 1)) + 1;
        return name.Left(n - 1) + wxString::Format("%d", count);
    }
    return name + " Copy";
}

// ---------------------------------------------------------------- paste

namespace {

const PointF kNoPoint(-1.0f, -1.0f);

void CollectDescendants(CItem* item, std::vector<CItem*>* out)
{
    std::vector<CItem*> children;
    item->GetAllChildrenVector(&children);
    for (CItem* child : children) {
        out->push_back(child);
        if (child->GetChildrenCount() != 0)
            CollectDescendants(child, out);
    }
}

// The group numbers of a paste: each distinct number among the buffered items and their
// descendants, in order of first appearance, becomes a fresh number of the target document, so
// that copies from another map, or a parent's grouped children, never join the target's groups.
class GroupMap
{
public:
    GroupMap(const std::vector<CItem*>& buffer, CVizOdirazaDoc* doc)
    {
        if (doc == nullptr)
            return;
        int next = doc->GetGroupIDCounter();
        std::vector<CItem*> all;
        for (CItem* item : buffer) {
            all.push_back(item);
            CollectDescendants(item, &all);
        }
        for (CItem* item : all) {
            const int group = item->GetGroupNumber();
            if (group != -1 && m_map.find(group) == m_map.end())
                m_map[group] = next++;
        }
        doc->SetGroupIdCounter(next);
    }
    // The copy and its descendants take the new numbers.
    void Apply(CItem* copy) const
    {
        std::vector<CItem*> all{copy};
        CollectDescendants(copy, &all);
        for (CItem* item : all) {
            const auto found = m_map.find(item->GetGroupNumber());
            if (found != m_map.end())
                item->SetGroupNumber(found->second);
        }
    }

private:
    std::map<int, int> m_map;
};

// Whether a copy's first drawing may wait until the whole paste is inserted: a leaf of a kind
// whose drawing reads only its own fields (not lights, text, features, wind roses and legends),
// or a lake or a river, which the landmass draws whole as it takes them in; whose insertion
// measures no automatic label of it; and that no parent of the target would take in (a parent's
// hand-over may change it after its placement).
bool DrawsAfterInsertion(const CPasteKind& row, CItem* copy, CLandmassItem* target)
{
    if (row.slots != 1 || row.keepsName || row.combinedAfterCut || copy->GetChildrenCount() != 0)
        return false;
    switch (row.kind) {
    case ITEM_LIGHT_SOURCE:
    case ITEM_FEATURE:
    case ITEM_WINDROSE:
    case ITEM_LEGEND:
    case ITEM_LABEL:
        return false;
    default:
        break;
    }
    const int member = CAutoLabelOptions::MemberOf(row.kind);
    if (member >= 0 && target->autoLabelOptions.m_labels[member].show)
        return false;
    std::vector<CParentItem*> parents;
    target->GetAllParentsVector(&parents);
    for (CParentItem* parent : parents)
        if (parent->IsItemTypeChild(row.kind))
            return false;
    return true;
}

// The copies whose drawing waited, drawn before the target composes them: those of the kinds
// that draw alone on the worker threads of the full re-render, the others on this thread in
// paste order. A copy drawn since its insertion (its bitmap is there) is not drawn again.
void DrawWaitingCopies(const std::vector<CItem*>& waiting)
{
    std::vector<CItem*> alone, rest;
    for (CItem* item : waiting) {
        Bitmap** slot = item->GetRenderBitmapSlot();
        if (slot == nullptr || *slot != nullptr)
            continue;
        (concurrentprerender::PreRendersAlone(item) ? alone : rest).push_back(item);
    }
    const auto draw = [](CItem* item) { item->PreRenderItem(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f)); };
    // The others only draw themselves (the kinds that read other items do not wait): they are
    // drawn here while the workers draw theirs.
    concurrentprerender::RenderEach(alone, draw, rest, true);
}

// The bounds of an item's outline as it stands (empty without one).
RectF OutlineBounds(CItem* item)
{
    RectF r(0.0f, 0.0f, 0.0f, 0.0f);
    GraphicsPath* path = item->GetItemPath();
    if (path != nullptr && path->GetPointCount() > 0)
        path->GetBounds(&r);
    return r;
}

// Whether a move took the outline by a part of a pixel: a bitmap drawn before it (a copy is drawn
// when it takes its new name) is then kept at whole pixels of the old place and no longer shows
// the outline's fractions, as the item read back from the map does.
bool MovedByAFraction(const RectF& before, const RectF& after)
{
    const double dx = double(after.X) - double(before.X), dy = double(after.Y) - double(before.Y);
    return dx != std::floor(dx) || dy != std::floor(dy);
}

// A placed copy drawn again at its place: its own bitmap, and a parent's combined one.
void RedrawPlaced(CItem* copy, bool combined)
{
    const RectF whole(0.0f, 0.0f, 0.0f, 0.0f);
    copy->PreRenderItem(false, wxString(), whole);
    if (combined)
        copy->PreRenderCombined(false, wxString(), whole, false);
}

} // namespace

RectF GroupBounds(const std::vector<CItem*>& items, const std::function<bool(const RectF&)>& take)
{
    RectF bounds(0.0f, 0.0f, 0.0f, 0.0f);
    bool first = true;
    for (CItem* item : items) {
        const RectF r = item->GetBounds(false);
        if (take && !take(r))
            continue;
        if (first)
            bounds = r;
        else
            RectF::Union(bounds, bounds, r);
        first = false;
    }
    return bounds;
}

void CVLTView::GiveRenderSlots(CItem* item, bool two)
{
    if (m_pDoc == nullptr || item == nullptr)
        return;
    auto* parent = dynamic_cast<CParentItem*>(item);
    if (two && parent != nullptr) {
        Bitmap** second = m_pDoc->NewBitmapHolder();
        Bitmap** first = m_pDoc->NewBitmapHolder();
        parent->AssignRenderBitmap(first, second);
    } else {
        item->AssignRenderBitmap(m_pDoc->NewBitmapHolder());
    }
}

void CVLTView::ProcessPaste(PasteOrigin origin, bool useClipboardBuffer, double scale, bool redraw)
{
    if (Landmasses() == nullptr || Landmasses()->empty())
        return;
    auto& landmasses = *Landmasses();
    // 1. the busy cursor, but for a paste at the pointer
    if (origin != PASTE_AT_POINT && m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(*wxHOURGLASS_CURSOR);
    CAppData* data = GetAppData();
    // What is selected before the paste loses its selection on the way: its boxes are drawn over
    // again with the pasted items. A turned item's box reaches past its bounds at its corners.
    RectF selectedBefore = GetFirstSelectedItem() != nullptr ? GrowByUpdateMargin(GetSelectionRect(false))
                                                             : RectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (selectedBefore.Width > 0.0f && selectedBefore.Height > 0.0f)
        for (int id : GetVectorSelectedIDs())
            if (CItem* item = GetItemFromID(id); item != nullptr && item->GetRotationAngle() != 0.0)
                RectF::Union(selectedBefore, selectedBefore, GrowByUpdateMargin(item->GetRotatedBounds()));

    // 2. and 3. the paste point, the buffer
    const PointF P = PasteSnap(data->m_ptMouse);
    std::vector<CItem*> empty;
    std::vector<CItem*>* found = ItemBuffer(useClipboardBuffer);
    std::vector<CItem*>& buffer = found != nullptr ? *found : empty;
    const size_t N = buffer.size();
    bool holdsLandmass = false;
    for (CItem* item : buffer)
        holdsLandmass = holdsLandmass || item->GetItemType() == ITEM_LANDMASS;

    // 4. the target landmass: the topmost visible one that is or holds a selection
    CLandmassItem* target = landmasses.front();
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        if (landmass->GetVisibility() && (landmass->IsSelected() || landmass->IsChildSelected())) {
            if (!holdsLandmass)
                target = landmass;
            break;
        }
    }
    const int targetIndex = LandmassIndexOf(target);

    // 5. the group bounds, scaled
    RectF bounds = GroupBounds(buffer, nullptr);
    // A user's paste of a group bigger than the map: an item bigger than the map itself (a wind
    // rose's rays) does not decide where the group's corner or centre goes, or the other items
    // would land outside the map. The group then moves by the bounds of the items that fit.
    const wxSize mapSize = GetMapSize();
    const auto fits = [&mapSize](const RectF& r) {
        return r.Width <= float(mapSize.x) && r.Height <= float(mapSize.y);
    };
    if ((origin == PASTE_AT_POINT || origin == PASTE_MENU || origin == PASTE_LAYERS) && N >= 2 && !fits(bounds)) {
        if (std::any_of(buffer.begin(), buffer.end(), [&](CItem* item) { return fits(item->GetBounds(false)); }))
            bounds = GroupBounds(buffer, fits);
    }
    bounds = RectF(float(double(bounds.X) * scale), float(double(bounds.Y) * scale),
                   float(double(bounds.Width) * scale), float(double(bounds.Height) * scale));
    const bool group = N >= 2;
    const PointF centre = origin == PASTE_AT_POINT && group
                              ? PointF(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2)
                              : PointF(0.0f, 0.0f);

    // 6. the layers entries of the whole paste, and the groups of the copies
    std::vector<CLayersItem> entries;
    const GroupMap groups(buffer, m_pDoc);
    const bool cut = LastCopyWasCut();
    bool landmassPasted = false;
    // Whether anything went into the map: a buffer of skipped kinds alone pastes nothing and is no
    // undo step.
    bool inserted = false;
    // The target composes its combined bitmap once for the whole paste, not once per item.
    target->GatherCombinedUpdates(true);
    // A group pasted by the user: its copies' first drawing waits for the whole paste.
    const bool shortcuts = m_pasteShortcuts && group &&
                           (origin == PASTE_AT_POINT || origin == PASTE_MENU || origin == PASTE_LAYERS);
    std::vector<CItem*> waiting;
    GatherDirtyRects(true);

    for (CItem* buffered : buffer) {
        // 7.1 a kept tool record joins nothing
        if (CToolSettings* settings = buffered->GetToolSettings())
            settings->Merge = false;
        const ItemType kind = buffered->GetItemType();

        if (kind == ITEM_LANDMASS) {
            // 8. a new landmass at the top
            std::unique_ptr<CItem> clone(DeepCopyOf(buffered));
            auto* landmass = dynamic_cast<CLandmassItem*>(clone.get());
            if (landmass == nullptr || m_pDoc == nullptr)
                continue;
            clone.release();
            Bitmap** first = m_pDoc->NewBitmapHolder();
            Bitmap** second = m_pDoc->NewBitmapHolder();
            landmass->AssignRenderBitmap(first, second);
            landmass->SetItemID(CItem::GetNewUniqueID());
            landmass->SetImageLists(m_pFeatureImages, m_pTextureImages);
            groups.Apply(landmass);
            const wxString name = RenameCopy(landmass->GetProperties()->m_name.GetName());
            if (!cut)
                landmass->SetName(name);
            buffered->SetName(name);
            landmasses.push_back(landmass);
            CLayersItem entry;
            entry.SetLandmassPosition(int(landmasses.size()) - 1);
            entry.SetItemType(ITEM_LANDMASS);
            entry.SetVisible(landmass->GetVisibility());
            entry.SetItemName(landmass->GetProperties()->m_name.GetName());
            entries.push_back(entry);
            AddChildrenToCopyParent(landmass, &entries);
            // placement (the copy is still selected, so it moves whole)
            switch (origin) {
            case PASTE_AT_POINT:
                if (group) {
                    Matrix move;
                    move.Translate(P.X - centre.X, P.Y - centre.Y);
                    landmass->Transform(&move, true, false, false);
                } else {
                    landmass->SetPosition(P, false);
                }
                break;
            case PASTE_MENU:
            case PASTE_LAYERS: {
                Matrix move;
                move.Translate(-bounds.X, -bounds.Y);
                landmass->Transform(&move, true, false, false);
                break;
            }
            case PASTE_NEW_MAP_SELECTION: {
                const wxSize map = GetMapSize();
                landmass->LandmassScaleByFactor(scale);
                landmass->SetSelected(true, PointF(0.0f, 0.0f), *data);
                Matrix move;
                move.Translate(float(map.x / 2) - bounds.X - bounds.Width / 2,
                               float(map.y / 2) - bounds.Y - bounds.Height / 2);
                landmass->Transform(&move, true, false, false);
                landmass->SetSelected(false, PointF(0.0f, 0.0f), *data);
                break;
            }
            case PASTE_NEW_MAP_AREA:
                landmass->LandmassScaleByFactor(scale);
                break;
            }
            landmass->SetSelected(false, PointF(0.0f, 0.0f), *data);
            AddToDirtyRegion(GrowByUpdateMargin(GetTouchedRect(landmass)));
            landmassPasted = true;
            inserted = true;
            continue;
        }

        if (kind == ITEM_LINK) {
            // 9. a link goes straight into the target
            std::unique_ptr<CItem> copy(DeepCopyOf(buffered));
            if (copy == nullptr || m_pDoc == nullptr)
                continue;
            copy->AssignRenderBitmap(m_pDoc->NewBitmapHolder());
            copy->SetItemID(CItem::GetNewUniqueID());
            groups.Apply(copy.get());
            MoveAddedItem(copy.get(), target, origin, group, centre, bounds, scale);
            copy->SetSelected(false, PointF(0.0f, 0.0f), *data);
            RectF rect(0.0f, 0.0f, 0.0f, 0.0f);
            target->AddLink(copy.get(), *data, &rect);
            inserted = true;
            if (auto* link = dynamic_cast<CLinkItem*>(copy.get())) {
                const PointF at = link->GetPosition();
                AddToDirtyRegion(GrowByUpdateMargin(RectF(at.X - 8.0f, at.Y - 8.0f, 17.0f, 17.0f)));
                CLayersItem entry;
                entry.SetLandmassPosition(targetIndex);
                entry.SetItemType(ITEM_LINK);
                entry.SetVisible(link->GetVisibility());
                entry.SetItemName(link->GetLinkProperties().GetFileName());
                entries.push_back(entry);
            }
            continue;
        }

        // 7.2 kinds outside the table, doors, windows and towers are skipped
        const CPasteKind* row = PasteKindOf(kind);
        if (row == nullptr || row->slots == 0 || m_pDoc == nullptr)
            continue;
        // 7.3 to 7.6 the copy, its slots, id and libraries
        std::unique_ptr<CItem> copy(DeepCopyOf(buffered));
        if (copy == nullptr)
            continue;
        GiveRenderSlots(copy.get(), row->slots == 2);
        copy->SetItemID(CItem::GetNewUniqueID());
        if (row->texture)
            copy->SetTextureImageList(m_pTextureImages);
        if (row->artwork)
            SetItemImageLists(copy.get(), m_pFeatureImages, m_pTextureImages);
        groups.Apply(copy.get());
        // 7.7 deselected
        if (row->openPathSelect)
            copy->SetSelectedOpenPath(false, PointF(0.0f, 0.0f), *data);
        else
            copy->SetSelected(false, PointF(0.0f, 0.0f), *data);
        // A copy of a group is drawn once the whole paste is inserted, on the worker threads
        // where its kind allows, rather than once renamed, again moved, one copy after another:
        // until then it keeps its slot aside.
        const bool waits = shortcuts && DrawsAfterInsertion(*row, copy.get(), target);
        Bitmap** const slot = copy->GetRenderBitmapSlot();
        if (waits)
            copy->SetRenderBitmapSlot(nullptr);
        // 7.8 the copy's name; the buffered item takes it for the next paste
        if (!row->keepsName) {
            if (CItemProperties* own = copy->GetProperties()) {
                std::unique_ptr<CItemProperties> record(own->Clone());
                // The widths live per segment: a record's single Size would flatten them.
                if (row->segmentWidths)
                    record->ClearSizeFlags();
                record->m_name.SetName(RenameCopy(record->m_name.GetName()));
                if (!cut)
                    copy->SetProperties(record.get());
                else if (row->combinedAfterCut)
                    copy->PreRenderCombined(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f), false);
                // The buffered item shares its original's render slot (which is gone when the
                // original's map was closed): taking the name, it draws into none.
                Bitmap** const shared = buffered->GetRenderBitmapSlot();
                buffered->SetRenderBitmapSlot(nullptr);
                buffered->SetProperties(record.get());
                buffered->SetRenderBitmapSlot(shared);
            }
        }
        // 7.9 placed
        const RectF unplaced = OutlineBounds(copy.get());
        MoveAddedItem(copy.get(), target, origin, group, centre, bounds, scale, !waits);
        if (waits)
            copy->SetRenderBitmapSlot(slot);
        else if (MovedByAFraction(unplaced, OutlineBounds(copy.get())))
            RedrawPlaced(copy.get(), row->slots == 2);
        if (row->keepsName)
            DeselectAllItems(true, false, nullptr);
        // 7.10 inserted
        CItem* added = FinishItem(copy.get(), target, true, &entries);
        inserted = inserted || added != nullptr;
        if (added != nullptr && row->refitChildren && added->GetChildrenCount() != 0)
            UpdateDoorWinTowerChildren(added);
        // A legend composes its samples from their own bitmaps, and insertion gave them new, empty
        // ones (the buffered samples' are gone once the map they came from is closed): they are
        // drawn, and the legend composed again.
        if (added != nullptr && kind == ITEM_LEGEND && added->GetChildrenCount() != 0) {
            std::vector<CItem*> samples;
            added->GetAllChildrenVector(&samples);
            for (CItem* sample : samples)
                if (sample != nullptr)
                    sample->PreRenderItem(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f));
            added->PreRenderCombined(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f), false);
        }
        if (waits && added != nullptr && added->GetRenderBitmapSlot() == copy->GetRenderBitmapSlot())
            waiting.push_back(added);
    }

    DrawWaitingCopies(waiting);
    GatherDirtyRects(false);
    target->GatherCombinedUpdates(false);

    // 10. every entry in one event
    if (wxEvtHandler* frame = GetViewHost().frame) {
        wxCommandEvent event = MakeRecordEvent(UWM_LAYERS_ADD_MULTIPLEITEMS, entries);
        frame->AddPendingEvent(event);
        event.SetEventObject(nullptr);
    }

    // 11. one undo step
    RectF changed(0.0f, 0.0f, 0.0f, 0.0f);
    if (inserted && (origin == PASTE_AT_POINT || origin == PASTE_MENU || origin == PASTE_LAYERS) &&
        m_pBackBufferGraphics != nullptr && m_pDoc != nullptr) {
        changed = GetDirtyBounds();
        const std::vector<int> ids = GetVectorSelectedIDs();
        if (N == 1)
            m_pDoc->DocVarsUpdate(buffer.front()->GetItemType(), UNDO_ACTION_PASTE, changed, ids);
        else
            m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_PASTE, changed, ids);
    }

    // 13. to 17.
    if (selectedBefore.Width > 0.0f && selectedBefore.Height > 0.0f)
        AddToDirtyRegion(selectedBefore);
    DeselectAllItems(true, false, nullptr);
    if (origin == PASTE_NEW_MAP_SELECTION || origin == PASTE_NEW_MAP_AREA)
        if (wxEvtHandler* frame = GetViewHost().frame) {
            wxCommandEvent event(UWM_UPDATE_LAYERS, 0);
            frame->AddPendingEvent(event);
        }
    if (landmassPasted)
        ReCalculateShoreline(changed);
    if (redraw)
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    if (origin != PASTE_AT_POINT && m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(*wxSTANDARD_CURSOR);
}

// ---------------------------------------------------------------- the commands

void CVLTView::OnMenuPasteClick(wxCommandEvent&)
{
    if (IsLabelTextMode()) {
        ProcessTextPaste();
        return;
    }
    if (!wxGetKeyState(WXK_CONTROL)) {
        ProcessPaste(PASTE_MENU, true, 1.0, true);
        return;
    }
    // with the command key: at the pointer, when it is over the map; a pointer over a pane
    // beside or above the map window (the layers window) is not, whatever map point lies under
    // it beyond what the window shows
    const wxPoint at = GetPointerPosition();
    if (m_pMapWindow == nullptr || !wxRect(m_pMapWindow->GetClientSize()).Contains(at) ||
        wxFindWindowAtPoint(m_pMapWindow->ClientToScreen(at)) != m_pMapWindow)
        return;
    const PointF point = ViewToMapCoordinates(PointF(float(at.x), float(at.y)));
    const wxSize map = GetMapSize();
    if (point.X < 0.0f || point.Y < 0.0f || point.X >= float(map.x) || point.Y >= float(map.y))
        return;
    GetAppData()->m_ptMouse = point;
    ProcessPaste(PASTE_AT_POINT, true, 1.0, true);
}

void CVLTView::OnMenuPasteClickRightClick(wxCommandEvent&)
{
    ProcessPaste(PASTE_AT_POINT, true, 1.0, true);
}

void CVLTView::OnMenuPasteUpdate(wxUpdateUIEvent& event)
{
    std::vector<CItem*>* buffer = ItemBuffer(true);
    event.Enable((buffer != nullptr && !buffer->empty()) || IsLabelTextMode());
}
