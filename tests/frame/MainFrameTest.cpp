// The main frame as the application creates it: hidden until its start-up event, geometry kept
// under "VLTMainFrame" (maximised when none is stored), the tool bars, panes and status bar, the
// default layout taken at the small interface size before the stored one loads, and the images
// of the buttons, missing ones included.
#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include "FrameTestSupport.h"
#include "controls/ResourceImages.h"
#include "frame/PaneWindows.h"
#include "windows/LayersWnd.h"

namespace {

// The value of one key of a pane in a stored layout, -1 when absent.
int PerspectiveValue(const wxString& perspective, const wxString& pane, const wxString& key)
{
    // The "name=" in front and the ";" behind make the whole name match, so a pane whose name
    // merely begins with the one asked for is not taken for it.
    const int start = perspective.Find("name=" + pane + ";");
    if (start == wxNOT_FOUND)
        return -1;
    // Panes are separated by '|'. Cutting there keeps the search inside this pane's record;
    // otherwise a key it lacks would be answered with the value of a later pane.
    const wxString rest = perspective.Mid(start).BeforeFirst('|');
    // The leading ";" keeps a short key from matching the tail of a longer one.
    const int at = rest.Find(";" + key + "=");
    if (at == wxNOT_FOUND)
        return -1;
    long value = -1;
    // The 2 skips the ";" and the "=". With the key "besth" and the text ";besth=28;", the value
    // starts 5 + 2 = 7 characters after the match, and BeforeFirst leaves "28".
    rest.Mid(at + key.length() + 2).BeforeFirst(';').ToLong(&value);
    return static_cast<int>(value);
}

} // namespace

TEST_F(FrameFixture, StaysHiddenUntilStartUpAndAsksToBeMaximisedWithoutStoredGeometry)
{
    RecordingFrame* frame = MakeFrame();
    // Checked before Pump, while the start-up event still waits in the queue. The start-up work
    // itself is already finished when MakeFrame returns.
    EXPECT_FALSE(frame->IsShown());
    EXPECT_TRUE(frame->IsStartupFinished());
    EXPECT_EQ(frame->GetVersionInformation().GetVersionStringShort(), "1.1.1");
    EXPECT_EQ(frame->GetName(), "VLTMainFrame");
    // The recorded request is checked instead of the window's state, because a window manager may
    // grant it late or not at all.
    EXPECT_TRUE(frame->askedToMaximize);
    Pump();
    EXPECT_TRUE(frame->IsShown()) << "shown when its start-up event is handled";
}

TEST_F(FrameFixture, RestoresTheStoredGeometryAndStoresTheLayoutOnDestruction)
{
    // The first run only fills the configuration. The frame has to be destroyed before the entries
    // are looked up, since the layout is written on destruction.
    MakeFrame();
    Pump();
    DestroyFrames();
    UseConfiguration();
    wxConfigBase* config = wxConfigBase::Get();
    EXPECT_TRUE(config->HasEntry("/" + CFG_AUI_PERSPECTIVE)) << "layout stored below the root";
    ASSERT_TRUE(config->HasGroup("/Persistent_Options/Window/VLTMainFrame")) << "geometry stored under the name";

    // a stored normal window of 1000 x 700 (a window manager decides about maximising, so the
    // stored state is written here rather than taken from the first run)
    config->SetPath("/Persistent_Options/Window/VLTMainFrame");
    for (const auto& [key, value] : {std::pair<const char*, long> {"x", 10}, {"y", 20}, {"w", 1000}, {"h", 700},
                                     {"Maximized", 0}, {"Iconized", 0}})
        config->Write(key, value);
    // The path is state of the shared configuration object. Left inside the group, it would make
    // the relative keys read by the next frame resolve there and not below the root.
    config->SetPath("/");
    // Made only after the values are written, as this frame has to find them when it is created.
    RecordingFrame* second = MakeFrame();
    EXPECT_FALSE(second->askedToMaximize);
    EXPECT_EQ(second->GetSize(), wxSize(1000, 700));
}

