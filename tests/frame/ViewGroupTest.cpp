// Group, lock, colligate, rename, notes and relink given as Edit menu commands through the main
// frame; their dialogs answered through the modal-dialog hook.
#include <wx/textctrl.h>
#include "FrameDriving.h"
#include "app/WxMyApp.h"
#include <wx/listctrl.h>
#include <wx/button.h>
#include "dialogs/notes/NotesEditDlg.h"
#include "dialogs/notes/NotesListDlg.h"
#include "frame/SettingsChangeEvent.h"
#include "controls/CustomTreeCtrl.h"
#include "dialogs/art/RelinkImageDlg.h"
#include "dialogs/common/RenameDlg.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

// Runs Edit menu commands by id through the frame's event handler, on items put straight into the
// base landmass, and checks the items' state and the document's undo text afterwards. Open has to
// come first in each test: frame, doc and view are null until it has run, and the other helpers
// use them. A test then places items, selects them, asks whether the command is enabled and gives
// it. Commands that open dialogs need a DialogScript alive while they run, since it supplies the
// answers.
class ViewGroupCommands : public MapFrameFixture
{
protected:
    // The map is made before the view is fetched, because the view is taken as the document
    // manager's current one.
    void Open()
    {
        frame = MakeMapFrame();
        doc = NewBlankMap(frame, 1000, 800);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        // the model asks the application for its main frame before it splits combined features
        BecomeMainFrame(frame);
    }
    // The base is the front of the landmass list. The island that one test appends goes to the
    // back, so this still finds the same landmass.
    CLandmassItem* Base() { return doc->DocVarsGetPointer()->m_landmasses.front(); }
    // The kind chooses both the child that is made and the list it goes into, so the two agree.
    // The item is placed without any command.
    CItem* Add(ItemType kind, RectF rect)
    {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        Base()->lists[kind].push_back(child);
        return child;
    }
    // The cast is unchecked and relies on MakeChild giving a CFeatureItem for ITEM_FEATURE. The
    // image name is the handle by which the relink test tells features that share an image from
    // one that does not.
    CFeatureItem* Feature(RectF rect, const wxString& image = "tree")
    {
        auto* feature = static_cast<CFeatureItem*>(Add(ITEM_FEATURE, rect));
        feature->properties.m_image.fileName = image;
        return feature;
    }
    // Adds to the selection and does not replace it: two calls select two items, and tests call
    // DeselectAllItems to start again.
    void Select(CItem* child)
    {
        Base()->AddItemToSelection(child, child->FindCentroid(nullptr), *view->GetAppData(), false);
    }
    // ProcessEvent runs the handler before it returns; the pump afterwards gives queued follow-up
    // events a chance to run. Its result is dropped, so an unrouted command shows only in the
    // test's later checks.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(50);
    }
    bool Enabled(int id, bool* checked = nullptr)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        // GetSetEnabled is true only when a handler called Enable. Without this check an update
        // event that nobody answered could pass for a disabled command.
        EXPECT_TRUE(event.GetSetEnabled()) << id;
        if (checked != nullptr)
            *checked = event.GetChecked();
        return event.GetEnabled();
    }
    // A reference to the live list, so each call shows what the last command left there.
    std::vector<CItem*>& Features() { return Base()->lists[ITEM_FEATURE]; }

    RecordingFrame* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
};

} // namespace

