// The pool panel in the frame's properties window, driven as a user does on a map with pools:
// the rim kept in the pool's wall record with its two boxes, the refusal group of "Edge",
// "Texture" and "Solid Fill", the range check, the decimal angle and the spread's two formats,
// blank fields of differing values, blends, textures and the lock, with the results read from the
// pools.
#include <cmath>

#include <wx/wupdlock.h>
#include "PanelDriving.h"
#include "items/dungeon/PoolItem.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "panels/dungeon/PoolPropPanel.h"

using namespace Gdiplus;

namespace {

// Window ids of the pool panel's controls. The rim's texture and the water's texture have separate
// ids for sample, scale, angle and blend, so a test can show that working one leaves the other
// alone.
enum : int {
    ID_SAVE = 12901,
    ID_EDGE = 12904,
    ID_EDGE_COLOR = 12905,
    ID_EDGE_SIZE = 12906,
    ID_EDGE_OPACITY = 12907,
    ID_EDGE_TEXTURE_SHOW = 12908,
    ID_EDGE_TEXTURE_SAMPLE = 12909,
    ID_EDGE_TEXTURE_SCALE = 12911,
    ID_EDGE_TEXTURE_BLEND = 12913,
    ID_EDGE_OUTLINE_SHOW = 12914,
    ID_EDGE_OUTLINE_COLOR = 12915,
    ID_TEXTURE = 12916,
    ID_TEXTURE_SAMPLE = 12917,
    ID_TEXTURE_ANGLE = 12919,
    ID_TEXTURE_OPACITY = 12921,
    ID_TEXTURE_BLEND = 12923,
    ID_FILL = 12924,
    ID_FILL_COLOR = 12925,
    ID_FILL_OPACITY = 12926,
    ID_SOFT_EDGE = 12927,
    ID_SPREAD = 12928
};

constexpr int kPoolCode = 12;
// The two UTF-8 bytes of the degree sign, written as escapes so that the result does not depend on
// the encoding of the source.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Works on pools as the plot fixture does on plots, with one addition: its Select also opens the
// sections, because a control in a collapsed one cannot be clicked or typed into.
class PoolPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // Stops here when the base could not build its window, since the next line goes through
        // properties.
        if (HasFatalFailure())
            return;
        panel = properties->GetPoolPanel();
    }

    // Adds a pool with its water texture switched on; rim, fill and soft edge keep their defaults.
    // The tests lean on two of these: the rim starts on and the soft edge starts off.
    CPoolItem* AddPool(float y)
    {
        auto* pool = static_cast<CPoolItem*>(Add(ITEM_POOL, RectF(100, y, 200, 80)));
        pool->properties.m_texture.SetShow(true);
        return pool;
    }
    // Selects the pools and opens every section, as a user does to reach the fields.
    void Select(const std::vector<CItem*>& items)
    {
        // Qualified because this Select hides the one of the base; a plain call would call itself
        // without end.
        PanelMapFixture::Select(items);
        {
            // the frame repaints once, after the sections opened (each one lays the frame out)
            wxWindowUpdateLocker heldPaints(frame);
            for (int id : {ID_EDGE, ID_TEXTURE, ID_FILL, ID_SOFT_EDGE})
                if (Section(id)->IsCollapsed())
                    Section(id)->Collapse(false);
        }
        // The opened sections are taller than the collapsed ones. Layout places the panel anew and
        // FitInside recomputes the scrollable area, so that the lower controls can be reached.
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
    }
    wxComboSlider* Field(int id) { return Control<wxComboSlider>(panel, id); }
    wxCollapsibleSleak* Section(int id) { return Control<wxCollapsibleSleak>(panel, id); }
    wxCheckBox* Box(int id) { return Control<wxCheckBox>(panel, id); }
    // Triggers the waiting send at once. When none is waiting it records a failure and returns,
    // while the test itself goes on.
    void FireTimer()
    {
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    const CPoolProperties& Sent() const { return Last<CPoolProperties>(); }

    CPoolPropPanel* panel = nullptr;
};

