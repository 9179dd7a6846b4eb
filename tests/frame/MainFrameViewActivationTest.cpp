// Switching between two open maps: each map keeps the expansion of the layers tree it had, and
// the tree takes it again when its map becomes active.
#include "FrameDriving.h"
#include "controls/CustomTreeCtrl.h"
#include "windows/LayersWnd.h"

namespace {

TEST_F(MapFrameFixture, SwitchingMapsKeepsEachOnesLayersExpansion)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* first = NewBlankMap(frame, 900, 700, 1);
    ASSERT_NE(first, nullptr);
    CVLTView* firstView = frame->GetCurrentView();
    ASSERT_NE(firstView, nullptr);
    ASSERT_NE(frame->m_layersWnd, nullptr);
    CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
    ASSERT_NE(tree, nullptr);
    std::vector<bool> state = tree->GetExpandedState();
    ASSERT_FALSE(state.empty()) << "the tree has branches to expand";
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = i % 2 == 0;
    tree->SetExpandedState(state);
    const std::vector<bool> firstState = tree->GetExpandedState();

    // a second map becomes active: the first keeps its tree's expansion
    CVizOdirazaDoc* second = NewBlankMap(frame, 900, 700, 2);
    ASSERT_NE(second, nullptr);
    CVLTView* secondView = frame->GetCurrentView();
    ASSERT_NE(secondView, firstView);
    EXPECT_EQ(firstState, first->DocVarsGetPointer()->GetLayersExpansionState());
    EXPECT_EQ(firstState, firstView->GetLayersExpansionState());

    std::vector<bool> other = tree->GetExpandedState();
    for (size_t i = 0; i < other.size(); ++i)
        other[i] = i % 2 == 1;
    tree->SetExpandedState(other);
    const std::vector<bool> secondState = tree->GetExpandedState();

    // back to the first map: the second keeps its own, the tree shows the first's again
    firstView->Activate(true);
    PumpFor(200);
    EXPECT_EQ(secondState, second->DocVarsGetPointer()->GetLayersExpansionState());
    EXPECT_EQ(firstState, tree->GetExpandedState());
}

} // namespace
