// Enter accepts the dialogs a user meets first, as in every desktop program: pressed while a text
// field has the focus it presses OK (the startup dialog: "New map").
#include <functional>
#include <memory>
#include <vector>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "PrintToFileOnly.h"
#include "WindowManager.h"
#include "DialogTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "controls/ComboSlider.h"
#include "dialogs/app/AdvancedSettingsDlg.h"
#include "dialogs/app/StartupDlg.h"
#include "dialogs/common/RenameDlg.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/edit/ItemAutoLabelDlg.h"
#include "dialogs/edit/MetadataDlg.h"
#include "dialogs/edit/ReducePointsDlg.h"
#include "dialogs/edit/ZoomToDlg.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "dialogs/io/PrintLayoutDlg.h"
#include "dialogs/io/SVGImportDlg.h"
#include "dialogs/overlays/AddGuidelineDlg.h"
#include "dialogs/overlays/BorderOptionsDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "dialogs/overlays/GuidelineOptionsDlg.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "dialogs/overlays/ShorelineOptionsDlg.h"
#include "dialogs/newmap/NewAreaMapSettings.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/newmap/NewMapFromAreaDlg.h"
#include "gdiplus/Gdiplus.h"
#include "items/art/TileImageList.h"
#include "toolbars/SelectionItemOptionsDlg.h"
#include "items/landmass/LandmassItem.h"

namespace {

using EnterPressesOkTest = DialogTest;

// Does not wait for the key to be handled, unlike PressTab. Each caller waits for the dialog to
// end instead, with a limit of its own.
void PressEnter()
{
    TestInput().Char(WXK_RETURN);
}

TEST_F(EnterPressesOkTest, EnterInTheSizeFieldsMakesTheMapOrAppliesTheSetup)
{
    // FindWindow looks the two fields up by these ids, which have to match those the dialog gives
    // its controls.
    enum { WIDTH = 9002, HEIGHT = 9004 };
    // The setup mode starts from a map of 1000 x 800, so the 2400 x 1600 read at the end can only
    // come from what was typed.
    for (const NewMapDlgStyle mode : {NEW_MAP_DLG_NEW, NEW_MAP_DLG_SETUP}) {
        SCOPED_TRACE(mode == NEW_MAP_DLG_NEW ? "new map" : "map setup");
        CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
        dialog.SetDlgMode(mode);
        if (mode == NEW_MAP_DLG_SETUP) {
            dialog.SetMapName("Harbour.vlt");
            CMapProperties properties;
            properties.m_size = wxSize(1000, 800);
            dialog.SetMapProperties(properties);
        }
        // Stands ready to answer a complaint about the sizes, which would otherwise block the run;
        // the list of texts has to be empty at the end.
        MessageBoxes boxes;
        const int result = RunModal(&dialog, [&] {
            TypeInto(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(WIDTH)), "2400");
            // Clicking into the height field takes the focus from the width field, so the width is
            // left as a user leaves it, while the height still has the focus when Enter comes.
            TypeInto(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(HEIGHT)), "1600");
            PressEnter();
            // When the wait runs out the driver simply returns; the dialog then stays open until
            // the watchdog ends it with wxID_ABORT, which fails the check for wxID_OK.
            PumpUntil([&] { return !dialog.IsModal(); });
        });
        EXPECT_EQ(result, wxID_OK);
        // The dialog object outlives its modal run, so its values are read afterwards, as an
        // opener does.
        EXPECT_EQ(dialog.GetMapProperties().m_size, wxSize(2400, 1600));
        EXPECT_TRUE(boxes.texts.empty());
    }
}

