// Contour regions and water of different types selected together: the panel shows the type
// choice with no selection, and the rows that follow the type (and the contour panel's Level
// choice, which follows the level count) are those of an item the selection holds, whatever was
// selected before.
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "panels/overland/LakePropPanel.h"
#include "panels/terrain/ContourRegionPropPanel.h"
#include "properties/overland/ContourRegionProperties.h"
#include "properties/overland/LakeProperties.h"
#include "windows/PropertiesWndWx.h"

using Gdiplus::PointF;

namespace {

class AreaPanelMixedType : public stale::Fixture, public ::testing::WithParamInterface<int>
{
protected:
    struct Kind {
        const char* name;
        ToolSubType tool;
        ItemType kind;
        int typeChoice;   // the id of the panel's type choice
        std::function<wxWindow*(CPropertiesWndWx*)> panel;
        std::function<CItemProperties*(CPropertiesWndWx*)> record;
        std::function<void(CItemProperties&, int type, int levels)> setType;
    };
    static std::vector<Kind> Kinds()
    {
        return {
            {"contour regions", TOOL_CONTOUR, ITEM_CONTOUR_REGION, 16705,
             [](CPropertiesWndWx* w) -> wxWindow* { return w->GetContourRegionPanel(); },
             [](CPropertiesWndWx* w) -> CItemProperties* { return &w->GetContourRegionPanel()->m_properties; },
             [](CItemProperties& r, int type, int levels) {
                 auto& contour = static_cast<CContourRegionProperties&>(r);
                 contour.m_shoreEdge.SetType(EdgeType(type));
                 contour.m_shoreEdge.SetLevel(levels);
                 // the line takes the shade colour: a shade-line contour leaves its line colour off
                 contour.SetLineIsShadeColor(true);
             }},
            {"water", TOOL_LAKE, ITEM_WATER, 11014,
             [](CPropertiesWndWx* w) -> wxWindow* { return w->GetLakePanel(); },
             [](CPropertiesWndWx* w) -> CItemProperties* { return &w->GetLakePanel()->m_properties; },
             [](CItemProperties& r, int type, int) {
                 auto& lake = static_cast<CLakeProperties&>(r);
                 lake.m_shoreEdge.SetShow(true);
                 lake.m_shoreEdge.SetType(EdgeType(type));
             }},
        };
    }

    // Every control of the panel with whether it is enabled (and a choice's number of items), a
    // line each.
    static void EnabledStates(wxWindow* window, std::ostringstream& out)
    {
        for (wxWindow* child : window->GetChildren()) {
            out << child->GetId() << " " << wxString(child->GetClassInfo()->GetClassName()).utf8_string() << " \""
                << child->GetLabel().utf8_string() << "\": " << (child->IsEnabled() ? "on" : "off");
            if (auto* choice = dynamic_cast<wxChoice*>(child))
                out << ", " << choice->GetCount() << " items";
            out << "\n";
            EnabledStates(child, out);
        }
    }
    std::string EnabledStates(wxWindow* panel)
    {
        std::ostringstream out;
        EnabledStates(panel, out);
        return out.str();
    }
    static std::string Differences(const std::string& a, const std::string& b)
    {
        std::istringstream x(a), y(b);
        std::string l, r, out;
        while (std::getline(x, l) && std::getline(y, r))
            if (l != r)
                out += l + "  /  " + r + "\n";
        return out;
    }
    void ClickAlone(CItem* item)
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        view->ForcedDeselectAllItems(true);
        Settle();
        Click(item->FindCentroid(nullptr));
        Settle();
        ASSERT_EQ(view->GetVectorSelectedIDs(), std::vector<int> {item->GetItemID()});
    }
};

