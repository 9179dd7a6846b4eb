// The contour region panel in the frame's properties window, driven as a user does on a map with
// contour regions: its controls, the Level choice that follows the level count (also counts from
// a file beyond what the drawing shows), the controls that follow the contour type, per-level
// colours (a list shorter than the levels grows), the contour lines, the soft edge between the
// bands, sections that may all be off, the range check and the lock, with the results read from
// the contour regions.
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/statbox.h>

#include "DocumentBytes.h"
#include "TerrainPanelDriving.h"
#include "controls/SliderFrame.h"
#include "items/overland/ContourRegionItem.h"
#include "panels/terrain/ContourRegionPropPanel.h"

template <>
struct TerrainKind<CContourRegionPropPanel> {
    using Item = CContourRegionItem;
    static constexpr ItemType kind = ITEM_CONTOUR_REGION;
    static CContourRegionPropPanel* Of(CPropertiesWndWx* w) { return w->GetContourRegionPanel(); }
};

using namespace Gdiplus;

namespace {

enum : int {
    ID_OUTLINE = 16728,
    ID_TEXTURE = 16737,
    ID_FILL = 16750,
    ID_SOFT = 16755,
    ID_SPREAD = 16757,
    ID_CONTOURS = 16703,
    ID_TYPE_LABEL = 16704,
    ID_TYPE = 16705,
    ID_LEVELS = 16707,
    ID_SPACING = 16709,
    ID_OPACITY = 16711,
    ID_SOFT_EDGE = 16712,
    ID_LEVEL = 16715,
    ID_SHADE_LABEL = 16716,
    ID_SHADE = 16717,
    ID_LINE_LABEL = 16718,
    ID_LINE = 16719,
    ID_USE_SHADE = 16720,
    ID_STYLE_LABEL = 16722,
    ID_STYLE = 16723,
    ID_SIZE_LABEL = 16724,
    ID_SIZE = 16725,
    ID_PROG_FADE = 16726,
    ID_PROG_DASH = 16727,
};

constexpr int kContourCode = 29;

class ContourPanelTest : public TerrainPanelFixture<CContourRegionPropPanel>
{
protected:
    // A contour region with the kind's defaults and its sections on.
    CContourRegionItem* AddContour(float y)
    {
        CContourRegionItem* contour = AddItem(y);
        contour->properties = CContourRegionProperties();
        contour->properties.m_outline.SetShow(true);
        contour->properties.m_texture.SetShow(true);
        contour->properties.m_fill.SetShow(true);
        contour->properties.m_softEdge.SetShow(true);
        return contour;
    }
    wxChoice* Choice(int id) { return Control<wxChoice>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    std::vector<wxString> Levels()
    {
        std::vector<wxString> levels;
        for (unsigned int i = 0; i < Choice(ID_LEVEL)->GetCount(); ++i)
            levels.push_back(Choice(ID_LEVEL)->GetString(i));
        return levels;
    }
    static std::vector<wxString> Numbered(int count)
    {
        std::vector<wxString> levels;
        for (int i = 1; i <= count; ++i)
            levels.push_back(wxString::Format("%d", i));
        return levels;
    }
    wxColour Shown(int id) { return Control<wxColourPickerInvalidCtrl>(panel, id)->GetColour(); }
    static wxColour Opaque(Color c) { return wxColour(c.GetRed(), c.GetGreen(), c.GetBlue(), 255); }
    // A click on a hidden progressive box, as its toolkit reports it.
    void Toggle(int id, bool on)
    {
        Box(id)->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        wxCommandEvent clicked(wxEVT_CHECKBOX, id);
        clicked.SetEventObject(Box(id));
        clicked.SetInt(on ? 1 : 0);
        Box(id)->GetEventHandler()->ProcessEvent(clicked);
        PumpQueued();
    }
};

TEST_F(ContourPanelTest, ControlsStandUnderTheirIdsAndTheContoursHaveNoHeaderBox)
{
    const struct {
        int id;
        const char* text;   // a label's, box's or group's text; the unit of a field
        int min, max;       // a field's slider range
    } controls[] = {
        {ID_TYPE_LABEL, "Type", 0, 0}, {16706, "Levels", 0, 0}, {16708, "Spacing", 0, 0},
        {16710, "Opacity", 0, 0},      {ID_SOFT_EDGE, "Soft Edge", 0, 0}, {16713, "Color", 0, 0},
        {16714, "Level", 0, 0},        {ID_SHADE_LABEL, "Shade", 0, 0}, {ID_LINE_LABEL, "Line", 0, 0},
        {ID_USE_SHADE, "Use Shade Color", 0, 0}, {16721, "Line Options", 0, 0}, {ID_STYLE_LABEL, "Style", 0, 0},
        {ID_SIZE_LABEL, "Size", 0, 0}, {ID_PROG_FADE, "Progressive Fade", 0, 0},
        {ID_PROG_DASH, "Progressive Dash", 0, 0}, {ID_LEVELS, "", 2, 10}, {ID_OPACITY, "%", 1, 100},
        {ID_SIZE, "px", 1, 10},        {16734, "px", 1, 10}, {16743, "\xC2\xB0", 0, 360}, {ID_SPREAD, "px", 10, 300},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        wxWindow* control = panel->FindWindow(c.id);
        ASSERT_NE(control, nullptr);
        if (auto* field = dynamic_cast<wxComboSlider*>(control)) {
            EXPECT_EQ(field->GetUnits(), wxString::FromUTF8(c.text));
            wxSlider* slider = field->GetSliderPopup()->GetSlider();
            EXPECT_EQ(slider->GetMin(), c.min);
            EXPECT_EQ(slider->GetMax(), c.max);
        } else {
            EXPECT_EQ(control->GetLabel(), c.text);
        }
    }
    EXPECT_EQ(Choice(ID_TYPE)->GetString(2), "ShadeLine");
    EXPECT_EQ(Choice(ID_SPACING)->GetString(0), "Outer");
    EXPECT_EQ(Levels(), Numbered(3)) << "the new record's three levels";
    for (int id : {ID_SOFT_EDGE, ID_USE_SHADE, ID_PROG_FADE, ID_PROG_DASH})
        EXPECT_TRUE(Box(id)->Is3State()) << id;
    EXPECT_FALSE(Box(ID_PROG_FADE)->IsShown());
    EXPECT_FALSE(Box(ID_PROG_DASH)->IsShown());
    // the sections in their order
    const int order[] = {ID_OUTLINE, ID_TEXTURE, ID_CONTOURS, ID_FILL, ID_SOFT};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(Section(order[i - 1])->GetPosition().y, Section(order[i])->GetPosition().y);

    // a click where the Contours header's box would be changes nothing
    CContourRegionItem* contour = AddContour(100);
    Select({contour});
    ClickHeaderBox(Section(ID_CONTOURS));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(Section(ID_CONTOURS)->GetCheckState(), wxCHK_UNCHECKED);

    // all four shared headers on: only Contours collapses
    properties->CollapseNotShown();
    EXPECT_TRUE(Section(ID_CONTOURS)->IsCollapsed());
    for (int id : {ID_OUTLINE, ID_TEXTURE, ID_FILL, ID_SOFT})
        EXPECT_FALSE(Section(id)->IsCollapsed()) << id;
}

TEST_F(ContourPanelTest, TheLevelChoiceFollowsTheLevelCount)
{
    CContourRegionItem* contour = AddContour(100);
    contour->properties.m_shoreEdge.SetLevel(5);
    Select({contour});
    EXPECT_EQ(Field(ID_LEVELS)->GetValue(), "5");
    ASSERT_EQ(Levels(), Numbered(5));
    Pick(ID_LEVEL, 2);
    EXPECT_TRUE(records.empty()) << "choosing a level stores nothing";

    // 12: nothing while typing; on leaving the upper bound, the chosen level kept
    {
        MessageBoxes boxes;
        TypeInto(Field(ID_LEVELS), "12");
        EXPECT_EQ(contour->properties.m_shoreEdge.GetLevel(), 5);
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], RangeMessage("2 and 10"));
        EXPECT_EQ(boxes.captions[0], "Veltrana");
    }
    EXPECT_EQ(Field(ID_LEVELS)->GetValue(), "10");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_EQ(contour->properties.m_shoreEdge.GetLevel(), 10);
    EXPECT_NE(Sent().m_shoreEdge.m_flags & CPropertyEdge::FLAG_LEVEL, 0u);
    EXPECT_EQ(Levels(), Numbered(10));
    EXPECT_EQ(Choice(ID_LEVEL)->GetSelection(), 2);

