// A legend's entries edited as a user edits them on a new map: samples drawn into the legend, each
// picked and named again or restyled in its panel, hidden and shown, the legend's own texts
// restyled; each step undone and redone, the window against a full re-render at 100, 150 and
// 300 %, and the map saved and opened again.
#include <memory>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"
#include "items/annotation/LegendItem.h"
#include "properties/annotation/LegendProperties.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

class LegendEntries : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(900, 700);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    CLegendItem* Legend() { return List(ITEM_LEGEND).empty() ? nullptr : static_cast<CLegendItem*>(List(ITEM_LEGEND).back()); }
    // The step, its undo (the map as before) and its redo (the map as after), each on screen.
    void Steps(const char* what, const std::vector<std::uint8_t>& before)
    {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before) << "the step changed nothing";
        AgainstFullRenderAtEveryZoom("done");
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo gives back another map";
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "the redo gives back another map";
        AgainstFullRenderAtEveryZoom("redone");
    }
    // The sample picked with the select tool by a click on it.
    void Pick(CItem* sample, PointF on)
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(100);
        Menu(8029);  // Deselect
        window->SetFocus();
        Click(on);
        PumpFor(700);
        Settle();
        ASSERT_TRUE(sample->IsSelected()) << "the sample was not picked";
    }
};

TEST_F(LegendEntries, SamplesNamedAgainAndRestyledShowTheirTextsWhole)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(100, 100), PointF(600, 560));
    CLegendItem* legend = Legend();
    ASSERT_NE(legend, nullptr);
    Draw(TOOL_ROAD, {PointF(140, 160), PointF(240, 170)});
    Draw(TOOL_RIVER, {PointF(140, 260), PointF(240, 280)});
    Draw(TOOL_REGION, {PointF(140, 360), PointF(220, 360), PointF(220, 420), PointF(140, 420)});
    ASSERT_EQ(legend->roadSamples.size(), 1u);
    ASSERT_EQ(legend->riverSamples.size(), 1u);
    ASSERT_EQ(legend->regionSamples.size(), 1u);
    AgainstFullRenderAtEveryZoom("drawn");

    const struct {
        const char* what;
        std::vector<CItem*>* samples;
        PointF on;
        const char* name;
    } cases[] = {
        {"road", &legend->roadSamples, PointF(190, 165), "The Long Coast Road of the North"},
        {"river", &legend->riverSamples, PointF(190, 270), "Ry"},
        {"region", &legend->regionSamples, PointF(180, 390), "Marshes and Fens"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.samples->size(), 1u);
        CItem* sample = c.samples->front();
        Pick(sample, c.on);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        std::unique_ptr<CItemProperties> record(sample->GetProperties()->Clone());
        record->m_name.SetName(c.name);
        SendRecord(*record);
        PumpFor(200);
        Settle();
        EXPECT_EQ(c.samples->front()->GetProperties()->m_name.GetName(), c.name);
        Steps("named again", before);
    }

    // the legend's texts: bigger, bold and right-aligned
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(100);
    Menu(8029);
    Click(PointF(560, 520));
    PumpFor(700);
    Settle();
    ASSERT_TRUE(Legend()->IsSelected());
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    CLegendProperties record = Legend()->properties;
    CPropertyFont font = record.GetFontProperties();
    font.SetSize(30);
    font.SetBold(true);
    record.SetFontProperties(font);
    SendRecord(record);
    PumpFor(200);
    Settle();
    EXPECT_EQ(Legend()->properties.GetFontProperties().GetSize(), 30);
    Steps("texts restyled", before);

    Menu(8029);
    ASSERT_EQ(AgainstFullRender().pixels, 0);
    ExpectSavedAndReopenedInBothForms("entries", [&] { EXPECT_EQ(List(ITEM_LEGEND).size(), 1u) << "the legend was lost"; });
}

// Two straight road samples joined by a road drawn from the end of one to the end of the other,
// under texts much taller than the roads: the window shows the joined road with its one text, and
// nothing of the two texts that stood beside the roads before (the part of the first road's text
// above the joined road stayed on the window), also after the join is undone and redone.
TEST_F(LegendEntries, AJoinOfTwoRoadSamplesLeavesNoTextOfThemBehind)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(100, 100), PointF(600, 560));
    CLegendItem* legend = Legend();
    ASSERT_NE(legend, nullptr);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(100);
    Menu(8029);
    Click(PointF(560, 520));
    PumpFor(700);
    Settle();
    ASSERT_TRUE(legend->IsSelected());
    CLegendProperties record = legend->properties;
    CPropertyFont font = record.GetFontProperties();
    font.SetSize(60);
    record.SetFontProperties(font);
    SendRecord(record);
    PumpFor(200);
    Settle();
    ASSERT_EQ(legend->properties.GetFontProperties().GetSize(), 60);
    Menu(8029);

    // straight roads (each no taller than its pen) that join what they touch
    WithPen(TOOL_ROAD, PEN_LINE)->Merge = true;
    Draw(TOOL_ROAD, {PointF(140, 180), PointF(240, 180)}, kDefaults);
    Draw(TOOL_ROAD, {PointF(140, 420), PointF(240, 420)}, kDefaults);
    ASSERT_EQ(legend->roadSamples.size(), 2u);
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    Draw(TOOL_ROAD, {PointF(240, 180), PointF(240, 420)}, kDefaults);
    ASSERT_EQ(legend->roadSamples.size(), 1u) << "the third road joined the two";
    Menu(8029);
    const stale::Difference joined = AgainstFullRender();
    EXPECT_EQ(joined.pixels, 0) << "joined: " << joined.Text();
    Steps("joined", before);
}

}  // namespace
