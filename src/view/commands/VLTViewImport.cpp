// Imported paths become map items: each entry marked for import makes an item of its chosen kind
// with the map theme's look and the entry's name; landmasses go on top of the list, everything
// else into the base landmass (or a nested parent of it). The paths arrive in map coordinates.
#include <memory>
#include <unordered_set>
#include <vector>
#include "app/VizOdirazaDoc.h"
#include "archive/settings/Theme.h"
#include "gdiplus/Gdiplus.h"
#include "items/core/DeferredPreRender.h"
#include "items/landmass/LandmassItem.h"
#include "properties/map/ImportProperties.h"
#include "view/VLTView.h"
#include "view/commands/VLTViewPasteKinds.h"

using namespace Gdiplus;

namespace {

// Dungeon areas and walls compose their combined picture from their own one as they are added;
// in an import the own pictures wait for the last entry, so those compositions held nothing and
// the areas stayed invisible in the open map. They are composed again once the own pictures are
// drawn, with the top-level item that holds one, and the canvas over their place.
void RecomposeImportedAreas(CLandmassItem* base, const std::unordered_set<int>& ids)
{
    RectF dirty;
    bool any = false;
    for (std::vector<CItem*>& list : base->lists) {
        for (CItem* top : list) {
            std::vector<CItem*> inside;
            top->GetAllChildrenVector(&inside);
            bool holds = ids.count(top->GetItemID()) != 0;
            for (auto child = inside.rbegin(); child != inside.rend(); ++child) {
                if (*child == nullptr || ids.count((*child)->GetItemID()) == 0)
                    continue;
                (*child)->PreRenderCombined(false, wxString(), RectF(), false);
                holds = true;
            }
            if (!holds)
                continue;
            top->PreRenderCombined(false, wxString(), RectF(), false);
            const RectF place = top->GetBoundsWithDangle();
            if (!any)
                dirty = place;
            else
                RectF::Union(dirty, dirty, place);
            any = true;
        }
    }
    if (any)
        base->PreRenderCombined(false, wxString(), dirty, false);
}

} // namespace