TEST_F(EnterPressesOkTest, EnterInTheAreaDialogMakesTheMap)
{
    enum { SCALE = 9006 };
    CNewAreaMapSettings settings;
    settings.SetXOffset(500);
    settings.SetYOffset(400);
    settings.SetSelWidth(1000);
    settings.SetSelHeight(800);
    // The scale starts at 100, so the 200 read back below shows that the typed text was taken.
    settings.SetScale(100);
    settings.SetMapWidth(2000);
    settings.SetMapHeight(1600);
    CNewMapFromAreaDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "New Map From Area");
    dialog.SetUntitledNumber(3);
    dialog.SetNewMapSettings(settings);
    MessageBoxes boxes;
    const int result = RunModal(&dialog, [&] {
        TypeInto(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(SCALE)), "200");
        PressEnter();
        PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetNewMapSettings().GetScale(), 200.0f);
    // The streamed part is evaluated only when the check fails, which is when the list has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(EnterPressesOkTest, EnterOnTheStartupDialogMakesANewMap)
{
    CStartupDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Startup");
    const int result = RunModal(&dialog, [&] {
        // the keys go to the window under the pointer: over the logo, away from every button
        wxWindow* logo = dialog.FindWindow(9000);
        // A missing window ends the driver here, before its rectangle is asked for.
        ASSERT_NE(logo, nullptr);
        const wxPoint over = logo->GetScreenRect().GetPosition() + wxPoint(20, 20);
        // The pointer is moved without a click, because a click could move the focus, and the
        // focus the dialog opens with is what this test is about.
        TestInput().MouseMove(over);
        PumpUntil([&] { return wxGetMousePosition() == over; });
        Pump(50);
        // Ids belong to one dialog: 9002 is the "New map" button here, while it is the width field
        // in the test of the size fields.
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(9002)) << "New map has the focus";
        PressEnter();
        PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetStartupOption(), std::uint8_t(STARTUP_NEW_MAP));
    EXPECT_TRUE(dialog.GetShowStartup()) << "Enter leaves the check box alone";
}

// Types the text into the field, presses Enter and gives the dialog a moment to end; a dialog
// still open afterwards ends with wxID_ABORT so that the test reads the failure at once.
int TypeThenEnter(wxDialog& dialog, const std::function<wxTextCtrl*()>& field, const wxString& text)
{
    // The field comes as a function that is called only once the dialog is on the screen, so it is
    // looked up in its final state. The wait of 1.5 seconds ends well before the watchdog's 30.
    return RunModal(&dialog, [&] {
        TypeInto(field(), text);
        PressEnter();
        PumpUntil([&] { return !dialog.IsModal(); }, 1500);
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
}

// For number fields made as a wxComboSlider, where the id belongs to the whole control and the
// typing goes to the text field inside it. The cast is not checked, so the id has to name such a
// control; a plain text field is cast directly by its caller.
wxTextCtrl* EntryOf(wxWindow* dialog, int id)
{
    return dynamic_cast<wxComboSlider*>(dialog->FindWindow(id))->GetTextCtrl();
}

// Each dialog has a block of its own, so it is destroyed and its trace label dropped before the
// next one opens.
TEST_F(EnterPressesOkTest, EnterInANumberFieldOfTheMapAndViewDialogsPressesOk)
{
    {
        SCOPED_TRACE("grid options: horizontal spacing");
        CGridOptionsDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Grid Options", wxDefaultPosition,
                               wxSize(800, 450));
        dialog.SetMapSize(wxSize(2000, 1500));
        const int result = TypeThenEnter(dialog, [&] { return EntryOf(&dialog, CGridOptionsDlg::ID_HOR_SPACING); },
                                         "150");
        EXPECT_EQ(result, wxID_OK);
        // The size has to be checked before the first element is read. A failed ASSERT leaves the
        // whole test, so the blocks after this one would not run.
        ASSERT_EQ(dialog.GetGridOptions().size(), 1u);
        EXPECT_EQ(dialog.GetGridOptions()[0].horSpace, 150);
    }
    {
        SCOPED_TRACE("projection options: latitude top");
        CProjectionDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Projection Options");
        dialog.SetProjectionOptions(CProjectionOptions());
        dialog.SetMapSize(wxSize(3000, 1500));
        // The latitude field is a plain text field, so it is found by its id without going through
        // EntryOf.
        const int result = TypeThenEnter(
            dialog, [&] { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CProjectionDlg::ID_LAT_TOP)); }, "60");
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.GetProjectionOptions().latTop, 60);
    }
    {
        SCOPED_TRACE("zoom to");
        CZoomToDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Zoom To");
        // Starts at 100, so that 150 can only be the typed value.
        dialog.SetZoomStatus(100.0f);
        const int result = TypeThenEnter(dialog, [&] { return EntryOf(&dialog, CZoomToDlg::ID_ZOOM_COMBO); }, "150");
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.GetZoomTo(), 150.0f);
    }
    {
        SCOPED_TRACE("reduce points");
        MessageBoxes boxes;
        CReducePointsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Reduce Points");
        const int result = TypeThenEnter(dialog, [&] { return dialog.GetField(); }, "2.5");
        EXPECT_EQ(result, wxID_OK);
        // 2.5 has an exact binary form, so comparing with plain equality is sound here; the same
        // holds for 150 in the zoom dialog.
        EXPECT_EQ(dialog.GetToleranceValue(), 2.5);
        EXPECT_TRUE(boxes.texts.empty());
    }
    {
        SCOPED_TRACE("rename");
        CRenameDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Rename");
        // TypeInto selects the old name first, so the typed text replaces it: the result is "Elm",
        // not "Old OakElm".
        dialog.SetName("Old Oak");
        const int result = TypeThenEnter(dialog, [&] { return dialog.GetTextField(); }, "Elm");
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.GetName(), "Elm");
    }
    {
        SCOPED_TRACE("advanced settings: undo depth");
        CAdvancedSettingsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
        dialog.SetAdvSettings(CAdvancedSettings());
        const int result =
            TypeThenEnter(dialog, [&] { return EntryOf(&dialog, CAdvancedSettingsDlg::ID_UNDO_REDO); }, "20");
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.GetAdvSettings().GetUndoRedoDepth(), 20);
    }
    {
        SCOPED_TRACE("metadata: title");
        CMetadataDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Metadata");
        const int result = TypeThenEnter(dialog, [&] {
            // The id of a metadata field is the first id plus the field's index. The two come from
            // different enumerations, so both are turned into int before they are added.
            return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(int(CMetadataDlg::ID_FIRST_FIELD) + int(CMetadataDlg::FIELD_TITLE)));
        }, "Harbour Town");
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.GetMetadataInfo().GetTitle(), "Harbour Town");
    }
}

