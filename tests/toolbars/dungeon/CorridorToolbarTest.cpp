// The corridor bar on a shown frame: built in two steps as the host builds it, its numbers and
// first state, the two pen entries ("Line" writes 3, "Bézier curve" 1, a re-pick posts again), a
// pen the choice does not offer kept by the record and drawn by the preview, "Merge" posted
// without laying the bar out, every other field carried through, the dark theme, and the host's
// size and temperature passing the bar by.
#include <stdexcept>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include "../overland/RouteBarTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/CorridorToolbar.h"

// Drives one corridor bar as a user would and judges it by what reaches the recording main frame.
// Make builds and places the bar, SetToolBar hands it a host record, Choose and ClickCheck act on
// its controls, and Posted returns the record of the last event. Records are compared through
// FieldsOf, so a field that the bar does not show is compared as well. Events pile up in received
// until a test clears it, so a count is either a running total or taken against an earlier size.
class CorridorToolbarTest : public BarFixture
{
protected:
    void TearDown() override
    {
        // The host test installs a watcher that captures a counter local to its body. That counter
        // is gone by now, so the watcher is replaced by an empty one before the base class tears
        // down the windows.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }
    // As the host builds it: no window at construction, then Create.
    void Make()
    {
        m_bar = new CCorridorToolbar();
        // Asking for a control before Create must give null, as no child window exists yet.
        EXPECT_EQ(m_bar->GetControl(CPenRowToolbar::PEN_CHOICE), nullptr);
        EXPECT_EQ(m_bar->GetHandle(), nullptr);
        // Create makes the bar a child of m_panel, which then owns and deletes it. The children
        // take the ids after 10299, from 10300 to 10303.
        ASSERT_TRUE(m_bar->Create(m_panel, 10299, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
        PlaceWithElsewhere(m_bar);
    }
    // The cast is unchecked and relies on the MERGE slot holding a wxCheckBox.
    wxCheckBox* Merge() { return static_cast<wxCheckBox*>(m_bar->GetControl(CPenRowToolbar::MERGE)); }
    // The last posted record: a corridor record, with the corridor's item kind.
    const CCorridorToolSettings& Posted()
    {
        // An ASSERT macro cannot be used in a function that returns a value, so an exception stops
        // the test here before back() is called on an empty list.
        if (m_mainFrame->received.empty())
            throw std::runtime_error("nothing was posted");
        EXPECT_EQ(m_mainFrame->received.back().integer, 9);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        return m_mainFrame->LastRecord<CCorridorToolSettings>();
    }
    // A host record with every field the bar never shows set away from the defaults.
    static CCorridorToolSettings HostRecord(MapPenType pen)
    {
        CCorridorToolSettings record;
        // Assigning through the base reference fills the CToolSettings fields and leaves the
        // object a corridor record. Pen and Merge must be set after it, because the assignment
        // overwrites them too.
        static_cast<CToolSettings&>(record) = EveryFieldChanged(CCorridorToolSettings());
        record.PenType = pen;
        record.Merge = true;
        return record;
    }

    CCorridorToolbar* m_bar = nullptr;
};

TEST_F(CorridorToolbarTest, HasItsNumbersAndOpensWithLineAndMerge)
{
    Make();
    // GetClassName gives wxChar text, so it goes through wxString to become the narrow string that
    // EXPECT_STREQ compares.
    EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), "CCorridorToolbar");
    EXPECT_TRUE(m_bar->IsKindOf(wxCLASSINFO(wxPanel)));
    EXPECT_EQ(m_bar->GetId(), 10299);
    EXPECT_EQ(m_bar->GetName(), "Corridor Toolbar");
    EXPECT_EQ(m_bar->GetExtraStyle(), 0);
    const CPenRowToolbar::Control owned[] = {CPenRowToolbar::PEN_LABEL, CPenRowToolbar::PEN_CHOICE,
                                             CPenRowToolbar::PEN_PREVIEW, CPenRowToolbar::MERGE};
    // The order of owned is the order of the ids: the preview, at k = 2, must have id 10302. A
    // failure prints k.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(m_bar->GetControl(owned[k])->GetId(), 10300 + k) << k;
    // The separator carries the shared static id and so takes no number from the bar's block.
    EXPECT_EQ(m_bar->GetControl(CPenRowToolbar::SEPARATOR)->GetId(), wxID_STATIC);
    EXPECT_NE(dynamic_cast<wxStaticLine*>(m_bar->GetControl(CPenRowToolbar::SEPARATOR)), nullptr);
    // The control enum has a FOLLOWING slot, but this bar creates no such control and must answer
    // null for it.
    EXPECT_EQ(m_bar->GetControl(CPenRowToolbar::FOLLOWING), nullptr);
    EXPECT_EQ(m_bar->GetPenPreview()->GetSize(), wxSize(55, 20));
    // Five children are the four owned controls and the separator.
    EXPECT_EQ(m_bar->GetChildren().size(), 5u) << "no images, no panels";

    ASSERT_EQ(m_bar->GetPenChoice()->GetCount(), 2u);
    EXPECT_EQ(m_bar->GetPenChoice()->GetString(0), "Line");
    // The accented letter is written as its two UTF-8 bytes, so the comparison does not depend on
    // the encoding of the source file. The escape ends before "z", which is no hex digit.
    EXPECT_EQ(m_bar->GetPenChoice()->GetString(1), wxString::FromUTF8("B\xc3\xa9zier curve"));
    const CCorridorToolSettings defaults;
    // The first state is that of a default record; the selected Line entry and the checked Merge
    // below follow from it.
    EXPECT_EQ(FieldsOf(m_bar->GetToolSettings()), FieldsOf(defaults));
    EXPECT_EQ(m_bar->GetPenChoice()->GetSelection(), 0);
    EXPECT_TRUE(Merge()->GetValue());
    EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_LINE);
    for (wxWindow* child : m_bar->GetChildren())
        EXPECT_TRUE(child->IsShown());
    EXPECT_TRUE(m_mainFrame->received.empty()) << "showing a record posts nothing";
}