    // 5 then 3 with level 4 chosen: level 1 chosen, its colours shown, the lists whole
    TypeInto(Field(ID_LEVELS), "5");
    FireTimer();
    Pick(ID_LEVEL, 3);
    const CContourRegionProperties before = contour->properties;
    TypeInto(Field(ID_LEVELS), "3");
    EXPECT_EQ(Levels(), Numbered(3));
    EXPECT_EQ(Choice(ID_LEVEL)->GetSelection(), 0);
    EXPECT_EQ(panel->GetSelectedLevel(), 0);
    EXPECT_EQ(Shown(ID_SHADE), Opaque(before.GetSelectedShadeColor(0)));
    EXPECT_EQ(Shown(ID_LINE), Opaque(before.GetSelectedLineColor(0)));
    FireTimer();
    EXPECT_EQ(contour->properties.m_shoreEdge.GetLevel(), 3);
    EXPECT_EQ(contour->properties.GetArrayShadeColors().size(), 10u);
    EXPECT_EQ(contour->properties.GetArrayLineColors().size(), 10u);
    // the same count left as typed keeps its text
    TypeInto(Field(ID_LEVELS), "03");
    user::Tab();
    EXPECT_EQ(Field(ID_LEVELS)->GetValue(), "03");

    // differing counts: the field blank, the choice by the merged record's count
    CContourRegionItem* other = AddContour(250);
    other->properties.m_shoreEdge.SetLevel(7);
    Select({contour, other});
    EXPECT_EQ(Field(ID_LEVELS)->GetValue(), "");
    EXPECT_EQ(int(Levels().size()), panel->m_properties.m_shoreEdge.GetLevel());

