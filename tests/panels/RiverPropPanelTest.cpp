// The river panel in the frame's properties window on a map with rivers, driven as a user does:
// typing with its pause and the range check on leaving, blank fields of differing values, the
// widths that show only for the tool, a preset or the document's tool record, the dashed styles
// that keep the banks and shore lines off, the four sections that keep one of them on, texture
// picks and the lock, with the results read from the rivers.
#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "archive/settings/Theme.h"
#include "controls/LineStyleCombo.h"
#include "controls/SliderFrame.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "frame/MainFrameEvents.h"
#include "items/overland/RiverItem.h"
#include "panels/overland/RiverPropPanel.h"

using namespace Gdiplus;

namespace {

enum : int {
    ID_PREVIEW = 13700,
    ID_SAVE = 13701,
    ID_NAME = 13702,
    ID_STYLE = 13703,
    ID_START_SIZE = 13704,
    ID_END_SIZE = 13705,
    ID_OUTLINE = 13706,
    ID_OUTLINE_COLOR = 13707,
    ID_OUTLINE_SIZE = 13708,
    ID_OUTLINE_OPACITY = 13709,
    ID_SHORELINE = 13710,
    ID_SHORELINE_COLOR = 13711,
    ID_SHORELINE_SIZE = 13712,
    ID_SHORELINE_OPACITY = 13713,
    ID_TEXTURE = 13714,
    ID_TEXTURE_SAMPLE = 13715,
    ID_TEXTURE_COLOR = 13716,
    ID_TEXTURE_SCALE = 13717,
    ID_TEXTURE_OPACITY = 13718,
    ID_TEXTURE_BLEND_LABEL = 13719,
    ID_TEXTURE_BLEND = 13720,
    ID_FILL = 13721,
    ID_FILL_COLOR = 13722,
    ID_FILL_OPACITY = 13723
};

constexpr int kRiverCode = 6;
using R = CRiverProperties;

class RiverPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetRiverPanel();
    }
    std::shared_ptr<CItemProperties> CopyOfKind(CItemProperties* record) override
    {
        if (auto* river = dynamic_cast<CRiverProperties*>(record))
            return std::make_shared<CRiverProperties>(*river);
        return nullptr;
    }

    // A river with every section on.
    CRiverItem* AddRiver(float y)
    {
        auto* river = static_cast<CRiverItem*>(Add(ITEM_RIVER, RectF(100, y, 300, 40)));
        river->properties.m_outline.SetShow(true);
        river->properties.m_showShorelines = true;
        river->properties.m_texture.SetShow(true);
        return river;
    }
    // Selects the rivers and opens every section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        PanelMapFixture::Select(items);
        OpenSections();
    }
    void OpenSections()
    {
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (int id : {ID_OUTLINE, ID_SHORELINE, ID_TEXTURE, ID_FILL})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // The user's pick of an entry (the drop-down list itself is not driven).
    void Pick(int id, int entry)
    {
        wxWindow* window = panel->FindWindow(id);
        auto* items = dynamic_cast<wxItemContainerImmutable*>(window);
        ASSERT_NE(items, nullptr);
        items->SetSelection(entry);
        const bool combo = dynamic_cast<CLineStyleCombo*>(window) != nullptr;
        wxCommandEvent event(combo ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetEventObject(window);
        event.SetInt(entry);
        window->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    const CRiverProperties& Sent() const { return Last<CRiverProperties>(); }
    static wxColour Middle(wxColourPickerInvalidCtrl* picker)
    {
        const wxImage swatch = picker->GetSwatch().ConvertToImage();
        const int x = swatch.GetWidth() / 2, y = swatch.GetHeight() / 2;
        return wxColour(swatch.GetRed(x, y), swatch.GetGreen(x, y), swatch.GetBlue(x, y));
    }

    CRiverPropPanel* panel = nullptr;
};

TEST_F(RiverPanelTest, ControlsCarryTheirIdsRangesAndEntries)
{
    struct Number {
        int id;
        int min;
        int max;
        const char* units;
    };
    const Number numbers[] = {{ID_START_SIZE, 1, 40, "px"},     {ID_END_SIZE, 1, 40, "px"},
                              {ID_OUTLINE_SIZE, 1, 5, "px"},    {ID_OUTLINE_OPACITY, 1, 100, "%"},
                              {ID_SHORELINE_SIZE, 1, 5, "px"},  {ID_SHORELINE_OPACITY, 1, 100, "%"},
                              {ID_TEXTURE_SCALE, 10, 200, "%"}, {ID_TEXTURE_OPACITY, 1, 100, "%"},
                              {ID_FILL_OPACITY, 1, 100, "%"}};
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.id);
        ASSERT_NE(Field(n.id), nullptr);
        EXPECT_EQ(Field(n.id)->GetSliderPopup()->GetSlider()->GetMin(), n.min);
        EXPECT_EQ(Field(n.id)->GetSliderPopup()->GetSlider()->GetMax(), n.max);
        EXPECT_EQ(Field(n.id)->GetUnits(), n.units);
    }
    EXPECT_NE(Control<CItemPreviewStatic>(panel, ID_PREVIEW), nullptr);
    EXPECT_NE(Control<wxBitmapButton>(panel, ID_SAVE), nullptr);
    EXPECT_NE(Control<wxTextCtrl>(panel, ID_NAME), nullptr);
    for (int id : {ID_OUTLINE_COLOR, ID_SHORELINE_COLOR, ID_TEXTURE_COLOR, ID_FILL_COLOR})
        EXPECT_NE(Control<wxColourPickerInvalidCtrl>(panel, id), nullptr) << id;
    EXPECT_NE(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE), nullptr);
    EXPECT_EQ(Control<wxWindow>(panel, ID_TEXTURE_BLEND_LABEL)->GetLabel(), "Blend");
    EXPECT_FALSE(panel->GetTexturePicker()->IsShown());
    EXPECT_EQ(panel->GetTexturePicker()->GetId(), 15199);

    // the style pictures stand untranslated and are drawn as dash samples; blends are named
    auto* style = Control<CLineStyleCombo>(panel, ID_STYLE);
    ASSERT_NE(style, nullptr);
    const char* const pictures[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};
    ASSERT_EQ(style->GetCount(), 5u);
    for (unsigned int i = 0; i < 5; ++i)
        EXPECT_EQ(style->GetString(i), pictures[i]);
    EXPECT_EQ(style->GetLinesType(), CLineStyleCombo::LINES_TYPE_DASH);
    auto* blend = Control<wxChoice>(panel, ID_TEXTURE_BLEND);
    ASSERT_EQ(blend->GetCount(), 3u);
    EXPECT_EQ(blend->GetString(0), "Multiply");
    EXPECT_EQ(blend->GetString(2), "Alpha");
}

