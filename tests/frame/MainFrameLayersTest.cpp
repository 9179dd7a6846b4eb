// Layers-tree addresses of map items and the tree's selection mirroring the map's: nested
// parents are addressed through both levels, and an item that is not where the map keeps it
// addresses nothing (-1), never the base landmass.
#include <algorithm>
#include <random>
#include <tuple>

#include "FrameDriving.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/EventRecord.h"
#include "items/annotation/LabelItem.h"
#include "items/core/LayersItem.h"
#include "properties/ItemProperties.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/NestedParentStandIn.h"
#include "windows/LayersWnd.h"

namespace {

struct Address {
    int landmass, parent, second, item;
    int parentKind, secondKind, kind;
    bool operator==(const Address&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Address& a)
{
    return out << "{L" << a.landmass << " P" << a.parent << "/" << a.parentKind << " S" << a.second << "/"
               << a.secondKind << " I" << a.item << "/" << a.kind << "}";
}

Address Of(const CLayersItem& e)
{
    return {e.GetLandmassPosition(),    e.GetParentPosition(),        e.GetSecondParentPosition(),
            e.GetItemPosition(),        int(e.GetParentItemType()), int(e.GetSecondParentItemType()),
            int(e.GetItemType())};
}

const Address kNowhere {-1, -1, -1, -1, 0, 0, 0};

// The addresses of the layers tree's selected rows, in the tree's order.
template <typename Frame>
std::vector<Address> SelectedRows(Frame* frame)
{
    std::vector<Address> selected;
    for (const wxTreeItemId& row : frame->m_layersWnd->GetTreeCtrl()->GetSelectionList()) {
        CLayersItem entry;
        frame->m_layersWnd->GetItemParentage(row, &entry);
        entry.SetItemType(frame->m_layersWnd->FindSelectedItemType(row));
        selected.push_back(Of(entry));
    }
    return selected;
}

template <typename T>
T* Adopt(CItem* parent, T* child)
{
    dynamic_cast<CParentItem*>(parent)->GetItemArrayForItem(child->GetItemType())->push_back(child);
    return child;
}

} // namespace

class LayersFixture : public MapFrameFixture
{
protected:
    void SetUp() override
    {
        MapFrameFixture::SetUp();
        frame = MakeMapFrame();
        doc = NewBlankMap(frame, 1000, 700);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
        base = landmasses[0];
        upper = new CLandmassItem();
        Gdiplus::GraphicsPath coast;
        coast.AddRectangle(Gdiplus::RectF(100, 100, 80, 80));
        upper->SetBothItemPaths(&coast, &coast);
        upper->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        landmasses.push_back(upper);
        // a door in a wall of a closed area on the base landmass; two regions on the upper one
        Adopt(base, new CKindStandInItem(ITEM_REGION));
        area = Adopt(base, new CNestedParentStandIn(ITEM_CLOSED_AREA));
        Adopt(area, new CNestedParentStandIn(ITEM_WALL));
        wall = Adopt(area, new CNestedParentStandIn(ITEM_WALL));
        door = Adopt(wall, new CDoorWinItem());
        first = Adopt(upper, new CKindStandInItem(ITEM_REGION));
        second = Adopt(upper, new CKindStandInItem(ITEM_REGION));
    }

