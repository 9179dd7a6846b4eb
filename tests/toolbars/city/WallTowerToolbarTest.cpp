// The wall tower bar on a shown frame: real clicks on the outlines, typing into "Sides:" and
// leaving it, the field's slider, records from the host, and that nothing ever asks the frame to
// finish an item.
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "controls/ComboSlider.h"
#include "controls/ResourceImages.h"
#include "controls/SliderFrame.h"
#include "toolbars/city/WallTowerToolbar.h"

namespace {
using W = CWallTowerToolbar;
}

// Each test gets a new bar in SetUp, and the check in TearDown applies to all of them, so a new
// test is covered without asking for it.
class WallTowerToolbarTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        m_bar = new CWallTowerToolbar(m_panel);
        PlaceWithElsewhere(m_bar);
    }
    void TearDown() override
    {
        // Looks at the messages still in received, those since the test's last clear. It runs
        // before the base TearDown, while the frame is still there to be read.
        for (const auto& r : m_mainFrame->received)
            EXPECT_NE(r.type, UWM_FORCE_FINISHITEM) << "the wall tower bar never finishes an item";
        // The image test installs a watcher that refers to a local vector, which no longer exists
        // once the test body has returned. Without this reset, a later image request would write
        // into it.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }
    // The pressed outline toggles as "REP" letters, "-" for released.
    std::string Toggles()
    {
        std::string s;
        // The index is cast straight to a control, so this relies on the first three controls
        // being rectangle, ellipse and polygon, in the order of "REP".
        for (int b = 0; b < 3; ++b)
            s += static_cast<wxBitmapToggleButton*>(m_bar->GetControl(W::Control(b)))->GetValue() ? "REP"[b] : '-';
        return s;
    }
    // Whether the separator, "Sides:" and its field show; checks that the three agree.
    bool SidesShown()
    {
        const bool shown = m_bar->GetControl(W::SIDES)->IsShown();
        EXPECT_EQ(m_bar->GetControl(W::SEPARATOR)->IsShown(), shown);
        EXPECT_EQ(m_bar->GetControl(W::SIDES_LABEL)->IsShown(), shown);
        return shown;
    }
    void ClickControl(W::Control c)
    {
        // Showing or hiding the sides changes the layout, so positions are brought up to date
        // before the click is aimed.
        Relayout();
        ClickOn(m_bar->GetControl(c));
    }
    wxString Text() { return m_bar->GetSidesField()->GetValue(); }
    // Needs at least one message in received, as it reads the last one. It also checks the two
    // numbers that go with every record of this bar.
    const CWallTowerToolSettings& Sent()
    {
        EXPECT_EQ(m_mainFrame->received.back().integer, 26);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        return m_mainFrame->LastRecord<CWallTowerToolSettings>();
    }
    // A record from the host: the polygon with so many sides.
    void LoadPolygon(int sides)
    {
        CWallTowerToolSettings record;
        // The polygon is the one outline that shows the sides field, so the typing test depends on
        // this line to have a visible field to type into.
        record.ShapeKind = 2;
        record.PolygonSides = sides;
        m_bar->SetToolBar(record);
        Relayout();
    }

    CWallTowerToolbar* m_bar = nullptr;
};