TEST_F(PoolPanelTest, TheRimIsRefusedAsTheLastVisiblePartAndAMixedRimSwitchesOff)
{
    CPoolItem* first = AddPool(100);
    CPoolItem* second = AddPool(300);
    // With texture and fill off in both pools, the rim is the only one left of the three parts
    // that count for the refusal.
    for (CPoolItem* pool : {first, second}) {
        pool->properties.m_texture.SetShow(false);
        pool->properties.m_fill.SetShow(false);
    }
    first->properties.m_walls.SetShow(true);
    second->properties.m_walls.SetShow(false);
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    // a mixed rim: every rim control off, both boxes included
    ASSERT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_UNDETERMINED);
    for (int id : {ID_EDGE_SIZE, ID_EDGE_COLOR, ID_EDGE_TEXTURE_SHOW, ID_EDGE_OUTLINE_SHOW, ID_EDGE_OUTLINE_COLOR})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;

    // with "Texture" and "Solid Fill" off the mixed rim turns checked instead, and still sends
    ClickHeaderBox(Section(ID_EDGE));
    // Switching a mixed rim off would leave the first pool with nothing to see, so the header ends
    // up checked. The pools are untouched by this: the first still has its rim on, the second
    // still has it off.
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kPoolCode);
    EXPECT_FALSE(second->properties.m_walls.GetShow()) << "refused: nothing changes";

    // with the fill on, the mixed rim switches off for both, bit 0x20 set
    ClickHeaderBox(Section(ID_FILL));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(first->properties.m_fill.GetShow());
    // Selecting again reads the pools afresh. The header, which had shown checked since the
    // refusal, returns to undetermined because the rims still differ.
    Select({first, second});
    ASSERT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_UNDETERMINED);
    ClickHeaderBox(Section(ID_EDGE));
    EXPECT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(sent.size(), 3u);
    // Without the show bit the off state could not reach both pools, as their rims differed until
    // now.
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_walls.GetShow());
    EXPECT_FALSE(second->properties.m_walls.GetShow());

    // the fill is now the last visible part: refused, still sent; "Soft Edge" is free
    ClickHeaderBox(Section(ID_FILL));
    EXPECT_EQ(Section(ID_FILL)->GetCheckState(), wxCHK_CHECKED);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_TRUE(first->properties.m_fill.GetShow());
    // Two clicks switch the soft edge on and off again. It does not belong to the refusal group,
    // so the second click is accepted even though the fill is the last visible part. Both clicks
    // send, which takes the count from 4 to 6.
    ClickHeaderBox(Section(ID_SOFT_EDGE));
    ClickHeaderBox(Section(ID_SOFT_EDGE));
    EXPECT_EQ(Section(ID_SOFT_EDGE)->GetCheckState(), wxCHK_UNCHECKED);
    EXPECT_EQ(sent.size(), 6u);
    EXPECT_FALSE(second->properties.m_softEdge.GetShow());
}