    CMainFrameWx* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    CLandmassItem* base = nullptr;
    CLandmassItem* upper = nullptr;
    CNestedParentStandIn* area = nullptr;
    CNestedParentStandIn* wall = nullptr;
    CItem* door = nullptr;
    CItem* first = nullptr;
    CItem* second = nullptr;
};

TEST_F(LayersFixture, AddressesFollowTheNestingAndStaleItemsHaveNone)
{
    EXPECT_EQ(Of(frame->GetChildParentage(upper)), (Address {1, -1, -1, -1, 0, 0, ITEM_LANDMASS}));
    EXPECT_EQ(Of(frame->GetChildParentage(second)), (Address {1, -1, -1, 1, 0, 0, ITEM_REGION}));
    EXPECT_EQ(Of(frame->GetChildParentage(wall)), (Address {0, 0, -1, 1, ITEM_CLOSED_AREA, 0, ITEM_WALL}));
    EXPECT_EQ(Of(frame->GetChildParentage(door)),
              (Address {0, 0, 1, 0, ITEM_CLOSED_AREA, ITEM_WALL, ITEM_DOOR_WINDOW}));

    // not in the map: no address, never the base landmass's
    CLandmassItem loose;
    CKindStandInItem orphan(ITEM_REGION);
    EXPECT_EQ(Of(frame->GetChildParentage(&loose)), kNowhere);
    EXPECT_EQ(Of(frame->GetChildParentage(&orphan)), kNowhere);
    EXPECT_EQ(Of(frame->GetChildParentage(nullptr)), kNowhere);
}

TEST_F(LayersFixture, TheTreeSelectsWhatTheMapSelectsOnEveryLandmass)
{
    wxCommandEvent update(UWM_UPDATE_LAYERS, 0);
    frame->GetEventHandler()->ProcessEvent(update);
    // selected in the map by their own addresses, as a click in the tree selects them
    base->SetSelectedFromLayers(frame->GetChildParentage(area));
    upper->SetSelectedFromLayers(frame->GetChildParentage(first));
    upper->SetSelectedFromLayers(frame->GetChildParentage(second));
    ASSERT_TRUE(upper->IsChildSelected());
    ASSERT_TRUE(base->IsChildSelected());
    frame->SelectLayersItems();

    const std::vector<Address> selected = SelectedRows(frame);
    // the tree keeps its selection in its own row order
    EXPECT_EQ(selected, (std::vector<Address> {Of(frame->GetChildParentage(area)), Of(frame->GetChildParentage(first)),
                                               Of(frame->GetChildParentage(second))}));

    // nothing selected: the tree's selection is only cleared
    view->ForcedDeselectAllItems(false);
    frame->SelectLayersItems();
    EXPECT_TRUE(SelectedRows(frame).empty());
}

// Many children selected in the map in seeded orders (long lists of one kind on both
// landmasses, walls in the closed area) give the tree the rows of their own addresses, each
// address found alone by searching its list.
TEST_F(LayersFixture, AManyItemSelectionSelectsTheRowsOfTheItemsOwnAddresses)
{
    std::vector<CItem*> items{first, second, area, wall};
    for (int i = 0; i < 150; ++i) {
        items.push_back(Adopt(base, new CKindStandInItem(ITEM_REGION)));
        items.push_back(Adopt(upper, new CKindStandInItem(ITEM_REGION)));
        if (i % 10 == 0)
            items.push_back(Adopt(area, new CNestedParentStandIn(ITEM_WALL)));
    }
    wxCommandEvent update(UWM_UPDATE_LAYERS, 0);
    frame->GetEventHandler()->ProcessEvent(update);
    const auto less = [](const Address& a, const Address& b) {
        return std::tie(a.landmass, a.parentKind, a.parent, a.secondKind, a.second, a.kind, a.item) <
               std::tie(b.landmass, b.parentKind, b.parent, b.secondKind, b.second, b.kind, b.item);
    };
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        std::vector<CItem*> chosen;
        for (CItem* item : items)
            if (random() % 3 == 0)
                chosen.push_back(item);
        std::shuffle(chosen.begin(), chosen.end(), random);
        view->ForcedDeselectAllItems(false);
        std::vector<Address> expected;
        for (CItem* item : chosen) {
            const CLayersItem entry = frame->GetChildParentage(item);
            CLandmassItem* owner = entry.GetLandmassPosition() == 1 ? upper : base;
            owner->SetSelectedFromLayers(entry);
        }
        // what the map holds selected, each addressed by a search of its list
        for (CLandmassItem* landmass : {base, upper})
            for (CItem* child = landmass->GetFirstSelectedChild(); child != nullptr;
                 child = landmass->GetNextSelectedChild(child))
                expected.push_back(Of(frame->GetChildParentage(child)));
        frame->SelectLayersItems();
        std::vector<Address> selected = SelectedRows(frame);
        std::sort(expected.begin(), expected.end(), less);
        std::sort(selected.begin(), selected.end(), less);
        EXPECT_GT(expected.size(), 30u) << "seed " << seed;
        EXPECT_EQ(selected, expected) << "seed " << seed;
    }
}

namespace {

// Every row of the tree, indented by depth: "label" per line.
void DumpRows(CCustomTreeCtrl* tree, wxTreeItemId node, int depth, std::string& out)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c)) {
        out += std::string(size_t(depth) * 2, ' ') + tree->GetItemText(c).ToStdString() + "\n";
        DumpRows(tree, c, depth + 1, out);
    }
}

std::string Rows(CCustomTreeCtrl* tree)
{
    std::string out;
    DumpRows(tree, tree->GetRootItem(), 0, out);
    return out;
}

} // namespace