// A number field left with a value out of range, in the dialogs that check a field as it is left.
struct OutOfRangeCase
{
    // Names the case in the trace, so that a failure in the loop tells which dialog it came from.
    const char* what;
    // Builds the dialog anew for each test that runs the case, so nothing is carried over from one
    // test to the other.
    std::function<std::unique_ptr<wxDialog>()> make;
    // This function and the one that reads the result cast the dialog to its class without a
    // check, so they may only be given a dialog built by the same case.
    std::function<wxTextCtrl*(wxDialog&)> field;
    const char* typed;
    // The whole text of the message, compared literally: changing a limit or the wording in a
    // dialog means changing it here too.
    const char* message;
    // Reads the value from the ended dialog through its own getter, as an int, so that one
    // comparison serves all the cases.
    std::function<int(wxDialog&)> taken;
    int expected;
};

// The cases capture nothing from this function, so they stay usable after it returns. Both the
// Enter test and the Escape test below run through the same table.
std::vector<OutOfRangeCase> OutOfRangeCases()
{
    return {
        {"guideline width",
         [] {
             auto d = std::make_unique<CGuidelineOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY,
                                                             "Guideline Options");
             d->SetProperties(CGuidelineProperties());
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return static_cast<CGuidelineOptionsDlg&>(d).GetWidthField()->GetTextCtrl(); }, "25",
         "A value between 1 px and 10 px is required. Replaced with closest value.",
         [](wxDialog& d) {
             // The size is turned into an int for the comparison; a typed 25 is above the limit of
             // 10 and comes back as 10.
             return int(static_cast<CGuidelineOptionsDlg&>(d).GetProperties().GetLineProperties().GetSize());
         },
         10},
        {"border size",
         [] {
             auto d = std::make_unique<CBorderOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY,
                                                          "Border Options");
             d->SetBorderOptions(CBorderOptions());
             d->SetMapSize(wxSize(3000, 1500));
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return EntryOf(&d, CBorderOptionsDlg::ID_BORDER_SIZE); }, "200",
         "A value between 5 px and 100 px is required. Replaced with closest value.",
         [](wxDialog& d) { return static_cast<CBorderOptionsDlg&>(d).GetBorderOptions().GetBorderLineSize(); }, 100},
        {"guideline position",
         [] {
             auto d = std::make_unique<CAddGuidelineDlg>(APP_THEME_LIGHT, nullptr, wxID_ANY, "Add Guideline");
             // The typed 2000 lies within the width of 3000 but beyond the height of 1500, so the
             // expected 1500 shows that the limit taken is the height.
             d->SetMapSize(wxSize(3000, 1500));
             d->SetMapResolution(300.0);
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return static_cast<CAddGuidelineDlg&>(d).GetPositionField()->GetTextCtrl(); }, "2000",
         "Guideline position can not be past the edge of the map.",
         [](wxDialog& d) { return int(static_cast<CAddGuidelineDlg&>(d).GetPosition()); }, 1500},
        {"grid spacing",
         [] {
             auto d = std::make_unique<CGridOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Grid Options",
                                                        wxDefaultPosition, wxSize(800, 450));
             // On this map the message gives 1200 as the highest spacing, so a typed 2000 comes
             // back as 1200.
             d->SetMapSize(wxSize(2000, 1500));
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return EntryOf(&d, CGridOptionsDlg::ID_HOR_SPACING); }, "2000",
         "A value between 10.00 px and 1200.00 px is required. Replaced with closest value.",
         [](wxDialog& d) { return static_cast<CGridOptionsDlg&>(d).GetGridOptions().at(0).horSpace; }, 1200},
        {"grid line width",
         [] {
             auto d = std::make_unique<CGridOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Grid Options",
                                                        wxDefaultPosition, wxSize(800, 450));
             d->SetMapSize(wxSize(2000, 1500));
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return EntryOf(&d, CGridOptionsDlg::ID_LINE_WIDTH); }, "0",
         "A value between 1 px and 10 px is required. Replaced with closest value.",
         [](wxDialog& d) { return static_cast<CGridOptionsDlg&>(d).GetGridOptions().at(0).lineSize; }, 1},
        // "150" passes through "15", which is in range and taken while typing
        {"undo depth",
         [] {
             auto d = std::make_unique<CAdvancedSettingsDlg>(APP_THEME_LIGHT, nullptr, 8999, "Advanced Settings");
             d->SetAdvSettings(CAdvancedSettings());
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return EntryOf(&d, CAdvancedSettingsDlg::ID_UNDO_REDO); }, "150",
         "A value between 10 and 100 is required. Replaced with closest value.",
         [](wxDialog& d) { return static_cast<CAdvancedSettingsDlg&>(d).GetAdvSettings().GetUndoRedoDepth(); }, 100},
        {"shoreline reach",
         [] {
             // Both lists are static because the dialog receives their addresses and is used after
             // this function has returned.
             static CTileImageList textures;
             static std::vector<CLandmassItem*> landmasses;
             auto d = std::make_unique<CShorelineOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY,
                                                             "Shoreline Options");
             d->SetImageLists(nullptr, &textures);
             d->SetShorelineOptions({CShorelineOptions()});
             d->SetLandmasses(&landmasses);
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return EntryOf(&d, CShorelineOptionsDlg::ID_REACH); }, "5000",
         "A value between 15 px and 1000 px is required. Replaced with closest value.",
         [](wxDialog& d) { return static_cast<CShorelineOptionsDlg&>(d).GetShorelineOptions().at(0).m_edge.GetReach(); },
         1000},
        {"label opacity",
         [] {
             auto d = std::make_unique<CItemAutoLabelDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Labels");
             d->SetListAllItems({});
             d->SetAutoLabelOptions(CAutoLabelOptions());
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return static_cast<CItemAutoLabelDlg&>(d).GetFontOpacity()->GetTextCtrl(); }, "500",
         "A value between 10% and 100% is required. Replaced with closest value.",
         [](wxDialog& d) {
             // The opacity is kept for each kind of item, so the entry of the landmass is picked
             // out of the list; a typed 500 has to come back there as 100.
             const CAutoLabelOptions options = static_cast<CItemAutoLabelDlg&>(d).GetAutoLabelOptions();
             return options.m_labels[CAutoLabelOptions::MemberOf(ITEM_LANDMASS)].opacity;
         },
         100},
        {"palette red",
         [] {
             auto d = std::make_unique<CColorPaletteDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 16899,
                                                         "Color Palette");
             d->SetPalettes({{Gdiplus::Color(0xFF000000)}}, {"Greys"});
             // Starts from opaque black, whose red is 0, so the 255 read at the end comes from the
             // corrected entry.
             d->SetCurrentColor(Gdiplus::ARGB(0xFF000000));
             return std::unique_ptr<wxDialog>(std::move(d));
         },
         [](wxDialog& d) { return EntryOf(&d, CColorPaletteDlg::ID_RED_SLIDER); }, "300",
         "A value between 0 and 255 is required. Replaced with closest value.",
         [](wxDialog& d) { return int((static_cast<CColorPaletteDlg&>(d).GetNewColor() >> 16) & 0xFF); }, 255},
    };
}