TEST_F(RiverPanelTest, AWidthTypedForOneRiverWaitsForThePauseAndLeavingCorrectsIt)
{
    CRiverItem* river = AddRiver(100);
    river->properties.m_size = river->properties.m_endSize = 5;
    river->SetPathStartWidths({5});   // the river's one stretch is that wide
    river->SetPathEndWidths({5});
    Select({river});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->IsShownOnScreen());
    MaybeScreenshot("river-panel");
    // a selection shows neither width
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "");
    EXPECT_EQ(Field(ID_END_SIZE)->GetValue(), "");

    // 1 and then 2: both taken, one send with 12 after the pause, the end width not sent
    TypeInto(Field(ID_START_SIZE), "12");
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kRiverCode);
    EXPECT_EQ(Sent().m_size, 12);
    EXPECT_EQ(Sent().m_flags & (R::FLAG_SIZE | R::FLAG_END_SIZE), R::FLAG_SIZE);
    EXPECT_EQ(river->properties.m_size, 12);
    EXPECT_EQ(river->properties.m_endSize, 5);
    {
        MessageBoxes boxes;
        user::Tab();
        EXPECT_TRUE(boxes.messages.empty());
    }
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "12 px");
    EXPECT_EQ(sent.size(), 1u) << "leaving only rewrote the text";

    // out of range while typing: nothing; on leaving the message, the nearer bound, one send;
    // letters count as 0
    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {{"120", 40, "40 px"}, {"abc", 1, "1 px"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(ID_START_SIZE), c.typed);
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(boxes.messages[0], "A value between 1 px and 40 px is required. Replaced with closest value.");
        EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(river->properties.m_size, c.stored);
    }
}