TEST_F(LayersFixture, AResetBranchRelistsOneBranchFromTheMapAndIgnoresStaleRecords)
{
    auto* alpha = Adopt(upper, new CLabelItem());
    alpha->SetText("Alpha");
    auto* beta = Adopt(upper, new CLabelItem());
    beta->SetText("Beta");
    wxCommandEvent update(UWM_UPDATE_LAYERS, 0);
    frame->GetEventHandler()->ProcessEvent(update);
    CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
    const std::string before = Rows(tree);
    ASSERT_NE(before.find("Alpha\n"), std::string::npos) << before;
    ASSERT_LT(before.find("Alpha\n"), before.find("Beta\n"));

    auto reset = [&](CLayersItem record, ItemType kind) {
        wxCommandEvent event = MakeRecordEvent(UWM_LAYERS_RESET_BRANCH, record, int(kind));
        PostRecordEvent(frame, event);
        PumpFor(50);
    };
    // the labels change places in the map: the branch follows, the rest of the tree stays
    std::vector<CItem*>* labels = upper->GetItemArrayForItem(ITEM_LABEL);
    std::swap((*labels)[0], (*labels)[1]);
    CLayersItem branch;
    branch.SetLandmassPosition(1);
    branch.SetRootType(LayerRoot(5));
    reset(branch, ITEM_LABEL);
    std::string after = Rows(tree);
    EXPECT_LT(after.find("Beta\n"), after.find("Alpha\n")) << after;
    std::string swapped = before;
    const std::string pair = "Alpha\n        Beta\n";
    ASSERT_NE(swapped.find(pair), std::string::npos) << before;
    swapped.replace(swapped.find(pair), pair.size(), "Beta\n        Alpha\n");
    EXPECT_EQ(after, swapped) << "only the label rows change";

    // a record of a landmass that is not there (any more) changes nothing
    branch.SetLandmassPosition(7);
    reset(branch, ITEM_LABEL);
    EXPECT_EQ(Rows(tree), after);

    // the landmasses branch: a third landmass appears with its name and the children below it
    auto* third = new CLandmassItem(*upper);
    third->GetProperties()->m_name.SetName("Third Isle");
    doc->DocVarsGetPointer()->m_landmasses.push_back(third);
    branch.SetLandmassPosition(-1);
    reset(branch, ITEM_LANDMASS);
    after = Rows(tree);
    EXPECT_NE(after.find("Third Isle\n"), std::string::npos) << after;
    auto count = [](const std::string& text, const std::string& word) {
        int n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(after, "Beta\n"), 2) << "the copied landmass lists its own labels";

    // the grid root lists one entry per grid of the map
    CLayersItem grids;
    grids.SetRootType(LayerRoot(1));
    reset(grids, ITEM_NONE);
    after = Rows(tree);
    EXPECT_EQ(count(after, "Grid "), view->GetGridOverlay()->GetNumberofGrids()) << after;
    EXPECT_NE(after.find("Grid 1\n"), std::string::npos) << after;
}

// With no map open the layers window has nothing to copy, paste or delete: its three buttons are
// disabled when the frame starts and again after the last map, with a row selected, closes.
TEST_F(MapFrameFixture, TheLayersButtonsAreDisabledWithoutAMap)
{
    CMainFrameWx* frame = MakeMapFrame();
    Settle();
    CLayersWnd* layers = frame->m_layersWnd;
    const auto enabled = [layers] {
        return std::vector<bool> {layers->GetCopyButton()->IsEnabled(), layers->GetPasteButton()->IsEnabled(),
                                  layers->GetDeleteButton()->IsEnabled()};
    };
    const std::vector<bool> none {false, false, false};
    EXPECT_EQ(enabled(), none) << "at start";

    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    auto* upper = new CLandmassItem();
    Gdiplus::GraphicsPath coast;
    coast.AddRectangle(Gdiplus::RectF(100, 100, 80, 80));
    upper->SetBothItemPaths(&coast, &coast);
    upper->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    doc->DocVarsGetPointer()->m_landmasses.push_back(upper);
    wxCommandEvent update(UWM_UPDATE_LAYERS, 0);
    frame->GetEventHandler()->ProcessEvent(update);
    upper->SetSelected(true, Gdiplus::PointF(0, 0), *frame->GetAppData());
    frame->SelectLayersItems();
    Settle();
    ASSERT_TRUE(layers->GetCopyButton()->IsEnabled()) << "a selected row enables Copy";
    ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(doc, true));
    Settle();
    EXPECT_EQ(enabled(), none) << "after the last map closed";
}