// Enter on a value out of range: the field's check runs as it does when OK is clicked, its message
// shown over the dialog, and the dialog ends with the value put back in range.
TEST_F(EnterPressesOkTest, EnterChecksTheFieldLeftAsAClickOnOkDoes)
{
    for (const OutOfRangeCase& c : OutOfRangeCases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<wxDialog> dialog = c.make();
        bool overTheDialog = false;
        // The answer function notes the dialog's state at the moment the message appears. Looking
        // after the run would be too late, since the dialog has ended by then. The flag and the
        // dialog are declared first, so they are still there whenever this function is called.
        MessageBoxes boxes([&](const wxString&) {
            overTheDialog = dialog->IsShown() && dialog->IsModal();
            return wxID_OK;
        });
        const int result = TypeThenEnter(*dialog, [&] { return c.field(*dialog); }, c.typed);
        // Taken before any more events are pumped: a correction that came only with a later event
        // would be too late for an opener that reads the value at once.
        const int taken = c.taken(*dialog);   // what the opener reads once the dialog ends
        // Gives a message that was only queued the chance to appear while boxes still lives, so
        // that a second one is counted by the check below.
        Pump();
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(taken, c.expected);
        EXPECT_EQ(boxes.texts.size(), 1u);   // each case runs even when one fails
        // Since the check of the count lets the test go on, the first text is read only when there
        // is one.
        if (!boxes.texts.empty()) {
            EXPECT_EQ(boxes.texts[0], c.message);
        }
        EXPECT_TRUE(overTheDialog) << "the message comes while the dialog is open";
    }
}

