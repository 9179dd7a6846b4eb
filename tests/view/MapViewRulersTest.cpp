// The rulers and their units, adding and deleting guidelines, the guidelines' look and the
// automatic item labels.
#include <wx/radiobut.h>
#include "ViewCommandSupport.h"
#include <wx/checkbox.h>
#include <wx/choice.h>
#include "controls/ComboSlider.h"
#include "controls/TreeCheckCtrl.h"
#include "dialogs/edit/ItemAutoLabelDlg.h"
#include "dialogs/overlays/AddGuidelineDlg.h"
#include "dialogs/overlays/GuidelineOptionsDlg.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

using MapViewRulers = MapViewFixture;

TEST_F(MapViewRulers, UnitsCommandsStoreTheirUnitAndTickOnlyThemselves)
{
    Open();
    const struct {
        // Pairs each command with the unit it stores. The two numberings do not run in parallel
        // (8091 stores 3 but 8092 stores 2), so the unit cannot be worked out from the command.
        int id, unit;
    } cases[] = {{8091, 3}, {8092, 2}, {8090, 1}, {8093, 4}, {8089, 0}};
    for (const auto& c : cases) {
        Command(view.get(), c.id);
        EXPECT_EQ(c.unit, GetViewHost().rulerUnits) << c.id;
        EXPECT_EQ(c.unit, view->GetRulerUnits());
        // All five commands are queried after each choice, 25 checks in total, so a tick left
        // behind by the previous unit is caught as well as a missing one.
        for (int id = 8089; id <= 8093; ++id) {
            const UpdateState state = Update(view.get(), id);
            EXPECT_TRUE(state.enabled);
            EXPECT_EQ(id == c.id, state.checked) << c.id << " ticks " << id;
        }
    }
}

TEST_F(MapViewRulers, RulerToggleAddsAndRemovesTheStrips)
{
    Open();
    view->ZoomTo(PointF(0, 0), 2.0);
    // Measured after the zoom, so that the rulers are the only thing that changes the size from
    // here on.
    const wxSize plain = window->GetVirtualSize();
    EXPECT_FALSE(Update(view.get(), 8086).checked);
    Command(view.get(), 8086);
    EXPECT_TRUE(view->GetRulerOverlay()->GetVisible());
    EXPECT_TRUE(Update(view.get(), 8086).checked);
    // A strip is 20 units wide times the window's content scale, so a scale of 2 gives 40 pixels.
    const int ruler = int(20 * window->GetContentScaleFactor());
    // One strip lies along the top and one along the left, so both dimensions grow by the same
    // amount.
    EXPECT_EQ(plain + wxSize(ruler, ruler), window->GetVirtualSize());
    Command(view.get(), 8086);
    EXPECT_EQ(plain, window->GetVirtualSize());
    EXPECT_FALSE(Update(view.get(), 8086).checked);
}

TEST_F(MapViewRulers, ShownRulersAreDrawnAlongTheTopAndLeft)
{
    // a map larger than the window: it starts at the window's corner
    mapSize = wxSize(800, 600);
    Open();
    const wxImage before = WindowPixels();
    // Packs the colour of a canvas pixel as red, green and blue bytes from high to low, the form
    // in which it is handed to Near. It is read while the rulers are still hidden.
    const unsigned canvas = (unsigned(before.GetRed(100, 100)) << 16) | (unsigned(before.GetGreen(100, 100)) << 8) |
                            unsigned(before.GetBlue(100, 100));
    // The corner must show bare canvas first, otherwise a different colour there later would not
    // prove that a ruler was drawn.
    ASSERT_TRUE(Near(before, 5, 5, canvas)) << Describe(before, 5, 5);
    Command(view.get(), 8086);
    const wxImage after = WindowPixels();
    const int ruler = int(20 * window->GetContentScaleFactor());
    // the strips lie along the top and the left; the map starts below and right of them
    EXPECT_FALSE(Near(after, 5, 5, canvas, 12)) << Describe(after, 5, 5);
    EXPECT_FALSE(Near(after, 200, ruler / 2, canvas, 12)) << Describe(after, 200, ruler / 2);
    EXPECT_FALSE(Near(after, ruler / 2, 200, canvas, 12)) << Describe(after, ruler / 2, 200);
    // Five pixels inside both strips the canvas colour is back, so the strips cover no more than
    // their own width.
    EXPECT_TRUE(Near(after, ruler + 5, ruler + 5, canvas)) << Describe(after, ruler + 5, ruler + 5);
}

