// Every dialog lies inside the work area of its screen with its closing buttons on the screen and
// answering a click, on a big screen and on the small screens of a laptop (800 x 600, 1024 x 768,
// each an X server of its own that runs this test binary again), Tab taking its controls in the
// order they were built; a dialog that fits is laid out as it is without the fitting.
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>
#include "DialogTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "dialogs/app/AboutDlg.h"
#include "dialogs/app/AdvancedSettingsDlg.h"
#include "dialogs/app/KBShortcutsDlg.h"
#include "dialogs/app/MissingFontDlg.h"
#include "dialogs/app/SizeSettingsDlg.h"
#include "dialogs/app/StartupDlg.h"
#include "dialogs/art/ArtManagerDlg.h"
#include "dialogs/art/FeatureListManagerDlg.h"
#include "dialogs/art/FillListEditorDlg.h"
#include "dialogs/art/MoveArtFileDlg.h"
#include "dialogs/art/NewListNameDlg.h"
#include "dialogs/art/RelinkImageDlg.h"
#include "dialogs/common/FileMessageDialog.h"
#include "dialogs/common/QuestionDlg.h"
#include "dialogs/common/RenameDlg.h"
#include "dialogs/common/ScreenFit.h"
#include "dialogs/edit/AngleOptionsDlg.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/ItemAutoLabelDlg.h"
#include "dialogs/edit/MetadataDlg.h"
#include "dialogs/edit/ReducePointsDlg.h"
#include "dialogs/edit/ZoomToDlg.h"
#include "dialogs/io/ExportAreaDlg.h"
#include "dialogs/io/ExportLayersDlg.h"
#include "dialogs/io/ExportSettingsDlg.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "dialogs/io/PrintLayoutDlg.h"
#include "dialogs/io/SVGImportDlg.h"
#include "dialogs/newmap/NewAreaMapSettings.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/newmap/NewMapFromAreaDlg.h"
#include "dialogs/newmap/NewMapSelectionDlg.h"
#include "dialogs/notes/NotesEditDlg.h"
#include "dialogs/notes/NotesListDlg.h"
#include "dialogs/overlays/AddGuidelineDlg.h"
#include "dialogs/overlays/BorderOptionsDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "dialogs/overlays/GuidelineOptionsDlg.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "dialogs/overlays/ShorelineOptionsDlg.h"
#include "dialogs/presets/MovePresetDlg.h"
#include "dialogs/presets/NewThemeDlg.h"
#include "dialogs/presets/SavePresetDlg.h"
#include "items/art/TileImageList.h"