TEST_P(AreaPanelMixedType, AMixedTypeSelectionShowsTheRowsOfATypeItHoldsWhateverWasSelectedBefore)
{
    const Kind k = Kinds()[size_t(GetParam())];
    Open();
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);
    // two side by side (Shade, then Outline), a third apart (ShadeLine for contours, Sketch
    // for water)
    const std::vector<std::vector<PointF>> shapes = {
        {PointF(100, 100), PointF(300, 100), PointF(300, 300), PointF(100, 300)},
        {PointF(400, 100), PointF(600, 100), PointF(600, 300), PointF(400, 300)},
        {PointF(700, 450), PointF(900, 450), PointF(900, 650), PointF(700, 650)}};
    const int types[] = {EDGE_TYPE_SHADE, EDGE_TYPE_OUTLINE,
                         k.kind == ITEM_WATER ? EDGE_TYPE_SKETCH : EDGE_TYPE_SHADELINE};
    const int levels[] = {4, 3, 6};
    for (const std::vector<PointF>& shape : shapes)
        Draw(k.tool, shape);
    std::vector<CItem*> items = List(k.kind);
    ASSERT_EQ(items.size(), 3u);
    CPropertiesWndWx* properties = frame->m_propertiesWnd;
    std::vector<std::string> alone;
    for (size_t i = 0; i < items.size(); ++i) {
        ClickAlone(items[i]);
        if (HasFatalFailure())
            return;
        std::unique_ptr<CItemProperties> record(k.record(properties)->Clone());
        k.setType(*record, types[i], levels[i]);
        SendRecord(*record);
        PumpFor(100);
        Settle();
        // selected again, the panel shows the item's own record
        ClickAlone(items[i]);
        if (HasFatalFailure())
            return;
        auto* type = dynamic_cast<wxChoice*>(k.panel(properties)->FindWindow(k.typeChoice));
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->GetSelection(), types[i]);
        alone.push_back(EnabledStates(k.panel(properties)));
    }
    ASSERT_NE(alone[0], alone[1]) << "the two types in the selection enable the same rows";
    // the first two picked with a box, after each of the three was selected alone
    std::vector<std::string> mixed;
    for (CItem* before : items) {
        SCOPED_TRACE("after the item of type " +
                     std::to_string(types[before == items[0] ? 0 : before == items[1] ? 1 : 2]));
        ClickAlone(before);
        if (HasFatalFailure())
            return;
        frame->ToolSelection(TOOL_BOX_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle();
        Drag(PointF(50, 40), PointF(650, 360));
        Settle();
        std::vector<int> ids = view->GetVectorSelectedIDs();
        std::sort(ids.begin(), ids.end());
        std::vector<int> two {items[0]->GetItemID(), items[1]->GetItemID()};
        std::sort(two.begin(), two.end());
        ASSERT_EQ(ids, two) << "the box did not pick the first two";
        wxWindow* panel = k.panel(properties);
        ASSERT_TRUE(panel->IsShown());
        EXPECT_EQ(dynamic_cast<wxChoice*>(panel->FindWindow(k.typeChoice))->GetSelection(), wxNOT_FOUND);
        mixed.push_back(EnabledStates(panel));
    }
    EXPECT_EQ(Differences(mixed[0], mixed[1]), "") << "the same selection after the Shade and the Outline items";
    EXPECT_EQ(Differences(mixed[0], mixed[2]), "") << "the same selection after the Shade and the third item";
    // the rows that differ between the first two items alone (the name field, off for several
    // items, is not one of them)
    const auto typeRows = [&](const std::string& states) {
        std::istringstream x(alone[0]), y(alone[1]), z(states);
        std::string a, b, c, out;
        while (std::getline(x, a) && std::getline(y, b) && std::getline(z, c))
            if (a != b)
                out += c + "\n";
        return out;
    };
    EXPECT_TRUE(typeRows(mixed[2]) == typeRows(alone[0]) || typeRows(mixed[2]) == typeRows(alone[1]))
        << "after the third item, the rows are of neither selected type:\n"
        << typeRows(mixed[2]) << "the first:\n" << typeRows(alone[0]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AreaPanelMixedType, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "ContourRegions" : "Water");
                         });

} // namespace
