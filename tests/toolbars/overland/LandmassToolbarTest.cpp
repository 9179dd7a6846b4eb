// The landmass bar on a shown frame: its two layouts, the Fill mode's pens and shapes, the two
// number fields as the user types into them and leaves them, the pen panel's reports and the
// images by size and temperature.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "controls/ComboSlider.h"
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "controls/SliderFrame.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/overland/LandmassToolbar.h"

// Drives one landmass bar as a user and the host would, by clicks, typing and records handed in,
// and compares three things: what the controls show, what the bar keeps as its settings and what
// it posts. Posted messages pile up in m_mainFrame->received, so a test clears or counts that list
// before it relies on it. Set-up accounts for the record that the pen panel sends back for the
// default tension; a test that loads a record of its own meets that echo again and has to take it
// out before reading the list.
class LandmassToolbarTest : public BarFixture
{
protected:
    using L = CLandmassToolbar;
    void SetUp() override
    {
        BarFixture::SetUp();
        // The panel is the bar's wxWidgets parent and deletes it with its other children, so m_bar
        // is a plain pointer that nothing here frees.
        m_bar = new CLandmassToolbar(m_panel);
        PlaceWithElsewhere(m_bar);
        // 0.1 held in single precision becomes about 0.1000000015 as a double, while the panel
        // shows 10 percent and reports exactly 0.1. The two differ, so a record comes back; with
        // it accounted for here, the tests start from an empty list.
        ExpectTensionSnap(0.1);   // the defaults' single-precision tension
    }
    void TearDown() override
    {
        // The image test installs a watcher that holds a reference to its own local vector. That
        // vector is gone once the test body ends, so the watcher is replaced before the base
        // fixture takes the windows down.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }

    // The cast is unchecked, so this is valid only for the four draw-mode buttons and the two
    // shape buttons.
    wxBitmapToggleButton* Button(L::Control c) { return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(c)); }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(m_bar->GetControl(L::PEN_CHOICE)); }
    bool Shown(L::Control c) { return m_bar->GetControl(c)->IsShown(); }
    // The pressed draw-mode buttons as "NASF" letters, "-" for released.
    std::string Pressed()
    {
        // Counts through the first four Control values and therefore relies on New, Add, Subtract
        // and Fill being 0 to 3 in that order. With only Fill pressed the result is "---F".
        std::string s;
        const char letters[] = "NASF";
        for (int b = 0; b < 4; ++b)
            s += Button(static_cast<L::Control>(b))->GetValue() ? letters[b] : '-';
        return s;
    }
    const CLandmassToolSettings& Posted()
    {
        // Calling back() on an empty vector is undefined, so callers must know that something has
        // been posted.
        EXPECT_EQ(m_mainFrame->received.back().integer, 2);
        return m_mainFrame->LastRecord<CLandmassToolSettings>();
    }
    // Every posted record's value of one field.
    std::vector<int> PostedNumbers(L::Control field)
    {
        // Takes the value from each record whether or not that field was the one that changed, so
        // an unexpected extra post shows up as an extra number. A message of another kind fails
        // the test and is skipped instead of being dereferenced.
        std::vector<int> numbers;
        for (const auto& r : m_mainFrame->received) {
            auto* holder = dynamic_cast<TToolSettingsHolder<CLandmassToolSettings>*>(r.holder.get());
            EXPECT_NE(holder, nullptr);
            if (holder != nullptr)
                numbers.push_back(field == L::MIN_SIZE ? holder->GetRecord().FillMinSize
                                                       : holder->GetRecord().FillDensity);
        }
        return numbers;
    }
    void ShowFill(int minSize = 20, int density = 20)
    {
        // The default of 20 lies inside the range of both fields, 10 to 500 for the size and 10 to
        // 50 for the density, so loading it needs no correction.
        CLandmassToolSettings fill;
        fill.DrawMode = 3;
        fill.FillMinSize = minSize;
        fill.FillDensity = density;
        m_bar->SetToolBar(fill);
        Relayout();
    }

    CLandmassToolbar* m_bar = nullptr;
};