    // counts from a file: the choice never beyond 10 nor empty, the field shows the count
    for (int stored : {1000000, 0}) {
        SCOPED_TRACE(stored);
        contour->properties.m_shoreEdge.SetLevel(stored);
        Select({contour});
        EXPECT_EQ(Field(ID_LEVELS)->GetValue(), wxString::Format("%d", stored));
        EXPECT_EQ(Levels(), Numbered(stored > 10 ? 10 : 1));
    }
}

TEST_F(ContourPanelTest, TheStoredTypeDecidesWhichContourControlsAreEnabled)
{
    const struct {
        const char* what;
        int type;
        bool typeShared, lineIsShade;
        bool softEdge, useShade, shade, line, lineOptions;
    } cases[] = {
        {"Outline", 0, true, false, false, false, false, true, true},
        {"Shade", 1, true, false, true, false, true, false, false},
        {"ShadeLine", 2, true, false, true, true, true, true, true},
        {"ShadeLine, line is shade", 2, true, true, true, true, true, false, true},
        {"the selection differing", 1, false, false, false, false, false, false, false},
        {"a type beyond the list", 3, true, false, false, false, false, true, true},
    };
    // the row of a type (the line not the shade colour), for a selection that differs in it:
    // the panel's record keeps the type it held before
    const auto row = [&cases](int type) { return cases[type == 1 || type == 2 ? type : 0]; };
    CContourRegionItem* first = AddContour(100);
    CContourRegionItem* second = AddContour(250);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        first->properties.m_shoreEdge.SetType(EdgeType(c.type));
        first->properties.SetLineIsShadeColor(c.lineIsShade);
        second->properties = first->properties;
        second->properties.m_shoreEdge.SetType(EdgeType(c.typeShared ? c.type : 0));
        Select({first, second});
        EXPECT_EQ(Choice(ID_TYPE)->GetSelection(), c.typeShared && c.type < 3 ? c.type : wxNOT_FOUND);
        auto e = c;
        if (!c.typeShared) {
            // enabled by the merged record's type all the same
            EXPECT_EQ(panel->m_properties.m_shoreEdge.m_flags & CPropertyEdge::FLAG_TYPE, 0u);
            e = row(int(panel->m_properties.m_shoreEdge.GetType()));
        }
        EXPECT_EQ(Box(ID_SOFT_EDGE)->IsEnabled(), e.softEdge);
        EXPECT_EQ(Box(ID_USE_SHADE)->IsEnabled(), e.useShade);
        for (int id : {int(ID_SHADE_LABEL), int(ID_SHADE)})
            EXPECT_EQ(panel->FindWindow(id)->IsEnabled(), e.shade) << id;
        for (int id : {int(ID_LINE_LABEL), int(ID_LINE)})
            EXPECT_EQ(panel->FindWindow(id)->IsEnabled(), e.line) << id;
        for (int id : {ID_STYLE_LABEL, ID_STYLE, ID_SIZE_LABEL, ID_SIZE, ID_PROG_FADE, ID_PROG_DASH})
            EXPECT_EQ(panel->FindWindow(id)->IsEnabled(), e.lineOptions) << id;
        EXPECT_TRUE(panel->FindWindow(16721)->IsEnabled()) << "the group box itself";
        for (int id : {ID_TYPE, ID_LEVELS, ID_SPACING, ID_OPACITY, ID_LEVEL})
            EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
        EXPECT_TRUE(records.empty());
    }

    // choosing a type: stored, the controls follow, sent at once
    first->properties.m_shoreEdge.SetType(EDGE_TYPE_SHADELINE);
    first->properties.SetLineIsShadeColor(true);
    Select({first});
    EXPECT_FALSE(panel->FindWindow(ID_LINE)->IsEnabled());
    Pick(ID_TYPE, 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(codes[0], kContourCode);
    EXPECT_EQ(first->properties.m_shoreEdge.GetType(), EDGE_TYPE_OUTLINE);
    EXPECT_TRUE(panel->FindWindow(ID_LINE)->IsEnabled());
    EXPECT_FALSE(Box(ID_USE_SHADE)->IsEnabled());
    EXPECT_FALSE(Box(ID_SOFT_EDGE)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(ID_SHADE)->IsEnabled());
    Pick(ID_TYPE, 1);
    EXPECT_FALSE(panel->FindWindow(ID_SIZE)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(ID_LINE)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_SHADE)->IsEnabled());

    // progressive dash greys the line style; a type choice gives it back
    Pick(ID_TYPE, 2);
    Toggle(ID_PROG_DASH, true);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(first->properties.m_shoreEdge.GetProgDash());
    EXPECT_FALSE(panel->FindWindow(ID_STYLE)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(ID_STYLE_LABEL)->IsEnabled());
    Pick(ID_TYPE, 2);
    EXPECT_TRUE(panel->FindWindow(ID_STYLE)->IsEnabled());
    Toggle(ID_PROG_FADE, true);
    EXPECT_TRUE(first->properties.m_shoreEdge.GetLineFade());

    // Use Shade Color: the line colour follows it
    ClickOn(Box(ID_USE_SHADE));
    PumpFor(30);
    EXPECT_FALSE(first->properties.GetLineIsShadeColor());
    EXPECT_TRUE(panel->FindWindow(ID_LINE)->IsEnabled());
}