// Escape with a value out of range cancels the dialog: nothing is taken, so nothing is corrected,
// and no message about a field of a dialog already gone follows.
TEST_F(EnterPressesOkTest, EscapeWithAFieldOutOfRangeCancelsWithoutAMessage)
{
    for (const OutOfRangeCase& c : OutOfRangeCases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<wxDialog> dialog = c.make();
        MessageBoxes boxes;
        // Does not use TypeThenEnter, because the key that follows the typing is Escape. The focus
        // is still in the field with the bad value at that moment.
        const int result = RunModal(dialog.get(), [&] {
            TypeInto(c.field(*dialog), c.typed);
            TestInput().Char(WXK_ESCAPE);
            PumpUntil([&] { return !dialog->IsModal(); }, 1500);
            if (dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
        });
        // A message raised late, after the dialog has ended, would come in here and be recorded,
        // because boxes is still alive.
        Pump();
        // Only the dialog's own cancelling gives this result; a dialog that ignored Escape was
        // ended with wxID_ABORT.
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    }
}

// The import and print dialogs, built as File > Import and File > Print build them: Enter in the
// scale field takes the typed scale and accepts the dialog (OK, or Print in the layout dialog).
TEST_F(EnterPressesOkTest, EnterInTheScaleFieldOfTheImportAndPrintDialogsAcceptsThem)
{
    {
        SCOPED_TRACE("SVG import: percentage");
        CSVGImportDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "SVG Import Items", wxDefaultPosition, wxSize(400, 300),
                             wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        CSVGItemAtribs coast;
        coast.m_name = "coast";
        // One path goes in, so exactly one set of item properties is expected after OK.
        dialog.SetSVGPathNames({coast});
        dialog.SetSVGBounds(Gdiplus::RectF(0, 0, 250, 200));
        dialog.SetImportingExisting(false);
        const int result = TypeThenEnter(
            dialog, [&] { return dialog.PercentField(); },
            "150");
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.GetImportScale(), 150.0);
        EXPECT_EQ(dialog.GetSVGProperties().size(), 1u);
    }
    {
        SCOPED_TRACE("shapefile import: percentage");
        CImportShapeDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Import Shape File", wxDefaultPosition,
                               wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        // The rectangle is given as left, top, width and height, so these bounds run from -10 to
        // 10 across and from 40 to 50 in the other direction.
        dialog.SetShapeBounds(Gdiplus::RectF(-10.0f, 40.0f, 20.0f, 10.0f));
        dialog.SetShapeType(5);
        dialog.SetImportingExisting(false);
        const int result = TypeThenEnter(dialog, [&] { return dialog.PercentField(); }, "300");
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.GetImportScale(), 300.0);
        EXPECT_EQ(dialog.GetItemString(), "Landmass") << "what OK takes from the dialog was taken";
    }
    {
        SCOPED_TRACE("print layout: scale");
        // Declared before the dialog and so destroyed after it: it is in place for the whole life
        // of the print dialog.
        PrintToFileOnly printing;
        CMapProperties properties;
        properties.m_size = wxSize(1200, 900);
        properties.m_resolution = 300.0;
        // The dialog gets a pointer to this bitmap, which is declared first so that it outlives
        // the dialog.
        Gdiplus::Bitmap map(1200, 900, PixelFormat32bppARGB);
        CPrintLayoutDlg dialog(APP_THEME_LIGHT, nullptr, CPrintSettings(), properties, &map);
        const int result =
            TypeThenEnter(dialog, [&] { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(9014)); }, "150");
        EXPECT_EQ(result, wxID_OK);
        // The field takes a percentage but the setting is a factor, so 150 becomes 1.5; the two
        // import dialogs above give the percentage itself back.
        EXPECT_EQ(dialog.GetPrintSettings().GetPrintScale(), 1.5);
    }
}

} // namespace