TEST_F(RiverPanelTest, EveryNumberFieldAndTheNameAreCheckedOnLeaving)
{
    CRiverItem* river = AddRiver(100);
    river->properties.m_name.SetName("Eld");
    Select({river});
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_START_SIZE, "0", "1 px", "1 px and 40 px"},        {ID_END_SIZE, "41", "40 px", "1 px and 40 px"},
        {ID_OUTLINE_SIZE, "6", "5 px", "1 px and 5 px"},       {ID_OUTLINE_OPACITY, "0", "1%", "1% and 100%"},
        {ID_SHORELINE_SIZE, "9", "5 px", "1 px and 5 px"},     {ID_SHORELINE_OPACITY, "101", "100%", "1% and 100%"},
        {ID_TEXTURE_SCALE, "5", "10%", "10% and 200%"},        {ID_TEXTURE_OPACITY, "0", "1%", "1% and 100%"},
        {ID_FILL_OPACITY, "200", "100%", "1% and 100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], wxString("A value between ") + c.bounds +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        EXPECT_EQ(sent.size(), 1u);
    }
    const R& r = river->properties;
    EXPECT_EQ(r.m_size, 1);
    EXPECT_EQ(r.m_endSize, 40);
    EXPECT_EQ(r.m_outline.GetSize(), 5);
    EXPECT_EQ(r.m_outline.GetOpacity(), 1);
    EXPECT_EQ(r.m_shorelineSize, 5);
    EXPECT_EQ(r.m_shorelineOpacity, 100);
    EXPECT_EQ(r.m_texture.GetScale(), 10);
    EXPECT_EQ(r.m_texture.GetOpacity(), 1);
    EXPECT_EQ(r.m_fill.GetOpacity(), 100);

    // the name: a new text goes on leaving, an emptied one is never taken
    sent.clear();
    TypeInto(NameField(panel), "Vey");
    user::Tab();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(river->properties.m_name.GetName(), "Vey");
    TypeInto(NameField(panel), "");
    user::Tab();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(river->properties.m_name.GetName(), "Vey");
}

TEST_F(RiverPanelTest, TheSliderWritesItsValueAsTypingDoes)
{
    CRiverItem* river = AddRiver(100);
    river->properties.m_outline.SetSize(1);
    Select({river});
    wxSlider* slider = Field(ID_OUTLINE_SIZE)->GetSliderPopup()->GetSlider();
    slider->SetValue(3);
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), 3, wxHORIZONTAL);
    scroll.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(scroll);
    PumpQueued();
    EXPECT_EQ(Field(ID_OUTLINE_SIZE)->GetValue(), "3 px");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(river->properties.m_outline.GetSize(), 3);
}