TEST_F(LandmassToolbarTest, ANewBarShowsTheDefaultsInTheOutlineLayout)
{
    EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), "CLandmassToolbar");
    EXPECT_EQ(m_bar->GetId(), 11299);
    EXPECT_EQ(m_bar->GetName(), "Landmass Toolbar");
    const L::Control owned[] = {L::NEW, L::ADD, L::SUBTRACT, L::FILL, L::PEN_DRAW, L::ELLIPSE_DRAW,
                                L::PEN_CHOICE, L::PEN_PANEL, L::MIN_SIZE, L::DENSITY, L::FOLLOWING, L::SNAP_TO_EDGE};
    // The ids run without a gap in the order of this list, from 11300 for New to 11311 for the
    // snap check box.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(m_bar->GetControl(owned[k])->GetId(), 11300 + k) << k;
    EXPECT_EQ(m_bar->GetControl(L::SHORELINE_LABEL)->GetId(), wxID_STATIC);
    EXPECT_EQ(Button(L::FILL)->GetToolTipText(), "Fill");

    const CLandmassToolSettings defaults;
    EXPECT_EQ(m_bar->GetToolSettings().FillMinSize, defaults.FillMinSize);
    EXPECT_EQ(m_bar->GetField(L::MIN_SIZE)->GetValue(), wxString::Format("%d", defaults.FillMinSize));
    EXPECT_EQ(m_bar->GetField(L::DENSITY)->GetValue(), wxString::Format("%d", defaults.FillDensity));
    // 49 is a tenth of the 490 steps between 10 and 500, and the density's 4 is a tenth of the 40
    // between 10 and 50.
    EXPECT_EQ(m_bar->GetField(L::MIN_SIZE)->GetSliderPopup()->GetSlider()->GetPageSize(), 49);
    EXPECT_EQ(m_bar->GetField(L::DENSITY)->GetSliderPopup()->GetSlider()->GetPageSize(), 4);
    EXPECT_EQ(Pressed(), "N---");
    EXPECT_EQ(PenChoice()->GetCount(), 5u);
    EXPECT_EQ(PenChoice()->GetSelection(), 0);
    for (L::Control c : {L::PEN_DRAW, L::ELLIPSE_DRAW, L::MIN_SIZE, L::DENSITY, L::MIN_SIZE_LABEL})
        EXPECT_FALSE(Shown(c)) << c;
    for (L::Control c : {L::FOLLOWING, L::SNAP_TO_EDGE, L::PEN_PANEL, L::SEPARATOR_A, L::SEPARATOR_CHECKS})
        EXPECT_TRUE(Shown(c)) << c;
    EXPECT_TRUE(m_mainFrame->received.empty());

    // the check boxes post their flags
    ClickCheck(m_bar->GetControl(L::SNAP_TO_EDGE));
    EXPECT_TRUE(Posted().SnapToEdge);
    ClickCheck(m_bar->GetControl(L::FOLLOWING));
    // Compared with the default and not with a fixed value, because the click flips whatever the
    // box showed. The next check shows that the earlier tick is still in the record: a post
    // carries the whole settings, not just the flag that changed.
    EXPECT_EQ(Posted().Following, !defaults.Following);
    EXPECT_TRUE(Posted().SnapToEdge);
}