TEST_F(ViewGroupCommands, GroupNeedsTwoItemsAndLocksOnlyWhenAllWereLocked)
{
    Open();
    CItem* a = Add(ITEM_REGION, RectF(100, 100, 50, 50));
    CItem* b = Add(ITEM_REGION, RectF(200, 100, 50, 50));
    CItem* c = Add(ITEM_REGION, RectF(300, 100, 50, 50));
    // The counter is read, not assumed, as the checks below are relative to it. A refused group
    // must not use up a number.
    const int counter = doc->GetGroupIDCounter();
    Select(a);
    EXPECT_FALSE(Enabled(8061));
    Command(8061);
    EXPECT_EQ(a->GetGroupNumber(), -1);
    EXPECT_EQ(doc->GetGroupIDCounter(), counter);

    // The mixed case: a is locked and b is not, so the group comes out unlocked and a loses its
    // lock.
    a->SetLockStatus(true);
    Select(b);
    ASSERT_TRUE(Enabled(8061));
    Command(8061);
    // The group takes the counter's value from before the command, and the counter then moves on
    // by one: at 4, both items get 4 and the next group would get 5.
    EXPECT_EQ(a->GetGroupNumber(), counter);
    EXPECT_EQ(b->GetGroupNumber(), counter);
    EXPECT_FALSE(a->GetLockStatus());
    EXPECT_FALSE(b->GetLockStatus());
    EXPECT_EQ(doc->GetGroupIDCounter(), counter + 1);
    EXPECT_EQ(doc->GetUndoString(), "Undo Group Selection");
    EXPECT_FALSE(Enabled(8061));  // already one group
    EXPECT_TRUE(Enabled(8062));

    // ungrouping from one selected member clears the unselected one too
    c->SetGroupNumber(counter);
    view->DeselectAllItems(false, false, nullptr);
    Select(a);
    ASSERT_TRUE(Enabled(8062));
    Command(8062);
    EXPECT_EQ(a->GetGroupNumber(), -1);
    EXPECT_EQ(b->GetGroupNumber(), -1);
    EXPECT_EQ(c->GetGroupNumber(), -1);
    EXPECT_EQ(doc->GetUndoString(), "Undo Ungroup Selection");

    // a selected island with a selected child of the base landmass: one group only when both
    // carry the same number
    view->DeselectAllItems(false, false, nullptr);
    auto* island = new CLandmassItem();
    landtest::SetRectCoast(*island, RectF(600, 400, 100, 100));
    island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    island->SetItemID(CItem::GetNewUniqueID());
    doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    // The island is itself a landmass, so it is marked selected directly and not through Base(),
    // which selects its own children. The point lies just inside the corner of its coast at (600,
    // 400).
    island->SetSelected(true, PointF(601, 401), *view->GetAppData());
    island->SetGroupNumber(7);
    a->SetGroupNumber(7);
    Select(a);
    ASSERT_TRUE(island->IsSelected());
    EXPECT_FALSE(Enabled(8061));
    EXPECT_TRUE(Enabled(8062));
    // Only the number changes, 7 against 7 becoming 8 against 7, and both answers swap. Grouping
    // and ungrouping are never both offered here.
    island->SetGroupNumber(8);
    EXPECT_TRUE(Enabled(8061));
    EXPECT_FALSE(Enabled(8062));
}

TEST_F(ViewGroupCommands, LockClearsWhenAnyIsLockedAndIsTickedThen)
{
    Open();
    CItem* a = Feature(RectF(100, 100, 40, 40));
    CItem* b = Feature(RectF(200, 100, 40, 40));
    Select(a);
    Select(b);
    // Starts true so that the false expected below must have come from the update event.
    bool ticked = true;
    ASSERT_TRUE(Enabled(8063, &ticked));
    EXPECT_FALSE(ticked);
    Command(8063);
    EXPECT_TRUE(a->GetLockStatus());
    EXPECT_TRUE(b->GetLockStatus());
    EXPECT_EQ(doc->GetUndoString(), "Undo Lock Feature");
    Enabled(8063, &ticked);
    EXPECT_TRUE(ticked);
    // Leaves a locked and b not. The same command now unlocks both instead of locking the rest.
    b->SetLockStatus(false);
    Command(8063);
    EXPECT_FALSE(a->GetLockStatus());
    EXPECT_FALSE(b->GetLockStatus());
    Command(8064);
    EXPECT_TRUE(a->GetLockPropertiesStatus());
    EXPECT_EQ(doc->GetUndoString(), "Undo Lock Properties Feature");
}

