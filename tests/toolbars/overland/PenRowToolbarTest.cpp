// The travel route and bridge bars on a shown frame, built as the host builds them (default
// construction, then Create): their numbers and fresh look, the pen choice and the preview, the
// check boxes, records from the host, and the host's size and temperature passing them by.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "../BarTestHelpers.h"
#include "controls/ResourceImages.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/overland/PenRowToolbar.h"

namespace {
using P = CPenRowToolbar;
}

// Holds no bar of its own: a test makes the one it needs with Make, or lets the host build both.
// Both bars share the control numbering of CPenRowToolbar, which lets the helpers work on either,
// while the record type and the message code, 8 for the route and 27 for the bridge, tell their
// posts apart.
class PenRowToolbarTest : public BarFixture
{
protected:
    void TearDown() override
    {
        // The host test's watcher refers to a local vector that no longer exists at this point, so
        // it has to go before the windows do.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }
    template <class Bar>
    Bar* Make()
    {
        // Creation takes two steps, so the bar must bear being asked for a control while it has
        // none. Create then gives it m_panel as parent, which owns it from there on.
        auto* bar = new Bar();
        EXPECT_EQ(bar->GetControl(P::PEN_CHOICE), nullptr) << "no controls before Create";
        EXPECT_TRUE(bar->Create(m_panel, Bar::kWindowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
        Place(bar);
        return bar;
    }
    // The result of GetControl is used without a check, so never ask for FOLLOWING on the bridge
    // bar, where it is null.
    static bool Ticked(P* bar, P::Control c) { return static_cast<wxCheckBox*>(bar->GetControl(c))->GetValue(); }
    template <class Record>
    const Record& Posted(int code)
    {
        // Something must have been posted before this is called, because back() needs a non-empty
        // list.
        EXPECT_EQ(m_mainFrame->received.back().integer, code);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        return m_mainFrame->LastRecord<Record>();
    }
};

TEST_F(PenRowToolbarTest, FreshBarsShowTheirDefaults)
{
    auto* route = Make<CSearouteToolbar>();
    EXPECT_STREQ(wxString(route->GetClassInfo()->GetClassName()).utf8_str(), "CSearouteToolbar");
    EXPECT_EQ(route->GetId(), 14299);
    EXPECT_EQ(route->GetName(), "Travel Route Toolbar");
    // Both bars number their controls from one above their own window id: 14299 gives 14300
    // onwards here, and 9399 gives 9400 onwards for the bridge, with the pen choice at offset 1
    // and the merge box at offset 3 in each.
    for (int k : {0, 1, 2})
        EXPECT_EQ(route->GetControl(static_cast<P::Control>(k))->GetId(), 14300 + k);
    EXPECT_EQ(route->GetControl(P::SEPARATOR)->GetId(), wxID_STATIC);
    EXPECT_EQ(route->GetControl(P::MERGE)->GetId(), 14303);
    EXPECT_EQ(route->GetControl(P::FOLLOWING)->GetId(), 14304);
    EXPECT_EQ(route->GetPenChoice()->GetCount(), 3u);
    // The two escaped bytes are the UTF-8 form of the accented letter. The escape ends before the
    // "z" because that is not a hexadecimal digit.
    EXPECT_EQ(route->GetPenChoice()->GetStringSelection(), wxString::FromUTF8("B\xc3\xa9zier curve"));
    EXPECT_TRUE(Ticked(route, P::MERGE));
    EXPECT_FALSE(Ticked(route, P::FOLLOWING));
    EXPECT_TRUE(route->GetPenPreview()->IsShown());
    EXPECT_EQ(route->GetPenPreview()->GetSize(), wxSize(55, 20));
    EXPECT_EQ(route->GetPenPreview()->GetPreviewSettings().PenType, PEN_BEZIER);

    auto* bridge = Make<CBridgeToolbar>();
    EXPECT_STREQ(wxString(bridge->GetClassInfo()->GetClassName()).utf8_str(), "CBridgeToolbar");
    EXPECT_EQ(bridge->GetId(), 9399);
    EXPECT_EQ(bridge->GetName(), "Bridge Toolbar");
    EXPECT_EQ(bridge->GetControl(P::PEN_CHOICE)->GetId(), 9401);
    EXPECT_EQ(bridge->GetControl(P::MERGE)->GetId(), 9403);
    // The bridge has no such check box, so code shared by the two bars has to allow for a null
    // control here.
    EXPECT_EQ(bridge->GetControl(P::FOLLOWING), nullptr);
    EXPECT_EQ(bridge->GetPenChoice()->GetCount(), 1u);
    EXPECT_EQ(bridge->GetPenChoice()->GetStringSelection(), "Line");
    EXPECT_TRUE(Ticked(bridge, P::MERGE));
    EXPECT_EQ(bridge->GetToolSettings().PenType, PEN_LINE);
    EXPECT_TRUE(m_mainFrame->received.empty());
}

TEST_F(PenRowToolbarTest, TheTravelRoutePenChoiceShowsOrHidesThePreview)
{
    auto* route = Make<CSearouteToolbar>();
    struct Step {
        int entry;
        MapPenType pen;
        bool preview;
    };
    // A fresh bar already shows entry 0, so going 2, 1, 0 makes every step a real change and takes
    // the preview from shown to hidden and back.
    for (const Step& s : {Step {2, PEN_FREEHAND, false}, Step {1, PEN_LINE, true}, Step {0, PEN_BEZIER, true}}) {
        SCOPED_TRACE(s.entry);
        m_mainFrame->received.clear();
        Choose(route->GetPenChoice(), s.entry);
        ASSERT_EQ(m_mainFrame->received.size(), 1u);
        EXPECT_EQ((Posted<CSearouteToolSettings>(8).PenType), s.pen);
        EXPECT_EQ(route->GetPenPreview()->IsShown(), s.preview);
        // The preview is given the new pen even when freehand hides it, so it is up to date
        // whenever it appears again.
        EXPECT_EQ(route->GetPenPreview()->GetPreviewSettings().PenType, s.pen);
    }

    // pens the bar does not offer show "Freehand" and leave the preview as it is
    for (bool shownBefore : {true, false}) {
        CSearouteToolSettings before;
        // A line record shows the preview and a freehand one hides it, which gives both starting
        // states for the pens below.
        before.PenType = shownBefore ? PEN_LINE : PEN_FREEHAND;
        route->SetToolBar(before);
        for (MapPenType pen : {PEN_FRACTAL, PEN_BEZIER_FRACTAL}) {
            CSearouteToolSettings record;
            record.PenType = pen;
            m_mainFrame->received.clear();
            route->SetToolBar(record);
            EXPECT_EQ(route->GetPenChoice()->GetStringSelection(), "Freehand");
            EXPECT_EQ(route->GetPenPreview()->IsShown(), shownBefore);
            // Only the display falls back to "Freehand"; the record keeps the pen it came with,
            // and loading it posts nothing.
            EXPECT_EQ(route->GetToolSettings().PenType, pen);
            EXPECT_TRUE(m_mainFrame->received.empty());
        }
    }
}

TEST_F(PenRowToolbarTest, TheBridgeAlwaysShowsLineAndAPickWritesIt)
{
    auto* bridge = Make<CBridgeToolbar>();
    CBridgeToolSettings record;
    record.PenType = PEN_BEZIER;
    bridge->SetToolBar(record);
    EXPECT_EQ(bridge->GetPenChoice()->GetStringSelection(), "Line");
    // What the choice shows and what the record holds differ until the user picks: loading does
    // not turn the Bézier pen into a line.
    EXPECT_EQ(bridge->GetToolSettings().PenType, PEN_BEZIER);
    EXPECT_TRUE(bridge->GetPenPreview()->IsShown());
    EXPECT_TRUE(m_mainFrame->received.empty());
    // Entry 0 is the only one and is already selected, yet picking it still posts and replaces the
    // stored pen.
    Choose(bridge->GetPenChoice(), 0);
    ASSERT_EQ(m_mainFrame->received.size(), 1u);
    EXPECT_EQ((Posted<CBridgeToolSettings>(27).PenType), PEN_LINE);
    EXPECT_EQ(bridge->GetPenPreview()->GetPreviewSettings().PenType, PEN_LINE);
    EXPECT_TRUE(bridge->GetPenPreview()->IsShown());
}

TEST_F(PenRowToolbarTest, TheChecksPostTheirFlags)
{
    auto* route = Make<CSearouteToolbar>();
    // The box starts ticked, so the first click clears the flag and the second sets it again.
    ClickCheck(route->GetControl(P::MERGE));
    EXPECT_FALSE((Posted<CSearouteToolSettings>(8).Merge));
    ClickCheck(route->GetControl(P::MERGE));
    EXPECT_TRUE((Posted<CSearouteToolSettings>(8).Merge));
    ClickCheck(route->GetControl(P::FOLLOWING));
    EXPECT_TRUE((Posted<CSearouteToolSettings>(8).Following));
    EXPECT_EQ((Posted<CSearouteToolSettings>(8).PenType), PEN_BEZIER);
    EXPECT_EQ(m_mainFrame->received.size(), 3u);
    // Destroy deletes a child window such as this one, so the pointer is dead from here on. The
    // bridge bar then has the panel to itself.
    route->Destroy();
    Pump(3);

    auto* bridge = Make<CBridgeToolbar>();
    m_mainFrame->received.clear();
    ClickCheck(bridge->GetControl(P::MERGE));
    ClickCheck(bridge->GetControl(P::MERGE));
    ASSERT_EQ(m_mainFrame->received.size(), 2u);
    EXPECT_TRUE((Posted<CBridgeToolSettings>(27).Merge));
    // A record can carry the flag even though the bridge has no box to show it. Loading it must
    // cope with the null control and leaves the count at two.
    CBridgeToolSettings following;
    following.Following = true;
    bridge->SetToolBar(following);
    EXPECT_EQ(m_mainFrame->received.size(), 2u);
}

TEST_F(PenRowToolbarTest, TheHostBuildsThemAndItsLookPassesThemBy)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    Place(host);
    // Building the host builds its other bars too, and the reports they send back for their
    // default tensions would break the empty-list check at the end.
    ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    auto* route = host->GetBarAs<CSearouteToolbar>(CToolOptionsWndWx::BAR_SEAROUTE);
    auto* bridge = host->GetBarAs<CBridgeToolbar>(CToolOptionsWndWx::BAR_BRIDGE);
    CSearouteToolSettings freehand;
    freehand.PenType = PEN_FREEHAND;
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_SEA_ROUTE, &freehand);
    EXPECT_TRUE(route->IsShown());
    EXPECT_FALSE(route->GetPenPreview()->IsShown());
    CBridgeToolSettings bridgeRecord;
    bridgeRecord.Merge = false;
    // Choosing the bridge tool also hides the route bar, which the last checks rely on.
    host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_BRIDGE, &bridgeRecord);
    EXPECT_TRUE(bridge->IsShown());
    EXPECT_FALSE(Ticked(bridge, P::MERGE));

    // Measured after both records are loaded, so that a difference later on could come only from
    // the change of size or temperature.
    const wxSize routeSize = route->GetBestSize();
    const wxSize bridgeSize = bridge->GetBestSize();
    std::vector<wxString> asked;
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    host->SetUISize(UI_SIZE_LARGE);
    host->SetAppColorTemp(APP_COLOR_WARM);
    // Shows that the host did pass the new look on. Without this, the unchanged sizes below would
    // prove nothing.
    EXPECT_FALSE(asked.empty()) << "the other bars load their images";
    EXPECT_EQ(route->GetBestSize(), routeSize);
    EXPECT_EQ(bridge->GetBestSize(), bridgeSize);
    EXPECT_TRUE(bridge->IsShown());
    EXPECT_FALSE(route->IsShown());
    // The freehand record loaded earlier still decides this; the change of look must not bring the
    // preview back.
    EXPECT_FALSE(route->GetPenPreview()->IsShown());
    EXPECT_TRUE(m_mainFrame->received.empty());
}
