// Undo of Edit > Delete of everything (Select All, Delete, Undo): the map is given back as it was
// before the delete (its undo bytes and its saved file byte for byte, the layers window's rows in
// their order, the window's pixels as a full re-render draws them), on the shipped samples and
// on maps of one item, a group, an island with children, hidden items and seeded mixes. And the
// re-render that follows the undo asks of every item whether the step names it: those lookups
// grow with the map, not with its square.
#include <functional>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include "DocumentBytes.h"
#include "MixedMapFixture.h"
#include "controls/CustomTreeCtrl.h"
#include "items/core/StepIds.h"
#include "items/landmass/LandmassTestSupport.h"
#include "view/ViewEvents.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace {

class WholeDeleteUndo : public stale::MixedMapFixture
{
protected:
    void SetUp() override
    {
        stale::MixedMapFixture::SetUp();
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        PumpFor(100);
        BecomeMainFrame(frame);
    }

    // A new map of the size, filled by build through the model, saved and opened again (the
    // opened map's history starts there).
    void OpenBuilt(int width, int height, const std::function<void()>& build)
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        doc = NewBlankMap(frame, width, height);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        build();
        ShowDrawnAfresh();
        const wxString path = m_folder + "/built.vlt";
        ASSERT_TRUE(doc->DoSaveDocument(path));
        Reopen(path);
    }

    // The map saved as a file, as the file holds it.
    std::string SavedFile()
    {
        const wxString path = m_folder + "/saved.vlt";
        EXPECT_TRUE(doc->DoSaveDocument(path));
        wxFFile file(path, "rb");
        std::string bytes(file.IsOpened() ? size_t(file.Length()) : 0, '\0');
        EXPECT_TRUE(file.IsOpened() && file.Read(bytes.data(), bytes.size()) == bytes.size());
        return bytes;
    }

    // Every row of the layers tree, depth first: its depth, label, eye and image.
    std::vector<std::string> TreeRows()
    {
        std::vector<std::string> rows;
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        const std::function<void(wxTreeItemId, int)> walk = [&](wxTreeItemId node, int depth) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree->GetFirstChild(node, cookie); child.IsOk();
                 child = tree->GetNextChild(node, cookie)) {
                rows.push_back(std::to_string(depth) + " " + std::string(tree->GetItemText(child).utf8_str()) + " " +
                               std::to_string(tree->GetItemState(child)) + " " +
                               std::to_string(tree->GetItemImage(child)) + (tree->IsExpanded(child) ? " +" : ""));
                walk(child, depth + 1);
            }
        };
        walk(tree->GetRootItem(), 0);
        return rows;
    }

    // Select All, Delete and Undo (twice, a Redo between): the undo gives back the map as it
    // was before the delete.
    void ExpectUndoGivesTheMapBack()
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        const std::vector<std::uint8_t> bytes = DocumentBytes(doc->DocVarsGetPointer());
        const std::string saved = SavedFile();
        for (const char* round : {"first", "second"}) {
            SCOPED_TRACE(std::string("the ") + round + " undo");
            Menu(wxID_SELECTALL);
            ASSERT_NE(view->GetFirstSelectedItem(), nullptr);
            // the rows as the delete finds them (Select All opened the branches of what it selected)
            const std::vector<std::string> rows = TreeRows();
            ASSERT_FALSE(rows.empty());
            Menu(8030);
            ASSERT_NE(DocumentBytes(doc->DocVarsGetPointer()), bytes) << "the delete changed nothing";
            Menu(8023);
            EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == bytes) << "the undo bytes differ";
            EXPECT_TRUE(SavedFile() == saved) << "the saved file differs from the one saved before the delete";
            const std::vector<std::string> after = TreeRows();
            std::string shown;
            for (size_t i = 0; i < std::max(rows.size(), after.size()) && shown.size() < 600; ++i)
                if (i >= rows.size() || i >= after.size() || rows[i] != after[i])
                    shown += "\n  row " + std::to_string(i) + ": " + (i < rows.size() ? rows[i] : "-") + " | after " +
                             (i < after.size() ? after[i] : "-");
            EXPECT_TRUE(rows == after) << "the layers rows differ from those before the delete:" << shown;
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << d.Text();
            // the redo takes everything away again, for the next round's select all and delete
            Menu(8024);
            Menu(8023);
        }
    }

    // An island of the rectangle on the map, holding a region, a road and a label.
    void AddIslandWithChildren(RectF r)
    {
        auto* island = new CLandmassItem();
        landtest::SetRectCoast(*island, r);
        island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        const auto child = [&](ItemType kind, CItem* item) {
            item->AssignRenderBitmap(doc->NewBitmapHolder());
            item->SetItemID(CItem::GetNewUniqueID());
            island->lists[kind].push_back(item);
        };
        CItem* region = CreateChildOfKind(ITEM_REGION);
        mixedmap::FiveCornered(region, RectF(r.X + 20, r.Y + 20, 60, 50));
        child(ITEM_REGION, region);
        auto* road = new CRoadItem();
        road->SetPolyline({PointF(r.X + 10, r.Y + 90), PointF(r.X + 70, r.Y + 110), PointF(r.X + 140, r.Y + 95)});
        child(ITEM_ROAD, road);
        auto* label = new CLabelItem();
        label->SetText(L"Saltmere");
        label->SetPosition(PointF(r.X + 30, r.Y + 140), true);
        child(ITEM_LABEL, label);
    }

    // How many list entries the lookups examined over Select All, Delete and Undo of a seeded
    // mixed map of that many items.
    std::uint64_t LookupsOverTheUndo(int items)
    {
        OpenBuilt(900, 700, [&] { BuildMixedMap(11, items, stale::kLakeMapSizes); });
        if (HasFatalFailure())
            return 0;
        Menu(wxID_SELECTALL);
        Menu(8030);
        stepids::CountExamined(true);
        const std::uint64_t before = stepids::ExaminedSoFar();
        Menu(8023);
        const std::uint64_t examined = stepids::ExaminedSoFar() - before;
        stepids::CountExamined(false);
        EXPECT_EQ(int(Base()->GetChildrenCount()), items);
        doc->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
        return examined;
    }
};

