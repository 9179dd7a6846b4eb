// A legend's samples drawn, joined and taken back with Edit > Undo and Redo on a shown frame: the
// legend on the window shows the samples the map holds with their own texts beside them, as a
// full re-render of the whole map draws it, and no text of a sample the step took away.
#include <wx/image.h>
#include <wx/uiaction.h>
#include "BarsOnAMap.h"
#include "items/annotation/LegendItem.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
long DifferingPixels(const wxImage& a, const wxImage& b);
} // namespace viewtest

using Gdiplus::PointF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

class CityLegendUndo : public BarsOnAMap
{
protected:
    void SetUp() override
    {
        BarsOnAMap::SetUp();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler());
        Open();
    }

    void Create(ToolSubType tool) { Tool(tool, TOOL_TYPE_CREATE); }

    // A route clicked point by point, finished as a user does by choosing the select tool.
    void Route(ToolSubType tool, PointF from, PointF to)
    {
        Create(tool);
        window->SetFocus();
        ClickMap(from);
        ClickMap(to);
        Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
    }

    CLegendItem* Legend()
    {
        return Items(ITEM_LEGEND).size() == 1 ? dynamic_cast<CLegendItem*>(Items(ITEM_LEGEND).front()) : nullptr;
    }

    // The window as it shows the map now against what it showed at an earlier step.
    void ExpectShown(const wxImage& expected, const char* what)
    {
        const wxImage shown = Shown();
        EXPECT_EQ(viewtest::DifferingPixels(shown, expected), 0) << what << ": the legend shows another picture";
        wxString shots;
        if (HasFailure() && wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty()) {
            shown.SaveFile(shots + "/legend-undo-" + what + "-shown.png", wxBITMAP_TYPE_PNG);
            expected.SaveFile(shots + "/legend-undo-" + what + "-expected.png", wxBITMAP_TYPE_PNG);
        }
    }
};

// A river drawn into a legend, taken back and drawn again: the window shows the legend as it was
// before the river, its text gone with it, and then as it was with the river and its text.
TEST_F(CityLegendUndo, UndoAndRedoOfASampleTakeItsTextAlong)
{
    Create(TOOL_LEGEND);
    DragMap(PointF(200, 150), PointF(600, 450));
    ASSERT_NE(Legend(), nullptr);
    const wxImage empty = Shown();
    Route(TOOL_RIVER, PointF(240, 300), PointF(320, 300));
    ASSERT_EQ(Legend()->riverSamples.size(), 1u) << "the river went into the legend";
    const wxImage drawn = Shown();

    Menu(kUndo);
    ASSERT_TRUE(Legend()->riverSamples.empty());
    ExpectShown(empty, "undone");

    Menu(kRedo);
    ASSERT_EQ(Legend()->riverSamples.size(), 1u);
    ExpectShown(drawn, "redone");
}

// Two roads joined by a third into one sample, the join taken back and made again: the window shows
// each road with its own text again, as before the join, and not the joined road's text; then the
// joined road as it was.
TEST_F(CityLegendUndo, UndoOfAJoinShowsEachRoadWithItsText)
{
    Create(TOOL_LEGEND);
    DragMap(PointF(200, 150), PointF(600, 450));
    ASSERT_NE(Legend(), nullptr);
    Route(TOOL_ROAD, PointF(240, 200), PointF(320, 200));
    Route(TOOL_ROAD, PointF(240, 320), PointF(320, 320));
    ASSERT_EQ(Legend()->roadSamples.size(), 2u);
    const wxImage two = Shown();
    Route(TOOL_ROAD, PointF(320, 200), PointF(320, 320));
    ASSERT_EQ(Legend()->roadSamples.size(), 1u) << "the third road joined the two";
    const wxImage joined = Shown();

    Menu(kUndo);
    ASSERT_EQ(Legend()->roadSamples.size(), 2u);
    ExpectShown(two, "join-undone");

    Menu(kRedo);
    ASSERT_EQ(Legend()->roadSamples.size(), 1u);
    ExpectShown(joined, "join-redone");
}

// A road drawn from the end of a road sample joins it, and that sample is then taken in by a second
// one and goes: the road tool still draws afterwards, on the map and in the legend, and after the
// join is taken back.
TEST_F(CityLegendUndo, RoadsDrawAfterAJoin)
{
    Create(TOOL_LEGEND);
    DragMap(PointF(200, 150), PointF(600, 450));
    ASSERT_NE(Legend(), nullptr);
    Route(TOOL_ROAD, PointF(240, 200), PointF(320, 200));
    Route(TOOL_ROAD, PointF(240, 320), PointF(320, 320));
    Route(TOOL_ROAD, PointF(320, 200), PointF(320, 320));
    ASSERT_EQ(Legend()->roadSamples.size(), 1u) << "the third road joined the two";

    Route(TOOL_ROAD, PointF(60, 520), PointF(180, 540));
    EXPECT_EQ(Items(ITEM_ROAD).size(), 1u) << "the road drawn on the map is not there";
    Route(TOOL_ROAD, PointF(240, 400), PointF(320, 400));
    EXPECT_EQ(Legend()->roadSamples.size(), 2u) << "the road drawn into the legend is not there";

    Menu(kUndo);
    Menu(kUndo);
    Menu(kUndo);
    ASSERT_EQ(Legend()->roadSamples.size(), 2u) << "the join is taken back";
    Route(TOOL_ROAD, PointF(240, 420), PointF(320, 420));
    EXPECT_EQ(Legend()->roadSamples.size(), 3u) << "the road drawn after the undo is not there";
}

} // namespace