TEST_F(ViewGroupCommands, ColligatedFeaturesAreNamedOneApartAndUncolligateGivesTheEntriesBack)
{
    Open();
    // Answers Yes to whatever dialog the commands open, without showing it.
    DialogScript script([](wxDialog*) { return int(wxID_YES); });
    CItem* region = Add(ITEM_REGION, RectF(600, 600, 40, 40));
    CFeatureItem* a = Feature(RectF(100, 100, 40, 40));
    CFeatureItem* b = Feature(RectF(200, 100, 40, 40));
    Select(a);
    Select(region);
    EXPECT_FALSE(Enabled(8065));  // not only features
    view->DeselectAllItems(false, false, nullptr);
    Select(a);
    Select(b);
    ASSERT_TRUE(Enabled(8065));
    Command(8065);
    // Two features have become one. From here the test goes through Features() and no longer uses
    // a and b.
    ASSERT_EQ(Features().size(), 1u);
    const wxString first = Features()[0]->GetProperties()->m_name.GetName();
    view->DeselectAllItems(false, false, nullptr);
    CFeatureItem* c = Feature(RectF(300, 300, 40, 40));
    CFeatureItem* d = Feature(RectF(400, 300, 40, 40));
    Select(c);
    Select(d);
    Command(8065);
    ASSERT_EQ(Features().size(), 2u);
    const wxString second = Features()[1]->GetProperties()->m_name.GetName();
    // The first number is not fixed, so only the step is checked: "Group 4" must be followed by
    // "Group 5".
    long n1 = 0, n2 = 0;
    ASSERT_TRUE(first.AfterLast(' ').ToLong(&n1)) << first;
    ASSERT_TRUE(second.AfterLast(' ').ToLong(&n2)) << second;
    EXPECT_TRUE(first.StartsWith("Group "));
    EXPECT_EQ(n2, n1 + 1);

    // a combined feature of three entries with angles outside [0, 360)
    view->DeselectAllItems(false, false, nullptr);
    auto* combined = static_cast<CFeatureItem*>(Add(ITEM_FEATURE, RectF(500, 100, 200, 100)));
    combined->SetFeatureType(FEATURE_TYPE_COMBINED);
    CFeatureProperties record = combined->GetFeatureProperties();
    combined->AddToCombined(PointF(520, 120), -30.0, &record);
    combined->AddToCombined(PointF(600, 150), 400.0, &record);
    combined->AddToCombined(PointF(650, 170), 10.0, &record);
    // The same count is expected after the split, although the list itself grows from three
    // features to five.
    const int features = view->GetFeatureCount();
    Select(combined);
    ASSERT_TRUE(Enabled(8066));
    Command(8066);
    ASSERT_EQ(Features().size(), 5u);  // the two colligated, and three singles in place of one
    // The singles stand behind the two colligated features, at indexes 2 to 4.
    for (size_t i = 2; i < 5; ++i) {
        auto* single = static_cast<CFeatureItem*>(Features()[i]);
        EXPECT_EQ(single->GetFeatureType(), FEATURE_TYPE_SINGLE);
        EXPECT_GE(single->GetRotationAngle(), 0.0);
        EXPECT_LT(single->GetRotationAngle(), 360.0);
    }
    // The first entry's -30 becomes -30 + 360 = 330. The entry at 400 is covered by the range
    // check in the loop.
    EXPECT_NEAR(static_cast<CFeatureItem*>(Features()[2])->GetRotationAngle(), 330.0, 1e-6);
    EXPECT_EQ(view->GetFeatureCount(), features);
    EXPECT_EQ(doc->GetUndoString(), "Undo Uncolligate Feature");
}