TEST_F(WallTowerToolbarTest, ANewBarDrawsRectanglesWithThePrimitivesPen)
{
    EXPECT_EQ(m_bar->GetName(), "Wall Tower Toolbar");
    EXPECT_EQ(m_bar->GetId(), 15899);
    const int expected[6] = {15900, 15901, 15902, -1, 15903, 15904};
    // Stops the test on a wrong count, since the loop indexes a six-entry array by child.
    ASSERT_EQ(m_bar->GetChildren().size(), 6u);
    int i = 0;
    for (wxWindow* child : m_bar->GetChildren()) {
        SCOPED_TRACE(i);
        if (expected[i] < 0) {
            EXPECT_NE(wxDynamicCast(child, wxStaticLine), nullptr);
        }
        EXPECT_EQ(child->GetId(), expected[i] < 0 ? wxID_STATIC : expected[i]);
        ++i;
    }
    EXPECT_EQ(m_bar->GetControl(W::POLYGON)->GetToolTipText(), "Polygon Draw");
    EXPECT_EQ(m_bar->GetControl(W::SIDES_LABEL)->GetLabel(), "Sides:");
    // the stated width, or wider where its longest value needs it
    EXPECT_GE(m_bar->GetControl(W::SIDES)->GetSize().x, 50);
    wxSlider* slider = m_bar->GetSidesField()->GetSliderPopup()->GetSlider();
    // The ends of the slider are also the limits for typed numbers: further down, 12 becomes 8 and
    // 2 becomes 3.
    EXPECT_EQ(slider->GetMin(), 3);
    EXPECT_EQ(slider->GetMax(), 8);
    EXPECT_EQ(slider->GetPageSize(), 1);

    EXPECT_EQ(Toggles(), "R--");
    EXPECT_FALSE(SidesShown());
    EXPECT_EQ(m_bar->GetToolSettings().PenType, PEN_SHAPE);
    // The record has five sides from the start, even while the field is hidden for the rectangle.
    EXPECT_EQ(m_bar->GetToolSettings().PolygonSides, 5);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(WallTowerToolbarTest, OutlineClicksPostTheOutlineAndShowTheSidesOfThePolygon)
{
    ClickControl(W::POLYGON);
    ASSERT_EQ(m_mainFrame->received.size(), 1u) << "writing the sides into the field posts nothing more";
    EXPECT_EQ(Sent().ShapeKind, 2);
    EXPECT_EQ(Sent().PenType, PEN_SHAPE);
    EXPECT_EQ(Sent().PolygonSides, 5);
    EXPECT_EQ(Text(), "5");
    EXPECT_TRUE(SidesShown());
    EXPECT_EQ(Toggles(), "--P");

    // the sides hide with the ellipse and come back unchanged
    LoadPolygon(7);
    // Seven is not the default, so finding it again after the ellipse shows that the number was
    // kept and not reset to 5.
    ClickControl(W::ELLIPSE);
    EXPECT_EQ(Sent().ShapeKind, 1);
    EXPECT_EQ(Sent().PolygonSides, 7);
    EXPECT_FALSE(SidesShown());
    EXPECT_EQ(Toggles(), "-E-");
    ClickControl(W::POLYGON);
    EXPECT_EQ(Text(), "7");
    EXPECT_TRUE(SidesShown());

    // the pressed polygon clicked again: released, still posted, pressed by the next update
    m_mainFrame->received.clear();
    // The click releases the only pressed toggle, hence "---". The record still says polygon,
    // which is why the update that follows can press it again.
    ClickControl(W::POLYGON);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ(Sent().ShapeKind, 2);
    EXPECT_EQ(Toggles(), "---");
    m_bar->UpdateToolBar();
    EXPECT_EQ(Toggles(), "--P");
}

TEST_F(WallTowerToolbarTest, TypedSidesAreTakenInRangeAndPutIntoRangeOnLeaving)
{
    struct Case {
        int sides;          // before
        const char* typed;
        int postsTyping;    // posts while typing
        int postsLeaving;   // further posts when the field loses the focus
        const char* shown;  // the field afterwards
        int after;          // the record's sides afterwards
    };
    // A number from 3 to 8 is taken while typing, and " 7 sides" counts as 7 with its text left
    // alone. "12" is out of range, so nothing is posted until the field is left; then it becomes 8
    // and is posted once. Text without a number ends as 3. Typing the 8 already held posts nothing
    // at all.
    const Case cases[] = {
        {5, "6", 1, 0, "6", 6},
        {5, "12", 0, 1, "8", 8},
        {5, "abc", 0, 1, "3", 3},
        {5, "2", 0, 1, "3", 3},
        {8, "8", 0, 0, "8", 8},
        {4, " 7 sides", 1, 0, " 7 sides", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reloading gives each case its own starting number, and the clear after it makes the
        // counts below belong to this case alone.
        LoadPolygon(c.sides);
        m_mainFrame->received.clear();
        TypeInto(m_bar->GetSidesField(), c.typed);
        EXPECT_EQ(m_mainFrame->Settings().size(), size_t(c.postsTyping));
        Leave();
        // The total is compared, not the difference, because nothing is cleared between typing and
        // leaving.
        ASSERT_EQ(m_mainFrame->Settings().size(), size_t(c.postsTyping + c.postsLeaving));
        EXPECT_EQ(Text(), c.shown);
        EXPECT_EQ(m_bar->GetToolSettings().PolygonSides, c.after);
        // The case that types 8 over 8 posts nothing, and Sent() must not be called with no
        // message to read.
        if (!m_mainFrame->received.empty()) {
            EXPECT_EQ(Sent().PolygonSides, c.after);
            EXPECT_EQ(Sent().ShapeKind, 2);
        }
    }
}

TEST_F(WallTowerToolbarTest, TheSliderPostsEachNewNumber)
{
    LoadPolygon(5);
    m_mainFrame->received.clear();
    wxSlider* slider = m_bar->GetSidesField()->GetSliderPopup()->GetSlider();
    // From 5, the first 6 is a change and is posted, the second 6 is not, and 7 is again: two
    // posts for three events.
    for (int value : {6, 6, 7}) {
        slider->SetValue(value);
        // The test sends the thumb-drag event itself, with the slider's id and the slider as its
        // source, instead of dragging with the mouse.
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, wxSliderFrame::ID_SLIDER, value, wxHORIZONTAL);
        scroll.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(scroll);
        Pump(3);
    }
    const auto posted = m_mainFrame->Settings();
    ASSERT_EQ(posted.size(), 2u) << "the repeated 6 changes nothing";
    EXPECT_EQ(m_mainFrame->LastRecord<CWallTowerToolSettings>().PolygonSides, 7);
    EXPECT_EQ(m_bar->GetToolSettings().PolygonSides, 7);
}

TEST_F(WallTowerToolbarTest, RecordsFromTheHost)
{
    CWallTowerToolSettings ellipse;
    ellipse.ShapeKind = 1;
    // A pen that does not belong to an outline; for one of the three known outlines the bar
    // replaces it with the primitive's.
    ellipse.PenType = PEN_LINE;
    m_bar->SetToolBar(ellipse);
    EXPECT_EQ(m_bar->GetToolSettings().PenType, PEN_SHAPE);
    EXPECT_EQ(Toggles(), "-E-");

    // an outline beyond the three changes no toggle, no visibility and not the pen
    LoadPolygon(6);
    CWallTowerToolSettings freehand;
    freehand.ShapeKind = 3;
    freehand.PenType = PEN_LINE;
    // Four differs from the 6 on show, so the field still reading "6" proves that this record did
    // not refill it. The Line pen stays as the host sent it, unlike the ellipse's above.
    freehand.PolygonSides = 4;
    m_bar->SetToolBar(freehand);
    EXPECT_EQ(Toggles(), "--P");
    EXPECT_TRUE(SidesShown());
    EXPECT_EQ(Text(), "6");
    EXPECT_EQ(m_bar->GetToolSettings().PenType, PEN_LINE);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(WallTowerToolbarTest, ImagesFollowSizeAndTemperature)
{
    std::vector<wxString> asked;
    // Installed after the bar was built, so the list holds only what the size changes ask for, not
    // the images loaded at construction.
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    // The whole list is compared, so an extra request, a repeated one or a different order fails
    // as well.
    EXPECT_EQ(asked, (std::vector<wxString> {"/Toolbar Buttons/Blue/RectangleShapeMD",
                                             "/Toolbar Buttons/Blue/EllipseShapeMD",
                                             "/Toolbar Buttons/Blue/PolygonShapeMD"}));
    EXPECT_TRUE(ShowsSomething(m_bar->GetImage(2)));
    asked.clear();
    // A size value for which the bar requests no images; the list was emptied first so that this
    // call is judged alone.
    m_bar->SetUISize(static_cast<UISize>(5));
    EXPECT_TRUE(asked.empty());
}