namespace {

using Make = std::function<std::unique_ptr<wxDialog>()>;

// Builds a D and hands it over as a wxDialog, so that dialogs needing no setters fit in one line
// of the table. The caller owns the result, and deleting it through the base pointer works because
// wxDialog has a virtual destructor.
template <class D, class... Args> std::unique_ptr<wxDialog> Dialog(Args&&... args)
{
    return std::make_unique<D>(std::forward<Args>(args)...);
}

// The dialogs as their openers set them up, by title.
std::vector<std::pair<const char*, Make>> EveryDialog()
{
    // Static because the shoreline dialog is handed its address and is built and used after this
    // function has returned. A lambda can also use a static without capturing it.
    static CTileImageList textures;
    const wxSize map(3000, 2000);
    // The table holds recipes, not dialogs: nothing is built until an entry is called, and each
    // call builds a fresh dialog. The comparing tests rely on this to get the same dialog twice,
    // once without and once with the fitting. The size is captured by value, since the lambdas
    // outlive this function's locals.
    return {
        {"Grid Options", [map] {
             auto d = std::make_unique<CGridOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Grid Options",
                                                        wxDefaultPosition, wxSize(800, 450));
             d->SetMapSize(map);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Border Options", [map] {
             auto d = std::make_unique<CBorderOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999,
                                                          "Border Options");
             d->SetBorderOptions(CBorderOptions());
             d->SetMapSize(map);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Projection Options", [map] {
             auto d = std::make_unique<CProjectionDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999,
                                                       "Projection Options");
             d->SetProjectionOptions(CProjectionOptions());
             d->SetMapSize(map);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Shoreline Options", [] {
             auto d = std::make_unique<CShorelineOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999,
                                                             "Shoreline Options");
             d->SetImageLists(nullptr, &textures);
             d->SetShorelineOptions({CShorelineOptions()});
             d->SetShoreSelection(0);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"New Map", [] {
             auto d = std::make_unique<CNewMapDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
             d->SetDlgMode(NEW_MAP_DLG_NEW);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Map Setup", [map] {
             // The same class as in the entry above, in its other mode. The setup mode also gets a
             // map name and the properties of an existing map, so both forms of the dialog are
             // measured.
             auto d = std::make_unique<CNewMapDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Map Setup");
             d->SetDlgMode(NEW_MAP_DLG_SETUP);
             d->SetMapName("Harbour.vlt");
             CMapProperties properties;
             properties.m_size = map;
             d->SetMapProperties(properties);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"New Map From Area", [] {
             CNewAreaMapSettings settings;
             settings.SetSelWidth(1000);
             settings.SetSelHeight(800);
             settings.SetScale(100);
             settings.SetMapWidth(2000);
             settings.SetMapHeight(1600);
             auto d = std::make_unique<CNewMapFromAreaDlg>(APP_THEME_LIGHT, nullptr, 8999, "New Map From Area");
             d->SetNewMapSettings(settings);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"New Map From Selection",
         [] { return Dialog<CNewMapSelectionDlg>(APP_THEME_LIGHT, nullptr, 8999, "New Map From Selection"); }},
        {"Export Area", [map] {
             CNewAreaMapSettings settings;
             settings.SetSelWidth(1000);
             settings.SetSelHeight(800);
             return Dialog<CExportAreaDlg>(nullptr, settings, nullptr, map);
         }},
        {"Export Settings", [map] {
             CExportSettings settings;
             settings.SetScalesMapSize(map);
             return Dialog<CExportSettingsDlg>(APP_THEME_LIGHT, nullptr, settings, map, nullptr);
         }},
        {"Print Layout", [map] {
             CMapProperties properties;
             properties.m_size = map;
             return Dialog<CPrintLayoutDlg>(APP_THEME_LIGHT, nullptr, CPrintSettings(), properties, nullptr);
         }},
        {"Export Layers", [] { return Dialog<CExportLayersDlg>(APP_THEME_LIGHT, nullptr, 8999, "Export Layers"); }},
        {"Import Shape File",
         [] { return Dialog<CImportShapeDlg>(APP_THEME_LIGHT, nullptr, 8999, "Import Shape File"); }},
        {"SVG Import Items", [] { return Dialog<CSVGImportDlg>(APP_THEME_LIGHT, nullptr, 8999, "SVG Import Items"); }},
        {"Item Labels",
         [] { return Dialog<CItemAutoLabelDlg>(APP_THEME_LIGHT, APP_COLOR_WARM, nullptr, 8999, "Item Labels"); }},
        {"Guideline Options", [] {
             auto d = std::make_unique<CGuidelineOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999,
                                                             "Guideline Options");
             d->SetProperties(CGuidelineProperties());
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Add Guideline", [map] {
             auto d = std::make_unique<CAddGuidelineDlg>(APP_THEME_LIGHT, nullptr, 8999, "Add Guideline");
             d->SetMapSize(map);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Item Note", [] {
             return Dialog<CNotesEditDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note");
         }},
        {"Item Notes List", [] { return Dialog<CNotesListDlg>(APP_THEME_LIGHT, nullptr, 8999, "Item Notes List"); }},
        {"Keyboard Shortcuts",
         [] { return Dialog<CKBShortcutsDlg>(APP_THEME_LIGHT, nullptr, 8999, "Keyboard Shortcuts"); }},
        {"Advanced Settings", [] {
             auto d = std::make_unique<CAdvancedSettingsDlg>(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
             d->SetAdvSettings(CAdvancedSettings());
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Size Settings", [] { return Dialog<CSizeSettingsDlg>(APP_THEME_LIGHT, nullptr, 8999, "Size Settings"); }},
        {"Startup", [] { return Dialog<CStartupDlg>(APP_THEME_LIGHT, nullptr, 8999, "Startup"); }},
        {"About", [] { return Dialog<CAboutDlg>(APP_THEME_LIGHT, nullptr, 8999, "About"); }},
        {"Unavailable Font",
         [] { return Dialog<CMissingFontDlg>(APP_THEME_LIGHT, nullptr, 8999, "Unavailable Font"); }},
        {"Metadata", [] { return Dialog<CMetadataDlg>(APP_THEME_LIGHT, nullptr, 8999, "Metadata"); }},
        {"Zoom To", [] {
             auto d = std::make_unique<CZoomToDlg>(APP_THEME_LIGHT, nullptr, 8999, "Zoom To");
             d->SetZoomStatus(100.0f);
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Reduce Points", [] { return Dialog<CReducePointsDlg>(APP_THEME_LIGHT, nullptr, 8999, "Reduce Points"); }},
        {"Angle Options", [] { return Dialog<CAngleOptionsDlg>(APP_THEME_LIGHT, nullptr, 8999, "Angle Options"); }},
        {"Rename", [] { return Dialog<CRenameDlg>(APP_THEME_LIGHT, nullptr, 8999, "Rename"); }},
        {"New Theme", [] { return Dialog<CNewThemeDlg>(APP_THEME_LIGHT, nullptr, 8999, "New Theme"); }},
        {"New Preset",
         [] { return Dialog<CSavePresetDlg>(APP_THEME_LIGHT, APP_COLOR_WARM, nullptr, 8999, "New Preset"); }},
        {"Move Preset", [] { return Dialog<CMovePresetDlg>(APP_THEME_LIGHT, nullptr, 8999, "Move Preset"); }},
        {"New list", [] { return Dialog<CNewListDlg>(APP_THEME_LIGHT, nullptr, 8999, "New list"); }},
        {"Move Art File", [] { return Dialog<CMoveArtFileDialog>(APP_THEME_LIGHT, nullptr, 8999, "Move Art File"); }},
        {"Feature List Manager", [] {
             return Dialog<CFeatureListManagerDlg>(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
         }},
        {"Fill List", [] { return Dialog<CFeatureFillListEditDlg>(APP_THEME_LIGHT, nullptr, 8999, "Fill List"); }},
        {"Copy File", [] { return Dialog<CFileMessageDialog>(APP_THEME_LIGHT, false, nullptr, 8999, "Copy File"); }},
        {"Question", [] { return Dialog<CQuestionDlg>(nullptr, 8999, "Veltrana"); }},
        {"Color Palette", [] {
             auto d = std::make_unique<CColorPaletteDlg>(APP_THEME_LIGHT, APP_COLOR_WARM, nullptr, 16899,
                                                         "Color Palette");
             // The two lists run in parallel: one palette of two colors, and one name for it.
             d->SetPalettes({{Gdiplus::Color(255, 200, 40, 40), Gdiplus::Color(255, 40, 40, 200)}}, {"Harbour"});
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Relink Image", [] {
             auto d = std::make_unique<CRelinkImageDlg>(APP_THEME_LIGHT, nullptr, 8999, "Relink Image",
                                                        wxDefaultPosition, wxSize(400, 300));
             d->SetImage(CFeatureListEntry());
             return std::unique_ptr<wxDialog>(std::move(d));
         }},
        {"Art Manager",
         [] { return Dialog<CArtManagerDlg>(APP_THEME_LIGHT, APP_COLOR_WARM, nullptr, 8999, "Art Manager"); }},
    };
}

// The buttons that end a dialog, as the user reads them: "OK", "Cancel", "Close", "Yes", "No".
std::vector<wxButton*> ClosingButtons(wxDialog& dialog)
{
    // Walks the whole tree of windows, since the buttons may sit inside panels or a scrolled
    // window rather than directly in the dialog. The result is in depth-first order, which decides
    // what the last button is for the caller.
    std::vector<wxButton*> found;
    // Held in a std::function because the lambda has to call itself by name, which a plain auto
    // lambda cannot do.
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            auto* button = dynamic_cast<wxButton*>(child);
            // Mnemonic marks are removed before comparing, so "&Cancel" counts as "Cancel". A
            // window that is not a button gets an empty label, which matches none of the names,
            // yet its children are still searched.
            const wxString label = button != nullptr ? wxStripMenuCodes(button->GetLabel()) : wxString();
            if (button != nullptr && child->IsShown() &&
                (label == "OK" || label == "Cancel" || label == "Close" || label == "Yes" || label == "No"))
                found.push_back(button);
            walk(child);
        }
    };
    walk(&dialog);
    return found;
}

// Position first, then size: a rectangle at x 10, y 20, 300 wide and 200 high reads "(10, 20) 300
// x 200".
wxString Describe(const wxRect& r)
{
    return wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height);
}

using DialogsFitTheScreenTest = DialogTest;

// Shown on the screen this test runs on: the dialog inside the work area, each closing button
// inside it and inside the dialog, and a real click on Cancel (on the last closing button when
// there is none) ends the dialog.
TEST_F(DialogsFitTheScreenTest, EveryDialogLiesInsideTheScreenAndItsButtonsTakeAClick)
{
    for (const auto& [title, make] : EveryDialog()) {
        SCOPED_TRACE(title);
        std::unique_ptr<wxDialog> dialog = make();
        // Without an answer function a message box is answered with wxID_OK, so one raised while
        // the dialog opens or closes cannot block the run.
        MessageBoxes boxes;
        const int result = RunModal(dialog.get(), [&] {
            Pump(50);
            // The client area leaves out panels and task bars, so it can be smaller than the
            // screen. It is taken from the display that the dialog is on, which matters with more
            // than one monitor.
            const wxRect area = wxDisplay(wxDisplay::GetFromWindow(dialog.get())).GetClientArea();
            const wxRect outline = dialog->GetScreenRect();
            EXPECT_TRUE(area.Contains(outline)) << Describe(outline) << " on the screen's " << Describe(area);
            const std::vector<wxButton*> buttons = ClosingButtons(*dialog);
            // The call of back() below needs at least one button. A failed assertion leaves only
            // this driver, not the test body; the dialog then stays open until the watchdog in
            // RunModal ends it.
            ASSERT_FALSE(buttons.empty());
            // Cancel is preferred wherever it stands in the list. In a dialog with only "Yes" and
            // "No", found in that order, "No" is pressed.
            wxButton* press = buttons.back();
            for (wxButton* button : buttons) {
                const wxRect r = button->GetScreenRect();
                // Both rectangles are checked: a button can lie on the screen and still be cut off
                // by the dialog's edge, and then a user could not reach it.
                EXPECT_TRUE(area.Contains(r) && outline.Contains(r))
                    << "\"" << button->GetLabel() << "\" at " << Describe(r) << " of the dialog's " << Describe(outline);
                if (wxStripMenuCodes(button->GetLabel()) == "Cancel")
                    press = button;
            }
            ClickOn(press);
            PumpUntil([&] { return !dialog->IsModal(); }, 1500);
            // A click that had no effect is turned into wxID_ABORT after 1.5 seconds, so one bad
            // dialog does not cost the watchdog's 30 seconds and the loop goes on to the next
            // title.
            if (dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
        });
        // Whichever closing button was pressed, its own result will do; only wxID_ABORT, set by
        // the driver above or by the watchdog, means that the dialog did not end by itself.
        EXPECT_NE(result, wxID_ABORT) << "the click reached the button";
    }
}

// The rectangles of the dialog and of every control inside it, relative to the dialog.
std::vector<wxRect> Layout(wxDialog& dialog)
{
    // The first two entries are the dialog's own outer and client size, placed at (0, 0), so a
    // change of size shows even when no control has moved.
    std::vector<wxRect> rects{wxRect(wxPoint(), dialog.GetSize()), wxRect(wxPoint(), dialog.GetClientSize())};
    const wxPoint origin = dialog.GetScreenPosition();
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            // A top-level child, such as a popup or another dialog, has a place of its own on the
            // screen and is no part of this layout.
            if (child->IsTopLevel())
                continue;
            wxRect r = child->GetScreenRect();
            // Two runs may open the dialog at different places, so its position is taken off: with
            // the dialog at (100, 50), a control at (110, 80) is recorded at (10, 30).
            r.Offset(-origin);
            rects.push_back(r);
            walk(child);
        }
    };
    walk(&dialog);
    return rects;
}

// On a screen the dialog fits, the fitting leaves it as it is: its size and every control's place
// and size equal those of the same dialog with the fitting turned off.
TEST_F(DialogsFitTheScreenTest, ADialogThatFitsIsLaidOutAsWithoutTheFitting)
{
    for (const auto& [title, make] : EveryDialog()) {
        SCOPED_TRACE(title);
        // Indexed by the bool of the loop below: 0 holds the layout with the fitting off, 1 the
        // layout with it on.
        std::vector<wxRect> layouts[2];
        for (const bool fitting : {false, true}) {
            std::unique_ptr<wxDialog> dialog = make();
            // Set before RunModal shows the dialog, because the layout is adapted when the dialog
            // is shown; set later it would come too late for this run.
            if (!fitting)
                dialog->SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_DISABLED);
            MessageBoxes boxes;
            RunModal(dialog.get(), [&] {
                Pump(50);
                layouts[fitting] = Layout(*dialog);
                // Ended directly instead of through a button, since only the layout counts here
                // and how the dialog closes does not.
                dialog->EndModal(wxID_CANCEL);
            });
        }
        // Comparing the vectors also compares their lengths and order, so an added, missing or
        // reordered control fails as well as one that was moved or resized.
        EXPECT_EQ(layouts[0], layouts[1]);
    }
}

