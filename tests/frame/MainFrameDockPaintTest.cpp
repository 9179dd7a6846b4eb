// The frame's docking manager paints only its parts (captions, borders, sashes, grippers) that
// meet a paint's update region: whatever is invalidated, the frame shows the pixels it shows when
// every paint draws every part, and a repaint of a map or mini map window alone draws none.
#include <functional>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/aui/framemanager.h>   // before dockart.h, which uses its pane record
#include <wx/aui/dockart.h>
#include <wx/aui/tabmdi.h>
#include <wx/image.h>
#include "FrameDriving.h"
#include "view/VLTView.h"
#include "windows/LayersWnd.h"
#include "windows/MiniMapWnd.h"
#include "windows/PresetPaletteWnd.h"
#include "windows/PropertiesWndWx.h"
#include "windows/PaneCaption.h"

// The toolkit's invalidation of a rectangle of a window's drawing area (the frame's own refresh of
// a rectangle, and a window put over it and taken away, both repaint all of it).
extern "C" {
struct VltGdkRectangle {
    int x, y, width, height;
};
GdkWindow* gtk_widget_get_window(GtkWidget* widget);
void gdk_window_invalidate_rect(GdkWindow* window, const VltGdkRectangle* rect, int children);
}

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
// How many pixels of two pictures of one size differ (-1 for other sizes or a missing one).
long DifferingPixels(const wxImage& a, const wxImage& b);
}
using viewtest::DifferingPixels;

namespace {

// Counts the paints the frame itself receives.
class FramePaints : public wxEventFilter
{
public:
    explicit FramePaints(wxWindow* frame) : m_frame(frame) { wxEvtHandler::AddFilter(this); }
    ~FramePaints() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == m_frame)
            ++count;
        return Event_Skip;
    }
    int count = 0;

private:
    wxWindow* m_frame;
};

// The windows other than the frame painted beyond a rectangle of the screen (their class and
// the screen box of what they were to paint), while it exists.
class PaintsBeyond : public wxEventFilter
{
public:
    PaintsBeyond(wxWindow* frame, const wxRect& allowed) : m_frame(frame), m_allowed(allowed)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~PaintsBeyond() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (event.GetEventType() != wxEVT_PAINT || window == nullptr || window == m_frame)
            return Event_Skip;
        wxRect box = window->GetUpdateRegion().GetBox();
        box.SetPosition(window->ClientToScreen(box.GetPosition()));
        if (!m_allowed.Contains(box))
            painted += std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str()) + " " +
                       std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) + "x" +
                       std::to_string(box.height) + "; ";
        return Event_Skip;
    }
    std::string painted;

private:
    wxWindow* m_frame;
    wxRect m_allowed;
};

// The first differing pixel, in the frame's client coordinates.
wxString FirstDifference(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return "the images differ in size";
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return wxString::Format("first at %d,%d: %d,%d,%d against %d,%d,%d", x, y, a.GetRed(x, y),
                                        a.GetGreen(x, y), a.GetBlue(x, y), b.GetRed(x, y), b.GetGreen(x, y),
                                        b.GetBlue(x, y));
    return "none";
}

class DockPaints : public MapFrameFixture
{
protected:
    void SetUp() override
    {
        MapFrameFixture::SetUp();
        frame = MakeMapFrame();
        Settle();
        ASSERT_NE(NewBlankMap(frame, 600, 600), nullptr);
        auto* view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        mapWindow = view->GetScrolledWindow();
        manager = dynamic_cast<CFrameAuiManager*>(&frame->GetAuiManager());
        ASSERT_NE(manager, nullptr);
        // a floating pane over the frame
        wxAuiPaneInfo& presets = manager->GetPane(frame->m_presetPaletteWnd);
        ASSERT_TRUE(presets.IsOk());
        presets.Float().FloatingPosition(frame->ClientToScreen(wxPoint(500, 300))).FloatingSize(320, 300).Show();
        manager->Update();
        Settle();
        PumpFor(200);
        art = manager->GetArtProvider();
        border = art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
        caption = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    }

