// The boundary panel in the frame's properties window, driven on a map with boundaries: the
// boundary line's section without a box (its show value never the panel's), the inner stroke's
// fields, sections that all may be off, and the lock, with the results read from the boundaries.
#include "TerrainPanelDriving.h"

using namespace Gdiplus;

namespace {

// Window ids by which the tests find the panel's controls. They have to match the ids the panel
// gives its windows, or the lookups fail.
enum : int {
    ID_SAVE = 9100,
    ID_OUTLINE = 9103,
    ID_OUTLINE_COLOR = 9105,
    ID_OUTLINE_STYLE = 9107,
    ID_OUTLINE_SIZE = 9109,
    ID_OUTLINE_OPACITY = 9111,
    ID_INNER = 9112,
    ID_INNER_COLOR = 9114,
    ID_INNER_SPREAD = 9116,
    ID_INNER_OPACITY = 9118,
    ID_TEXTURE = 9119,
    ID_TEXTURE_SCALE = 9127,
    ID_FILL = 9132,
    ID_FILL_OPACITY = 9136
};

// Everything in the line's section that is enabled or disabled together. The section header is
// left out because its state is checked separately, and the bare numbers are windows that no test
// uses singly.
const int kOutlineControls[] = {9104, ID_OUTLINE_COLOR, 9106, ID_OUTLINE_STYLE,
                                9108, ID_OUTLINE_SIZE,  9110, ID_OUTLINE_OPACITY};
const int kInnerControls[] = {9113, ID_INNER_COLOR, 9115, ID_INNER_SPREAD, 9117, ID_INNER_OPACITY};

class BoundaryPanelTest : public TerrainPanelFixture<CBoundaryPropPanel>
{
protected:
    // Switches the inner stroke on, since its fields are disabled while the section is off and
    // could not be typed into.
    CBoundaryItem* AddBoundary(float y)
    {
        CBoundaryItem* boundary = AddItem(y);
        boundary->properties.m_shadow.SetShow(true);
        return boundary;
    }
    // Prints the id on failure, as the loop would otherwise not tell which control was wrong.
    void ExpectEnabled(const int* ids, size_t count, bool enabled)
    {
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(panel->FindWindow(ids[i])->IsEnabled(), enabled) << ids[i];
    }
};

// An out-of-range entry is corrected when the field loses focus, not while it is typed. Typing 5
// as the spread starts no timer; leaving the field shows the message, puts 10 px in the field,
// stores 10 and sends one record.
TEST_F(BoundaryPanelTest, InnerStrokeFieldsTakeTheirRangesWhenLeft)
{
    CBoundaryItem* boundary = AddBoundary(100);
    const struct {
        int id;
        const char* typed;
        const char* bounds;   // none: no message
        const char* shown;
        int stored;
        size_t sends;         // at once, on leaving
    } cases[] = {
        {ID_INNER_SPREAD, "5", "10 px and 80 px", "10 px", 10, 1},
        {ID_INNER_SPREAD, "81", "10 px and 80 px", "80 px", 80, 1},
        {ID_INNER_SPREAD, "40", nullptr, "40 px", 40, 0},   // the stored value
        {ID_INNER_SPREAD, "", "10 px and 80 px", "10 px", 10, 1},
        {ID_INNER_OPACITY, "0", "1% and 100%", "1%", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        // Each case starts again from 40 and 50, set before the selection so that the panel loads
        // them. Without this the third case would find the 80 left by the second, and its 40 would
        // be a change to send instead of the stored value.
        boundary->properties.m_shadow.SetSize(40);
        boundary->properties.m_shadow.SetOpacity(50);
        Select({boundary});
        records.clear();
        MessageBoxes boxes;
        TypeInto(Field(c.id), c.typed);
        EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning()) << "nothing taken while typing";
        user::Tab();
        if (c.bounds != nullptr) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], RangeMessage(c.bounds));
        } else {
            EXPECT_TRUE(boxes.messages.empty());
        }
        EXPECT_EQ(Field(c.id)->GetValue(), c.shown);
        // No timer is fired in this loop, so any record counted here was sent directly on leaving
        // the field.
        ASSERT_EQ(records.size(), c.sends);
        const CPropertyShadow& stroke = boundary->properties.m_shadow;
        EXPECT_EQ(c.id == ID_INNER_SPREAD ? stroke.GetSize() : stroke.GetOpacity(), c.stored);
        if (c.sends != 0) {
            EXPECT_EQ(codes.back(), 4);
            // The flags of a sent record tell which of its fields were changed, so the bit must
            // match the field typed into.
            const unsigned int bit =
                c.id == ID_INNER_SPREAD ? CPropertyShadow::FLAG_SIZE : CPropertyShadow::FLAG_OPACITY;
            EXPECT_NE(Sent().m_shadow.m_flags & bit, 0u);
        }
    }

    // the bounds themselves are taken while typing
    Select({boundary});
    records.clear();
    // A value inside the range takes the other path: it waits for the timer and needs no loss of
    // focus.
    TypeInto(Field(ID_INNER_SPREAD), "80");
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(boundary->properties.m_shadow.GetSize(), 80);

    // an emptied spread of differing boundaries is left alone
    CBoundaryItem* other = AddBoundary(300);
    other->properties.m_shadow.SetSize(30);
    // The spreads are now 80 and 30, so the field is blank. A blank field means "differs" here,
    // and leaving it must not store the minimum of 10, as it did for the emptied field of a single
    // boundary.
    Select({boundary, other});
    ASSERT_EQ(Field(ID_INNER_SPREAD)->GetValue(), "");
    records.clear();
    MessageBoxes boxes;
    ClickOn(Field(ID_INNER_SPREAD));
    user::Tab();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(other->properties.m_shadow.GetSize(), 30);
}