TEST_F(ViewGroupCommands, RenameNotesAndRelinkThroughTheirDialogs)
{
    Open();
    CFeatureItem* tree = Feature(RectF(100, 100, 40, 40), "tree");
    CFeatureItem* twin = Feature(RectF(300, 100, 40, 40), "tree");
    CFeatureItem* rock = Feature(RectF(500, 100, 40, 40), "rock");
    CItem* label = Add(ITEM_LABEL, RectF(100, 400, 80, 20));
    Select(label);
    EXPECT_FALSE(Enabled(8067));
    EXPECT_FALSE(Enabled(8068));
    view->DeselectAllItems(false, false, nullptr);
    Select(tree);
    ASSERT_TRUE(Enabled(8067));
    {
        // The name is typed into the dialog before it would be shown; returning wxID_OK then ends
        // it as if OK had been pressed.
        DialogScript script([](wxDialog* dialog) {
            if (auto* rename = dynamic_cast<CRenameDlg*>(dialog))
                rename->GetTextField()->SetValue("Old Oak");
            return int(wxID_OK);
        });
        Command(8067);
        EXPECT_EQ(script.seen, std::vector<wxString>{"CRenameDlg"});
    }
    EXPECT_EQ(tree->GetProperties()->m_name.GetName(), "Old Oak");
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Name Feature");
    // Counted after the first rename, so that a second one to the same name can be seen to add
    // nothing.
    const int undos = doc->WeHaveUndosLeft();
    {
        DialogScript same([](wxDialog*) { return int(wxID_OK); });
        Command(8067);  // the same name: nothing recorded
    }
    EXPECT_EQ(doc->WeHaveUndosLeft(), undos);

    {
        CNotesProperties first;
        first.m_title = "First";
        CNotesProperties second;
        second.m_title = "Second";
        tree->AddNote(first);
        tree->AddNote(second);
        // the first note deleted, the list closed
        DialogScript notes([](wxDialog* dialog) {
            if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr)
                return int(wxID_YES);
            if (auto* list = dynamic_cast<CNotesListDlg*>(dialog)) {
                // Returning wxID_NONE lets the dialog really open, and the queued call runs once
                // its modal loop is turning. The row has to be selected before the button event,
                // and the Yes above answers the question about the deletion.
                list->CallAfter([list] {
                    list->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                    wxCommandEvent remove(wxEVT_BUTTON, 9002);
                    list->ButtonById(9002)->ProcessWindowEvent(remove);
                    list->EndModal(wxID_CANCEL);  // its Close button
                });
            }
            return int(wxID_NONE);
        });
        Command(8068);
    }
    // The list was closed with wxID_CANCEL, yet the deletion stands and has its undo step.
    ASSERT_EQ(tree->GetNotesArray().size(), 1u);
    EXPECT_EQ(tree->GetNotesArray()[0].m_title, "Second");
    EXPECT_EQ(doc->GetUndoString(), "Undo Notes Change Feature");

    {
        // the dialog shown and driven: the category "Forest/Trees" and its only file chosen, the
        // question answered Yes
        const wxString trees = GetVLTFolder(VLT_FOLDER_FEATURES) + "Forest/Trees";
        wxFileName::Mkdir(trees, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/Grass.png", trees + "/pine.png"));
        DialogScript relink([](wxDialog* dialog) {
            if (auto* choose = dynamic_cast<CRelinkImageDlg*>(dialog)) {
                EXPECT_EQ(choose->GetImage().fileName, "tree");
                EXPECT_EQ(choose->GetId(), 8999);
                choose->CallAfter([choose] {
                    // Walks from the root to its first child and that one's first child, which is
                    // Forest and then Trees. The category is selected first because the file
                    // list's row 0 depends on it.
                    CCustomTreeCtrl* artTree = choose->ArtTree();
                    wxTreeItemIdValue cookie;
                    const wxTreeItemId forest = artTree->GetFirstChild(artTree->GetRootItem(), cookie);
                    artTree->SelectItem(artTree->GetFirstChild(forest, cookie));
                    choose->FileList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                    wxCommandEvent press(wxEVT_BUTTON, CRelinkImageDlg::ID_RELINK);
                    choose->RelinkButton()->ProcessWindowEvent(press);
                });
                return int(wxID_NONE);
            }
            return int(wxID_YES);
        });
        Command(8069);
        EXPECT_EQ(relink.seen, (std::vector<wxString> {"CRelinkImageDlg", "wxMessageDialog"}));
    }
    // Only tree was selected, but twin had the same image and follows it. The rock, with another
    // image, keeps its own.
    for (CFeatureItem* relinked : {tree, twin}) {
        EXPECT_EQ(relinked->GetFeatureProperties().m_image.artSet, "Forest");
        EXPECT_EQ(relinked->GetFeatureProperties().m_image.category, "Trees");
        EXPECT_EQ(relinked->GetFeatureProperties().m_image.fileName, "pine.png");
    }
    EXPECT_EQ(rock->GetFeatureProperties().m_image.fileName, "rock");
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Feature");
    // Adds twin while tree is still selected.
    Select(twin);
    EXPECT_FALSE(Enabled(8069));  // two items
}

TEST_F(ViewGroupCommands, ANewNoteIsTitledUntitledOneAndTheNotesListOpensAgain)
{
    Open();
    CFeatureItem* tree = Feature(RectF(100, 100, 40, 40));
    Select(tree);
    DialogScript script([](wxDialog*) { return int(wxID_OK); });
    wxCommandEvent event(UWM_NOTES_EDIT_START, 0);
    event.SetInt(0);
    event.SetExtraLong(0);  // a new note
    // Queued, not processed at once, so the dialogs open from the event loop during the pump.
    frame->GetEventHandler()->AddPendingEvent(event);
    PumpFor(100);
    ASSERT_EQ(tree->GetNotesArray().size(), 1u);
    EXPECT_EQ(tree->GetNotesArray()[0].m_title, "Untitled 1");
    // The order matters: the editor comes first, and the list opens once it is done.
    EXPECT_EQ(script.seen, (std::vector<wxString>{"CNotesEditDlg", "CNotesListDlg"}));
}