TEST_F(ContourPanelTest, APickedLevelColourGrowsAShortListAndStoresItsLevel)
{
    CContourRegionItem* contour = AddContour(100);
    CContourRegionProperties& r = contour->properties;
    r.m_shoreEdge.SetType(EDGE_TYPE_SHADELINE);
    r.m_shoreEdge.SetLevel(5);
    r.SetArrayShadeColors({Color(255, 1, 1, 1), Color(255, 2, 2, 2), Color(255, 3, 3, 3)});
    Select({contour});
    Pick(ID_LEVEL, 4);
    EXPECT_EQ(Shown(ID_SHADE), wxColour(128, 128, 128, 255)) << "grey beyond the list";
    PickColour(ID_SHADE, 0xFF10A030);
    ASSERT_EQ(records.size(), 1u);
    const std::vector<Color> shades = r.GetArrayShadeColors();
    ASSERT_EQ(shades.size(), 5u);
    EXPECT_EQ(shades[4].GetValue(), 0xFF10A030u);
    EXPECT_EQ(shades[3].GetValue(), CContourRegionProperties::NO_COLOR);
    EXPECT_EQ(shades[2].GetValue(), Color(255, 3, 3, 3).GetValue());
    EXPECT_NE(Sent().m_flags & CContourRegionProperties::FLAG_SHADE_COLORS, 0u);

    // a line colour within the list replaces its entry only
    const std::vector<Color> lines = r.GetArrayLineColors();
    Pick(ID_LEVEL, 1);
    EXPECT_EQ(Shown(ID_LINE), Opaque(lines[1]));
    PickColour(ID_LINE, 0xFF405060);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(r.GetArrayLineColors().size(), lines.size());
    EXPECT_EQ(r.GetArrayLineColors()[1].GetValue(), 0xFF405060u);
    EXPECT_EQ(r.GetArrayLineColors()[0].GetValue(), lines[0].GetValue());
}