// Enter pressed as soon as a dialog of the map's overlays is open, before anything is clicked,
// accepts it as it stands: the focus the dialog opens with is not on a button that adds a grid or
// a shoreline ring (Enter on it added one and left the dialog open).
TEST_F(EnterPressesOkTest, EnterRightAfterOpeningTheGridOrShorelineOptionsAcceptsThemUnchanged)
{
    WindowManager manager;   // the dialog takes the keyboard focus as on a user's desktop
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    // Shared by the three dialogs below. It neither clicks nor types into a field first, unlike
    // TypeThenEnter, because that would move the focus away from the control the dialog opened
    // with.
    const auto enterAtOnce = [](wxDialog& dialog) {
        return RunModal(&dialog, [&] {
            // Being active and having a focused control are both awaited, since a key sent before
            // the window manager has activated the dialog could go elsewhere.
            PumpUntil([&] { return wxGetActiveWindow() == &dialog && wxWindow::FindFocus() != nullptr; });
            PressEnter();
            PumpUntil([&] { return !dialog.IsModal(); }, 1500);
            if (dialog.IsModal())
                dialog.EndModal(wxID_ABORT);
        });
    };
    {
        SCOPED_TRACE("grid options");
        CGridOptionsDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Grid Options", wxDefaultPosition,
                               wxSize(800, 450));
        dialog.SetMapSize(wxSize(2000, 1500));
        EXPECT_EQ(enterAtOnce(dialog), wxID_OK);
        // One grid is there from the start; a second one would mean that Enter had pressed the
        // button that adds a grid.
        EXPECT_EQ(dialog.GetGridOptions().size(), 1u);
    }
    {
        SCOPED_TRACE("shoreline options");
        // The dialog is given pointers to both lists, so they are declared before it and destroyed
        // after it.
        CTileImageList textures;
        std::vector<CLandmassItem*> landmasses;
        CShorelineOptionsDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY, "Shoreline Options");
        dialog.SetImageLists(nullptr, &textures);
        dialog.SetShorelineOptions({CShorelineOptions()});
        dialog.SetLandmasses(&landmasses);
        EXPECT_EQ(enterAtOnce(dialog), wxID_OK);
        EXPECT_EQ(dialog.GetShorelineOptions().size(), 1u);
    }
    {
        SCOPED_TRACE("select by type: item options");   // it opened on "Check All"
        // Only some of the bits are set, so a press on "Check All" would show as a changed value
        // when the selection is read back.
        const std::uint64_t dungeonOnly = 0x1DFE000ULL;
        CSelectionItemOptionsDlg dialog(APP_THEME_LIGHT, nullptr);
        dialog.SetSelectedItemTypes(dungeonOnly);
        EXPECT_EQ(enterAtOnce(dialog), wxID_OK);
        EXPECT_EQ(dialog.GetSelectedItemTypes(), dungeonOnly);
    }
}