TEST_F(LandmassToolbarTest, FillOffersTwoPensAndTheShapes)
{
    CLandmassToolSettings line;
    // The line pen is offered in the outline layout but not in Fill, so entering Fill has to
    // replace it.
    line.PenType = PEN_LINE;
    line.ShapeKind = 3;
    m_bar->SetToolBar(line);
    // Loading a record makes the panel send its rounded tension once more; left in the list, it
    // would upset the count of five further down.
    ExpectTensionSnap(0.1);
    ClickOn(Button(L::FILL));
    EXPECT_EQ(Pressed(), "---F");
    ASSERT_EQ(PenChoice()->GetCount(), 2u);
    EXPECT_EQ(PenChoice()->GetSelection(), 0);
    // With the line pen gone from the list, the bar falls back to entry 0 and writes that pen into
    // its record, so the choice and the posted settings agree.
    EXPECT_EQ(Posted().PenType, PEN_FRACTAL);
    EXPECT_EQ(Posted().DrawMode, 3);
    for (L::Control c : {L::PEN_DRAW, L::ELLIPSE_DRAW, L::MIN_SIZE, L::DENSITY, L::SEPARATOR_SHAPE})
        EXPECT_TRUE(Shown(c)) << c;
    EXPECT_FALSE(Shown(L::FOLLOWING));
    EXPECT_FALSE(Shown(L::SNAP_TO_EDGE));
    EXPECT_TRUE(Button(L::PEN_DRAW)->GetValue());
    EXPECT_FALSE(Button(L::ELLIPSE_DRAW)->GetValue());

    ClickOn(Button(L::ELLIPSE_DRAW));
    EXPECT_EQ(Posted().ShapeKind, 1);
    EXPECT_TRUE(Button(L::ELLIPSE_DRAW)->GetValue());
    EXPECT_FALSE(Button(L::PEN_DRAW)->GetValue());
    ClickOn(Button(L::PEN_DRAW));
    EXPECT_EQ(Posted().ShapeKind, 3);
    ClickOn(Button(L::ELLIPSE_DRAW));

    // leaving Fill: five pens again with "Fractal", the shape kept
    ClickOn(Button(L::NEW));
    EXPECT_EQ(Pressed(), "N---");
    EXPECT_EQ(PenChoice()->GetCount(), 5u);
    EXPECT_EQ(PenChoice()->GetSelection(), 0);
    EXPECT_EQ(Posted().ShapeKind, 1);
    EXPECT_FALSE(Shown(L::MIN_SIZE));
    // One record for each of the five clicks: Fill, ellipse, pen, ellipse, New. Switching the
    // layout and refilling the pen list post nothing of their own.
    EXPECT_EQ(m_mainFrame->received.size(), 5u);

    // freehand hides the pen panel; another pen shows it again with the bar's record
    Choose(PenChoice(), 4);
    EXPECT_EQ(Posted().PenType, PEN_FREEHAND);
    EXPECT_FALSE(Shown(L::PEN_PANEL));
    Choose(PenChoice(), 3);
    EXPECT_TRUE(Shown(L::PEN_PANEL));
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, PEN_LINE);
    // The ellipse picked in Fill is in the panel's copy too, so the panel received the bar's full
    // record and not only the new pen.
    EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().ShapeKind, 1);

    // a mode the bar does not know leaves the buttons and gets the outline layout
    CLandmassToolSettings odd;
    odd.DrawMode = 7;
    m_bar->SetToolBar(odd);
    EXPECT_EQ(Pressed(), "N---");
    EXPECT_EQ(PenChoice()->GetCount(), 5u);
    EXPECT_TRUE(Shown(L::FOLLOWING));
    EXPECT_FALSE(Shown(L::DENSITY));
}