// The controls that Tab visits, in its order (the depth-first order of the windows), by kind and
// label; a scrolled window passes the focus on to its controls.
std::vector<std::string> TabOrder(wxDialog& dialog)
{
    std::vector<std::string> order;
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (child->IsTopLevel())
                continue;
            // A dialog that scrolls has an extra scrolled window around its controls. Counting it
            // would make the two orders differ although Tab reaches the same controls, so it is
            // skipped while its children are still walked.
            if (child->AcceptsFocusFromKeyboard() && wxDynamicCast(child, wxScrolledWindow) == nullptr)
                order.push_back((wxString(child->GetClassInfo()->GetClassName()) + " " + child->GetLabel()).ToStdString());
            walk(child);
        }
    };
    walk(&dialog);
    return order;
}

// Tab takes the controls of a scrolling dialog in the order of the same dialog laid out whole.
TEST_F(DialogsFitTheScreenTest, TabTakesTheControlsInTheOrderOfTheWholeDialog)
{
    for (const auto& [title, make] : EveryDialog()) {
        SCOPED_TRACE(title);
        std::vector<std::string> orders[2];
        for (const bool fitting : {false, true}) {
            std::unique_ptr<wxDialog> dialog = make();
            if (!fitting)
                dialog->SetLayoutAdaptationMode(wxDIALOG_ADAPTATION_MODE_DISABLED);
            MessageBoxes boxes;
            RunModal(dialog.get(), [&] {
                Pump(50);
                // Read while the dialog is shown, when any scrolled window added by the fitting is
                // already in the tree.
                orders[fitting] = TabOrder(*dialog);
                dialog->EndModal(wxID_CANCEL);
            });
        }
        EXPECT_EQ(orders[0], orders[1]);
    }
}

