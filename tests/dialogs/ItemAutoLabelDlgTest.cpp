// The automatic item labels dialog as the user sets it: the kinds and their label properties,
// the trees of landmasses and of items with their ticks (kept until OK), "Select All", the
// opacity check when the field is left, the font size field, and the flag bits only edits set.
#include <functional>
#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DialogTestSupport.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FontChoice.h"
#include "controls/TreeCheckCtrl.h"
#include "dialogs/edit/ItemAutoLabelDlg.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"

namespace {

using M = CAutoLabelOptions;

void Name(CItem* item, const wxString& name)
{
    item->GetProperties()->m_name.SetName(name);
}

// The base landmass and the others, with their children; owned here, not by the dialog.
class ItemAutoLabelDlgTest : public DialogTest
{
protected:
    // The order of the calls matters: the first landmass added is the base one, which the dialog
    // treats apart from the rest. The returned pointer stays valid when more are added, because
    // the vector moves the unique_ptrs and not the landmasses.
    CLandmassItem* AddLandmass(const wxString& name)
    {
        m_landmasses.push_back(std::make_unique<CLandmassItem>());
        Name(m_landmasses.back().get(), name);
        return m_landmasses.back().get();
    }
    // The child goes into the landmass's list for its own kind, the list a river or road group of
    // the tree is filled from. Add children before MakeDialog, so that the dialog finds them when
    // it is given the landmasses.
    CItem* AddChild(CLandmassItem* landmass, ItemType kind, const wxString& name)
    {
        CItem* child = CreateChildOfKind(kind);
        Name(child, name);
        landmass->GetItemArrayForItem(kind)->push_back(child);
        return child;
    }
    // Hands the dialog plain pointers to the landmasses present at this moment; one added later
    // would not be in its list. The landmasses live in the fixture, so they outlast a dialog held
    // by a local variable of the test. The options are set after the items, and both are in place
    // before a test reads a control.
    std::unique_ptr<CItemAutoLabelDlg> MakeDialog(const CAutoLabelOptions& options = CAutoLabelOptions(),
                                                  AppColorTheme theme = APP_THEME_LIGHT)
    {
        auto dialog = std::make_unique<CItemAutoLabelDlg>(theme, APP_COLOR_WARM, nullptr, 8999, "Item Labels");
        std::vector<CLandmassItem*> list;
        for (auto& landmass : m_landmasses)
            list.push_back(landmass.get());
        dialog->SetListAllItems(list);
        dialog->SetAutoLabelOptions(options);
        return dialog;
    }
    // The index is the position in the kind list, which the first test pins down: 0 is Landmass, 4
    // River and 5 Road.
    void ChooseKind(CItemAutoLabelDlg& dialog, int index) { Choose(dialog.GetItemTypeChoice(), index); }

    std::vector<std::unique_ptr<CLandmassItem>> m_landmasses;
};

// The tree as text: one line per node, two blanks per level, "[x]" ticked, "[ ]" unticked.
wxString TreeText(wxTreeCheckCtrl* tree)
{
    wxString text;
    // A std::function, since the lambda has to call itself for the next level.
    std::function<void(wxTreeItemId, int)> walk = [&](wxTreeItemId parent, int depth) {
        wxTreeItemIdValue cookie;
        // The cookie serves the first child only; from there the walk goes by siblings. The root
        // itself is not written, so its children stand at depth 0.
        for (wxTreeItemId node = tree->GetFirstChild(parent, cookie); node.IsOk(); node = tree->GetNextSibling(node)) {
            // A state other than 0 or 1 writes no brackets. That is how a group such as "Canvas"
            // appears, while the items below it show their ticks.
            const int state = tree->GetCheck(node);
            text += wxString(' ', 2 * depth) + (state == 1 ? "[x] " : state == 0 ? "[ ] " : "") +
                    tree->GetItemText(node) + "\n";
            walk(node, depth + 1);
        }
    };
    // A tree without a root gives the empty string, which is what the test with a lone base
    // landmass expects.
    if (tree->GetRootItem().IsOk())
        walk(tree->GetRootItem(), 0);
    return text;
}

// With a group the search starts at that group's node, so a name is looked up under the right
// landmass. An empty group searches from the root, as for the flat list of landmasses.
wxTreeItemId Node(wxTreeCheckCtrl* tree, const wxString& group, const wxString& name)
{
    const wxTreeItemId parent = group.empty() ? tree->GetRootItem() : tree->FindItemFromText(tree->GetRootItem(), group);
    return tree->FindItemFromText(parent, name);
}

// A click on the node's check box as the tree reports it.
void Tick(wxTreeCheckCtrl* tree, const wxTreeItemId& node)
{
    // A failed ASSERT leaves this helper alone; the calling test goes on, and its next check of
    // the tree fails too.
    ASSERT_TRUE(node.IsOk());
    // The event is handed straight to the handler, with no pointer involved, so ticking works
    // before the dialog is shown as well as inside RunModal.
    wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, node);
    tree->GetEventHandler()->ProcessEvent(click);
    Pump(10);
}