TEST_F(RiverPanelTest, DifferingValuesShowBlankAndTheHiddenValueTypedReachesEveryRiver)
{
    CRiverItem* first = AddRiver(100);
    CRiverItem* second = AddRiver(300);
    first->properties.m_shorelineSize = 3;
    second->properties.m_shorelineSize = 2;
    first->properties.m_shorelineColor = Color(255, 200, 30, 30);
    second->properties.m_shorelineColor = Color(255, 30, 30, 200);
    Select({first, second});
    EXPECT_EQ(Field(ID_SHORELINE_SIZE)->GetValue(), "");
    EXPECT_EQ(Field(ID_SHORELINE_OPACITY)->GetValue(), wxString::Format("%d%%", first->properties.m_shorelineOpacity));
    auto* colour = Control<wxColourPickerInvalidCtrl>(panel, ID_SHORELINE_COLOR);
    EXPECT_NE(Middle(colour), wxColour(200, 30, 30));
    EXPECT_NE(Middle(colour), wxColour(30, 30, 200));

    // leaving the blank field untouched: nothing
    {
        MessageBoxes boxes;
        ClickOn(Field(ID_SHORELINE_SIZE));
        user::Tab();
        EXPECT_TRUE(boxes.messages.empty());
    }
    EXPECT_TRUE(sent.empty());

    // 3 is the value the panel's copy holds (the first river's): still a change for all
    TypeInto(Field(ID_SHORELINE_SIZE), "3");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(Sent().m_flags & R::FLAG_SHORELINE_SIZE, 0u);
    EXPECT_EQ(first->properties.m_shorelineSize, 3);
    EXPECT_EQ(second->properties.m_shorelineSize, 3);
    EXPECT_EQ(second->properties.m_shorelineColor.GetValue(), Color(255, 30, 30, 200).GetValue());

    // a colour picked for the mixed button goes to both
    DialogScript palette([](wxDialog* dialog) {
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF102030);
        return int(wxID_OK);
    });
    ClickOn(colour);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(first->properties.m_shorelineColor.GetValue(), 0xFF102030u);
    EXPECT_EQ(second->properties.m_shorelineColor.GetValue(), 0xFF102030u);
}

TEST_F(RiverPanelTest, HeaderBoxesSwitchSectionsAndTheLastOneOnIsKept)
{
    CRiverItem* first = AddRiver(100);
    CRiverItem* second = AddRiver(300);
    for (CRiverItem* river : {first, second}) {
        river->properties.m_outline.SetShow(false);
        river->properties.m_showShorelines = false;
        river->properties.m_fill.SetShow(false);
    }
    second->properties.m_texture.SetShow(false);
    PanelMapFixture::Select({first, second});
    ASSERT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_TEXTURE_SCALE)->IsEnabled());

    // the header's box: toggled and handled, the section stays collapsed
    Section(ID_FILL)->Collapse(true);
    PumpFor(20);
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_TRUE(Section(ID_FILL)->IsCollapsed());
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(second->properties.m_fill.GetShow());
    // elsewhere on the header: only expands
    const wxRect box = Section(ID_FILL)->GetCheckboxRect();
    ClickAt(Section(ID_FILL), wxPoint(20, box.y + box.height / 2));
    PumpFor(30);
    EXPECT_FALSE(Section(ID_FILL)->IsCollapsed());
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());

    // the undetermined texture switches off for both, its bit set
    ClickHeaderBox(Section(ID_TEXTURE));
    EXPECT_EQ(Section(ID_TEXTURE)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(Sent().m_texture.m_flags & CPropertyTexture::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_texture.GetShow());

    // the fill is the last one on: put back, sent unchanged
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(Sent().m_fill.GetShow());
    EXPECT_TRUE(first->properties.m_fill.GetShow());
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());

    // an undetermined header that is the last one on turns checked instead
    first->properties.m_fill.SetShow(false);
    for (CRiverItem* river : {first, second})
        river->properties.m_texture.SetShow(false);
    second->properties.m_fill.SetShow(true);
    PanelMapFixture::Select({first, second});
    ASSERT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNDETERMINED);
    sent.clear();
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(first->properties.m_fill.GetShow()) << "refused: each keeps its own";
    EXPECT_TRUE(second->properties.m_fill.GetShow());
}