// After a deletion, Open edits the note that was selected in the shortened list: the deletion
// reaches the item before the editor looks the index up.
TEST_F(ViewGroupCommands, OpenAfterADeletionEditsTheSelectedNote)
{
    Open();
    CFeatureItem* tree = Feature(RectF(100, 100, 40, 40));
    for (const char* title : {"A", "B", "C"}) {
        CNotesProperties note;
        note.m_title = title;
        tree->AddNote(note);
    }
    Select(tree);
    // Tells the first list, which is driven, from the second, which is only closed.
    int lists = 0;
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr)
            return int(wxID_YES);
        if (auto* list = dynamic_cast<CNotesListDlg*>(dialog)) {
            if (++lists > 1)
                return int(wxID_CANCEL);   // the list opened again afterwards: closed
            list->CallAfter([list] {
                list->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                wxCommandEvent remove(wxEVT_BUTTON, 9002);
                list->ButtonById(9002)->ProcessWindowEvent(remove);
                // With "A" gone the rows are B and C, so row 1 is C. Looked up among the old three
                // notes, index 1 would be B, and the edit would give "B2".
                list->List()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);   // "C"
                wxCommandEvent open(wxEVT_BUTTON, 9003);
                list->ButtonById(9003)->ProcessWindowEvent(open);
            });
            return int(wxID_NONE);
        }
        if (auto* editor = dynamic_cast<CNotesEditDlg*>(dialog)) {
            editor->CallAfter([editor] {
                // Appends to the title the editor loaded, so the result shows which note it was
                // given.
                editor->TitleBox()->SetValue(editor->TitleBox()->GetValue() + "2");
                wxCommandEvent ok(wxEVT_BUTTON, 9021);
                editor->FindWindow(9021)->ProcessWindowEvent(ok);
            });
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    SetMainFrameTargetForTesting(frame);
    Command(8068);
    // The second list marks the end of the chain of dialogs, so the test waits for it before it
    // looks at the notes.
    PumpUntil([&] { return lists == 2; });
    // Cleared so that the target does not outlive this test's frame.
    SetMainFrameTargetForTesting(nullptr);
    ASSERT_EQ(tree->GetNotesArray().size(), 2u);
    EXPECT_EQ(tree->GetNotesArray()[0].m_title, "B");
    EXPECT_EQ(tree->GetNotesArray()[1].m_title, "C2");
    EXPECT_EQ(doc->GetUndoString(), "Undo Notes Change Feature");
}

// The note editor's Cancel after a changed title and type leaves the item's note as it was.
TEST_F(ViewGroupCommands, CancelInTheNoteEditorLeavesTheNote)
{
    Open();
    CFeatureItem* tree = Feature(RectF(100, 100, 40, 40));
    CNotesProperties note;
    note.m_title = "Well";
    note.m_noteType = NOTE_TYPE_HISTORY;
    tree->AddNote(note);
    Select(tree);
    bool edited = false;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* editor = dynamic_cast<CNotesEditDlg*>(dialog)) {
            editor->CallAfter([editor, &edited] {
                editor->TitleBox()->SetValue("Dry well");
                editor->TypeChoice()->SetSelection(NOTE_TYPE_STORY);
                // SetSelection sends no event of its own, so the choice event is sent by hand with
                // the new type.
                wxCommandEvent choose(wxEVT_CHOICE, 9001);
                choose.SetInt(NOTE_TYPE_STORY);
                editor->TypeChoice()->ProcessWindowEvent(choose);
                // Read before the cancel. It proves that the editor's own note had changed,
                // without which an unchanged item would prove nothing.
                edited = editor->GetNoteProperties().m_title == "Dry well";
                wxCommandEvent cancel(wxEVT_BUTTON, 9022);
                editor->FindWindow(9022)->ProcessWindowEvent(cancel);
            });
            return int(wxID_NONE);
        }
        return int(wxID_CANCEL);   // the notes list opened again afterwards
    });
    wxCommandEvent event(UWM_NOTES_EDIT_START, 0);
    event.SetInt(0);
    event.SetExtraLong(1);   // the existing note
    frame->GetEventHandler()->AddPendingEvent(event);
    // Two dialogs are awaited: the editor and the list that opens after it.
    PumpUntil([&] { return script.seen.size() >= 2; });
    EXPECT_TRUE(edited) << "the title reached the editor's note";
    ASSERT_EQ(tree->GetNotesArray().size(), 1u);
    EXPECT_EQ(tree->GetNotesArray()[0].m_title, "Well");
    EXPECT_EQ(tree->GetNotesArray()[0].m_noteType, NOTE_TYPE_HISTORY);
}