void Click(wxCheckBox* box)
{
    ClickOn(box);
}

// Gives the field the focus, replaces its text by typing, and leaves it with Tab when asked.
void TypeIntoEntry(wxWindow* window, wxTextEntry* entry, const wxString& text)
{
    // The window that takes the focus and the entry that holds the text are passed apart: for the
    // opacity slider they are the inner text control and the combo, for the size box the same
    // object twice. The focus stays in the field on return, so a test that needs the field left
    // presses Tab itself.
    window->SetFocus();
    // The focus change is handled first, so that it can't disturb the selection made next.
    SettleEvents();
    entry->SelectAll();
    // Typing an empty text would leave the old one in place, so the selected text is deleted
    // instead.
    if (text.empty())
        TestInput().Char(WXK_DELETE);
    else
        TestInput().Text(text.utf8_str());
    SettleEvents();   // every key typed has been handled
}

TEST_F(ItemAutoLabelDlgTest, KindsShowTheirLabelPropertiesAndTheSizeList)
{
    AddLandmass("Canvas land");
    CAutoLabelOptions options;
    // Size 19 is picked because the list has no such entry, while 12 for the river is in it. The
    // two kinds differ in opacity or tick as well, so a control left over from the previous kind
    // would show.
    options.m_labels[M::MEMBER_ROAD].font.SetSize(19);
    options.m_labels[M::MEMBER_ROAD].opacity = 75;
    options.m_labels[M::MEMBER_ROAD].show = true;
    options.m_labels[M::MEMBER_RIVER].font.SetSize(12);
    options.m_labels[M::MEMBER_RIVER].show = false;
    auto dialog = MakeDialog(options);
    wxComboBox* sizes = dialog->GetFontSize();
    ASSERT_EQ(sizes->GetCount(), 38u);
    // The entries checked lie around the changes of step: from entry 13 to entry 27 the size goes
    // from 20 to 48, 28 points over 14 entries, and the last entry is 96.
    EXPECT_EQ(sizes->GetString(12), "18");
    EXPECT_EQ(sizes->GetString(13), "20");
    EXPECT_EQ(sizes->GetString(27), "48");
    EXPECT_EQ(sizes->GetString(28), "50");
    EXPECT_EQ(sizes->GetString(37), "96");

    const struct
    {
        const char* label;
        ItemType type;
    } kinds[] = {{"Landmass", ITEM_LANDMASS}, {"Region", ITEM_REGION},        {"Boundary", ITEM_BOUNDARY},
                 {"Water", ITEM_WATER},       {"River", ITEM_RIVER},          {"Road", ITEM_ROAD},
                 {"Travel Route", ITEM_TRAVEL_ROUTE}, {"Railroad", ITEM_RAILROAD}, {"Feature", ITEM_FEATURE}};
    // Checked before the loop, which reads the choice and the table by the same index. The order
    // is part of the contract: KindOfChoice turns a position into a kind, so an entry put in the
    // middle shifts the indices used by the other tests.
    ASSERT_EQ(dialog->GetItemTypeChoice()->GetCount(), std::size(kinds));
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        EXPECT_EQ(dialog->GetItemTypeChoice()->GetString(unsigned(i)), kinds[i].label);
        EXPECT_EQ(CItemAutoLabelDlg::KindOfChoice(i), kinds[i].type);
        ChooseKind(*dialog, i);
        EXPECT_EQ(dialog->GetLabelPropertiesBox()->GetLabel(), wxString(kinds[i].label) + " Label Properties");
    }
    ChooseKind(*dialog, 5);
    // The list goes from "18" to "20", so 19 has no entry to select and appears as plain text with
    // no selection.
    EXPECT_EQ(sizes->GetValue(), "19") << "a size the list lacks shows as text";
    EXPECT_EQ(sizes->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog->GetFontOpacity()->GetValue(), "75%");
    EXPECT_TRUE(dialog->GetEnableLabels()->GetValue());
    ChooseKind(*dialog, 4);
    EXPECT_EQ(sizes->GetStringSelection(), "12");
    EXPECT_FALSE(dialog->GetEnableLabels()->GetValue());
    // By now all nine kinds have been loaded into the controls. Filling a control must not be
    // taken for an edit, or browsing the kinds would alter the options.
    EXPECT_TRUE(dialog->GetAutoLabelOptions() == options) << "loading edits nothing";
}

