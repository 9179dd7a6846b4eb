// Tools > Reduce Points: the tolerance from the dialog, the report of the point counts, one undo
// step on success, the failure message and no step when nothing is removed, and when it is
// enabled.
#include "ViewCommandSupport.h"
#include <wx/textctrl.h>
#include "dialogs/edit/ReducePointsDlg.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Shows the reduce points dialog, types the range into its field and presses its OK; the range
// it accepted is written to `accepted`. Other dialogs (the report) are answered with OK.
int TypeRange(wxDialog* dialog, const wxString& range, double* accepted = nullptr)
{
    // The cast tells the dialogs apart: it gives null for the report that follows the reduction,
    // which is then simply answered with OK.
    auto* reduce = dynamic_cast<CReducePointsDlg*>(dialog);
    if (reduce == nullptr)
        return int(wxID_OK);
    // The typing is queued to run once the dialog is handling events. The captures are copies, so
    // the double behind accepted has to outlive the dialog.
    reduce->CallAfter([reduce, range, accepted] {
        reduce->GetField()->SetValue(range);
        wxCommandEvent ok(wxEVT_BUTTON, CReducePointsDlg::ID_OK);
        // An event built by hand has no sender, so the button is filled in as a real click would
        // do.
        ok.SetEventObject(reduce->FindWindow(CReducePointsDlg::ID_OK));
        reduce->GetEventHandler()->ProcessEvent(ok);
        // Read after the OK handler has run, so this is the range the dialog took over and not
        // merely the text that was typed.
        if (accepted != nullptr)
            *accepted = reduce->GetToleranceValue();
    });
    return int(wxID_NONE);
}

// There is no SetUp here, so each test calls Open itself before it adds regions.
struct MapViewReduce : MapViewFixture {
    // A region along the outline of the rectangle with `perSide` points on every side, clicked
    // at the corners (the reduction keeps the clicked points).
    CItem* Region(RectF r, int perSide)
    {
        CItem* region = AddChild(ITEM_REGION, r);
        std::vector<PointF> points;
        for (int side = 0; side < 4; ++side)
            for (int k = 0; k < perSide; ++k) {
                // t stops short of 1, so each corner is written once, by the side that starts
                // there. With 30 points a side, a 120 wide top edge gets a point every 4 units and
                // the outline has 4 x 30 = 120 points; with 1 a side only the corners remain.
                const float t = float(k) / float(perSide);
                // The fifth entry repeats the first, which gives the last side an end point at
                // corners[side + 1].
                const PointF corners[5] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height},
                                           {r.X, r.Y + r.Height}, {r.X, r.Y}};
                points.push_back(PointF(corners[side].X + (corners[side + 1].X - corners[side].X) * t,
                                        corners[side].Y + (corners[side + 1].Y - corners[side].Y) * t));
            }
        GraphicsPath path, click;
        path.AddPolygon(points.data(), int(points.size()));
        const PointF corners[4] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
        click.AddPolygon(corners, 4);
        region->SetBothItemPaths(&path, &click);
        return region;
    }
    // Selects through the child's bounds and adds to what is already selected, so a test that
    // wants one item must deselect first.
    void Select(CItem* child) { base->SelectChildren(child->GetBounds(false), PointF(-1, -1), true); }
};

TEST_F(MapViewReduce, ReportsTheCountsAndRecordsOneStep)
{
    Open();
    CItem* region = Region(RectF(40, 40, 120, 90), 30);
    ASSERT_EQ(120, region->GetItemPath()->GetPointCount());
    Select(region);
    // Taken after the region is built, so that UndoAll counts the step of the command and not the
    // set-up.
    doc->CreateDocVarsBaseline(10);
    // No range can be -1 here, so the value shows if the dialog never came up.
    double asked = -1;
    DialogAnswer answer([&](wxDialog* dialog) {
        if (dynamic_cast<CReducePointsDlg*>(dialog) != nullptr) {
            EXPECT_EQ("Reduce Points", dialog->GetTitle());
        }
        return TypeRange(dialog, "8.0", &asked);
    });
    Command(view.get(), 8103);
    EXPECT_EQ(8.0, asked);
    const int after = region->GetItemPath()->GetPointCount();
    // The exact count is left to the reduction. It must drop below 120, yet not under 4, as the
    // four clicked corners are kept.
    EXPECT_LT(after, 120);
    EXPECT_GE(after, 4);
    ASSERT_EQ(1u, answer.messages.size());
    EXPECT_EQ(wxString::Format("Reduce points successful:\n  Original Point Count: 120\n  Final Point Count: %d\n",
                               after),
              answer.messages[0]);
    EXPECT_EQ("", answer.captions[0]);
    EXPECT_EQ("Undo Reduce Points Region", doc->GetUndoString());
    EXPECT_EQ(1, UndoAll(doc.get()));
}

TEST_F(MapViewReduce, NothingRemovedIsReportedAndRecordsNothing)
{
    Open();
    // One point a side leaves just the four clicked corners, so there is nothing the reduction may
    // remove.
    CItem* region = Region(RectF(40, 40, 300, 200), 1);
    Select(region);
    doc->CreateDocVarsBaseline(10);
    DialogAnswer answer([](wxDialog* dialog) { return TypeRange(dialog, "1.0"); });
    Command(view.get(), 8103);
    ASSERT_EQ(1u, answer.messages.size());
    EXPECT_EQ("Reduce points operation was not able to simplify shape", answer.messages[0]);
    EXPECT_EQ(4, region->GetItemPath()->GetPointCount());
    EXPECT_EQ(0, UndoAll(doc.get()));
}

TEST_F(MapViewReduce, CancelChangesNothing)
{
    Open();
    // With 120 points the shape could be reduced, so an unchanged count is due to the cancel.
    CItem* region = Region(RectF(40, 40, 300, 200), 30);
    Select(region);
    doc->CreateDocVarsBaseline(10);
    DialogAnswer answer([](wxDialog*) { return int(wxID_CANCEL); });
    Command(view.get(), 8103);
    // One dialog seen means that no report followed the cancelled one.
    EXPECT_EQ(1u, answer.seen.size());
    EXPECT_EQ(120, region->GetItemPath()->GetPointCount());
    EXPECT_EQ(0, UndoAll(doc.get()));
}

TEST_F(MapViewReduce, EnabledForOneReducibleItem)
{
    Open();
    CItem* region = Region(RectF(40, 40, 100, 80), 5);
    CItem* other = Region(RectF(200, 150, 60, 60), 5);
    CItem* feature = AddChild(ITEM_FEATURE, RectF(300, 40, 30, 30));
    // Nothing is selected yet, which is the first of the disabled cases.
    EXPECT_FALSE(Update(view.get(), 8103).enabled);
    base->SetSelected(true, PointF(0, 0), *view->GetAppData());
    EXPECT_FALSE(Update(view.get(), 8103).enabled) << "the base landmass alone";
    view->DeselectAllItems(false, false, nullptr);
    Select(region);
    EXPECT_TRUE(Update(view.get(), 8103).enabled);
    // The first region is still selected, so this makes two, each of which would be accepted
    // alone.
    Select(other);
    EXPECT_FALSE(Update(view.get(), 8103).enabled) << "two items";
    // Clears both regions, so that the next check fails on the kind of item and not on the number
    // selected.
    view->DeselectAllItems(false, false, nullptr);
    Select(feature);
    EXPECT_FALSE(Update(view.get(), 8103).enabled) << "a feature";
}

} // namespace