TEST_F(BoundaryPanelTest, AllThreeSectionsMayBeOffAndAMixedInnerStrokeSwitchesOff)
{
    CBoundaryItem* first = AddBoundary(100);
    CBoundaryItem* second = AddBoundary(300);
    first->properties.m_texture.SetShow(false);
    second->properties.m_texture.SetShow(false);
    first->properties.m_fill.SetShow(false);
    second->properties.m_fill.SetShow(false);
    first->properties.m_shadow.SetShow(true);
    second->properties.m_shadow.SetShow(false);
    Select({first, second});
    ASSERT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_UNDETERMINED);
    // A mixed section counts as off for its controls, although one of the two boundaries shows its
    // stroke.
    ExpectEnabled(kInnerControls, std::size(kInnerControls), false);

    // the mixed header unchecks, applied to both, with the fill and texture already off
    ClickHeaderBox(Section(ID_INNER));
    // The first click on a mixed box goes to unchecked, not to checked, so both boundaries end up
    // hidden.
    EXPECT_EQ(Section(ID_INNER)->GetCheckState(), wxCHK_UNCHECKED);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(Sent().m_shadow.m_flags & CPropertyShadow::FLAG_SHOW, 0u);
    EXPECT_FALSE(first->properties.m_shadow.GetShow());
    EXPECT_FALSE(second->properties.m_shadow.GetShow());
    ExpectEnabled(kInnerControls, std::size(kInnerControls), false);

    // any one switches on again, and off
    for (int id : {ID_TEXTURE, ID_FILL, ID_INNER}) {
        // Each section is switched on and off again, so the next one also starts with all three
        // off. Each click sends one record, hence two per round.
        SCOPED_TRACE(id);
        const size_t before = records.size();
        ClickHeaderBox(Section(id));
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_CHECKED);
        ClickHeaderBox(Section(id));
        EXPECT_EQ(Section(id)->GetCheckState(), wxCHK_UNCHECKED);
        EXPECT_EQ(records.size(), before + 2);
    }
    EXPECT_FALSE(second->properties.m_texture.GetShow());
    EXPECT_FALSE(second->properties.m_fill.GetShow());
    EXPECT_FALSE(second->properties.m_shadow.GetShow());

    // the same inner colour twice sends twice
    ClickHeaderBox(Section(ID_INNER));
    const size_t before = records.size();
    PickColour(ID_INNER_COLOR, 0xFF203040);
    PickColour(ID_INNER_COLOR, 0xFF203040);
    // A picked colour is sent even when it equals the stored one, unlike a typed number, which
    // sends nothing if unchanged.
    EXPECT_EQ(records.size(), before + 2);
    EXPECT_EQ(first->properties.m_shadow.GetColor().GetValue(), 0xFF203040u);
}