TEST_F(PoolPanelTest, TheRimsBoxesFollowTheRimAndTheirOwnShows)
{
    CPoolItem* first = AddPool(100);
    CPoolItem* second = AddPool(300);
    // Only the outlines within the rim differ here. The rim itself is on in both pools by default,
    // so its header is checked and its two boxes can be clicked.
    first->properties.m_walls.m_outline.SetShow(true);
    second->properties.m_walls.m_outline.SetShow(false);
    Select({first, second});
    ASSERT_EQ(Section(ID_EDGE)->GetCheckState(), wxCHK_CHECKED);
    MaybeScreenshot("pool-panel");
    // mixed outline shows: undetermined, colour off; the texture box off with its eight
    EXPECT_TRUE(Box(ID_EDGE_OUTLINE_SHOW)->IsEnabled());
    EXPECT_EQ(Box(ID_EDGE_OUTLINE_SHOW)->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(panel->FindWindow(ID_EDGE_OUTLINE_COLOR)->IsEnabled());
    EXPECT_TRUE(Box(ID_EDGE_TEXTURE_SHOW)->IsEnabled());
    EXPECT_EQ(Box(ID_EDGE_TEXTURE_SHOW)->Get3StateValue(), wxCHK_UNCHECKED);
    EXPECT_FALSE(Field(ID_EDGE_TEXTURE_SCALE)->IsEnabled());

    // the texture box on enables its controls, not the box's neighbours
    ClickAt(Box(ID_EDGE_TEXTURE_SHOW), wxPoint(8, Box(ID_EDGE_TEXTURE_SHOW)->GetClientSize().y / 2));
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(second->properties.m_walls.m_texture.GetShow());
    EXPECT_TRUE(Field(ID_EDGE_TEXTURE_SCALE)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_EDGE_TEXTURE_BLEND)->IsEnabled());
    // Switching on the texture must not open the outline's colour, whose own box is still
    // undetermined.
    EXPECT_FALSE(panel->FindWindow(ID_EDGE_OUTLINE_COLOR)->IsEnabled());

    // "Alpha" for the rim texture alone
    auto* blend = Control<wxChoice>(panel, ID_EDGE_TEXTURE_BLEND);
    // Remembered so that the end of this step can show the water's choice did not move along with
    // the rim's.
    const int waterBlend = Control<wxChoice>(panel, ID_TEXTURE_BLEND)->GetSelection();
    // SetSelection changes the choice without sending an event, so the panel would not notice. The
    // event a user's pick causes is built and processed by hand.
    blend->SetSelection(2);
    wxCommandEvent picked(wxEVT_CHOICE, ID_EDGE_TEXTURE_BLEND);
    picked.SetEventObject(blend);
    picked.SetInt(2);
    blend->GetEventHandler()->ProcessEvent(picked);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(Sent().m_walls.m_texture.m_flags & CPropertyTexture::FLAG_BLEND_MODE, 0u);
    EXPECT_EQ(first->properties.m_walls.m_texture.GetBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(first->properties.m_texture.GetBlendMode(), CPoolProperties().m_texture.GetBlendMode());
    EXPECT_EQ(Control<wxChoice>(panel, ID_TEXTURE_BLEND)->GetSelection(), waterBlend);

    // the undetermined outline box settles both pools, its colour following; differing outline
    // colours show the mixed look
    wxCheckBox* outline = Box(ID_EDGE_OUTLINE_SHOW);
    // Which state an undetermined box takes first is left open: each click only has to end in a
    // settled one, and the expectations are derived from what the box then shows.
    for (int click = 0; click < 2; ++click) {
        ClickAt(outline, wxPoint(8, outline->GetClientSize().y / 2));
        PumpFor(30);
        ASSERT_NE(outline->Get3StateValue(), wxCHK_UNDETERMINED);
        const bool on = outline->Get3StateValue() == wxCHK_CHECKED;
        EXPECT_EQ(first->properties.m_walls.m_outline.GetShow(), on);
        EXPECT_EQ(second->properties.m_walls.m_outline.GetShow(), on);
        EXPECT_EQ(panel->FindWindow(ID_EDGE_OUTLINE_COLOR)->IsEnabled(), on);
    }
    // The colours are written straight into the pools, past the panel, so it needs the new
    // selection below to learn of them.
    first->properties.m_walls.m_outline.SetColor(Color(255, 200, 0, 0));
    second->properties.m_walls.m_outline.SetColor(Color(255, 0, 0, 200));
    Select({first, second});
    EXPECT_EQ(panel->m_properties.m_walls.m_outline.m_flags & CPropertyOutline::FLAG_COLOR, 0u);
    const wxImage swatch =
        Control<wxColourPickerInvalidCtrl>(panel, ID_EDGE_OUTLINE_COLOR)->GetSwatch().ConvertToImage();
    // Takes the pixel at the centre of the swatch. If it equalled one of the two colours, the
    // panel would be presenting one pool's colour as common to both.
    const wxColour middle(swatch.GetRed(swatch.GetWidth() / 2, swatch.GetHeight() / 2),
                          swatch.GetGreen(swatch.GetWidth() / 2, swatch.GetHeight() / 2),
                          swatch.GetBlue(swatch.GetWidth() / 2, swatch.GetHeight() / 2));
    EXPECT_NE(middle, wxColour(200, 0, 0));
    EXPECT_NE(middle, wxColour(0, 0, 200));

    // the rim off disables both boxes
    ClickHeaderBox(Section(ID_EDGE));
    EXPECT_FALSE(Box(ID_EDGE_TEXTURE_SHOW)->IsEnabled());
    EXPECT_FALSE(Box(ID_EDGE_OUTLINE_SHOW)->IsEnabled());
    // The rim's texture box was ticked earlier, yet its scale closes too: a control in the rim
    // needs the rim on as well as its own box.
    EXPECT_FALSE(Field(ID_EDGE_TEXTURE_SCALE)->IsEnabled());
}

TEST_F(PoolPanelTest, NumbersClampDebounceAndKeepTheirFormats)
{
    CPoolItem* pool = AddPool(100);
    // The soft edge has to be on, or the spread field would be disabled and could not take the
    // focus.
    pool->properties.m_softEdge.Set(true, 40);
    pool->properties.m_fill.SetOpacity(60);
    Select({pool});
    EXPECT_EQ(Field(ID_SPREAD)->GetValue(), "40") << "a bare number";
    ClickOn(Field(ID_SPREAD));
    user::Tab();
    EXPECT_EQ(Field(ID_SPREAD)->GetValue(), "40 px");
    EXPECT_TRUE(sent.empty());

    // Each row ends at a bound: 200 comes down to 180, while an empty text and "abc" hold no
    // number and take the lower bound, 1 and 10.
    const struct {
        int id;
        const char* typed;
        const char* shown;
        const char* bounds;
    } cases[] = {
        {ID_EDGE_SIZE, "200", "180 px", "1 px and 180 px"},
        {ID_FILL_OPACITY, "", "1%", "1% and 100%"},   // a single pool's emptied field
        {ID_EDGE_TEXTURE_SCALE, "abc", "10%", "10% and 200%"},
    };
    // The scale field of the rim's texture is open only while that texture is shown, and the panel
    // sees the change only through the new selection.
    pool->properties.m_walls.m_texture.SetShow(true);
    Select({pool});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        sent.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        // Typing 200 passes through 2 and 20, which lie within 1 to 180, so a send may be waiting
        // at this point. The single send counted below shows that leaving replaces it with the
        // corrected 180.
        if (c.id == ID_EDGE_SIZE) {
            EXPECT_TRUE(sent.empty()) << "nothing until the focus goes";
        }
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between " + wxString(c.bounds) +
                                         " is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u);
    }
    EXPECT_EQ(pool->properties.m_walls.m_size, 180);
    // The last record came from the scale field, two rows after the width was typed, and the
    // width's bit is still set in it.
    EXPECT_NE(Sent().m_walls.m_flags & CWallProperties::FLAG_SIZE, 0u);
    EXPECT_EQ(pool->properties.m_fill.GetOpacity(), 1);

    // the angle: 45 shows 45.00°; 12.345 is kept, shown rounded, and a tab through sends nothing
    sent.clear();
    TypeInto(Field(ID_TEXTURE_ANGLE), "45");
    FireTimer();
    user::Tab();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "45.00" + kDegree);
    EXPECT_EQ(pool->properties.m_texture.GetAngle(), 45);
    TypeInto(Field(ID_TEXTURE_ANGLE), "12.345");
    FireTimer();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(pool->properties.m_texture.GetAngle(), 12.345);
    user::Tab();
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "12.35" + kDegree);
    // The field shows 12.35 while the pool holds 12.345. If leaving read the text back, the angle
    // would be rounded and sent without an edit.
    ClickOn(Field(ID_TEXTURE_ANGLE));
    user::Tab();
    // Gives a debounced send the time to turn up, so that the unchanged count means more than that
    // it was looked at too early.
    PumpFor(600);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(pool->properties.m_texture.GetAngle(), 12.345);

    // "nan" reads as no number: 0, never a NaN
    TypeInto(Field(ID_TEXTURE_ANGLE), "nan");
    user::Tab();
    FireTimer();
    EXPECT_EQ(pool->properties.m_texture.GetAngle(), 0);
    EXPECT_FALSE(std::isnan(Sent().m_texture.GetAngle()));
    EXPECT_EQ(Field(ID_TEXTURE_ANGLE)->GetValue(), "0.00" + kDegree);
}