TEST_F(LandmassToolbarTest, TheNumberFieldsAsTypedAndLeft)
{
    // A value is posted while typing only if the text so far reads as a number within the range
    // and differs from the stored one. Leaving the field then forces the text into the range and
    // posts the outcome if it is new.
    struct Case {
        const char* what;
        L::Control field;
        const char* text;
        std::vector<int> whileTyping;   // the values posted key by key
        const char* afterLeaving;       // the field's text once left
        std::vector<int> all;           // every value posted, leaving included
    };
    // For "700" the 7 is too small, 70 is posted, 700 is too large, and leaving gives 500. Text
    // that yields no finite number, "inf" and "1e400" included, ends at the minimum, whereas a
    // plain number too long for an int ends at the maximum.
    const Case cases[] = {
        {"digit by digit", L::MIN_SIZE, "300", {30, 300}, "300", {30, 300}},
        {"above the range", L::MIN_SIZE, "700", {70}, "500", {70, 500}},
        {"below the range", L::DENSITY, "5", {}, "10", {10}},
        {"a fraction is cut", L::DENSITY, "25.9", {25}, "25", {25}},
        {"negative", L::DENSITY, "-30", {}, "10", {10}},
        {"the stored value", L::MIN_SIZE, "20", {}, "20", {}},
        {"no number", L::MIN_SIZE, "abc", {}, "10", {10}},
        {"not a number", L::MIN_SIZE, "nan", {}, "10", {10}},
        {"infinite", L::DENSITY, "inf", {}, "10", {10}},
        {"overflowing exponent", L::MIN_SIZE, "1e400", {}, "10", {10}},
        {"beyond the int range", L::DENSITY, "12345678901234567890", {12}, "50", {12, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts both fields back to 20, so that no case inherits the value the previous one left
        // behind.
        ShowFill();
        m_mainFrame->received.clear();
        TypeInto(m_bar->GetControl(c.field), c.text);
        EXPECT_EQ(PostedNumbers(c.field), c.whileTyping);
        Leave();
        EXPECT_EQ(m_bar->GetField(c.field)->GetValue(), c.afterLeaving);
        EXPECT_EQ(PostedNumbers(c.field), c.all);
        const int stored = c.field == L::MIN_SIZE ? m_bar->GetToolSettings().FillMinSize
                                                  : m_bar->GetToolSettings().FillDensity;
        // The last value posted must also be the one the bar keeps; with no post, the 20 loaded
        // above has to survive.
        EXPECT_EQ(stored, c.all.empty() ? 20 : c.all.back());
        // Typing the stored value posts nothing, and Posted() must not be called on an empty list.
        if (!m_mainFrame->received.empty()) {
            EXPECT_EQ(Posted().DrawMode, 3);
        }
    }
}

TEST_F(LandmassToolbarTest, APenPanelReportPostsTheWholeLandmassRecord)
{
    ShowFill(50, 30);
    Choose(PenChoice(), 1);
    m_mainFrame->received.clear();
    CountedToolSettings report;
    // Only these two fractal values should be taken over. The mode, pen and fill numbers set below
    // differ from the bar's on purpose, so that copying the report wholesale would show.
    report.FractalFactor = 9;
    report.FractalAmplitude = 44;
    report.DrawMode = 0;
    report.PenType = PEN_LINE;
    report.FillMinSize = 0;
    report.FillDensity = 0;
    // The local report is still alive at the second count, so the one destruction in between is
    // that of the copy handed to the bar.
    const int destroyed = g_countedDestroyed;
    Report(m_bar, report, m_bar->GetPenPanel()->GetId());
    EXPECT_EQ(g_countedDestroyed, destroyed + 1) << "the panel's copy is freed";
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    const CLandmassToolSettings& posted = Posted();
    EXPECT_EQ(posted.FractalFactor, 9);
    EXPECT_EQ(posted.FractalAmplitude, 44);
    EXPECT_EQ(posted.DrawMode, 3);
    // Entry 1 of the Fill pens, chosen above, wins over the line pen named in the report.
    EXPECT_EQ(posted.PenType, PEN_BEZIER);
    EXPECT_EQ(posted.FillMinSize, 50);
    EXPECT_EQ(posted.FillDensity, 30);
}

TEST_F(LandmassToolbarTest, ImagesFollowSizeAndTemperature)
{
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    m_bar->SetAppColorTemp(APP_COLOR_WARM);
    // The change of temperature loads images as well; dropping those names leaves just the ones
    // asked for by the change of size.
    asked.clear();
    m_bar->SetUISize(UI_SIZE_MEDIUM);
    // The warm temperature selects the "Orange" folder and the medium size the "MD" ending. The
    // vectors compare element by element, so the loading order counts too.
    const std::vector<wxString> expected = {
        "/Toolbar Buttons/Orange/DrawNewItemMD", "/Toolbar Buttons/Orange/AddToItemMD",
        "/Toolbar Buttons/Orange/SubFromItemMD", "/Toolbar Buttons/Orange/FillItemMD",
        "/Toolbar Buttons/Orange/FreeShapeMD", "/Toolbar Buttons/Orange/EllipseShapeMD"};
    EXPECT_EQ(asked, expected);
    for (int i = 0; i < L::kImageCount; ++i)
        EXPECT_TRUE(ShowsSomething(m_bar->GetImage(i))) << i;
    EXPECT_EQ(Button(L::FILL)->GetBitmap().GetWidth(), m_bar->GetImage(3).GetWidth());

    asked.clear();
    const int width = m_bar->GetImage(3).GetWidth();
    // The cast passes a size the bar has no images for: it loads nothing and keeps the medium
    // ones.
    m_bar->SetUISize(static_cast<UISize>(3));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(m_bar->GetImage(3).GetWidth(), width);
}

TEST_F(LandmassToolbarTest, TheDarkThemeReachesThePenPanelAndTheFields)
{
    m_bar->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    EXPECT_EQ(m_bar->GetPenPanel()->GetBackgroundColour(), g_darkFrameBackgroundColor);
    // This field is hidden in the outline layout of a new bar, so the theme has to reach hidden
    // controls as well as visible ones.
    EXPECT_EQ(m_bar->GetControl(L::MIN_SIZE)->GetForegroundColour(), g_darkWindowForegroundColor);
    EXPECT_EQ(m_bar->GetControl(L::SHORELINE_LABEL)->GetForegroundColour(), g_darkWindowForegroundColor);
}