// The line has no box, so neither differing show values nor a hidden line may disable its
// controls. Only the lock does that, and editing the line must leave each boundary's own show
// value as it was.
TEST_F(BoundaryPanelTest, TheLineIsAlwaysEditableAndOnlyTheLockReachesIt)
{
    CBoundaryItem* first = AddBoundary(100);
    CBoundaryItem* second = AddBoundary(300);
    first->properties.m_outline.SetShow(false);
    second->properties.m_outline.SetShow(true);
    first->properties.m_shadow.SetShow(false);
    second->properties.m_shadow.SetShow(false);
    Select({first, second});
    // differing shows: the line's controls still enabled, its header untouched and boxless
    ExpectEnabled(kOutlineControls, std::size(kOutlineControls), true);
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNCHECKED);
    ClickHeaderBox(Section(ID_OUTLINE));
    EXPECT_TRUE(records.empty()) << "no box to click";
    EXPECT_EQ(Section(ID_OUTLINE)->GetCheckState(), wxCHK_UNCHECKED);
    OpenSections();

    TypeInto(Field(ID_OUTLINE_SIZE), "9");
    FireTimer();
    ASSERT_EQ(records.size(), 1u);
    // With this bit clear the size change reaches the boundaries without their show values, so the
    // first stays hidden and the second visible.
    EXPECT_EQ(Sent().m_outline.m_flags & CPropertyOutline::FLAG_SHOW, 0u) << "the line's show never set";
    EXPECT_FALSE(first->properties.m_outline.GetShow());
    EXPECT_TRUE(second->properties.m_outline.GetShow());
    EXPECT_EQ(first->properties.m_outline.GetSize(), 9);

    // collapsed with the switched-off sections
    panel->CollapseNotShown();
    // The line's header is permanently unchecked, so it collapses along with the inner stroke,
    // while the fill, which is on, stays open.
    EXPECT_TRUE(Section(ID_OUTLINE)->IsCollapsed());
    EXPECT_TRUE(Section(ID_INNER)->IsCollapsed());
    EXPECT_FALSE(Section(ID_FILL)->IsCollapsed());
    OpenSections();

    // the lock disables the line too; its release enables it whatever the record holds
    Select({first});
    first->LockProperties(true);
    // Selecting again makes the panel read the changed lock; the same is done after the release.
    Select({first});
    ASSERT_TRUE(panel->m_bLocked);
    ExpectEnabled(kOutlineControls, std::size(kOutlineControls), false);
    EXPECT_FALSE(Field(ID_FILL_OPACITY)->IsEnabled());
    // Saving stays possible while the properties are locked.
    EXPECT_TRUE(panel->FindWindow(ID_SAVE)->IsEnabled());
    first->LockProperties(false);
    Select({first});
    EXPECT_FALSE(panel->m_bLocked);
    ExpectEnabled(kOutlineControls, std::size(kOutlineControls), true);
    // Releasing the lock does not enable everything: the inner stroke is still off, so its
    // controls stay disabled.
    ExpectEnabled(kInnerControls, std::size(kInnerControls), false);
    EXPECT_TRUE(Field(ID_FILL_OPACITY)->IsEnabled());
    EXPECT_FALSE(Field(ID_TEXTURE_SCALE)->IsEnabled()) << "the texture is off";
}

// Builds a panel by hand and sets its record between construction and window creation. The style
// list must then start on the record's style, with no boundary ever selected.
TEST_F(BoundaryPanelTest, TheStyleIsTheRecordsBeforeAnyRecordIsShown)
{
    auto* fresh = new CBoundaryPropPanel();
    fresh->m_properties.m_outline.SetStyle(OUTLINE_STYLE_DOT);
    std::vector<CPreviewImageList*> previews;
    // The image lists are handed over before the window is created, in the same gap as the
    // record's style.
    fresh->SetImageLists(&previews, frame->GetTextureImageList());
    ASSERT_TRUE(fresh->Create(frame, 9099));
    fresh->Hide();
    auto* style = dynamic_cast<CLineStyleCombo*>(fresh->FindWindow(ID_OUTLINE_STYLE));
    ASSERT_NE(style, nullptr);
    EXPECT_FALSE(style->HasNoSelection());
    EXPECT_EQ(style->GetSelection(), int(OUTLINE_STYLE_DOT));
    // A child window is deleted at once by this call, so the panel is gone before the local
    // preview list goes out of scope.
    fresh->Destroy();
}

} // namespace
