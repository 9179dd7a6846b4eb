// The zoom tool bar, typed into and clicked as a user does: typed zooms are read like the
// standard wide-string conversion, kept within 5 % to 2000 % with a warning, and sent with
// settings code 39; unconfirmed text is dropped when the list loses the focus.
#include <cmath>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include "DecimalCommaLocale.h"
#include "ToolbarTestSupport.h"
#include "toolbars/ZoomToolbar.h"

namespace {
// The limits are printed in the list's own form, two decimals and a space before the sign. The
// whole sentence is compared, so a change of wording in the bar has to be made here too.
const wxString kWarning = "A value between 5.00 % and 2000.00 % is required. Replaced with closest value.";
}

// Fixture with the bar and a second text control on one panel. What the bar posts collects in the
// main frame's received list, which grows until a test clears it.
class ZoomToolbarTest : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        m_bar = new CZoomToolbar(m_panel, 8999);
        Place(m_bar);
        // Somewhere else for the focus to go: a click here takes it away from the zoom list.
        m_elsewhere = new wxTextCtrl(m_panel, wxID_ANY, "", wxPoint(10, 120), wxSize(120, -1));
        Pump(10);
    }
    wxComboBox* Combo() { return wxDynamicCast(m_bar->FindWindow(9001), wxComboBox); }

    // Clicks into the list's text, replaces it by typing and, when asked, presses Enter.
    void Type(const wxString& text, bool enter)
    {
        // The point is 20 pixels from the left edge at half height, which hits the text and not
        // the drop-down arrow at the right end.
        Click(Combo(), wxPoint(20, Combo()->GetClientSize().y / 2));
        wxUIActionSimulator& sim = TestInput();
        // Selecting all first makes the typed text replace the old one; without it the characters
        // would be inserted into "100.00 %".
        sim.Char('a', wxMOD_CONTROL);
        Pump(3);
        sim.Text(text.utf8_str());
        Pump(5);
        if (enter) {
            sim.Char(WXK_RETURN);
            Pump(10);
        }
    }
    // The record holds a factor, not a percentage: 150 % is 1.5.
    double LastZoom() { return m_mainFrame->LastRecord<CZoomToolSettings>().ZoomFactor; }

    CZoomToolbar* m_bar = nullptr;
    wxTextCtrl* m_elsewhere = nullptr;
};

TEST_F(ZoomToolbarTest, ControlsAndFirstText)
{
    EXPECT_EQ(m_bar->GetName(), "Zoom Toolbar");
    EXPECT_EQ(m_bar->FindWindow(9000)->GetLabel(), "Zoom");
    EXPECT_EQ(m_bar->FindWindow(9002)->GetLabel(), "Actual Pixels");
    EXPECT_EQ(m_bar->FindWindow(9003)->GetLabel(), "Fit To Screen");
    ASSERT_EQ(Combo()->GetCount(), 13u);
    EXPECT_EQ(Combo()->GetString(0), "25.00 %");
    EXPECT_EQ(Combo()->GetString(12), "2000.00 %");
    EXPECT_EQ(Combo()->GetValue(), "100.00 %");

    CZoomToolSettings loaded;
    // The factor 0.125 becomes 12.5 and is printed as "12.50 %", although the list's first entry
    // is 25.00 %.
    loaded.ZoomFactor = 0.125;
    loaded.SetZoomDragging(true);
    m_bar->SetToolBar(loaded);
    EXPECT_EQ(Combo()->GetValue(), "12.50 %");
    EXPECT_TRUE(m_bar->GetToolSettings().IsZoomDragging());
    // Loading goes one way only; a bar that posted here would answer the host's own update with
    // another change.
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(ZoomToolbarTest, ReadsTheLeadingNumber)
{
    // Reading stops at the first character that is no part of a number, so "150 %" gives 150, and
    // text without a number gives 0. No range is applied yet: -7 comes back as it is.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"150", 150}, {"150 %", 150}, {"  150.00 %", 150}, {"1e3", 1000}, {"abc", 0}, {"", 0},
                 {"-7", -7}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CZoomToolbar::ReadPercent(c.text), c.value) << c.text;
    // NaN is unequal to everything, itself included, so it cannot go into the table above.
    EXPECT_TRUE(std::isnan(CZoomToolbar::ReadPercent("nan")));
}