// A running X server of the given screen size, stopped when this ends.
class XServer
{
public:
    // Starts Xvfb and waits until it has written the number of its display to the pipe. Letting
    // the server choose a free number avoids a clash with displays already in use. Each failure
    // leaves the display name empty, which the caller has to check.
    explicit XServer(const char* screen)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            // The child needs only the writing end. That end stays open across execlp, because
            // pipe() does not mark its descriptors to be closed on exec, and its number is passed
            // on the command line.
            close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only when execlp fails, for example when Xvfb is not installed. _exit skips
            // the exit handlers and the output buffers copied from the test process, which must
            // not run or be written twice.
            _exit(127);
        }
        // The parent has to give up its own writing end: while it is open, a read never sees the
        // end of the pipe, and a server that failed to start would leave the loop below waiting
        // forever.
        close(pipeEnds[1]);
        char text[32] = {};
        ssize_t got = 0;
        // Reads byte by byte up to the newline, the end of the pipe or 31 characters. The buffer
        // starts zeroed, so the text stays terminated. If "99" and a newline arrive, got stops at
        // 2, atoi stops at the newline and the display becomes ":99".
        for (ssize_t n; got < ssize_t(sizeof text) - 1 && (n = read(pipeEnds[0], text + got, 1)) == 1; ++got)
            if (text[got] == '\n')
                break;
        close(pipeEnds[0]);
        if (got > 0 && text[0] >= '0' && text[0] <= '9')
            m_display = ":" + std::to_string(std::atoi(text));
    }
    ~XServer()
    {
        // The test for a positive id matters: after a failed fork the id is -1, and kill with -1
        // signals every process the user may signal. waitpid then collects the ended child so that
        // no zombie is left behind.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// This test binary, run again with only the named test on another display; its exit status and
// its output.
std::pair<int, std::string> RunThisTestOn(const std::string& display, const std::string& test)
{
    const wxString output = wxFileName::CreateTempFileName("vlt-small-screen");
    char self[4096] = {};
    // readlink writes no terminating zero, so the buffer starts zeroed and its last byte is kept
    // out of reach. The link leads to the running binary whatever the working directory is.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return {-1, "cannot find this test binary"};
    // The assignment in front sets DISPLAY for this one command only, so the present process keeps
    // its own display. Errors are sent to the same file as normal output, after that output has
    // been redirected.
    const std::string command = "DISPLAY=" + display + " '" + self + "' --gtest_filter=" + test + " > '" +
                                output.ToStdString() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(output.ToStdString());
    std::stringstream text;
    text << in.rdbuf();
    // The text has been read into memory by now, so the temporary file can go.
    wxRemoveFile(output);
    // system() gives a wait status, not an exit code: the code is unpacked when the shell ended
    // normally, and -1 stands for any other end.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// Uses no fixture, since no dialog is shown in this process: the second run of the binary sets up
// DialogTest for itself. The filter passed to it does not match this test, so the runs do not
// nest.
TEST(DialogsOnASmallScreenTest, EveryDialogFitsALaptopScreenWithItsButtonsInReach)
{
    for (const char* screen : {"800x600x24", "1024x768x24"}) {
        SCOPED_TRACE(screen);
        // Lives for one round of the loop, so the first server is stopped before the second one
        // starts.
        XServer server(screen);
        ASSERT_FALSE(server.Display().empty()) << "no X server";
        // The filter spells out the names of two tests above, separated by a colon, and has to
        // follow when one is renamed. The test that compares layouts is left out, because it holds
        // only where the dialogs fit without scrolling.
        const auto [status, output] =
            RunThisTestOn(server.Display(), "DialogsFitTheScreenTest.EveryDialogLiesInsideTheScreenAndItsButtonsTakeAClick:"
                                            "DialogsFitTheScreenTest.TabTakesTheControlsInTheOrderOfTheWholeDialog");
        // The run's output is printed only on failure; it carries the titles and rectangles of the
        // dialogs that did not fit.
        EXPECT_EQ(status, 0) << output;
    }
}

} // namespace