// Guidelines are not in the undo snapshots: neither adding one nor deleting them all is a step.
TEST_F(MapViewRulers, AddGuidelineAndDeleteAllRecordNoStep)
{
    Open();
    // Set to a known value so that the check on what the dialog was given cannot pass by way of a
    // default.
    doc->DocVarsGetPointer()->m_mapProperties.m_resolution = 150.0;
    doc->CreateDocVarsBaseline(10);
    // Clears the modified mark left by the set-up, so that finding it set later is the work of the
    // command.
    doc->Modify(false);
    // Deleting all guidelines is offered only while there is at least one. Adding and the options
    // are available on an empty map too.
    EXPECT_FALSE(Update(view.get(), 8095).enabled);
    EXPECT_TRUE(Update(view.get(), 8094).enabled);
    EXPECT_TRUE(Update(view.get(), 8096).enabled);
    wxSize givenSize;
    double givenResolution = 0;
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* add = dynamic_cast<CAddGuidelineDlg*>(dialog);
        if (add == nullptr)
            return int(wxID_CANCEL);
        // Copied out while the dialog exists, since it cannot be asked any more once the command
        // has returned.
        givenSize = add->GetMapSize();
        givenResolution = add->GetMapResolution();
        // the dialog runs: a vertical line 123.5 px from the left edge, then OK
        add->CallAfter([add] {
            // Setting a radio button in code sends no event in wxWidgets, so the event a user's
            // click would cause is sent by hand.
            add->GetVerticalButton()->SetValue(true);
            wxCommandEvent turn(wxEVT_RADIOBUTTON, CAddGuidelineDlg::ID_VERTICAL);
            add->GetVerticalButton()->GetEventHandler()->ProcessEvent(turn);
            add->GetPositionField()->SetValue("123.5");
            add->EndModal(wxID_OK);
        });
        // Gives no answer of its own, so the dialog really runs. The queued call above is carried
        // out in its modal loop and ends it with OK.
        return int(wxID_NONE);
    });
    Command(view.get(), 8094);
    EXPECT_EQ(mapSize, givenSize);
    EXPECT_EQ(150.0, givenResolution);
    ASSERT_EQ(1u, doc->m_guidelines.size());
    EXPECT_TRUE(doc->m_guidelines[0].IsLineVertical());
    // An exact comparison is fine here, because 123.5 can be stored in a double without rounding.
    EXPECT_EQ(123.5, doc->m_guidelines[0].GetPosition());
    EXPECT_TRUE(doc->IsModified());
    // The document counts as modified although there is nothing to undo, so a guideline is saved
    // as a change without being a step.
    EXPECT_EQ(0, UndoAll(doc.get()));
    EXPECT_TRUE(Update(view.get(), 8095).enabled);

    Command(view.get(), 8095);
    EXPECT_TRUE(doc->m_guidelines.empty());
    EXPECT_FALSE(Update(view.get(), 8095).enabled);
    EXPECT_EQ(0, UndoAll(doc.get()));
    // Checked again after the undo, because a guideline restored by a snapshot would turn up only
    // here.
    EXPECT_TRUE(doc->m_guidelines.empty());
}

TEST_F(MapViewRulers, CancelledGuidelineDialogsChangeNothing)
{
    Open();
    doc->CreateDocVarsBaseline(10);
    DialogAnswer answer([](wxDialog*) { return int(wxID_CANCEL); });
    Command(view.get(), 8094);
    Command(view.get(), 8096);
    Command(view.get(), 8071);
    // Proves that all three commands opened their dialog. Without it, commands that did nothing
    // would pass the checks below as well.
    EXPECT_EQ(3u, answer.seen.size());
    EXPECT_TRUE(doc->m_guidelines.empty());
    EXPECT_EQ(0, UndoAll(doc.get()));
}

TEST_F(MapViewRulers, GuidelineOptionsRestyleEveryGuideline)
{
    Open();
    // Two guidelines, so that a change reaching only the first or the last one is noticed.
    for (double at : {50.0, 80.0}) {
        CGuidelineItem line;
        line.SetPositioningData(false, at);
        doc->m_guidelines.push_back(line);
    }
    doc->CreateDocVarsBaseline(10);
    doc->Modify(false);
    DialogAnswer answer([](wxDialog* dialog) {
        if (auto* options = dynamic_cast<CGuidelineOptionsDlg*>(dialog)) {
            // The properties are nested copies, so the new size counts only once the line is put
            // back into the properties and these into the dialog.
            CGuidelineProperties edited = options->GetProperties();
            CPropertyOutline line = edited.GetLineProperties();
            line.SetSize(9);
            edited.SetLineProperties(line);
            options->SetProperties(edited);
        }
        return int(wxID_OK);
    });
    Command(view.get(), 8096);
    // The edited look is kept as the document's options and is also copied into each guideline
    // that already exists.
    EXPECT_EQ(9, doc->m_guidelineOptions.GetLineProperties().GetSize());
    for (const CGuidelineItem& line : doc->m_guidelines)
        EXPECT_EQ(9, line.properties.GetLineProperties().GetSize());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(0, UndoAll(doc.get()));
}