TEST_F(ZoomToolbarTest, TypedZoomsAreKeptInRange)
{
    // Both limits are inside the range: 5 passes quietly while 4.99 warns and becomes 0.05. "abc"
    // reads as 0 and so ends at the lower limit. NaN fails every comparison with a limit, yet must
    // end there as well.
    const struct {
        const char* typed;
        bool warned;
        double zoom;
        const char* shown;
    } cases[] = {
        {"4.99", true, 0.05, "5.00 %"},    {"5", false, 0.05, "5.00 %"},
        {"2000.01", true, 20.0, "2000.00 %"}, {"2000", false, 20.0, "2000.00 %"},
        {"abc", true, 0.05, "5.00 %"},     {"nan", true, 0.05, "5.00 %"},
        {"150 %", false, 1.5, "150.00 %"},  {"1e3", false, 10.0, "1000.00 %"},
    };
    for (const auto& c : cases) {
        // The driver must exist before Enter is pressed, because the warning comes up while Type
        // is still running. A new one for each case starts with empty lists.
        DialogDriver driver;
        m_mainFrame->received.clear();
        Type(c.typed, true);
        SCOPED_TRACE(c.typed);
        if (c.warned) {
            ASSERT_EQ(driver.messages.size(), 1u);
            EXPECT_EQ(driver.messages[0], kWarning);
            EXPECT_EQ(driver.captions[0], "Veltrana");
        } else {
            EXPECT_TRUE(driver.messages.empty());
        }
        // One Enter gives one record, also when the value had to be replaced.
        ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
        EXPECT_EQ(m_mainFrame->received.back().integer, 39);
        EXPECT_DOUBLE_EQ(LastZoom(), c.zoom);
        EXPECT_EQ(Combo()->GetValue(), c.shown);
    }
}

TEST_F(ZoomToolbarTest, UnderADecimalCommaAZoomTypedWithEitherPointIsTaken)
{
    // The locale lasts as long as this object, so it has to outlive all the typing below.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    // In this locale the standard conversion would stop at the point and read "12.5 %" as 12. The
    // expected 0.125 shows that the point is taken too, while the text shown uses the comma.
    const struct {
        const char* typed;
        double zoom;
        const char* shown;
    } cases[] = {{"12,5", 0.125, "12,50 %"}, {"12.5 %", 0.125, "12,50 %"}, {"150.00 %", 1.5, "150,00 %"}};
    for (const auto& c : cases) {
        DialogDriver driver;
        m_mainFrame->received.clear();
        Type(c.typed, true);
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(driver.messages.empty());
        ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
        EXPECT_DOUBLE_EQ(LastZoom(), c.zoom);
        EXPECT_EQ(Combo()->GetValue(), c.shown);
    }
}

TEST_F(ZoomToolbarTest, UnconfirmedTextIsDroppedWhenTheFocusLeaves)
{
    DialogDriver driver;
    Type("250", false);
    // Until Enter the text stays just as typed, with no rounding or percent sign added.
    EXPECT_EQ(Combo()->GetValue(), "250");
    Click(m_elsewhere, wxPoint(10, 5));
    Pump(10);
    EXPECT_TRUE(m_elsewhere->HasFocus());
    EXPECT_EQ(Combo()->GetValue(), "100.00 %");
    EXPECT_TRUE(m_mainFrame->received.empty());
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(ZoomToolbarTest, ListEntriesAndActualPixels)
{
    // the toolkit's selection event for the second entry
    Combo()->SetSelection(1);
    // SetSelection sends no event by itself, so the event is built by hand, with the same index
    // and text as the control now has.
    wxCommandEvent chosen(wxEVT_COMBOBOX, 9001);
    chosen.SetInt(1);
    chosen.SetString(Combo()->GetString(1));
    chosen.SetEventObject(Combo());
    Combo()->GetEventHandler()->ProcessEvent(chosen);
    Pump(5);
    ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
    EXPECT_DOUBLE_EQ(LastZoom(), 0.33);
    EXPECT_EQ(m_mainFrame->received.back().integer, 39);

    ClickOn(m_bar->FindWindow(9002));
    // The list was not cleared, so the record of the chosen entry is still counted.
    ASSERT_EQ(m_mainFrame->Settings().size(), 2u);
    EXPECT_DOUBLE_EQ(LastZoom(), 1.0);
    EXPECT_EQ(Combo()->GetSelection(), 4);
    EXPECT_EQ(Combo()->GetValue(), "100.00 %");
}

TEST_F(ZoomToolbarTest, FitToScreenOnlyAsksTheFrame)
{
    CZoomToolSettings loaded;
    loaded.ZoomFactor = 2.0;
    m_bar->SetToolBar(loaded);
    ClickOn(m_bar->FindWindow(9003));
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    const auto& asked = m_mainFrame->received.back();
    EXPECT_EQ(asked.type, UWM_FITSCREEN_ZOOM);
    EXPECT_EQ(asked.id, 0);
    EXPECT_EQ(asked.integer, 0);
    EXPECT_FALSE(asked.hadObject);
    // The button leaves the bar's own factor alone; only the request goes out, without a record.
    EXPECT_DOUBLE_EQ(m_bar->GetToolSettings().ZoomFactor, 2.0);

    // without a main frame nothing is sent anywhere
    SetMainFrameTargetForTesting(nullptr);
    // The count stays at the one request from the first click.
    ClickOn(m_bar->FindWindow(9003));
    EXPECT_EQ(m_mainFrame->received.size(), 1u);
}