// Two contour regions whose level colours differ, selected together: a shade or line colour
// picked for one level changes that level of each region and leaves every other level of each
// as it was (the lists are not taken from the region the selection's record came from); undo
// gives both lists back, redo the edit.
TEST_F(ContourPanelTest, ALevelColourPickedForSeveralRegionsChangesOnlyThatLevelOfEach)
{
    CContourRegionItem* first = AddContour(100);
    CContourRegionItem* second = AddContour(260);
    const auto levels = [](int base, int count) {
        std::vector<Color> list;
        for (int i = 0; i < count; ++i)
            list.push_back(Color(255, BYTE(base + i), BYTE(base + 2 * i), BYTE(base + 3 * i)));
        return list;
    };
    for (CContourRegionItem* contour : {first, second}) {
        contour->properties.m_shoreEdge.SetType(EDGE_TYPE_SHADELINE);
        contour->properties.m_shoreEdge.SetLevel(5);
    }
    first->properties.SetArrayShadeColors(levels(10, 5));
    first->properties.SetArrayLineColors(levels(20, 5));
    second->properties.SetArrayShadeColors(levels(110, 4));   // one level short of the count
    second->properties.SetArrayLineColors(levels(120, 5));
    Baseline();
    const std::vector<std::uint8_t> original = DocumentBytes(doc->DocVarsGetPointer());
    Select({first, second});

    Pick(ID_LEVEL, 1);
    PickColour(ID_SHADE, 0xFF10A030);
    Pick(ID_LEVEL, 3);
    PickColour(ID_LINE, 0xFF405060);
    ASSERT_EQ(records.size(), 2u);
    const auto with = [](std::vector<Color> list, size_t at, ARGB colour) {
        list.resize(std::max(list.size(), at + 1), Color(CContourRegionProperties::NO_COLOR));
        list[at] = Color(colour);
        return list;
    };
    const auto values = [](const std::vector<Color>& list) {
        std::vector<ARGB> out;
        for (const Color& c : list)
            out.push_back(c.GetValue());
        return out;
    };
    EXPECT_EQ(values(first->properties.GetArrayShadeColors()), values(with(levels(10, 5), 1, 0xFF10A030)));
    EXPECT_EQ(values(second->properties.GetArrayShadeColors()), values(with(levels(110, 4), 1, 0xFF10A030)));
    EXPECT_EQ(values(first->properties.GetArrayLineColors()), values(with(levels(20, 5), 3, 0xFF405060)));
    EXPECT_EQ(values(second->properties.GetArrayLineColors()), values(with(levels(120, 5), 3, 0xFF405060)));
    const std::vector<std::uint8_t> edited = DocumentBytes(doc->DocVarsGetPointer());

    const auto menu = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    };
    menu(8023);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original) << "Undo gives back another map";
    menu(8024);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == edited) << "Redo gives back another map";
}