TEST_F(ItemAutoLabelDlgTest, TheFontChoiceShowsTheWholeFaceName)
{
    for (const char* face : {"Liberation Sans", "Liberation Serif", "DejaVu Sans"}) {
        CAutoLabelOptions options;
        options.m_labels[M::MEMBER_LANDMASS].font.SetFace(face);
        auto dialog = MakeDialog(options);
        RunModal(dialog.get(), [&] {
            wxFontChoice* font = dialog->GetFontChoice();
            // The width is measured for the name the control reports, which need not be the face
            // asked for.
            const wxString shown = font->GetSelectedFont();
            ASSERT_FALSE(shown.empty()) << face;
            // the control draws the name 2 pixels into its text area
            EXPECT_GE(font->GetTextRect().GetWidth(), font->GetTextExtent(shown).x + 2) << shown;
            ClickOn(dialog->FindWindow(wxID_CANCEL));
        });
    }
}

TEST_F(ItemAutoLabelDlgTest, OnlyTheBaseLandmassGivesAnEmptyTreeAllSelected)
{
    AddLandmass("Base");
    const CAutoLabelOptions options;
    auto dialog = MakeDialog(options);
    EXPECT_EQ(TreeText(dialog->GetItemTree()), "");
    // With nothing listed there is no unticked item, so the box starts ticked.
    EXPECT_TRUE(dialog->GetSelectAll()->GetValue());
    const int result = RunModal(dialog.get(), [&] {
        Click(dialog->GetSelectAll());
        EXPECT_FALSE(dialog->GetSelectAll()->GetValue());
        ClickOn(dialog->FindWindow(CItemAutoLabelDlg::ID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // The box was unticked and OK pressed, yet no item stood behind it, so no change of visibility
    // is reported.
    EXPECT_FALSE(dialog->ItemVisibilityChange());
    EXPECT_TRUE(dialog->GetAutoLabelOptions() == options);
}

TEST_F(ItemAutoLabelDlgTest, TreesPairNodesWithLandmassesAndItems)
{
    CLandmassItem* base = AddLandmass("Base");
    CLandmassItem* isle = AddLandmass("Isle");
    CLandmassItem* holm = AddLandmass("Holm");
    CItem* aln = AddChild(base, ITEM_RIVER, "Aln");
    CItem* tyne = AddChild(base, ITEM_RIVER, "Tyne");
    CItem* wear = AddChild(holm, ITEM_RIVER, "Wear");
    AddChild(isle, ITEM_ROAD, "Old Road");
    // The ticks start from these flags, so they are set before the dialog is made.
    isle->SetAutoLabelVisibility(false);
    tyne->SetAutoLabelVisibility(false);
    auto dialog = MakeDialog();
    wxTreeCheckCtrl* tree = dialog->GetItemTree();
    EXPECT_EQ(TreeText(tree), "[ ] Isle\n[x] Holm\n") << "the base landmass is not listed";
    ChooseKind(*dialog, 4);
    // The base landmass heads its rivers as "Canvas", not under its own name "Base". Isle has a
    // road but no river, so Holm is the second group although it is the third landmass; pairing
    // groups with landmasses by position would go wrong here.
    EXPECT_EQ(TreeText(tree), "Canvas\n  [x] Aln\n  [ ] Tyne\nHolm\n  [x] Wear\n")
        << "a landmass without rivers has no group";

    // the tick of the last group's item reaches that item, not one of the first group
    Tick(tree, Node(tree, "Holm", "Wear"));
    // Wear has just been unticked and Tyne is now ticked, so one river of three is still off and
    // "Select All" stays clear. Ticking Wear again completes the set, and the box follows.
    Tick(tree, Node(tree, "Canvas", "Tyne"));
    EXPECT_FALSE(dialog->GetSelectAll()->GetValue());
    Tick(tree, Node(tree, "Holm", "Wear"));
    EXPECT_TRUE(dialog->GetSelectAll()->GetValue());
    // Changing the kind fills the tree anew, so the pending ticks have to be held outside the tree
    // nodes to survive the way to the landmasses and back.
    ChooseKind(*dialog, 0);
    Tick(tree, Node(tree, "", "Isle"));
    EXPECT_EQ(TreeText(tree), "[x] Isle\n[x] Holm\n");
    ChooseKind(*dialog, 4);
    EXPECT_EQ(TreeText(tree), "Canvas\n  [x] Aln\n  [x] Tyne\nHolm\n  [x] Wear\n") << "the ticks are kept";
    EXPECT_TRUE(dialog->ItemVisibilityChange());
    EXPECT_FALSE(tyne->GetAutoLabelVisibility()) << "not written before OK";
    EXPECT_FALSE(isle->GetAutoLabelVisibility());

    const int result = RunModal(dialog.get(), [&] {
        // The box is ticked at this point, so the click clears it and with it the rivers listed.
        Click(dialog->GetSelectAll());
        EXPECT_EQ(TreeText(tree), "Canvas\n  [ ] Aln\n  [ ] Tyne\nHolm\n  [ ] Wear\n");
        ClickOn(dialog->FindWindow(CItemAutoLabelDlg::ID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_FALSE(aln->GetAutoLabelVisibility());
    EXPECT_FALSE(tyne->GetAutoLabelVisibility());
    EXPECT_FALSE(wear->GetAutoLabelVisibility());
    // OK writes the ticks of both kinds, not just those of the kind on show. Isle keeps the tick
    // given to it earlier, as "Select All" worked on the rivers alone.
    EXPECT_TRUE(isle->GetAutoLabelVisibility());
    EXPECT_TRUE(holm->GetAutoLabelVisibility());
}

TEST_F(ItemAutoLabelDlgTest, CancelLeavesTheItemsAsTheyWere)
{
    CLandmassItem* base = AddLandmass("Base");
    CItem* aln = AddChild(base, ITEM_RIVER, "Aln");
    CItem* tyne = AddChild(base, ITEM_RIVER, "Tyne");
    auto dialog = MakeDialog();
    ChooseKind(*dialog, 4);
    const int result = RunModal(dialog.get(), [&] {
        Tick(dialog->GetItemTree(), Node(dialog->GetItemTree(), "Canvas", "Aln"));
        // One unticked river of the two is enough to clear the box.
        EXPECT_FALSE(dialog->GetSelectAll()->GetValue());
        ClickOn(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(aln->GetAutoLabelVisibility());
    EXPECT_TRUE(tyne->GetAutoLabelVisibility());
}

TEST_F(ItemAutoLabelDlgTest, OpacityIsCheckedWhenTheFieldIsLeft)
{
    AddLandmass("Base");
    CAutoLabelOptions options;
    options.m_labels[M::MEMBER_LANDMASS].opacity = 80;
    struct Case
    {
        const char* typed;
        bool message;
        const char* shown;
        int opacity;
    };
    // Out of range values move to the nearer limit: 5 becomes 10 and 150 becomes 100, with a
    // message. An empty field counts as too low. 55 and the unchanged 80 pass silently, and the
    // percent sign left out in typing is put back.
    const Case cases[] = {{"5", true, "10%", 10}, {"150", true, "100%", 100}, {"", true, "10%", 10},
                          {"55", false, "55%", 55}, {"80", false, "80%", 80}};
    for (const Case& c : cases) {
        // Made anew for each case, before the dialog, so that the count below covers this case
        // alone.
        MessageBoxes boxes;
        auto dialog = MakeDialog(options);
        wxComboSlider* opacity = dialog->GetFontOpacity();
        RunModal(dialog.get(), [&] {
            TypeIntoEntry(opacity->GetTextCtrl(), opacity, c.typed);
            // Leaving the field is what starts the check, so Tab comes before the click on Cancel.
            PressTab();
            ClickOn(dialog->FindWindow(wxID_CANCEL));
        });
        // An ASSERT, because the first message is read by index right after it.
        ASSERT_EQ(boxes.texts.size(), c.message ? 1u : 0u) << c.typed;
        if (c.message) {
            EXPECT_EQ(boxes.texts[0], "A value between 10% and 100% is required. Replaced with closest value.");
            EXPECT_EQ(boxes.captions[0], "Veltrana");
        }
        EXPECT_EQ(opacity->GetValue(), c.shown) << c.typed;
        // The value is found here although the dialog was cancelled: GetAutoLabelOptions gives the
        // dialog's working options, which change when the field is left and are not rolled back.
        EXPECT_EQ(dialog->GetAutoLabelOptions().m_labels[M::MEMBER_LANDMASS].opacity, c.opacity) << c.typed;
    }
}

TEST_F(ItemAutoLabelDlgTest, OnlyEditsSetTheFontsFlagBits)
{
    AddLandmass("Base");
    // fonts merged with fonts that differ in every field: no field's bit is set
    CAutoLabelOptions options;
    for (auto& label : options.m_labels) {
        CPropertyFont other = label.font;
        const Gdiplus::Color c = label.font.GetColor();
        // Each value is derived from the font's own, so it differs whatever the defaults are. The
        // exclusive or inverts red, green and blue and leaves alpha alone; an inverted byte can't
        // equal the original.
        other.Set(label.font.GetFace() + "x", int(label.font.GetSize()) + 1, !label.font.GetBold(),
                  !label.font.GetItalic(), !label.font.GetUnderlined(), Gdiplus::Color(c.GetValue() ^ 0xFFFFFFu));
        // The result is not used: the operator changes its left operand, here the label's font,
        // and that merge leaves the bits unset.
        label.font + other;
    }
    const unsigned int allFields = CPropertyFont::FLAG_FACE | CPropertyFont::FLAG_SIZE | CPropertyFont::FLAG_BOLD |
                                   CPropertyFont::FLAG_ITALIC | CPropertyFont::FLAG_UNDERLINED |
                                   CPropertyFont::FLAG_COLOR;
    ASSERT_FALSE(options.m_labels[M::MEMBER_LANDMASS].font.IsEditingAllowed(allFields));
    auto dialog = MakeDialog(options, APP_THEME_DARK);
    EXPECT_TRUE(dialog->GetAutoLabelOptions() == options);
    // Reads the options afresh at each call, so a check made after an edit sees the new state and
    // not an earlier copy.
    const auto font = [&] { return dialog->GetAutoLabelOptions().m_labels[M::MEMBER_LANDMASS].font; };
    wxComboBox* size = dialog->GetFontSize();
    const double loaded = font().GetSize();
    RunModal(dialog.get(), [&] {
        // set whole, as pasted: typed key by key, "20" and "200" on the way would be taken
        for (const char* ignored : {"2000", "5"}) {
            size->SetValue(ignored);
            Pump(20);
            EXPECT_EQ(font().GetSize(), loaded) << ignored;
            EXPECT_FALSE(font().IsEditingAllowed(CPropertyFont::FLAG_SIZE)) << ignored;
            // The refused text stays in the field, unlike in the opacity field, which replaces it.
            // The font keeps the loaded size.
            EXPECT_EQ(size->GetValue(), ignored);
        }
        // This time the keys are typed one by one and the field is not left: a valid size is taken
        // as the text changes. 1000 is accepted where 2000 was refused.
        TypeIntoEntry(size, size, "1000");
        EXPECT_EQ(font().GetSize(), 1000.0);
        ClickOn(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_TRUE(font().IsEditingAllowed(CPropertyFont::FLAG_SIZE));
    EXPECT_FALSE(font().IsEditingAllowed(allFields & ~CPropertyFont::FLAG_SIZE));

    // the face and the colour set theirs
    wxFontChoice* faces = dialog->GetFontChoice();
    ASSERT_GT(faces->GetCount(), 1u);
    faces->SetSelection(1);
    // Setting the selection from code sends no event in wxWidgets, so the event a user's pick
    // would cause is built and processed by hand. The colour below is handled the same way.
    wxCommandEvent picked(wxEVT_COMBOBOX, faces->GetId());
    picked.SetEventObject(faces);
    faces->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(font().GetFace(), faces->GetString(1));
    wxColourPickerInvalidCtrl* colour = dialog->GetFontColor();
    colour->SetColour(wxColour(10, 20, 30));
    wxColourPickerEvent changed(colour, colour->GetId(), wxColour(10, 20, 30));
    colour->GetEventHandler()->ProcessEvent(changed);
    // The picker's colour arrives fully opaque, with alpha 255 as the first argument.
    EXPECT_EQ(font().GetColor().GetValue(), Gdiplus::Color(255, 10, 20, 30).GetValue());
    EXPECT_TRUE(font().IsEditingAllowed(CPropertyFont::FLAG_FACE));
    EXPECT_TRUE(font().IsEditingAllowed(CPropertyFont::FLAG_COLOR));
    EXPECT_FALSE(font().IsEditingAllowed(CPropertyFont::FLAG_BOLD | CPropertyFont::FLAG_ITALIC |
                                         CPropertyFont::FLAG_UNDERLINED));
    // the dark theme reaches the group box's controls
    EXPECT_EQ(size->GetBackgroundColour(), wxColour(37, 37, 38));
}

} // namespace