TEST_F(RiverPanelTest, ADashedStyleKeepsBanksAndShoreLinesOffUntilTheSolidStyleComesBack)
{
    CRiverItem* river = AddRiver(100);
    river->properties.m_fill.SetShow(false);
    Select({river});
    ASSERT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(Section(ID_SHORELINE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_UNCHECKED);

    Pick(ID_STYLE, 1);
    ASSERT_EQ(sent.size(), 1u);
    const R& s = Sent();
    EXPECT_EQ(s.m_fill.GetStyle(), OUTLINE_STYLE_DASH);
    EXPECT_NE(s.m_fill.m_flags & CPropertySolidFill::FLAG_STYLE, 0u);
    EXPECT_FALSE(s.m_outline.GetShow());
    EXPECT_NE(s.m_outline.m_flags & CPropertyOutline::FLAG_SHOW, 0u);
    EXPECT_FALSE(s.m_showShorelines);
    EXPECT_TRUE(s.m_fill.GetShow());
    EXPECT_NE(s.m_fill.m_flags & CPropertySolidFill::FLAG_SHOW, 0u);
    EXPECT_FALSE(river->properties.m_outline.GetShow());
    EXPECT_FALSE(river->properties.m_showShorelines);
    EXPECT_TRUE(river->properties.m_fill.GetShow());
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_EQ(Section(ID_SHORELINE)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    for (int id : {ID_END_SIZE, ID_OUTLINE_COLOR, ID_OUTLINE_OPACITY, ID_SHORELINE_SIZE, ID_SHORELINE_COLOR})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());
    EXPECT_TRUE(Field(ID_START_SIZE)->IsEnabled());

    // the banks' and shore lines' headers refuse every click, silently
    for (int id : {ID_OUTLINE, ID_SHORELINE}) {
        ClickHeaderBox(Section(id));
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_UNCHECKED) << id;
    }
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(river->properties.m_outline.GetShow());

    // reloading a dashed river keeps them off
    properties->SetProperties(river->GetProperties(), CTheme(), false, nullptr, false);
    EXPECT_FALSE(Field(ID_END_SIZE)->IsEnabled());
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNCHECKED);

    // the solid style gives the end width back; the sections wait for the user
    Pick(ID_STYLE, 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(Field(ID_END_SIZE)->IsEnabled());
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_FALSE(Field(ID_OUTLINE_OPACITY)->IsEnabled());
    ClickHeaderBox(Section(ID_OUTLINE));
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(river->properties.m_outline.GetShow());
    EXPECT_TRUE(Field(ID_OUTLINE_OPACITY)->IsEnabled());
}

// A dashed river picked alone, then with a solid river whose banks and shore lines are on: the
// styles differ, so the panel has no one style whose rule could switch the sections off. A fill
// colour picked for both reaches both and leaves the solid river's banks and shore lines on.
TEST_F(RiverPanelTest, AColourPickedForADashedAndASolidRiverLeavesTheSolidRiversBanksOn)
{
    CRiverItem* dashed = AddRiver(100);
    dashed->properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
    dashed->properties.m_outline.SetShow(false);
    dashed->properties.m_showShorelines = false;
    CRiverItem* solid = AddRiver(250);
    Select({dashed});
    Select({dashed, solid});
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNDETERMINED) << "the banks differ";
    EXPECT_EQ(Section(ID_SHORELINE)->GetCheckState(), wxCHK_UNDETERMINED) << "the shore lines differ";

    DialogScript palette([](wxDialog* dialog) {
        if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
            colours->ChooseColor(0xFF102030);
        return int(wxID_OK);
    });
    ClickOn(panel->FindWindow(ID_FILL_COLOR));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dashed->properties.m_fill.GetColor().GetValue(), 0xFF102030u);
    EXPECT_EQ(solid->properties.m_fill.GetColor().GetValue(), 0xFF102030u);
    EXPECT_TRUE(solid->properties.m_outline.GetShow()) << "the solid river lost its banks";
    EXPECT_TRUE(solid->properties.m_showShorelines) << "the solid river lost its shore lines";
    EXPECT_EQ(solid->properties.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(dashed->properties.m_fill.GetStyle(), OUTLINE_STYLE_DASH);
}