// Each pick posts the host's record whole with only the pen replaced; the preview follows.
TEST_F(CorridorToolbarTest, EntriesWriteTheirPenAndARepickPostsAgain)
{
    Make();
    const CCorridorToolSettings host = HostRecord(PEN_LINE);
    m_bar->SetToolBar(host);
    struct Pick {
        int entry;
        MapPenType pen;
    };
    // Both entries are picked twice running, then the first pair is entered again from Line, so a
    // change and a re-pick are covered in both directions.
    for (const Pick& pick : {Pick{1, PEN_BEZIER}, Pick{1, PEN_BEZIER}, Pick{0, PEN_LINE}, Pick{0, PEN_LINE},
                             Pick{1, PEN_BEZIER}}) {
        SCOPED_TRACE(pick.entry);
        // received is not cleared between picks, so each pick is measured against the size just
        // before it.
        const size_t before = m_mainFrame->received.size();
        Choose(m_bar->GetPenChoice(), pick.entry);
        ASSERT_EQ(m_mainFrame->received.size(), before + 1) << "every pick posts, a re-pick too";
        // The expectation starts from the host's record on each turn, so a field lost in an
        // earlier pick would show up in the later ones as well.
        CToolSettings expected = host;
        expected.PenType = pick.pen;
        EXPECT_EQ(FieldsOf(Posted()), FieldsOf(expected));
        EXPECT_EQ(m_bar->GetPenChoice()->GetSelection(), pick.entry);
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, pick.pen);
        EXPECT_TRUE(m_bar->GetPenPreview()->IsShown());
    }
}

TEST_F(CorridorToolbarTest, MergePostsOnlyTheMergeChangeWithoutLayingTheBarOut)
{
    Make();
    const CCorridorToolSettings host = HostRecord(PEN_BEZIER);
    m_bar->SetToolBar(host);
    Relayout();
    // The preview is moved by hand after the layout has settled. A new layout would put it back,
    // so its position tells whether one has run.
    const wxPoint moved = Displace(m_bar->GetPenPreview());
    ClickCheck(Merge());
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    CToolSettings expected = host;
    // HostRecord sets Merge, so the first click posts false and the second posts true, which
    // equals the host's record again.
    expected.Merge = false;
    EXPECT_EQ(FieldsOf(Posted()), FieldsOf(expected));
    EXPECT_EQ(m_bar->GetPenPreview()->GetPosition(), moved) << "the bar was laid out again";
    ClickCheck(Merge());
    ASSERT_EQ(m_mainFrame->received.size(), 2u);
    EXPECT_EQ(FieldsOf(Posted()), FieldsOf(host));

    // a pick lays it out again
    Choose(m_bar->GetPenChoice(), 1);
    // Entry 1 was already selected, as the host's pen is Bézier, yet the pick must still run the
    // layout that puts the preview back.
    EXPECT_NE(m_bar->GetPenPreview()->GetPosition(), moved);
}