TEST_F(PoolPanelTest, TwoPoolsDifferingInRimWidthTakeATypedWidth)
{
    CPoolItem* first = AddPool(100);
    CPoolItem* second = AddPool(300);
    first->properties.m_walls.m_size = 8;
    second->properties.m_walls.m_size = 16;
    first->properties.m_fill.SetColor(Color(255, 0, 80, 200));
    second->properties.m_fill.SetColor(Color(255, 0, 120, 60));
    first->properties.m_texture.SetTextureName("Waves.png");
    // Taken after the direct changes to the pools, because the undo at the end is expected to
    // bring back the 16 set above.
    Baseline();
    Select({first, second});
    EXPECT_EQ(Field(ID_EDGE_SIZE)->GetValue(), "");
    // Only the first pool was given "Waves.png", so the names differ, the name bit is clear and
    // the sample has no current texture.
    EXPECT_EQ(panel->m_properties.m_texture.m_flags & CPropertyTexture::FLAG_TEXTURE_NAME, 0u);
    EXPECT_EQ(Control<CTextureSample>(panel, ID_TEXTURE_SAMPLE)->GetCurrentTexture(), -1)
        << "differing water textures show none";

    MessageBoxes boxes;
    ClickOn(Field(ID_EDGE_SIZE));
    // Passing through the blank width must not write a number, or the 8 and the 16 would both be
    // lost to the lower bound.
    user::Tab();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(boxes.messages.empty());

    TypeInto(Field(ID_EDGE_SIZE), "12");
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(first->properties.m_walls.m_size, 12);
    EXPECT_EQ(second->properties.m_walls.m_size, 12);
    // The colours differ and have to survive an edit of the width. They are compared through
    // GetValue because the GDI+ Color class has no equality operator.
    EXPECT_EQ(first->properties.m_fill.GetColor().GetValue(), Color(255, 0, 80, 200).GetValue());
    EXPECT_EQ(second->properties.m_fill.GetColor().GetValue(), Color(255, 0, 120, 60).GetValue());
    EXPECT_EQ(first->properties.m_texture.GetTextureName(), "Waves.png");
    // One undo has to take back the width of both pools, since the edit went out as one record for
    // the whole selection.
    doc->DocVarsUndo();
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Map") << "one step";
    EXPECT_EQ(second->properties.m_walls.m_size, 16);
}