// A river drawn with the tool carries the tool record's indicator that its widths show. With a
// branch of another width joined on, an edit of another field (the fill's opacity) leaves each
// stretch its own widths, alone and selected with a river of one width.
TEST_F(RiverPanelTest, ABranchKeepsItsWidthsThroughAnotherEditOfTheDrawnRiver)
{
    const auto drawn = [&](float y, std::vector<int> widths) {
        CRiverItem* river = AddRiver(y);
        river->properties.m_bShowSize = true;   // as the tool's record gives it
        river->properties.m_size = river->properties.m_endSize = widths.back();
        GraphicsPath centre;
        PointF from(100.0f, y), to(400.0f, y + 20.0f);
        for (size_t k = 0; k < widths.size(); ++k) {
            centre.StartFigure();
            centre.AddLine(from, to);
            from = to;
            to = PointF(to.X, to.Y + 40.0f);
        }
        river->SetBothItemPaths(&centre, &centre);
        river->SetPathStartWidths(widths);
        river->SetPathEndWidths(widths);
        return river;
    };
    int opacity = 40;
    const struct {
        const char* name;
        bool alone;
        bool branchedFirst;
    } cases[] = {{"alone", true, true},
                 {"with a river of one width drawn later", false, true},
                 {"with a river of one width drawn before", false, false}};
    for (const auto& [name, alone, branchedFirst] : cases) {
        SCOPED_TRACE(name);
        for (CItem* old : Base()->lists[ITEM_RIVER])
            old->SetVisibility(false);
        CRiverItem* first = drawn(100, branchedFirst ? std::vector<int>{6, 14} : std::vector<int>{14});
        CRiverItem* second = drawn(300, branchedFirst ? std::vector<int>{14} : std::vector<int>{6, 14});
        CRiverItem* branched = branchedFirst ? first : second;
        CRiverItem* single = branchedFirst ? second : first;
        Baseline();
        Select(alone ? std::vector<CItem*>{branched} : std::vector<CItem*>{first, second});
        sent.clear();
        TypeInto(Field(ID_FILL_OPACITY), wxString::Format("%d", opacity));
        FireTimer();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(branched->properties.m_fill.GetOpacity(), opacity);
        EXPECT_EQ(branched->GetPathStartWidths(), (std::vector<int>{6, 14})) << "the branch's widths changed";
        EXPECT_EQ(branched->GetPathEndWidths(), (std::vector<int>{6, 14}));
        EXPECT_EQ(single->GetPathStartWidths(), std::vector<int>{14});
        opacity += 10;
    }
}