TEST_F(FrameFixture, PanesToolBarsAndStatusBar)
{
    CMainFrameWx* frame = MakeFrame();
    wxAuiManager& aui = frame->GetAuiManager();
    struct Expected {
        const char* name;
        bool shown;
        bool floating;
    };
    // Each row gives the pane's name, whether it is shown and whether it floats. "Map Tools" is
    // hidden but docked, while the tutorial is hidden and floating.
    for (const Expected& e : {Expected {"File Toolbar", true, false}, Expected {"Edit Toolbar", true, false},
                              Expected {"View Toolbar", true, false}, Expected {"Map Toolbar", true, false},
                              Expected {"Tool Toolbar", true, false}, Expected {"Tool Options Window", true, false},
                              Expected {"Map Tools", false, false}, Expected {"Mini Map", true, false},
                              Expected {"Layers", true, false}, Expected {"Presets", true, false},
                              Expected {"Properties", true, false}, Expected {"Tutorial Window", false, true}}) {
        const wxAuiPaneInfo& pane = aui.GetPane(e.name);
        // An unknown name yields an invalid pane info and no error, so the test stops here before
        // reading meaningless flags.
        ASSERT_TRUE(pane.IsOk()) << e.name;
        EXPECT_EQ(pane.IsShown(), e.shown) << e.name;
        EXPECT_EQ(pane.IsFloating(), e.floating) << e.name;
    }
    EXPECT_EQ(aui.GetPane("File Toolbar").dock_direction, wxAUI_DOCK_TOP);
    // Rows count from 0, so this is the second row of its dock.
    EXPECT_EQ(aui.GetPane("Tool Options Window").dock_row, 1);
    EXPECT_EQ(aui.GetPane("Mini Map").dock_direction, wxAUI_DOCK_LEFT);
    // the tools palette docks at the frame's left edge, outside the mini map and layers
    EXPECT_EQ(aui.GetPane("Map Tools").dock_direction, wxAUI_DOCK_LEFT);
    // Among panes docked on the same side, a higher layer lies further from the centre.
    EXPECT_GT(aui.GetPane("Map Tools").dock_layer, aui.GetPane("Mini Map").dock_layer);
    EXPECT_EQ(aui.GetPane("Mini Map").dock_proportion, 1);
    EXPECT_EQ(aui.GetPane("Presets").dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_EQ(aui.GetPane("Mini Map").window, static_cast<wxWindow*>(frame->m_miniMapWnd));

    // The tool bar counts separators as tools, hence 23 in all.
    EXPECT_EQ(frame->m_editToolbar->GetToolCount(), 19 + 4) << "19 buttons and 4 separators";
    EXPECT_EQ(frame->m_editToolbar->GetId(), 18001);
    EXPECT_EQ(frame->m_editToolbar->FindTool(8063)->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(frame->m_fileToolbar->FindTool(wxID_SAVE)->GetShortHelp(), "Save current map");
    EXPECT_EQ(frame->m_rulerUnitsChoice->GetStringSelection(), "Pixels");
    EXPECT_EQ(frame->m_gridSnapChoice->GetStringSelection(), "No Snap");
    // Decoded explicitly as UTF-8, so the comparison does not depend on the encoding of the
    // current locale.
    EXPECT_EQ(frame->m_angleSnapChoice->GetStringSelection(), wxString::FromUTF8("45\xC2\xB0"));
    EXPECT_EQ(frame->m_angleSnapChoice->GetCount(), 10u);

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status, frame->m_statusBar);
    EXPECT_EQ(status->GetId(), 20000);
    ASSERT_EQ(status->GetFieldsCount(), 3);
    // A positive width is fixed in pixels and follows the display's scale: 150 at 1.0, 225 at 1.5.
    EXPECT_EQ(status->GetStatusWidth(0), static_cast<int>(150 * frame->GetContentScaleFactor()));
    EXPECT_EQ(status->GetStatusWidth(1), -1);
    // Negative widths are shares of the room left by the fixed field. With 400 pixels left, the
    // field of -1 gets 100 and this one 300.
    EXPECT_EQ(status->GetStatusWidth(2), -3);
    EXPECT_EQ(frame->GetStatusBarPane(), 1);
    EXPECT_EQ(frame->m_pStatusBar, frame->m_statusBar) << "the second name reaches the same member";
}

TEST_F(FrameFixture, DefaultLayoutIsTakenAtTheSmallSizeBeforeTheStoredOneLoads)
{
    CAppSettings large;
    large.menuToolUISize = UI_SIZE_LARGE;
    CMainFrameWx* first = MakeFrame(large);
    // The hidden pane marks the stored layout: it is shown in the defaults, so the second frame
    // can have it hidden only by loading what this one stored.
    first->GetAuiManager().GetPane("Presets").Hide();
    first->GetAuiManager().Update();
    DestroyFrames();
    UseConfiguration();

    CMainFrameWx* frame = MakeFrame(large);
    const wxString defaults = frame->GetDefaultPerspective();
    const wxString current = frame->GetAuiManager().SavePerspective();
    EXPECT_FALSE(frame->GetAuiManager().GetPane("Presets").IsShown()) << "the stored layout was loaded";
    EXPECT_NE(defaults.Find("name=Presets;"), wxNOT_FOUND);
    // A missing pane or key also fails here, because -1 has every bit set, the hidden one
    // included.
    EXPECT_EQ(PerspectiveValue(defaults, "Presets", "state") & wxAuiPaneInfo::optionHidden, 0);
    const int smallHeight = PerspectiveValue(defaults, "File Toolbar", "besth");
    const int largeHeight = frame->GetAuiManager().GetPane("File Toolbar").best_size.y;
    EXPECT_GT(smallHeight, 0);
    // Both heights come from the same frame, which runs at the large size. Equal heights would
    // mean the defaults were taken after the large images were in place.
    EXPECT_GT(largeHeight, smallHeight) << current;
    EXPECT_EQ(frame->GetToolbarBitmap(26).GetSize(), wxSize(kButtonImageLarge, kButtonImageLarge));
}

// Needs no fixture: the name is put together by a static function, without a frame or any image
// file.
TEST(ToolbarImages, NamesFollowColourAndSize)
{
    EXPECT_EQ(CMainFrameWx::GetToolbarImageName(0, 2, "ZoomIn"), "/Toolbar Buttons/Blue/ZoomInLG");
    EXPECT_EQ(CMainFrameWx::GetToolbarImageName(1, 0, "Save"), "/Toolbar Buttons/Orange/Save");
    EXPECT_EQ(CMainFrameWx::GetToolbarImageName(1, 1, "Cut"), "/Toolbar Buttons/Orange/CutMD");
    EXPECT_EQ(CMainFrameWx::GetToolbarImageName(7, 0, "Cut"), "/Toolbar Buttons/Orange/Cut") << "any other is warm";
}

TEST_F(FrameFixture, LoaderRendersTheThreeSizesAndMissingImagesAreInvalid)
{
    for (const auto& [suffix, edge] : {std::pair<const char*, int> {"", kButtonImageSmall},
                                       {"MD", kButtonImageMedium}, {"LG", kButtonImageLarge}}) {
        const wxBitmap bitmap = LoadResourceImage(wxString("/Toolbar Buttons/Blue/ZoomIn") + suffix);
        ASSERT_TRUE(bitmap.IsOk()) << suffix;
        EXPECT_EQ(bitmap.GetSize(), wxSize(edge, edge)) << suffix;
    }
    EXPECT_FALSE(LoadResourceImage("/Toolbar Buttons/Blue/NoSuchImageLG").IsOk());
    // "Save" does load from the Blue and Orange sets below, so it is the unknown colour that fails
    // here, whereas the line above fails on the name.
    EXPECT_FALSE(LoadResourceImage("/Toolbar Buttons/Green/Save").IsOk());
    EXPECT_TRUE(LoadResourceImage("/Logos/SplashLogo", wxSize(480, 270)).IsOk());

    // the same colour set differs between the two temperatures
    const wxImage blue = LoadResourceImage("/Toolbar Buttons/Blue/Save").ConvertToImage();
    const wxImage orange = LoadResourceImage("/Toolbar Buttons/Orange/Save").ConvertToImage();
    bool differs = false;
    // One pixel with another red value is proof enough, so both loops stop there. They run over
    // the blue image's size and rely on the orange one being as large.
    for (int y = 0; y < blue.GetHeight() && !differs; ++y)
        for (int x = 0; x < blue.GetWidth() && !differs; ++x)
            differs = blue.GetRed(x, y) != orange.GetRed(x, y);
    EXPECT_TRUE(differs);
}

TEST_F(FrameFixture, WithoutAnyImageTheFrameIsStillBuiltWithoutSplash)
{
    // Set before the frame is made, because the frame loads its images while it is being created.
    SetApplicationPath(m_folder + "/no-resources");
    CMainFrameWx* frame = MakeFrame();
    EXPECT_TRUE(frame->IsStartupFinished());
    EXPECT_FALSE(frame->GetToolbarBitmap(0).IsOk());
    // The button exists although its bitmap is invalid, so the commands stay reachable without
    // images.
    EXPECT_NE(frame->m_fileToolbar->FindTool(wxID_NEW), nullptr);
    Pump();
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(FrameFixture, SizeOutsideTheRangeKeepsTheImages)
{
    CMainFrameWx* frame = MakeFrame();
    frame->SetToolbarSizedBitmaps(UI_SIZE_MEDIUM);
    ASSERT_EQ(frame->GetToolbarBitmap(2).GetSize(), wxSize(kButtonImageMedium, kButtonImageMedium));
    // The sizes run from 0 to 2, so 3 is the first value past the range. The medium images set
    // above must survive it.
    frame->SetToolbarSizedBitmaps(3);
    EXPECT_EQ(frame->GetToolbarBitmap(2).GetSize(), wxSize(kButtonImageMedium, kButtonImageMedium));
    // Building the buttons again after the refused size shows that the kept images are still
    // usable.
    frame->SetToolbarButtonBitmaps();
    frame->GetAuiManager().Update();
    EXPECT_GT(frame->GetAuiManager().GetPane("File Toolbar").best_size.y, 0);
}

TEST_F(FrameFixture, ColourTemperatureReloadsImagesAndRebuildsTheBarThatFits)
{
    CAppSettings settings;
    settings.menuToolUISize = UI_SIZE_MEDIUM;
    CMainFrameWx* frame = MakeFrame(settings);
    // Converted to an image of its own, so the pixels remain for the comparison after the frame
    // has reloaded its bitmaps.
    const wxImage cool = frame->GetToolbarBitmap(2).ConvertToImage();
    // Kept only to compare addresses; it must not be dereferenced once the menu bar has been
    // replaced.
    wxMenuBar* before = frame->GetMenuBar();

    settings.appColor = APP_COLOR_WARM;
    frame->SetAppSettings(settings);
    frame->SetAppColorTemp(APP_COLOR_WARM);
    const wxImage warm = frame->GetToolbarBitmap(2).ConvertToImage();
    ASSERT_EQ(warm.GetSize(), wxSize(kButtonImageMedium, kButtonImageMedium)) << "the stored size";
    EXPECT_EQ(warm.GetSize(), cool.GetSize());
    // An image holds 3 bytes per pixel, red, green and blue, with any alpha kept apart, so only
    // the colours are compared. The length is valid for both buffers only when their sizes are
    // equal.
    EXPECT_NE(memcmp(warm.GetData(), cool.GetData(), 3 * warm.GetWidth() * warm.GetHeight()), 0);
    EXPECT_NE(frame->GetMenuBar(), before);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 4u) << "no map: the bar without a map";
    // The change is passed on to the panes as well as to the frame's own images and menus.
    EXPECT_EQ(frame->m_layersWnd->GetAppColorTemp(), APP_COLOR_WARM);
}