bool CVLTView::AddImportedItems(std::vector<CImportProperties> entries, std::vector<GraphicsPath*>* paths,
                                std::vector<GraphicsPath*>* controlPaths, bool intoCurrentMap,
                                const std::function<bool(std::size_t, std::size_t)>& step)
{
    if (m_pDoc == nullptr || m_pDocVars == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return true;
    auto& landmasses = *Landmasses();
    // 1. the theme, copied
    const std::unique_ptr<CTheme> theme = std::make_unique<CTheme>(m_pDocVars->m_theme);
    bool landmassAdded = false;
    std::vector<CLandmassItem*> added;
    std::unordered_set<int> importedAreas;
    // Each join re-renders the item it grows and the landmass over it: with thousands of lines
    // joined into a few items that is quadratic. The renders wait for the last entry instead.
    std::unique_ptr<CDeferredPreRenders> renders(m_importShortcuts ? new CDeferredPreRenders() : nullptr);
    // Likewise the area to redraw: its rectangles are gathered and joined into the dirty region
    // at once (one union after another costs the square of their number).
    struct Gathering {
        CVLTView* view;
        ~Gathering()
        {
            if (view != nullptr)
                view->GatherDirtyRects(false);
        }
    } gathering{m_importShortcuts && intoCurrentMap ? this : nullptr};
    if (gathering.view != nullptr)
        GatherDirtyRects(true);

    // 2. one item per entry marked for import
    for (size_t i = 0; i < entries.size(); ++i) {
        if (step && !step(i, entries.size()))
            return false;
        const CImportProperties& entry = entries[i];
        if (!entry.m_import)
            continue;
        // An entry without a path of its own in either list, or with an empty one, or of a kind
        // the table does not make, makes nothing (and takes no render slot).
        if (paths == nullptr || controlPaths == nullptr || i >= paths->size() || i >= controlPaths->size())
            continue;
        GraphicsPath* path = (*paths)[i];
        GraphicsPath* control = (*controlPaths)[i];
        if (path == nullptr || control == nullptr || path->GetPointCount() == 0)
            continue;
        const CPasteKind* row = PasteKindOf(entry.m_itemType);
        if (row == nullptr || row->import == ImportSetup::None)
            continue;
        CItemProperties* look = theme->GetItemThemeProperty(entry.m_itemType);

        if (row->import == ImportSetup::Landmass) {
            auto* landmass = new CLandmassItem();
            Bitmap** first = m_pDoc->NewBitmapHolder();
            Bitmap** second = m_pDoc->NewBitmapHolder();
            landmass->AssignRenderBitmap(first, second);
            landmass->SetItemID(CItem::GetNewUniqueID());
            landmass->SetImageLists(m_pFeatureImages, m_pTextureImages);
            landmass->SetBothItemPaths(path, control);
            if (look != nullptr)
                landmass->SetProperties(look);
            landmass->SetName(entry.m_name);
            landmasses.push_back(landmass);
            added.push_back(landmass);
            if (intoCurrentMap)
                AddToDirtyRegion(landmass->GetBoundsWithShoreline(GetShownShorelineReach()));
            landmassAdded = true;
            continue;
        }

        std::unique_ptr<CItem> item(NewItemOfKind(entry.m_itemType));
        if (item == nullptr)
            continue;
        if (row->import == ImportSetup::Area) {
            GiveRenderSlots(item.get(), true);
            item->SetItemID(CItem::GetNewUniqueID());
            importedAreas.insert(item->GetItemID());
            if (row->importArtwork)
                SetItemImageLists(item.get(), m_pFeatureImages, m_pTextureImages);
            else
                item->SetTextureImageList(m_pTextureImages);
            item->SetBothItemPaths(path, control);
            if (look != nullptr)
                item->SetProperties(look);
            item->SetName(entry.m_name);
        } else {
            item->SetItemID(CItem::GetNewUniqueID());
            if (look != nullptr)
                item->SetProperties(look);
            item->SetTextureImageList(m_pTextureImages);
            item->AssignRenderBitmap(m_pDoc->NewBitmapHolder());
            item->SetBothItemPaths(path, control);
            item->SetName(entry.m_name);
        }
        // The insertion places an item by where it begins, as it places a drawn one: without its
        // first point an imported item would go into whatever holds the map's origin.
        {
            const INT count = path->GetPointCount();
            std::vector<PointF> points(static_cast<size_t>(count));
            path->GetPathPoints(points.data(), count);
            item->SetStartingPoint(points.front());
        }
        // 3. into the base landmass, which keeps a copy (or joins it onto one of its own)
        RectF rect(0.0f, 0.0f, 0.0f, 0.0f);
        landmasses.front()->AddItem(item.get(), *GetAppData(), &rect, -1);
        if (intoCurrentMap)
            AddToDirtyRegion(item->GetBounds(false));
    }

    if (renders != nullptr) {
        renders->Flush();
        renders.reset();
        if (intoCurrentMap && !importedAreas.empty())
            RecomposeImportedAreas(landmasses.front(), importedAreas);
    }
    // A new landmass in the open map has no bitmaps: drawn now, the map shows it (it showed nothing
    // of it until an undo rebuilt them). A new map draws every item as it opens.
    if (intoCurrentMap)
        for (CLandmassItem* landmass : added) {
            landmass->PreRenderItem(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f));
            landmass->PreRenderCombined(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f), false);
        }
    // 4. one Paste step with every item of the map
    if (intoCurrentMap)
        m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_PASTE, GetDirtyBounds(), GetVectorAllIDs());
    // 5. the shoreline follows new coasts
    if (landmassAdded)
        ReCalculateShoreline(RectF(0.0f, 0.0f, 0.0f, 0.0f));
    if (step)
        step(entries.size(), entries.size());
    return true;
}