// Chooses the kind in the dialog's item type choice as a user's choice reports it.
void ChooseKind(CItemAutoLabelDlg* labels, int index)
{
    wxChoice* choice = labels->GetItemTypeChoice();
    // Selecting in code sends no event in wxWidgets, so the dialog would not notice the new kind
    // without the event built below.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

TEST_F(MapViewRulers, AutoLabelsRecordOnlyAChange)
{
    Open();
    CItem* region = AddChild(ITEM_REGION, RectF(40, 40, 100, 80));
    ASSERT_TRUE(region->GetAutoLabelVisibility());
    doc->CreateDocVarsBaseline(10);
    // The answer below captures these variables by reference, so the test steers each dialog by
    // changing them before the next command.
    enum { NOTHING, SHOW_REGIONS, UNTICK_REGION } edit = NOTHING;
    int answerWith = wxID_OK;
    size_t listed = 0;
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* labels = dynamic_cast<CItemAutoLabelDlg*>(dialog);
        if (labels == nullptr)
            return int(wxID_CANCEL);
        listed = labels->GetListAllItems().size();
        if (edit == SHOW_REGIONS) {
            ChooseKind(labels, 1);
            wxCheckBox* enable = labels->GetEnableLabels();
            // Flips the box instead of setting a fixed value, so the option changes whatever it
            // was before.
            enable->SetValue(!enable->GetValue());
            wxCommandEvent click(wxEVT_CHECKBOX, enable->GetId());
            click.SetEventObject(enable);
            // The event carries the new state itself, because a handler may read it from there and
            // not from the control.
            click.SetInt(enable->GetValue());
            enable->GetEventHandler()->ProcessEvent(click);
            // Returned at once without running the dialog: the changed options are already in it,
            // and the button code alone decides whether they are taken.
            return answerWith;
        }
        if (edit == UNTICK_REGION) {
            // the tick reaches the item through the dialog's own OK, or not at all
            labels->CallAfter([labels, answerWith] {
                // The region kind has to be chosen before the tree is read, since the first group
                // and its first entry are then taken to be the region.
                ChooseKind(labels, 1);
                wxTreeCheckCtrl* tree = labels->GetItemTree();
                wxTreeItemIdValue cookie;
                const wxTreeItemId group = tree->GetFirstChild(tree->GetRootItem(), cookie);
                const wxTreeItemId node = tree->GetFirstChild(group, cookie);
                // Stands for a click on the entry's tick box, which the tree handles itself, so
                // the tick changes the way a user would change it.
                wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, node);
                tree->GetEventHandler()->ProcessEvent(click);
                // The real button is pressed instead of ending the dialog directly, because the
                // ticks are applied by the dialog's own OK handling. Cancel must leave the item
                // alone.
                const int button = answerWith == wxID_OK ? int(CItemAutoLabelDlg::ID_OK) : int(wxID_CANCEL);
                wxCommandEvent press(wxEVT_BUTTON, button);
                press.SetEventObject(labels->FindWindow(button));
                labels->GetEventHandler()->ProcessEvent(press);
            });
            return int(wxID_NONE);
        }
        return answerWith;
    });
    // Nothing handles the update of this command.
    EXPECT_FALSE(Update(view.get(), 8071).handled);
    Command(view.get(), 8071);
    EXPECT_EQ(1u, listed);
    EXPECT_EQ(0, UndoAll(doc.get())) << "OK without a change";

    // The starting value is copied, so the checks hold whichever way the option is set by default:
    // unchanged after Cancel and inverted after OK.
    const bool shown = doc->DocVarsGetPointer()->m_autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_REGION].show;
    edit = SHOW_REGIONS;
    answerWith = wxID_CANCEL;
    Command(view.get(), 8071);
    EXPECT_EQ(shown, doc->DocVarsGetPointer()->m_autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_REGION].show);
    EXPECT_EQ(0, UndoAll(doc.get()));
    answerWith = wxID_OK;
    Command(view.get(), 8071);
    EXPECT_EQ(!shown, doc->DocVarsGetPointer()->m_autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_REGION].show);
    EXPECT_EQ("Undo Change Auto Label", doc->GetUndoString());
    EXPECT_EQ(1, UndoAll(doc.get()));

    // equal options but an item's label unticked: Cancel leaves the item, OK changes and records it
    edit = UNTICK_REGION;
    // A fresh baseline after the undo above, so that the counts below cover only the change to the
    // item.
    doc->CreateDocVarsBaseline(10);
    answerWith = wxID_CANCEL;
    Command(view.get(), 8071);
    EXPECT_TRUE(region->GetAutoLabelVisibility());
    EXPECT_EQ(0, UndoAll(doc.get()));
    answerWith = wxID_OK;
    Command(view.get(), 8071);
    EXPECT_FALSE(region->GetAutoLabelVisibility());
    // The options are the same as before here, so the single step can only come from the item's
    // own label flag.
    EXPECT_EQ(1, UndoAll(doc.get()));
}

} // namespace
