// The layers tree shows a map's Canvas unfolded: a map opened from its file and a new map that
// gets its first items show what the Canvas holds; a Canvas the user folded stays folded as the
// tree is listed again.
#include "ScreenStaleSupport.h"
#include "VltPaths.h"
#include "controls/CustomTreeCtrl.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace {

class LayersUnfold : public stale::Fixture
{
protected:
    CCustomTreeCtrl* Tree() { return frame->m_layersWnd->GetTreeCtrl(); }
    wxTreeItemId Canvas() { return frame->m_layersWnd->GetCanvasTreeRoot(); }
    bool CanvasUnfolded()
    {
        const wxTreeItemId canvas = Canvas();
        return canvas.IsOk() && Tree()->ItemHasChildren(canvas) && Tree()->IsExpanded(canvas);
    }
    void DrawShape(float x)
    {
        Choose(TOOL_SHAPE);
        for (const PointF& p : {PointF(x, 100), PointF(x + 150, 100), PointF(x + 150, 250), PointF(x, 100)})
            Click(p);
        Settle();
    }
};

TEST_F(LayersUnfold, AMapOpenedFromItsFileShowsItsCanvasUnfolded)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_NE(manager->CreateDocument(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Dungeon - The Drowned Crypt.vltx",
                                      wxDOC_SILENT),
              nullptr);
    auto* opened = dynamic_cast<CVLTView*>(manager->GetCurrentView());
    ASSERT_NE(opened, nullptr);
    PumpUntil([opened] { return opened->IsInitialized(); });
    Settle();
    ASSERT_TRUE(Canvas().IsOk());
    EXPECT_TRUE(Tree()->ItemHasChildren(Canvas()));
    EXPECT_TRUE(CanvasUnfolded());
}

TEST_F(LayersUnfold, ANewMapsCanvasUnfoldsWithItsFirstItemsAndAFoldedOneStaysFolded)
{
    Open();
    ASSERT_TRUE(Canvas().IsOk());
    EXPECT_FALSE(Tree()->ItemHasChildren(Canvas())) << "a new map's Canvas holds nothing yet";
    DrawShape(100);
    ASSERT_EQ(List(ITEM_SHAPE).size(), 1u);
    EXPECT_TRUE(CanvasUnfolded()) << "the first item";

    // folded by the user: the next item leaves it folded
    Tree()->Collapse(Canvas());
    Settle();
    DrawShape(400);
    ASSERT_EQ(List(ITEM_SHAPE).size(), 2u);
    ASSERT_TRUE(Tree()->ItemHasChildren(Canvas()));
    EXPECT_FALSE(Tree()->IsExpanded(Canvas()));
}

// Maps opened one right after the other (several files at once, the recovered maps of a restart)
// each show their Canvas unfolded when their tab is chosen again; a Canvas the user folded on a
// map is folded again when that map's tab comes back.
class LayersUnfoldAcrossMaps : public MapFrameFixture
{
protected:
    bool CanvasUnfolded()
    {
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        const wxTreeItemId canvas = frame->m_layersWnd->GetCanvasTreeRoot();
        return canvas.IsOk() && tree->ItemHasChildren(canvas) && tree->IsExpanded(canvas);
    }
    void Show(wxDocument* doc)
    {
        auto* child = dynamic_cast<wxAuiMDIChildFrame*>(doc->GetFirstView()->GetFrame());
        ASSERT_NE(child, nullptr);
        child->Activate();
        Settle();
        ASSERT_EQ(wxDocManager::GetDocumentManager()->GetCurrentDocument(), doc);
    }
    CMainFrameWx* frame = nullptr;
};

TEST_F(LayersUnfoldAcrossMaps, MapsOpenedTogetherShowTheirCanvasUnfoldedAndAFoldedOneStaysFolded)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    wxDocument* dungeon = manager->CreateDocument(samples + "Dungeon - The Drowned Crypt.vltx", wxDOC_SILENT);
    wxDocument* city = manager->CreateDocument(samples + "City - Harrowford.vltx", wxDOC_SILENT);
    ASSERT_NE(dungeon, nullptr);
    ASSERT_NE(city, nullptr);
    Settle();
    EXPECT_TRUE(CanvasUnfolded()) << "the map opened last";
    Show(dungeon);
    EXPECT_TRUE(CanvasUnfolded()) << "the map opened first, shown again";

    frame->m_layersWnd->GetTreeCtrl()->Collapse(frame->m_layersWnd->GetCanvasTreeRoot());
    Settle();
    Show(city);
    EXPECT_TRUE(CanvasUnfolded());
    Show(dungeon);
    EXPECT_FALSE(CanvasUnfolded()) << "the Canvas the user folded on this map";
}
} // namespace