TEST_F(PoolPanelTest, TexturePicksAndTheLock)
{
    CPoolItem* pool = AddPool(100);
    pool->properties.m_walls.m_texture.SetShow(true);
    Select({pool});
    ClickOn(Control<CTextureSample>(panel, ID_EDGE_TEXTURE_SAMPLE));
    PumpFor(30);
    EXPECT_EQ(panel->GetEdgeTexturePicker()->GetShowCount(), 1);
    // The panel has one picker for the rim and one for the water; the click on the rim's sample
    // may open only the first.
    EXPECT_EQ(panel->GetTexturePicker()->GetShowCount(), 0);
    const unsigned int bits = CPropertyTexture::FLAG_TEXTURE_NAME | CPropertyTexture::FLAG_CATEGORY;
    panel->GetEdgeTexturePicker()->ChooseTexture(1, 0);
    PumpFor(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Sent().m_walls.m_texture.m_flags & bits, bits);
    EXPECT_EQ(pool->properties.m_texture.GetTextureName(), CPoolProperties().m_texture.GetTextureName());

    pool->LockProperties(true);
    // The lock is set on the pool, and the panel takes it over when the pool is selected again.
    Select({pool});
    ASSERT_TRUE(panel->m_bLocked);
    for (int id : {ID_EDGE_SIZE, ID_EDGE_TEXTURE_SHOW, ID_EDGE_TEXTURE_SAMPLE, ID_EDGE_OUTLINE_SHOW, ID_TEXTURE_ANGLE,
                   ID_TEXTURE_SAMPLE, ID_FILL_COLOR, ID_FILL_OPACITY, ID_SPREAD})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(NameField(panel)->IsEnabled());
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    sent.clear();
    ClickHeaderBox(Section(ID_FILL));
    CPoolProperties refused;
    // A value the pool does not have, so that its absence afterwards shows the preset was refused
    // and not just equal.
    refused.m_fill.SetOpacity(11);
    properties->SetFromPreset(&refused, ITEM_POOL, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(pool->properties.m_fill.GetOpacity(), 11);

    pool->LockProperties(false);
    Select({pool});
    EXPECT_FALSE(panel->m_bLocked);
    for (int id : {ID_EDGE_SIZE, ID_EDGE_TEXTURE_SHOW, ID_EDGE_TEXTURE_SAMPLE, ID_TEXTURE_ANGLE, ID_FILL_COLOR})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    // Unlocking does not simply enable everything: each control returns to what its section
    // allows, and the spread still depends on the soft edge.
    EXPECT_FALSE(panel->FindWindow(ID_SPREAD)->IsEnabled()) << "the soft edge is off";
}

} // namespace