TEST_F(WholeDeleteUndo, UndoGivesBackTheShippedSamples)
{
    for (const char* sample :
         {"Overland - The Saltmere Isle.vltx", "City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx"}) {
        SCOPED_TRACE(sample);
        ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample);
        ASSERT_FALSE(HasFatalFailure());
        ExpectUndoGivesTheMapBack();
        ASSERT_FALSE(HasFatalFailure());
        doc->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

TEST_F(WholeDeleteUndo, UndoGivesBackBuiltMaps)
{
    struct Case {
        const char* what;
        std::function<void()> build;
    };
    const std::vector<Case> cases = {
        {"one item", [&] { AddArea(ITEM_REGION, RectF(200, 150, 90, 70)); }},
        {"a group among other items", [&] {
             BuildMixedMap(3, 40, stale::kLakeMapSizes);
             std::vector<CItem*> children;
             Base()->GetAllChildrenVector(&children);
             for (size_t i = 0; i < 12; ++i)
                 children[i * 3]->SetGroupNumber(5);
         }},
        {"an island with children beside the base's items", [&] {
             BuildMixedMap(5, 30, stale::kLakeMapSizes);
             AddIslandWithChildren(RectF(420, 260, 200, 200));
         }},
        {"hidden items and a hidden kind", [&] {
             BuildMixedMap(7, 60, stale::kLakeMapSizes);
             for (CItem* road : List(ITEM_ROAD))
                 road->SetVisibility(false);
             List(ITEM_LABEL).front()->SetVisibility(false);
         }},
        {"a seeded mix", [&] { BuildMixedMap(17, 400, stale::kLakeMapSizes); }},
        {"another seeded mix", [&] { BuildMixedMap(29, 250, stale::kLakeMapSizes); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenBuilt(900, 700, c.build);
        ASSERT_FALSE(HasFatalFailure());
        ExpectUndoGivesTheMapBack();
        ASSERT_FALSE(HasFatalFailure());
        doc->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

// Four times the items ask four times the lookups, give or take what each item asks; a search
// of the whole list per item would take sixteen times.
TEST_F(WholeDeleteUndo, LookupsOfTheStepsIdsGrowWithTheMap)
{
    const std::uint64_t small = LookupsOverTheUndo(300);
    ASSERT_FALSE(HasFatalFailure());
    const std::uint64_t big = LookupsOverTheUndo(1200);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(small, 0u);
    EXPECT_LT(double(big), 6.0 * double(small)) << "300 items: " << small << " entries examined; 1,200 items: " << big;
    EXPECT_LT(big, std::uint64_t(10 * 1200)) << "more than ten entries examined per item";
}

} // namespace
