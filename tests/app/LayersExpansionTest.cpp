// Undo steps that change the layers tree keep the tree's expansion state in the document
// variables; other steps leave the kept state alone.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/MainFrameWx.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "windows/LayersWnd.h"

// Puts a region under the base landmass so that the tree has a row to expand, and reads the tree's
// expanded state once as the reference. Each entry of a table then clears the state held in the
// document variables, runs one DocVarsUpdate and compares what is held afterwards with the
// reference or with an empty vector.
TEST(LayersExpansion, StepsThatChangeTheTreeKeepItsExpansionState)
{
    auto* frame = new CMainFrameWx();
    frame->Create(wxDocManager::GetDocumentManager(), nullptr, wxID_ANY, "Veltrana");
    CWxMyApp* app = GetVltApp();
    ASSERT_NE(app, nullptr);
    app->SetMainFrameForTesting(frame);
    ASSERT_NE(frame->m_layersWnd, nullptr);

    CVizOdirazaDoc* doc = MakeNewMap();
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    base->GetItemArrayForItem(ITEM_REGION)->push_back(CreateChildOfKind(ITEM_REGION));
    frame->m_layersWnd->AddLandmasstoTree(base);
    CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
    ASSERT_NE(tree, nullptr);
    const std::vector<bool> shown = tree->GetExpandedState();
    // With an empty reference the kept steps would expect the same as the cleared state, and would
    // pass with nothing stored.
    ASSERT_FALSE(shown.empty());

    struct Step {
        UndoRedoTarget target;
        UndoRedoAction action;
        bool kept;
    };
    const Step steps[] = {
        {UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, true},      {UNDO_TARGET_REGION, UNDO_ACTION_DELETE, true},
        {UNDO_TARGET_REGION, UNDO_ACTION_CHANGE_NAME, true}, {UNDO_TARGET_LABEL, UNDO_ACTION_EDIT_TEXT, true},
        {UNDO_TARGET_REGION, UNDO_ACTION_EDIT_TEXT, false}, {UNDO_TARGET_REGION, UNDO_ACTION_CHANGE, false},
    };
    for (const Step& step : steps) {
        // Without this reset the region's EDIT_TEXT step would find the state stored by the label
        // step just before it.
        doc->DocVarsGetPointer()->SetLayersExpansionState({});
        doc->DocVarsUpdate(step.target, step.action, Gdiplus::RectF(), {});
        EXPECT_EQ(step.kept ? shown : std::vector<bool>{}, doc->DocVarsGetPointer()->GetLayersExpansionState())
            << "target " << int(step.target) << " action " << int(step.action);
    }
    app->SetMainFrameForTesting(nullptr);
    CloseAllDocuments();
    frame->Destroy();
    wxYield();
}