// A pen outside the two entries: the choice stays where it was, the record and the preview keep
// the pen in every post until an entry is chosen.
TEST_F(CorridorToolbarTest, APenTheChoiceDoesNotOfferIsKeptUntilAnEntryIsChosen)
{
    Make();
    // The choice is first moved off entry 0, where it opens. Staying on entry 1 can then be told
    // apart from falling back to the first entry.
    Choose(m_bar->GetPenChoice(), 1);
    m_mainFrame->received.clear();
    for (MapPenType pen : {PEN_FREEHAND, PEN_FRACTAL, PEN_BEZIER_FRACTAL, PEN_SHAPE}) {
        SCOPED_TRACE(int(pen));
        CCorridorToolSettings host = HostRecord(pen);
        // With the automatic amplitude on, the preview must show 75 for PEN_BEZIER_FRACTAL and 150
        // for the other three pens, while the bar's record keeps the host's amplitude.
        host.AutoAmplitude = true;
        m_bar->SetToolBar(host);
        EXPECT_EQ(m_bar->GetPenChoice()->GetSelection(), 1) << "the choice stays on its entry";
        EXPECT_EQ(m_bar->GetToolSettings().PenType, pen);
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, pen);
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().FractalAmplitude,
                  pen == PEN_BEZIER_FRACTAL ? 75 : 150);
        EXPECT_EQ(m_bar->GetToolSettings().FractalAmplitude, host.FractalAmplitude) << "the bar's own record";
        // Two clicks take Merge from true to false and back, giving two posts that must both still
        // carry the pen.
        ClickCheck(Merge());
        ClickCheck(Merge());
        ASSERT_EQ(m_mainFrame->received.size(), 2u);
        for (const auto* received : m_mainFrame->Settings()) {
            // The cast gives null if an event holds another record type, so the type is checked
            // along with the pen.
            auto* holder = dynamic_cast<TToolSettingsHolder<CCorridorToolSettings>*>(received->holder.get());
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->GetRecord().PenType, pen);
        }
        m_mainFrame->received.clear();
    }
    // The last record loaded had PEN_SHAPE; choosing an entry is what finally replaces it.
    Choose(m_bar->GetPenChoice(), 0);
    EXPECT_EQ(Posted().PenType, PEN_LINE);
    EXPECT_EQ(m_bar->GetPenChoice()->GetSelection(), 0);
}

TEST_F(CorridorToolbarTest, TheHostLoadsItAndItsSizeAndTemperaturePassTheBarBy)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    Place(host);
    ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    const CCorridorToolSettings record = HostRecord(PEN_BEZIER);
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_CORRIDOR, &record);
    Pump(10);
    auto* bar = host->GetBarAs<CCorridorToolbar>(CToolOptionsWndWx::BAR_CORRIDOR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(FieldsOf(bar->GetToolSettings()), FieldsOf(record));
    EXPECT_EQ(bar->GetPenChoice()->GetSelection(), 1);

    const wxSize size = bar->GetSize();
    // The rectangles are kept in child order and compared by index after the size and temperature
    // have changed.
    std::vector<wxRect> places;
    for (wxWindow* child : bar->GetChildren())
        places.push_back(child->GetRect());
    int barImages = 0;
    // The watcher goes in after loading, so it counts the images requested by the two changes
    // below. A count above zero shows that the changes did take effect in the host, without which
    // an unmoved corridor bar would prove nothing.
    WatchResourceImagesForTesting([&barImages](const wxString&) { ++barImages; });
    host->SetUISize(UI_SIZE_LARGE);
    host->SetAppColorTemp(APP_COLOR_WARM);
    Pump(10);
    EXPECT_GT(barImages, 0) << "the other bars took the look";
    EXPECT_EQ(bar->GetSize(), size);
    size_t c = 0;
    for (wxWindow* child : bar->GetChildren())
        EXPECT_EQ(child->GetRect(), places[c++]);
    EXPECT_EQ(FieldsOf(bar->GetToolSettings()), FieldsOf(record));
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(CorridorToolbarTest, TheDarkThemeColoursTheBarAndEveryChildAndTheLightOneRestoresThem)
{
    Make();
    m_bar->SetAppColorTheme(APP_THEME_DARK);
    EXPECT_EQ(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    // The loop takes in the separator and the label too, not just the controls that can be
    // operated.
    for (wxWindow* child : m_bar->GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), g_darkFrameBackgroundColor);
        EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
    }
    EXPECT_EQ(m_bar->GetPenPreview()->GetBackgroundColour(), g_darkFrameBackgroundColor);
    m_bar->SetAppColorTheme(APP_THEME_LIGHT);
    // The check is that the dark colours are gone; no particular light colour is required.
    EXPECT_NE(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
    for (wxWindow* child : m_bar->GetChildren())
        EXPECT_NE(child->GetForegroundColour(), g_darkWindowForegroundColor);
}