TEST_F(RiverPanelTest, TheWidthsShowForTheToolTheDocumentRecordAndAPreset)
{
    CRiverProperties tool;
    tool.m_size = 7;
    tool.m_endSize = 9;
    properties->SetProperties(&tool, CTheme(), true, nullptr, false);
    EXPECT_EQ(properties->GetLabel(), "River Tool Properties");
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "7 px");
    EXPECT_EQ(Field(ID_END_SIZE)->GetValue(), "9 px");
    properties->SetProperties(&tool, CTheme(), false, nullptr, false);
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "");
    CRiverProperties document = tool;
    document.m_bShowSize = true;
    EXPECT_TRUE(panel->SetProperties(document, false, nullptr, false));
    EXPECT_EQ(Field(ID_END_SIZE)->GetValue(), "9 px");

    // a preset for one river: every flag set, the river's own name kept and sent
    CRiverItem* river = AddRiver(100);
    river->properties.m_name.SetName("Eld");
    Select({river});
    ASSERT_EQ(Field(ID_START_SIZE)->GetValue(), "");
    CRiverProperties preset;
    preset.m_name.SetName("Preset name");
    preset.m_size = 14;
    preset.m_endSize = 20;
    sent.clear();
    properties->SetFromPreset(&preset, ITEM_RIVER, false);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].code, 1 << 30 | kRiverCode);
    EXPECT_EQ(river->properties.m_size, 14);
    EXPECT_EQ(river->properties.m_endSize, 20);
    EXPECT_EQ(river->properties.m_name.GetName(), "Eld");
    EXPECT_EQ(Field(ID_START_SIZE)->GetValue(), "14 px");
    EXPECT_EQ(Field(ID_END_SIZE)->GetValue(), "20 px");
    // later edits keep sending the widths
    sent.clear();
    TypeInto(Field(ID_FILL_OPACITY), "50");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Sent().m_flags & (R::FLAG_SIZE | R::FLAG_END_SIZE), R::FLAG_SIZE | R::FLAG_END_SIZE);

    // a preset for several keeps its own flag words: the end width it lacks stays each one's
    CRiverItem* other = AddRiver(300);
    river->properties.m_endSize = 6;
    other->properties.m_endSize = 8;
    river->SetPathEndWidths({6});   // each one's stretch ends that wide
    other->SetPathEndWidths({8});
    Select({river, other});
    CRiverProperties several;
    several.m_size = 11;
    several.m_endSize = 30;
    several.m_name.SetName("Preset name");
    several.m_flags &= ~R::FLAG_END_SIZE;
    properties->SetFromPreset(&several, ITEM_RIVER, true);
    EXPECT_EQ(river->properties.m_size, 11);
    EXPECT_EQ(other->properties.m_size, 11);
    EXPECT_EQ(river->properties.m_endSize, 6);
    EXPECT_EQ(other->properties.m_endSize, 8);
    EXPECT_EQ(river->properties.m_name.GetName(), "Eld");
    EXPECT_EQ(several.m_name.m_flags & CPropertyName::FLAG_NAME, 0u) << "the preset's name bit is cleared";
}

TEST_F(RiverPanelTest, TexturePicksAndForeignPicksAndTheLock)
{
    CRiverItem* river = AddRiver(100);
    Select({river});
    ClickOn(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE));
    PumpFor(30);
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 1);
    panel->GetTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    EXPECT_EQ(Sent().m_texture.m_flags & bits, bits);
    EXPECT_EQ(river->properties.m_texture.GetTextureName(), Sent().m_texture.GetTextureName());
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), 1);

    // a selection event of another object: nothing changes, the record still goes once
    const CPropertyTexture before = river->properties.m_texture;
    wxCommandEvent foreign(UWM_TEXTURE_SELECTION, 0);
    foreign.SetEventObject(properties);
    foreign.SetInt(2 << 16 | 0);
    panel->GetEventHandler()->ProcessEvent(foreign);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(river->properties.m_texture.GetTextureName(), before.GetTextureName());
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), 1);

    // locked: every editing control off, Save Preset and the End Size label as they were; an
    // equal record locked again on every call
    const CRiverProperties record = panel->m_properties;
    panel->SetProperties(record, false, nullptr, true);
    for (int id : {ID_NAME, ID_STYLE, ID_START_SIZE, ID_END_SIZE, ID_OUTLINE_COLOR, ID_FILL_OPACITY,
                   ID_TEXTURE_SAMPLE, ID_TEXTURE_BLEND})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    sent.clear();
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED) << "a locked header does not toggle";
    EXPECT_TRUE(sent.empty());
    Field(ID_START_SIZE)->Enable();
    EXPECT_FALSE(panel->SetProperties(record, false, nullptr, true));
    EXPECT_FALSE(Field(ID_START_SIZE)->IsEnabled());
    EXPECT_FALSE(panel->SetProperties(record, false, nullptr, false));
    EXPECT_TRUE(Field(ID_START_SIZE)->IsEnabled());
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());
}

} // namespace
