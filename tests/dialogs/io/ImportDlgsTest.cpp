// The SVG and shapefile import dialogs: kinds per path with the closed-path refusal, headings,
// several rows at once, the import check, the scale fields and "Fit", the target, the shapefile
// dialog's bounds, offsets and kinds by shape type.
#include <algorithm>
#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include "archive/settings/AppTheme.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "dialogs/io/SVGImportDlg.h"
#include "ScreenGrab.h"

namespace {

// The control reports a user's choice.
void Press(wxRadioButton* button)
{
    // A disabled button could not be pressed by a user. The assertion leaves just this helper, so
    // the calling test goes on after the failure.
    ASSERT_TRUE(button->IsEnabled());
    // SetValue changes the button without sending an event, so the dialog would not notice; the
    // event is therefore built by hand below.
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    // Handled at once and passed up to the parent dialog as command events are, so the caller can
    // check the effect on its next line without pumping events.
    button->GetEventHandler()->ProcessEvent(event);
}

// The check box counterpart of Press: SetValue is silent here too, and the event's integer carries
// the new state for handlers that ask IsChecked.
void Toggle(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(value ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// Builds one input record; the closed flag decides whether the dialog accepts line kinds such as
// river or road for the path.
CSVGItemAtribs Path(const char* name, bool closed)
{
    CSVGItemAtribs path;
    path.m_name = name;
    path.m_closed = closed;
    return path;
}

// Owns the import dialog and plays the user's part on its list and tree; Open must run before the
// other helpers.
class SVGImportDlgTest : public DialogTest
{
protected:
    void Open(std::vector<CSVGItemAtribs> paths, Gdiplus::RectF bounds, bool mapOpen = false,
              wxSize mapSize = wxSize(0, 0), AppColorTheme theme = APP_THEME_LIGHT)
    {
        // A further Open in the same test replaces the dialog and destroys the one before, so
        // pointers to its controls must not be kept across the call.
        m_dialog = std::make_unique<CSVGImportDlg>(theme, nullptr, 8999, "SVG Import Items");
        m_dialog->SetSVGPathNames(std::move(paths));
        m_dialog->SetSVGBounds(bounds);
        // The map size is passed on only when a map is open; otherwise mapSize has no effect.
        m_dialog->SetImportingExisting(mapOpen);
        if (mapOpen)
            m_dialog->SetCurrentMapSize(mapSize);
    }
    // Selects the rows as a user does, with the list's event.
    void SelectRows(std::initializer_list<int> rows)
    {
        wxListBox* list = m_dialog->PathList();
        // The list takes several rows at once, so old selections have to go first for the result
        // to be exactly the given rows.
        list->DeselectAll();
        for (int row : rows)
            list->SetSelection(row);
        // Selecting in code sends no event, and the dialog updates its label, check box and tree
        // from this one.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        // Reads the first element, so rows must not be empty.
        event.SetInt(*rows.begin());
        list->GetEventHandler()->ProcessEvent(event);
    }
    // Selecting a tree item does send its event, so none is built here. The type needs an item in
    // the tree.
    void ChooseKind(ItemType type) { m_dialog->KindTree()->SelectItem(m_dialog->GetTreeItemFromType(type)); }
    void ChooseHeading(const wxString& text)
    {
        // The headings are the direct children of the root, so one level is enough. A text that
        // matches none leaves the selection as it is.
        wxTreeCtrl* tree = m_dialog->KindTree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId group = tree->GetFirstChild(tree->GetRootItem(), cookie); group.IsOk();
             group = tree->GetNextChild(tree->GetRootItem(), cookie))
            if (tree->GetItemText(group) == text)
                tree->SelectItem(group);
    }
    // Meaningful only while something is selected; TreeHasSelection tells whether that is so.
    ItemType SelectedKind() { return m_dialog->GetTypeFromTreeItem(m_dialog->KindTree()->GetSelection()); }
    bool TreeHasSelection() { return m_dialog->KindTree()->GetSelection().IsOk(); }
    // Reads the record while the dialog is open; the row counts in file order and must be below
    // the number of paths.
    ItemType Kind(size_t row) { return m_dialog->GetSVGProperties()[row].m_itemType; }

    std::unique_ptr<CSVGImportDlg> m_dialog;
};

} // namespace

TEST_F(SVGImportDlgTest, KindsPerPathAndTheClosedPathRefusal)
{
    Open({Path("Coast", false), Path("Island", true), Path("Creek", false)}, Gdiplus::RectF(0, 0, 200, 100));
    // Collects the texts and captions of message boxes, so their count shows how often the user
    // was told.
    MessageBoxes boxes;
    const int result = RunModal(m_dialog.get(), [&] {
        MaybeScreenshot("svg-import");
        // The first row is selected on opening, is marked for import and starts as a landmass.
        EXPECT_EQ(m_dialog->PathBox()->GetLabel(), "Coast");
        EXPECT_TRUE(m_dialog->ImportCheck()->GetValue());
        EXPECT_EQ(SelectedKind(), ITEM_LANDMASS);

        // the closed path may not become a river: told once, and it stays a landmass
        SelectRows({1});
        EXPECT_EQ(m_dialog->PathBox()->GetLabel(), "Island");
        ChooseKind(ITEM_RIVER);
        // Putting the tree back to landmass changes the selection again, and that must not bring a
        // second message.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(boxes.texts[0].StartsWith("The current path is a closed figure")) << boxes.texts[0];
        EXPECT_EQ(boxes.captions[0], "Veltrana");
        EXPECT_EQ(SelectedKind(), ITEM_LANDMASS);
        EXPECT_EQ(Kind(1), ITEM_LANDMASS);

        // Both rows are open paths, so the river is taken for both and the message count stays at
        // 1.
        SelectRows({0, 2});
        ChooseKind(ITEM_RIVER);
        EXPECT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(Kind(0), ITEM_RIVER);
        EXPECT_EQ(Kind(2), ITEM_RIVER);

        // rows of kinds 6 and 2: no kind shown until one is chosen for both
        SelectRows({0, 1});
        EXPECT_EQ(m_dialog->PathBox()->GetLabel(), "Selected Paths");
        EXPECT_TRUE(m_dialog->ImportCheck()->GetValue());
        EXPECT_FALSE(TreeHasSelection());
        // A region suits open and closed paths alike, so this choice gives both rows one kind
        // without a message.
        ChooseKind(ITEM_REGION);
        EXPECT_EQ(Kind(0), ITEM_REGION);
        EXPECT_EQ(Kind(1), ITEM_REGION);

        // an open and a closed path as roads: one message, both landmasses
        ChooseKind(ITEM_ROAD);
        EXPECT_EQ(boxes.texts.size(), 2u);
        // Both were regions just before, so a refusal sets landmass and does not bring back the
        // previous kind; the open path is reset along with the closed one.
        EXPECT_EQ(Kind(0), ITEM_LANDMASS);
        EXPECT_EQ(Kind(1), ITEM_LANDMASS);

        // Choosing a heading stands for a default kind of its group: cave for the dungeon items,
        // landmass for the overland ones.
        ChooseHeading("Dungeon Items");
        EXPECT_EQ(Kind(0), ITEM_CAVE);
        EXPECT_EQ(Kind(1), ITEM_CAVE);
        ChooseHeading("Overland Items");
        EXPECT_EQ(Kind(0), ITEM_LANDMASS);

        // unchecking keeps the kinds; checking again restores the import
        SelectRows({1, 2});
        // Applies to both selected rows. With nothing to import there is no kind to choose, so the
        // tree loses its selection and is disabled.
        Toggle(m_dialog->ImportCheck(), false);
        EXPECT_FALSE(TreeHasSelection());
        EXPECT_FALSE(m_dialog->KindTree()->IsEnabled());
        // Selecting a row alone shows that the unchecked state was stored per path and not just in
        // the check box.
        SelectRows({2});
        EXPECT_FALSE(m_dialog->ImportCheck()->GetValue());
        EXPECT_FALSE(m_dialog->KindTree()->IsEnabled());
        SelectRows({1});
        // Only row 1 is taken back in; row 2 stays out, which the records at the end confirm.
        Toggle(m_dialog->ImportCheck(), true);
        EXPECT_TRUE(m_dialog->KindTree()->IsEnabled());
        m_dialog->EndModal(wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    // The dialog object outlives its modal loop, so the records can still be read here.
    const std::vector<CImportProperties> records = m_dialog->GetSVGProperties();
    // Stops the test on a wrong count, before the records are indexed.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].m_name, "Coast");
    EXPECT_TRUE(records[1].m_closed);
    EXPECT_FALSE(records[0].m_closed);
    EXPECT_TRUE(records[0].m_import);
    EXPECT_TRUE(records[1].m_import);
    EXPECT_FALSE(records[2].m_import);
    EXPECT_EQ(records[1].m_itemType, ITEM_LANDMASS);
    EXPECT_EQ(records[2].m_itemType, ITEM_RIVER) << "unchecking keeps the kind";
}

TEST_F(SVGImportDlgTest, KindLookupsAndAnEmptyFile)
{
    // A path without a name still gets its row and leaves the box label empty. The lookups need no
    // modal loop.
    Open({Path("", false)}, Gdiplus::RectF(0, 0, 10, 10));
    EXPECT_EQ(m_dialog->PathList()->GetString(0), "");
    EXPECT_EQ(m_dialog->PathBox()->GetLabel(), "");
    // Types without an entry in the tree give an invalid item, so a caller has to check IsOk
    // before using it.
    EXPECT_FALSE(m_dialog->GetTreeItemFromType(ItemType(31)).IsOk());
    EXPECT_FALSE(m_dialog->GetTreeItemFromType(ITEM_NONE).IsOk());
    // Each pair is checked both ways, from type to item and back. The texts are the tree's own,
    // such as "Stair" for ITEM_STAIRS.
    const std::pair<ItemType, const char*> kinds[] = {{ITEM_RAILROAD, "Railroad"}, {ITEM_WALL, "Wall"},
                                                      {ITEM_BOUNDARY, "Boundary"}, {ITEM_STAIRS, "Stair"}};
    for (const auto& [type, text] : kinds) {
        const wxTreeItemId item = m_dialog->GetTreeItemFromType(type);
        ASSERT_TRUE(item.IsOk()) << text;
        EXPECT_EQ(m_dialog->KindTree()->GetItemText(item), text);
        EXPECT_EQ(m_dialog->GetTypeFromTreeItem(item), type);
    }
    const wxTreeItemId heading = m_dialog->KindTree()->GetItemParent(m_dialog->GetTreeItemFromType(ITEM_CAVE));
    // A heading has no type itself, although choosing it gives the selected paths a kind.
    EXPECT_EQ(m_dialog->GetTypeFromTreeItem(heading), ITEM_NONE);

    CSVGImportDlg empty(APP_THEME_LIGHT, nullptr, 8999, "SVG Import Items");
    empty.SetSVGPathNames({});
    // With no paths there is no first row to select, so the label does not show a path name.
    EXPECT_EQ(empty.PathBox()->GetLabel(), "Static");
    EXPECT_EQ(empty.PathList()->GetCount(), 0u);
    EXPECT_TRUE(empty.GetSVGProperties().empty());
}

// A drawing of a hundred thousand paths (a detailed map traced into an SVG) opens the dialog
// with every path listed in file order, as one of ten paths does (filled row by row, the list
// took the square of its length: minutes for ten thousand rows, hours for this).
TEST_F(SVGImportDlgTest, AHundredThousandPathsAreListedInOrder)
{
    constexpr int kPaths = 100000;
    std::vector<CSVGItemAtribs> paths;
    // Even numbers are closed and odd ones open. The last, 99999, is therefore open and can become
    // a river below without a message box stopping the test.
    for (int i = 0; i < kPaths; ++i)
        paths.push_back(Path(wxString::Format("shape %d", i).utf8_str(), i % 2 == 0));
    Open(std::move(paths), Gdiplus::RectF(0, 0, 2000, 1500));
    RunModal(m_dialog.get(), [&] {
        wxListBox* list = m_dialog->PathList();
        // The count has to be right before rows up to the last are read.
        ASSERT_EQ(list->GetCount(), unsigned(kPaths));
        EXPECT_EQ(list->GetString(0), "shape 0");
        // First, middle and last row stand for the whole order; checking them all would add
        // nothing but time.
        EXPECT_EQ(list->GetString(kPaths / 2), wxString::Format("shape %d", kPaths / 2));
        EXPECT_EQ(list->GetString(kPaths - 1), wxString::Format("shape %d", kPaths - 1));
        EXPECT_TRUE(list->IsSelected(0));
        SelectRows({kPaths - 1});
        EXPECT_EQ(m_dialog->PathBox()->GetLabel(), wxString::Format("shape %d", kPaths - 1));
        ChooseKind(ITEM_RIVER);
        m_dialog->EndModal(wxID_CANCEL);
    });
    // The records keep the choices after Cancel as well; it is for the caller to look at the
    // dialog's result.
    const std::vector<CImportProperties> records = m_dialog->GetSVGProperties();
    ASSERT_EQ(records.size(), size_t(kPaths));
    EXPECT_EQ(records[kPaths - 1].m_itemType, ITEM_RIVER) << "an open path";
    EXPECT_EQ(records[0].m_itemType, ITEM_LANDMASS);
}

TEST_F(SVGImportDlgTest, PercentageResizesAndFitFillsTheCurrentMap)
{
    Open({Path("Coast", false)}, Gdiplus::RectF(0, 0, 200, 100), true, wxSize(1000, 800));
    RunModal(m_dialog.get(), [&] {
        EXPECT_EQ(m_dialog->PercentField()->GetValue(), "100.00%");
        EXPECT_EQ(m_dialog->WidthField()->GetValue(), "200.00");
        TypeInto(m_dialog->PercentField(), "150");
        // 150 % of the 200 x 100 drawing is 300 x 150.
        EXPECT_EQ(m_dialog->WidthField()->GetValue(), "300.00");
        EXPECT_EQ(m_dialog->HeightField()->GetValue(), "150.00");
        EXPECT_EQ(m_dialog->GetImportScale(), 150.0);
        // Text that is no number counts as 0, so size and scale drop to zero and do not keep the
        // last good value.
        TypeInto(m_dialog->PercentField(), "abc");
        EXPECT_EQ(m_dialog->WidthField()->GetValue(), "0.00");
        EXPECT_EQ(m_dialog->GetImportScale(), 0.0);
        m_dialog->EndModal(wxID_CANCEL);
    });

    Open({Path("Coast", false)}, Gdiplus::RectF(0, 0, 2000, 500), true, wxSize(1000, 800));
    // Fitting needs a map to fit into, so the button stays disabled until the current map is the
    // target.
    EXPECT_FALSE(m_dialog->FitButton()->IsEnabled());
    Press(m_dialog->CurrentMapButton());
    // False means the current map, true a new one.
    EXPECT_FALSE(m_dialog->GetTargetMap());
    Press(m_dialog->FitButton());
    // The smaller ratio wins so that the whole drawing fits: 1000 / 2000 = 50 % against 800 / 500
    // = 160 %.
    EXPECT_EQ(m_dialog->PercentField()->GetValue(), "50.00%");
    EXPECT_FALSE(m_dialog->PercentField()->IsEnabled());
    EXPECT_EQ(m_dialog->GetImportScale(), 50.0);
    // Going to a new map takes the ground from under "Fit": the choice falls back to the custom
    // percentage, which can be edited again and keeps the fitted 50.
    Press(m_dialog->NewMapButton());
    EXPECT_TRUE(m_dialog->GetTargetMap());
    EXPECT_FALSE(m_dialog->FitButton()->IsEnabled());
    EXPECT_TRUE(m_dialog->CustomButton()->GetValue());
    EXPECT_TRUE(m_dialog->PercentField()->IsEnabled());
    EXPECT_EQ(m_dialog->GetImportScale(), 50.0);

    // a drawing without height has no fit: the percentage stays
    Open({Path("Line", false)}, Gdiplus::RectF(0, 0, 300, 0), true, wxSize(1000, 800));
    // The width alone would give 1000 / 300, but the height of 0 offers nothing to divide by.
    Press(m_dialog->CurrentMapButton());
    Press(m_dialog->FitButton());
    EXPECT_EQ(m_dialog->GetImportScale(), 100.0);
    EXPECT_EQ(m_dialog->PercentField()->GetValue(), "100.00%");

    // without an open map only a new map can be made
    Open({Path("Coast", false)}, Gdiplus::RectF(0, 0, 200, 100));
    EXPECT_FALSE(m_dialog->CurrentMapButton()->IsEnabled());
    EXPECT_FALSE(m_dialog->FitButton()->IsEnabled());
    // A new map is the target from the start.
    EXPECT_TRUE(m_dialog->GetTargetMap());
}

// The percentage as the dialog first shows it is read whole in its field: the dark ink on the
// screen spans the text's whole width, not a cut "100.0" or a scrolled "00.00%".
TEST_F(SVGImportDlgTest, PercentFieldShowsItsWholeText)
{
    Open({Path("Coast", false)}, Gdiplus::RectF(0, 0, 200, 100));
    RunModal(m_dialog.get(), [&] {
        wxTextCtrl* field = m_dialog->PercentField();
        ASSERT_EQ(field->GetValue(), "100.00%");
        // no caret in the field: the focus is on the list
        m_dialog->PathList()->SetFocus();
        // The field has to be painted before its pixels are read from the screen.
        Pump(200);
        MaybeScreenshot("svg_import_percent");
        // The grab works in screen coordinates, hence not the field's position within the dialog.
        const wxRect area = field->GetScreenRect();
        const wxImage shown = GrabScreenArea(area.x, area.y, area.width, area.height);
        // Start values for an empty range: without a dark pixel right stays below left, and the
        // assertion after the loop fails.
        int left = area.width, right = -1;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                if (shown.GetRed(x, y) < 100 && shown.GetGreen(x, y) < 100 && shown.GetBlue(x, y) < 100) {
                    // A pixel dark in all three channels counts as ink; the span grows to the
                    // outermost such columns over all rows.
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Measured in the field's own font, so the expected width follows the font and size in use
        // on the machine.
        const int text = field->GetTextExtent("100.00%").GetWidth();
        ASSERT_GE(right, left);
        // the ink of a glyph row sits within a pixel or two of its advance at either end
        EXPECT_GE(right - left + 1, text - 4) << "text " << text << " px, field " << area.width << " px";
        EXPECT_GE(field->GetSize().GetWidth(), 55);
        m_dialog->EndModal(wxID_CANCEL);
    });
}

TEST_F(SVGImportDlgTest, DarkThemeRecoloursTheControls)
{
    // No map is open, so the size passed here is not used.
    Open({Path("Coast", false)}, Gdiplus::RectF(0, 0, 200, 100), false, wxSize(), APP_THEME_DARK);
    EXPECT_EQ(m_dialog->GetBackgroundColour(), CAppTheme::GetWindowBackgroundColor(APP_THEME_DARK));
    EXPECT_EQ(m_dialog->ImportCheck()->GetForegroundColour(), CAppTheme::GetWindowForegroundColor(APP_THEME_DARK));
}

namespace {

// The same arrangement for the shapefile dialog; the shape type set in Open decides which kinds
// can be chosen.
class ImportShapeDlgTest : public DialogTest
{
protected:
    void Open(Gdiplus::RectF bounds, SHPType type, bool mapOpen = false, wxSize mapSize = wxSize(0, 0))
    {
        m_dialog = std::make_unique<CImportShapeDlg>(APP_THEME_LIGHT, nullptr, 8999, "Import Shape File");
        m_dialog->SetShapeBounds(bounds);
        m_dialog->SetShapeType(type);
        m_dialog->SetImportingExisting(mapOpen);
        if (mapOpen)
            m_dialog->SetCurrentMapSize(mapSize);
    }
    // The texts of the kind choice in the order shown; empty when the shape type offers none.
    std::vector<wxString> Kinds() const
    {
        std::vector<wxString> kinds;
        for (unsigned i = 0; i < m_dialog->KindChoice()->GetCount(); ++i)
            kinds.push_back(m_dialog->KindChoice()->GetString(i));
        return kinds;
    }

    std::unique_ptr<CImportShapeDlg> m_dialog;
};

} // namespace

TEST_F(ImportShapeDlgTest, BoundsOffsetAndTheChosenKind)
{
    // The rectangle starts at y 40.25 and is 10.5 high, so its far edge is 50.75: that edge, and
    // not 40.25, is what the y fields show.
    Open(Gdiplus::RectF(-10.5f, 40.25f, 20.0f, 10.5f), 5);
    EXPECT_EQ(Kinds(), (std::vector<wxString>{"Landmass", "Region", "Water", "Boundary"}));
    const int result = RunModal(m_dialog.get(), [&] {
        MaybeScreenshot("shape-import");
        // opened on the whole percentage at which the 20 degrees fill a map 2000 pixels wide; the
        // fields scale the whole degrees (20 and 10)
        EXPECT_EQ(m_dialog->WidthField()->GetValue(), "2000");
        // The height of 10.5 is cut to 10 before scaling: 10 x 100 = 1000, not 1050.
        EXPECT_EQ(m_dialog->HeightField()->GetValue(), "1000");
        EXPECT_EQ(m_dialog->PercentField()->GetValue(), "10000%");
        EXPECT_EQ(m_dialog->GetImportScale(), 10000.0);
        EXPECT_EQ(m_dialog->XBoundsField()->GetValue(), "-10.500000");
        EXPECT_EQ(m_dialog->YBoundsField()->GetValue(), "50.750000");
        // The offsets start at the bounds, with two decimals where the bounds show six.
        EXPECT_EQ(m_dialog->XOffsetField()->GetValue(), "-10.50");
        EXPECT_EQ(m_dialog->YOffsetField()->GetValue(), "50.75");
        EXPECT_EQ(m_dialog->GetXTranslation(), -10.5);
        EXPECT_EQ(m_dialog->GetYTranslation(), 50.75);
        EXPECT_EQ(m_dialog->KindChoice()->GetSelection(), 0);
        // offsets are not range-checked
        TypeInto(m_dialog->XOffsetField(), "12.5");
        EXPECT_EQ(m_dialog->GetXTranslation(), 12.5);
        TypeInto(m_dialog->YOffsetField(), "200");
        EXPECT_EQ(m_dialog->GetYTranslation(), 200.0);
        // Index 2 is "Water" in the list checked above.
        Choose(m_dialog->KindChoice(), 2);
        EXPECT_EQ(m_dialog->GetItemString(), "") << "taken only with OK";
        // Sent straight to the dialog, whose OK handling stores the chosen kind and ends the modal
        // loop.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        m_dialog->ProcessWindowEvent(ok);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(m_dialog->GetItemType(), ITEM_WATER);
    EXPECT_EQ(m_dialog->GetItemString(), "Water");
}

TEST_F(ImportShapeDlgTest, WholePercentagesAndFit)
{
    // A map in the same 2:1 proportion as the bounds, so width and height lead to the same fitted
    // scale.
    Open(Gdiplus::RectF(-180, -90, 360, 180), 3, true, wxSize(4000, 2000));
    EXPECT_EQ(Kinds(), (std::vector<wxString>{"River", "Road", "Railroad", "Travel Route", "Path", "Stream"}));
    RunModal(m_dialog.get(), [&] {
        TypeInto(m_dialog->PercentField(), "150");
        // 360 x 1.5 = 540 and 180 x 1.5 = 270.
        EXPECT_EQ(m_dialog->WidthField()->GetValue(), "540");
        EXPECT_EQ(m_dialog->HeightField()->GetValue(), "270");
        EXPECT_EQ(m_dialog->GetImportScale(), 150.0);
        TypeInto(m_dialog->PercentField(), "50");
        EXPECT_EQ(m_dialog->WidthField()->GetValue(), "180");
        EXPECT_EQ(m_dialog->HeightField()->GetValue(), "90");
        TypeInto(m_dialog->PercentField(), "85.73%");
        // The scale is a whole percentage: the fraction is cut, not rounded to 86, and the percent
        // sign does no harm.
        EXPECT_EQ(m_dialog->GetImportScale(), 85.0);
        TypeInto(m_dialog->PercentField(), "x");
        EXPECT_EQ(m_dialog->GetImportScale(), 0.0);
        m_dialog->EndModal(wxID_CANCEL);
    });
    // The modal loop is over, but the controls still exist and their handlers still answer the
    // events sent by Press.
    EXPECT_FALSE(m_dialog->FitButton()->IsEnabled());
    Press(m_dialog->CurrentMapButton());
    EXPECT_FALSE(m_dialog->GetTargetMap());
    Press(m_dialog->FitButton());
    // 4000 / 360 = 11.1111. The field shows two decimals of the percentage, while the scale handed
    // out is cut to 1111.
    EXPECT_EQ(m_dialog->PercentField()->GetValue(), "1111.11%");
    EXPECT_EQ(m_dialog->GetImportScale(), 1111.0);
    Press(m_dialog->NewMapButton());
    EXPECT_TRUE(m_dialog->GetTargetMap());
    EXPECT_FALSE(m_dialog->FitButton()->IsEnabled());
    EXPECT_TRUE(m_dialog->CustomButton()->GetValue());
    EXPECT_EQ(m_dialog->GetImportScale(), 1111.0);
}

TEST_F(ImportShapeDlgTest, ShapeTypesWithoutKindsGiveNothingToImport)
{
    // Open builds a new dialog for each type, so no kinds can be left over from the one before.
    for (SHPType type : {SHPType(1), SHPType(8), SHPType(13), SHPType(15), SHPType(0)}) {
        Open(Gdiplus::RectF(0, 0, 10, 10), type);
        EXPECT_TRUE(Kinds().empty()) << int(type);
        EXPECT_FALSE(m_dialog->CurrentMapButton()->IsEnabled());
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        // OK works with an empty choice too. The result alone does not say that there is something
        // to import; a caller has to look for ITEM_NONE.
        const int result = RunModal(m_dialog.get(), [&] { m_dialog->ProcessWindowEvent(ok); });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(m_dialog->GetItemType(), ITEM_NONE);
        EXPECT_EQ(m_dialog->GetItemString(), "");
    }
}