TEST_F(ContourPanelTest, ContourValuesReachTheRegionsAndEverySectionMayBeOff)
{
    CContourRegionItem* contour = AddContour(100);
    contour->properties.m_shoreEdge.SetType(EDGE_TYPE_SHADELINE);
    contour->properties.m_softEdge.SetSpread(55);
    Select({contour});

    // the soft edge between the bands, not the region's
    ClickOn(Box(ID_SOFT_EDGE));
    PumpFor(30);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(contour->properties.GetContourSoftEdge().GetShow());
    EXPECT_TRUE(contour->properties.m_softEdge.GetShow());
    EXPECT_EQ(contour->properties.m_softEdge.GetSpread(), 55);

    // the contour lines through the edge's outline
    const unsigned int edgeFlags = panel->m_properties.m_shoreEdge.m_flags;
    Pick(ID_STYLE, 3);
    TypeInto(Field(ID_SIZE), "6");
    FireTimer();
    EXPECT_EQ(contour->properties.m_shoreEdge.GetOutline().GetStyle(), OutlineStyle(3));
    EXPECT_EQ(contour->properties.m_shoreEdge.GetOutline().GetSize(), 6);
    EXPECT_EQ(panel->m_properties.m_shoreEdge.m_flags, edgeFlags) << "the edge's own word untouched";
    Pick(ID_SPACING, 1);
    EXPECT_EQ(contour->properties.GetContourSpacing(), REGION_CONTOUR_SPACING_INNER);

    // opacity 0 left: the lower bound
    records.clear();
    {
        MessageBoxes boxes;
        TypeInto(Field(ID_OPACITY), "0");
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], RangeMessage("1% and 100%"));
        EXPECT_EQ(boxes.captions[0], "Veltrana");
    }
    EXPECT_EQ(Field(ID_OPACITY)->GetValue(), "1%");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(contour->properties.GetContourOpacity(), 1);
    EXPECT_NE(Sent().m_flags & CContourRegionProperties::FLAG_CONTOUR_OPACITY, 0u);

    // an angle typed with three decimals is stored as typed; the rewrite on leaving edits nothing
    TypeInto(Field(16743), "45.127");
    FireTimer();
    EXPECT_EQ(contour->properties.m_texture.GetAngle(), 45.127);
    user::Tab();
    EXPECT_EQ(Field(16743)->GetValue(), wxString::FromUTF8("45.13\xC2\xB0"));
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
    EXPECT_EQ(panel->m_properties.m_texture.GetAngle(), 45.127);

    // every shared section off in turn, none refused; the contours' soft edge box stays
    records.clear();
    for (int id : {ID_OUTLINE, ID_TEXTURE, ID_FILL, ID_SOFT}) {
        ClickHeaderBox(Section(id));
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_UNCHECKED) << id;
    }
    ASSERT_EQ(records.size(), 4u);
    EXPECT_FALSE(contour->properties.m_outline.GetShow());
    EXPECT_FALSE(contour->properties.m_texture.GetShow());
    EXPECT_FALSE(contour->properties.m_fill.GetShow());
    EXPECT_FALSE(contour->properties.m_softEdge.GetShow());
    EXPECT_FALSE(Field(ID_SPREAD)->IsEnabled());
    EXPECT_EQ(Box(ID_SOFT_EDGE)->Get3StateValue(), wxCHK_CHECKED);
}

TEST_F(ContourPanelTest, TheLockGreysTheValuesButLeavesTheContourLabels)
{
    CContourRegionItem* contour = AddContour(100);
    contour->properties.m_shoreEdge.SetType(EDGE_TYPE_OUTLINE);
    Select({contour});
    contour->LockProperties(true);
    Select({contour});
    ASSERT_TRUE(panel->m_bLocked);
    const int values[] = {ID_TYPE,      ID_LEVELS, ID_SPACING, ID_OPACITY, ID_SOFT_EDGE, ID_LEVEL, ID_SHADE,
                          ID_LINE,      ID_USE_SHADE, ID_STYLE,  ID_SIZE,    16734,      ID_SPREAD};
    for (int id : values)
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->FindWindow(ID_TYPE_LABEL)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(ID_SHADE_LABEL)->IsEnabled()) << "as the type left it";
    EXPECT_TRUE(panel->FindWindow(ID_STYLE_LABEL)->IsEnabled());
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_TRUE(records.empty());

    contour->LockProperties(false);
    Select({contour});
    EXPECT_FALSE(panel->m_bLocked);
    EXPECT_TRUE(panel->FindWindow(ID_LINE)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(ID_SHADE)->IsEnabled());
    EXPECT_FALSE(Box(ID_USE_SHADE)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_LEVEL)->IsEnabled());
    EXPECT_TRUE(Field(ID_SPREAD)->IsEnabled());
}

} // namespace
