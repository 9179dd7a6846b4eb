// The number fields of the plot, building and link panels as the properties window creates them:
// each id with its slider range and unit, and the captions that carry ids of their own.
#include "PanelDriving.h"
#include "controls/SliderFrame.h"
#include "panels/annotation/LinkPropPanel.h"
#include "panels/city/BuildingPropPanel.h"
#include "panels/city/PlotPropPanel.h"

namespace {

using CityPanelTables = PanelMapFixture;

// Each id is looked up inside the panel that must hold it, so a control created in the wrong panel
// fails here as surely as a missing one. A first table checks slider limits and units, a second
// the captions, and the last lines check entries of the choice controls by index.
TEST_F(CityPanelTables, NumberFieldsCarryTheirRangesAndUnits)
{
    wxWindow* plot = properties->GetPlotPanel();
    wxWindow* building = properties->GetBuildingPanel();
    wxWindow* link = properties->GetLinkPanel();
    const struct {
        wxWindow* panel;
        int id;
        int min;
        int max;
        const char* units;
    } fields[] = {
        {plot, 12604, 1, 30, "px"},       {plot, 12605, 1, 100, "%"},       {plot, 12609, 0, 360, "°"},
        {plot, 12610, 10, 200, "%"},      {plot, 12611, 1, 100, "%"},       {plot, 12616, 1, 100, "%"},
        {building, 9504, 20, 200, "px"},  {building, 9508, 1, 10, "px"},    {building, 9513, 1, 30, "px"},
        {building, 9514, 1, 100, "%"},    {building, 9518, 0, 360, "°"},    {building, 9519, 10, 200, "%"},
        {building, 9520, 1, 100, "%"},    {building, 9527, 0, 360, "°"},    {building, 9528, 10, 200, "%"},
        {building, 9529, 1, 100, "%"},    {building, 9534, 1, 100, "%"},    {link, 11807, 10, 100, "%"},
    };
    for (const auto& f : fields) {
        // The loop shares its checks between all rows, so the trace names the failing id.
        SCOPED_TRACE(f.id);
        // The cast gives null for a missing id as well as for a control of another class; the
        // assert below catches both before the field is used.
        auto* field = dynamic_cast<wxComboSlider*>(f.panel->FindWindow(f.id));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMin(), f.min);
        EXPECT_EQ(field->GetSliderPopup()->GetSlider()->GetMax(), f.max);
        // The degree sign is not ASCII, so the expected unit is decoded explicitly as UTF-8
        // instead of by the current locale.
        EXPECT_EQ(field->GetUnits(), wxString::FromUTF8(f.units));
    }
    const struct {
        wxWindow* panel;
        int id;
        const char* caption;
    } captions[] = {{plot, 12612, "Blend"},   {building, 9522, "Blend"}, {building, 9530, "Blend"},
                    {link, 11802, "Shape"},   {link, 11804, "Color"},    {link, 11806, "Opacity"},
                    {link, 11808, "File"},    {building, 9505, "Roof"},  {building, 9511, "Outline"},
                    {building, 9515, "Texture"}, {building, 9532, "Solid Fill"}, {plot, 12602, "Outline"},
                    {plot, 12606, "Texture"}, {plot, 12614, "Solid Fill"}};
    for (const auto& c : captions) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.panel->FindWindow(c.id), nullptr);
        // The label is read through the base window class, so the kind of control does not matter.
        EXPECT_EQ(c.panel->FindWindow(c.id)->GetLabel(), c.caption);
    }
    // the light source directions and the blend modes, in their value order
    auto* light = dynamic_cast<wxChoice*>(building->FindWindow(9510));
    ASSERT_NE(light, nullptr);
    // Asserting the count first keeps index 3, the last entry, within range.
    ASSERT_EQ(light->GetCount(), 4u);
    EXPECT_EQ(light->GetString(3), "Bottom right");
    EXPECT_EQ(dynamic_cast<wxChoice*>(building->FindWindow(9531))->GetString(0), "Multiply");
    EXPECT_EQ(dynamic_cast<wxChoice*>(plot->FindWindow(12613))->GetString(1), "Additive");
}

} // namespace