    // The frame's client area as the screen shows it once two reads a while apart agree.
    wxImage Capture()
    {
        const wxRect area(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        wxImage last;
        for (int attempt = 0; attempt < 30; ++attempt) {
            Settle();
            PumpFor(120);
            if (viewtest::IsCoveredByOthers(area))
                continue;
            wxImage image = viewtest::ReadScreen(area);
            if (last.IsOk() && DifferingPixels(image, last) == 0)
                return image;
            last = image;
        }
        return wxImage();
    }

    // Every part painted: what the frame shows after a full refresh with the manager drawing
    // every part on every paint.
    wxImage Reference()
    {
        manager->SetPaintTouchedPartsOnly(false);
        Settle();
        manager->ResetPartsPainted();
        frame->Refresh();
        wxImage shot = Capture();
        allParts = manager->GetPartsPainted();
        manager->SetPaintTouchedPartsOnly(true);
        return shot;
    }

    // Has the frame paint the rectangles alone, in one paint.
    void Uncover(const std::vector<wxRect>& rects)
    {
        manager->ResetPartsPainted();
        for (const wxRect& rect : rects) {
            const VltGdkRectangle area{rect.x, rect.y, rect.width, rect.height};
            gdk_window_invalidate_rect(gtk_widget_get_window(frame->m_wxwindow), &area, 1);
        }
    }

    wxRect OnFrame(wxWindow* window) const
    {
        return wxRect(frame->ScreenToClient(window->GetScreenPosition()), window->GetSize());
    }

    CMainFrameWx* frame = nullptr;
    wxWindow* mapWindow = nullptr;
    CFrameAuiManager* manager = nullptr;
    wxAuiDockArt* art = nullptr;
    int border = 1;
    int caption = 0;
    size_t allParts = 0;
};

TEST_F(DockPaints, WhateverIsInvalidatedTheFrameShowsWhatPaintingEveryPartShows)
{
    const wxImage reference = Reference();
    ASSERT_TRUE(reference.IsOk());
    ASSERT_GT(allParts, 4u);

    const wxRect mini = OnFrame(frame->m_miniMapWnd);
    const wxRect layers = OnFrame(frame->m_layersWnd);
    const wxRect client = OnFrame(frame->GetClientWindow());
    const wxRect map = OnFrame(mapWindow);
    ASSERT_LT(mini.GetRight() + border, client.x) << "the left dock lies left of the maps with a sash between";
    ASSERT_LT(mini.GetBottom(), layers.y) << "the layers pane lies below the mini map";
    const wxRect sash(mini.GetRight() + border + 1, mini.y + 20, client.x - (mini.GetRight() + border + 1), 40);

    const wxRect properties = OnFrame(frame->m_propertiesWnd);
    ASSERT_GT(properties.x, client.GetRight()) << "the properties pane lies right of the maps";
    const wxRect inCaption(mini.x + 20, mini.y - border - caption / 2 - 2, 30, 4);

    struct Case {
        const char* what;
        std::vector<wxRect> rects;
        bool drawsParts;
    };
    const Case cases[] = {
        {"inside a caption", {inCaption}, true},
        {"the end of a caption beside its close button",
         {wxRect(mini.GetRight() - 2, mini.y - border - caption / 2 - 4, 3, 8)}, true},
        {"on the sash between the left dock and the maps", {sash}, true},
        {"across two panes' borders, their sash and a caption",
         {wxRect(mini.x + 5, mini.GetBottom() - 2, 40, layers.y - mini.GetBottom() + 4)}, true},
        {"the mini map's own area", {mini}, false},
        {"one pixel over the mini map's border", {wxRect(mini.x - 1, mini.y + 10, 20, 20)}, true},
        {"one pixel over the mini map's bottom border", {wxRect(mini.x + 10, mini.GetBottom() - 10, 20, 12)}, true},
        {"inside the map's window", {map.Deflate(10, 10)}, false},
        // the paint's bounding box covers both docks, their captions and the sashes between; the
        // properties pane holds panels, which show the frame's paint of the pane beneath them
        {"inside two panes far apart", {wxRect(mini.x + 5, mini.y + 5, 20, 20), wxRect(properties.x + 5, properties.GetBottom() - 25, 20, 20)}, true},
        {"a caption and a pane far from it", {inCaption, wxRect(properties.x + 5, properties.GetBottom() - 25, 20, 20)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePaints paints(frame);
        Uncover(c.rects);
        const wxImage shot = Capture();
        ASSERT_GT(paints.count, 0) << "the frame is painted";
        EXPECT_EQ(manager->GetPartsPainted() > 0, c.drawsParts);
        EXPECT_EQ(DifferingPixels(shot, reference), 0) << FirstDifference(shot, reference);
    }

    // the map window's own repaint, as an edit makes it, reaches the frame and draws none of it
    {
        FramePaints paints(frame);
        manager->ResetPartsPainted();
        mapWindow->RefreshRect(wxRect(10, 10, 60, 40), false);
        const wxImage shot = Capture();
        EXPECT_GT(paints.count, 0) << "the map window's paint reaches the frame's paint handler";
        EXPECT_EQ(manager->GetPartsPainted(), 0u);
        EXPECT_EQ(DifferingPixels(shot, reference), 0) << FirstDifference(shot, reference);
    }
    // and so does the mini map's
    {
        manager->ResetPartsPainted();
        frame->m_miniMapWnd->Refresh(false);
        const wxImage shot = Capture();
        EXPECT_EQ(manager->GetPartsPainted(), 0u);
        EXPECT_EQ(DifferingPixels(shot, reference), 0) << FirstDifference(shot, reference);
    }
    // a button of the layers pane repainted alone, as when it is enabled: the pane's panel shows
    // the frame's paint around the button's rounded corners, which is painted again beneath it
    {
        std::function<wxWindow*(wxWindow*)> findButton = [&](wxWindow* window) -> wxWindow* {
            if (dynamic_cast<wxBitmapButton*>(window) != nullptr && window->IsShownOnScreen())
                return window;
            for (wxWindow* child : window->GetChildren())
                if (wxWindow* found = findButton(child))
                    return found;
            return nullptr;
        };
        wxWindow* button = findButton(frame->m_layersWnd);
        ASSERT_NE(button, nullptr);
        manager->ResetPartsPainted();
        button->Refresh();
        const wxImage shot = Capture();
        EXPECT_GT(manager->GetPartsPainted(), 0u);
        EXPECT_EQ(DifferingPixels(shot, reference), 0) << FirstDifference(shot, reference);
    }
}

TEST_F(DockPaints, ACaptionRepaintedAloneShowsItsNewTitleAndState)
{
    const wxImage before = Reference();
    ASSERT_TRUE(before.IsOk());
    wxAuiPaneInfo& pane = manager->GetPane(frame->m_layersWnd);
    ASSERT_TRUE(pane.IsOk());

    // a new title: only the caption's strip is repainted, and the windows of the frame's panes
    // no further than they meet it
    pane.Caption("Layers of the open map");
    manager->ResetPartsPainted();
    wxImage retitled;
    {
        const wxRect at = frame->m_layersWnd->GetScreenRect();
        const int margin = border + 3;
        PaintsBeyond others(frame, wxRect(at.x - margin, at.y - caption - margin, at.width + 2 * margin, caption + margin));
        ASSERT_TRUE(ShowPaneCaption(*manager, pane));
        retitled = Capture();
        EXPECT_EQ(others.painted, "") << "windows painted beyond the caption strip";
    }
    const size_t retitleParts = manager->GetPartsPainted();
    EXPECT_GT(retitleParts, 0u);
    EXPECT_LT(retitleParts, allParts) << "the strip alone meets a few of the parts";
    EXPECT_GT(DifferingPixels(retitled, before), 0) << "the new title shows";
    const wxImage retitledReference = Reference();
    EXPECT_EQ(DifferingPixels(retitled, retitledReference), 0) << FirstDifference(retitled, retitledReference);

    // the pane made the active one, then another pane instead: each caption strip repainted alone
    manager->SetFlags(manager->GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE);
    pane.SetFlag(wxAuiPaneInfo::optionActive, true);
    ASSERT_TRUE(ShowPaneCaption(*manager, pane));
    const wxImage active = Capture();
    EXPECT_GT(DifferingPixels(active, retitled), 0) << "the active caption shows";
    const wxImage activeReference = Reference();
    EXPECT_EQ(DifferingPixels(active, activeReference), 0) << FirstDifference(active, activeReference);

    wxAuiPaneInfo& mini = manager->GetPane(frame->m_miniMapWnd);
    pane.SetFlag(wxAuiPaneInfo::optionActive, false);
    mini.SetFlag(wxAuiPaneInfo::optionActive, true);
    ASSERT_TRUE(ShowPaneCaption(*manager, pane));
    ASSERT_TRUE(ShowPaneCaption(*manager, mini));
    const wxImage moved = Capture();
    EXPECT_GT(DifferingPixels(moved, active), 0);
    const wxImage movedReference = Reference();
    EXPECT_EQ(DifferingPixels(moved, movedReference), 0) << FirstDifference(moved, movedReference);
}

TEST_F(DockPaints, TheFramesThemeAttributesAreTheToolkitsAndAreLookedUpAgainAfterAThemeChange)
{
    wxTopLevelWindow* plain = frame;
    const wxVisualAttributes looked = plain->wxTopLevelWindow::GetDefaultAttributes();
    EXPECT_EQ(frame->GetBackgroundColour(), looked.colBg);
    EXPECT_EQ(frame->GetForegroundColour(), looked.colFg);
    EXPECT_EQ(frame->GetFont(), looked.font);
    EXPECT_TRUE(frame->m_themeAttributes.IsKept());

    // the toolkit tells every frame of a theme change through its handlers, the docking manager first
    wxSysColourChangedEvent changed;
    changed.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(changed);
    EXPECT_FALSE(frame->m_themeAttributes.IsKept()) << "the theme's answer is asked for again";
    EXPECT_EQ(frame->GetBackgroundColour(), looked.colBg);
    EXPECT_EQ(frame->GetFont(), looked.font);

    // the maps' tabs and a map's tab, painted with the map, answer as the toolkit does
    wxAuiMDIClientWindow* tabs = frame->GetClientWindow();
    ASSERT_NE(tabs, nullptr);
    const wxVisualAttributes tabsLooked = tabs->wxAuiMDIClientWindow::GetDefaultAttributes();
    EXPECT_EQ(tabs->GetBackgroundColour(), tabsLooked.colBg);
    EXPECT_EQ(tabs->GetForegroundColour(), tabsLooked.colFg);
    EXPECT_EQ(tabs->GetFont(), tabsLooked.font);
    auto* mapTab = wxDynamicCast(mapWindow->GetParent(), wxAuiMDIChildFrame);
    ASSERT_NE(mapTab, nullptr);
    const wxVisualAttributes tabLooked = mapTab->wxAuiMDIChildFrame::GetDefaultAttributes();
    EXPECT_EQ(mapTab->GetBackgroundColour(), tabLooked.colBg);
    EXPECT_EQ(mapTab->GetForegroundColour(), tabLooked.colFg);
    EXPECT_EQ(mapTab->GetFont(), tabLooked.font);

    // a floating pane's frame keeps its answer the same way
    wxAuiPaneInfo& presets = manager->GetPane(frame->m_presetPaletteWnd);
    auto* floating = wxDynamicCast(presets.frame, wxTopLevelWindow);
    ASSERT_NE(floating, nullptr);
    for (int round = 0; round < 2; ++round) {
        const wxVisualAttributes own = floating->wxTopLevelWindow::GetDefaultAttributes();
        EXPECT_EQ(floating->GetBackgroundColour(), own.colBg);
        EXPECT_EQ(floating->GetForegroundColour(), own.colFg);
        EXPECT_EQ(floating->GetFont(), own.font);
        wxSysColourChangedEvent again;
        again.SetEventObject(floating);
        floating->GetEventHandler()->ProcessEvent(again);
    }
}

} // namespace
