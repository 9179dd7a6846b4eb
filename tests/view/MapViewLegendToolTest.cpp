// The legend tool driven as a user drives it, by the simulator on the map window of a shown
// frame (under Xvfb) at zoom 1: a legend box dragged over an island and a label typed inside it
// show on the screen as the same legend dragged over open sea does.
#include "ViewTestSupport.h"
#include <wx/uiaction.h>
#include "frame/EventRecord.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LegendItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

class FrameEvents : public EventRecorder
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        FreeEventRecord(event);
        return true;
    }
};

struct LegendTool : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(460, 340);
        Open();
        GetViewHost().frame = &events;
        GetViewHost().advancedSettings.centerZoomedOut = false;
        CToolSettings& legend = GetViewHost().tools.legend;
        legend.PenType = PEN_SHAPE;
        legend.ShapeKind = 0;
        legend.DrawMode = 0;
        CLabelToolSettings& label = GetViewHost().tools.label;
        label.LabelKind = LABEL_TYPE_POINT;
        label.PenType = PEN_LINE;
        label.Following = false;
        ASSERT_EQ(view->ViewToMapCoordinates(PointF(100, 100)).X, 100.0f) << "window and map pixels agree";
        // an island over (230, 30) to (440, 200)
        island = new CLandmassItem();
        const PointF corners[] = {PointF(230, 30), PointF(440, 30), PointF(440, 200), PointF(230, 200)};
        GraphicsPath coast;
        coast.AddPolygon(corners, 4);
        island->SetBothItemPaths(&coast, &coast);
        island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        island->SetAppData(*view->GetAppData());
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        island->PreRenderCombined(false, wxString(), RectF(), false);
        doc->CreateDocVarsBaseline(50);
        window->SetFocus();
        sim.MouseMove(window->ClientToScreen(wxPoint(450, 330)));
        Pump(60);
    }
    void TearDown() override
    {
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
    }
    // A legend box dragged with the legend tool, filled opaque so that it hides what lies under it.
    void DragLegend(wxPoint from, wxPoint to)
    {
        view->SetTool(TOOL_LEGEND, TOOL_TYPE_CREATE, true, true, false);
        Pump();
        auto* tool = dynamic_cast<CLegendItem*>(view->GetToolItemOf(TOOL_LEGEND));
        ASSERT_NE(tool, nullptr);
        CLegendProperties record = tool->GetItemProperties();
        CPropertySolidFill fill = record.GetFillProperties();
        fill.SetShow(true);
        fill.SetColor(Color(255, 200, 40, 40));
        fill.SetOpacity(100);
        record.SetFillProperties(fill);
        CPropertyTexture texture = record.GetTextureProperties();
        texture.SetShow(false);
        record.SetTextureProperties(texture);
        tool->SetProperties(&record);
        sim.MouseMove(window->ClientToScreen(from));
        Pump(40);
        sim.MouseDown();
        Pump(40);
        for (int step = 1; step <= 4; ++step) {
            sim.MouseMove(window->ClientToScreen(from + (to - from) * step / 4));
            Pump(40);
        }
        sim.MouseUp();
        Pump(100);
    }
    // A point label typed at the point, finished by a click on the map's empty corner.
    void TypeLabel(wxPoint at, const char* text)
    {
        view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, true, true, false);
        Pump();
        sim.MouseMove(window->ClientToScreen(at));
        Pump(40);
        sim.MouseClick();
        Pump(500);
        sim.Text(text);
        Pump(60);
        sim.MouseMove(window->ClientToScreen(wxPoint(30, 320)));
        Pump(40);
        sim.MouseClick();
        Pump(500);
    }
    std::vector<CItem*>& Legends(CLandmassItem* landmass) { return landmass->lists[ITEM_LEGEND]; }

    FrameEvents events;
    wxUIActionSimulator sim;
    CLandmassItem* island = nullptr;
};

TEST_F(LegendTool, ALegendDraggedOverAnIslandShowsAsOneOverTheSeaAndTakesTheLabelTypedInIt)
{
    // over the island, then the same over the sea 240 pixels to the left
    const wxPoint shift(240, 0);
    DragLegend(wxPoint(20, 60) + shift, wxPoint(160, 170) + shift);
    TypeLabel(wxPoint(50, 110) + shift, "Ab");
    DragLegend(wxPoint(20, 60), wxPoint(160, 170));
    TypeLabel(wxPoint(50, 110), "Ab");

    // both belong to the base landmass, which draws legends, and each holds its label
    EXPECT_EQ(Legends(base).size(), 2u);
    EXPECT_TRUE(Legends(island).empty());
    EXPECT_TRUE(island->lists[ITEM_LABEL].empty());
    EXPECT_TRUE(base->lists[ITEM_LABEL].empty());
    std::vector<CItem*> legends = Legends(base);
    legends.insert(legends.end(), Legends(island).begin(), Legends(island).end());
    ASSERT_EQ(legends.size(), 2u);
    for (CItem* item : legends) {
        auto* legend = static_cast<CLegendItem*>(item);
        std::vector<CItem*>* labels = legend->GetItemArrayForItem(ITEM_LABEL);
        ASSERT_NE(labels, nullptr);
        ASSERT_EQ(labels->size(), 1u);
        EXPECT_EQ(static_cast<CLabelItem*>(labels->front())->GetText(), "Ab");
    }

    // the island's legend shows on the screen pixel for pixel as the one over the sea
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxImage shown = WindowPixels();
    ASSERT_TRUE(shown.IsOk());
    int differing = 0;
    for (int y = 62; y < 168; ++y)
        for (int x = 22; x < 158; ++x)
            for (int c = 0; c < 3; ++c)
                if (shown.GetData()[(y * shown.GetWidth() + x) * 3 + c] !=
                    shown.GetData()[(y * shown.GetWidth() + x + shift.x) * 3 + c]) {
                    ++differing;
                    break;
                }
    EXPECT_EQ(differing, 0) << "over the sea " << Describe(shown, 100, 140) << ", over the island "
                            << Describe(shown, 100 + shift.x, 140);
    EXPECT_TRUE(Near(shown, 100 + shift.x, 140, 0xC82828, 8)) << Describe(shown, 100 + shift.x, 140);
}

} // namespace
