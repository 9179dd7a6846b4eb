// A row drag in the layers tree interrupted by a dialog opening under it (an auto-save's failure
// told while the button is held): the dialog takes the mouse, the drag ends as cancelled, and a
// later click on a row moves nothing.
#include <vector>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "LayersAgainstMap.h"
#include "items/core/Item.h"
#include "items/landmass/LandmassItem.h"

namespace {

class LayersDragInterrupted : public layersrows::AgainstMap
{};

} // namespace

TEST_F(LayersDragInterrupted, ADialogOpeningMidDragCancelsItAndALaterClickMovesNothing)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tree()->ExpandAll();
    Settle();
    std::vector<CItem*>& features = Landmasses()[1]->lists[ITEM_FEATURE];
    ASSERT_GE(features.size(), 4u);
    const std::vector<CItem*> order = features;
    const std::vector<std::uint8_t> before = FileFormBytes(doc->DocVarsGetPointer());

    // the first feature's row pressed and dragged half way to the fourth's
    const wxPoint from = OnLabel(RowOf(features[0])), to = OnLabel(RowOf(features[3]));
    MovePointerUntilReceived(from);
    wxUIActionSimulator sim;
    sim.MouseDown();
    PumpFor(60);
    for (int i = 1; i <= 4; ++i) {
        const wxPoint at(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
        sim.MouseMove(at);
        PumpUntil([&] { return wxGetMousePosition() == at; }, 2000);
        PumpFor(30);
    }
    ASSERT_TRUE(Tree()->IsItemDragging()) << "no drag began";

    // a dialog opens; the user lets go of the button over it and answers it
    DialogScript script([&](wxDialog* dialog) {
        dialog->CallAfter([dialog] {
            wxUIActionSimulator().MouseUp();
            PumpFor(100);
            dialog->EndModal(wxID_OK);
        });
        return int(wxID_NONE);
    });
    {
        wxDialog told(frame, wxID_ANY, "Veltrana");
        EXPECT_EQ(told.ShowModal(), wxID_OK);
    }
    Settle();
    EXPECT_FALSE(Tree()->IsItemDragging()) << "the drag is left under way";

    // a later click on another row only selects it
    PastTheDoubleClickTime();
    ClickRow(RowOf(features[2]));
    EXPECT_TRUE(features == order) << "a later click dropped the dragged row";
    EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "the map changed";
    EXPECT_EQ(Selected(), std::vector<int> {features[2]->GetItemID()});
}
