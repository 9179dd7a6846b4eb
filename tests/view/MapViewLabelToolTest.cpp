// The label tool driven as a user drives it, by the simulator on the map window of a shown frame
// (under Xvfb) at zoom 1: new point labels typed and finished into the landmass under the click,
// an existing label opened, edited through the caret, the selection and the system clipboard,
// and written back in place with one step, and path labels whose guide path is ended.
#include "ViewTestSupport.h"
#include <algorithm>
#include <cmath>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "items/core/LayersItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The layers records the view posts, taken (and freed) as the main frame takes them.
class LayersEvents : public EventRecorder
{
public:
    // The base class records the event first, while its payload is still attached. Then a single
    // layers record is taken out and kept by value, and the payload of any other event is freed.
    // Each event takes one of the two branches, so nothing is released twice.
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        if (auto one = TakeEventRecord<CLayersItem>(event))
            single.emplace_back(event.GetEventType(), one->Get());
        else
            FreeEventRecord(event);
        return true;
    }
    // Returns copies in the order of arrival, or an empty list if no such event came. Records stay
    // readable after the event that brought them is gone.
    std::vector<CLayersItem> Of(wxEventType type) const
    {
        std::vector<CLayersItem> found;
        for (const auto& [kind, entry] : single)
            if (kind == type)
                found.push_back(entry);
        return found;
    }
    std::vector<std::pair<wxEventType, CLayersItem>> single;
};

// Gives an empty string if the clipboard cannot be opened or holds no Unicode text, so a failed
// read shows up as a mismatch in the caller. Close() runs whenever Open() succeeded, since an open
// clipboard would block the view's own cut and paste.
wxString ClipboardText()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

// Most tests share one course: a click places or opens a label, keys change it, and a click
// elsewhere or Escape finishes it. The state in progress is read from the temporary label, the
// result from a landmass's label list, the undo text and the recorded layers events.
struct LabelTool : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(460, 340);
        Open();
        GetViewHost().frame = &events;
        GetViewHost().advancedSettings.centerZoomedOut = false;
        CLabelToolSettings& settings = GetViewHost().tools.label;
        settings.LabelKind = LABEL_TYPE_POINT;
        settings.PenType = PEN_LINE;
        settings.Following = false;
        view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, true, true, false);
        // The view's own temporary label, borrowed and not owned. Tests select the tool again and
        // go on using this pointer, so they depend on the view keeping the same object.
        label = view->GetLabelToolItem();
        ASSERT_NE(label, nullptr);
        // The tests pass the same numbers as window points and as map points. This holds only
        // while zoom is 1 and nothing is scrolled or centred, so a difference stops the test here.
        ASSERT_EQ(view->ViewToMapCoordinates(PointF(100, 100)).X, 100.0f) << "window and map pixels agree";
        window->SetFocus();
        // Parks the pointer near the bottom right corner of the 460 by 340 map, away from the
        // points the tests click.
        sim.MouseMove(window->ClientToScreen(wxPoint(450, 330)));
        Pump(60);
    }
    void TearDown() override
    {
        // A test that stops between a press and its release can leave the mouse captured. It is
        // released before the base class takes the fixture down. The window is null if opening
        // failed, because TearDown() runs even after a failed assertion in SetUp().
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
    }
    // An island over (230, 30) to (440, 200).
    CLandmassItem* Island()
    {
        auto* island = new CLandmassItem();
        const PointF corners[] = {PointF(230, 30), PointF(440, 30), PointF(440, 200), PointF(230, 200)};
        GraphicsPath coast;
        coast.AddPolygon(corners, 4);
        // The same outline serves as both of the item's paths, so the island's edge is exactly the
        // rectangle and its corners can be checked by coordinate.
        island->SetBothItemPaths(&coast, &coast);
        island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        island->SetAppData(*view->GetAppData());
        // The base landmass is already in the list at index 0, so the first island gets index 1.
        // That is the landmass position the tests expect in the layers records.
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        return island;
    }
    // Takes the current document as the starting point for undo and forgets the events so far. The
    // clearing has to follow the pumping, or events still queued from the preparation would arrive
    // later and be counted. Labels made as preparation must therefore be created before this call.
    void Baseline()
    {
        doc->CreateDocVarsBaseline(50);
        Pump(30);
        events.types.clear();
        events.single.clear();
    }
    // A press and release at a window point; presses follow each other by more than the
    // double-click time, so that each arrives as a press of its own.
    void Click(wxPoint at, wxMouseButton button = wxMOUSE_BTN_LEFT)
    {
        sim.MouseMove(window->ClientToScreen(at));
        Pump(40);
        sim.MouseClick(button);
        Pump(500);
    }
    // Shift is held through the whole click, including its long wait, so that the press is handled
    // with the key down. It is let go again at the end because a simulated key stays down for
    // everything that follows.
    void ShiftClick(wxPoint at)
    {
        sim.KeyDown(WXK_SHIFT);
        Pump(30);
        Click(at);
        sim.KeyUp(WXK_SHIFT);
        Pump(30);
    }
    void Type(const char* text)
    {
        sim.Text(text);
        Pump(60);
    }
    void Key(int key)
    {
        sim.Char(key);
        Pump(60);
    }
    void Command(int id)
    {
        // Delivered straight to the view as a menu event, without a menu or an accelerator, so
        // only the view's handling of the command is covered.
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
        Pump(30);
    }
    // A window point inside the label, at a fraction of its width, on its middle line.
    static wxPoint Inside(CItem* item, float fraction)
    {
        // For bounds starting at x = 60 with a width of 80, the fraction 0.2 gives x = 76. The
        // bounds are in map pixels and serve as a window point only because the two agree in this
        // fixture.
        const RectF b = item->GetRotatedBounds();
        return wxPoint(int(b.X + b.Width * fraction), int(b.Y + b.Height / 2));
    }
    // Types a new point label at the point and finishes it with a click on the map's empty corner.
    CLabelItem* NewLabel(wxPoint at, const char* text, CLandmassItem* holder)
    {
        // The count taken beforehand lets the method return null unless exactly one label was
        // added to the given landmass, so callers assert on the result before using it. The
        // pointer returned belongs to that landmass's list.
        const size_t before = holder->lists[ITEM_LABEL].size();
        Click(at);
        Type(text);
        Click(wxPoint(30, 320));
        if (holder->lists[ITEM_LABEL].size() != before + 1)
            return nullptr;
        return static_cast<CLabelItem*>(holder->lists[ITEM_LABEL].back());
    }
    bool IsStarted() const
    {
        // A point label counts as started once its position is no longer (-1, -1), a path label
        // once it has a starting point or any path points. All three must be unset for the tool to
        // be idle, so one check serves both kinds.
        return !(label->position.X == -1.0f && label->position.Y == -1.0f) || label->GetNumberPoints() > 0 ||
               label->IsStartingPointValid();
    }

    LayersEvents events;
    wxUIActionSimulator sim;
    CLabelItem* label = nullptr;
};

TEST_F(LabelTool, TypedLabelJoinsTheLandmassUnderTheClickWithOneStepAndEntry)
{
    CLandmassItem* island = Island();
    Baseline();
    Click(wxPoint(260, 100));
    EXPECT_TRUE(label->IsValid()) << "placed at the click";
    EXPECT_TRUE(view->IsCaretTimerRunning());
    Type("Hi");
    EXPECT_EQ(label->GetText(), "Hi");
    EXPECT_TRUE(island->lists[ITEM_LABEL].empty()) << "nothing enters the map while typing";

    // This click lies off the island, yet the label goes to the island: the landmass is chosen by
    // where the label stands, not by where the finishing click falls.
    Click(wxPoint(40, 300));
    ASSERT_EQ(island->lists[ITEM_LABEL].size(), 1u);
    EXPECT_TRUE(base->lists[ITEM_LABEL].empty());
    auto* made = static_cast<CLabelItem*>(island->lists[ITEM_LABEL][0]);
    EXPECT_EQ(made->GetText(), "Hi");
    EXPECT_TRUE(made->IsValidRenderBitmap());
    EXPECT_FALSE(made->IsEditing());
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Label");
    const std::vector<CLayersItem> added = events.Of(UWM_LAYERS_ADD_ITEM);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].GetItemName(), "Hi");
    EXPECT_EQ(added[0].GetItemType(), ITEM_LABEL);
    EXPECT_EQ(added[0].GetLandmassPosition(), 1);
    // A newly added label is reported with item position -1, while a renamed one carries its real
    // index.
    EXPECT_EQ(added[0].GetItemPosition(), -1);
    EXPECT_FALSE(IsStarted()) << "the finishing click starts no second label";
    EXPECT_FALSE(view->IsCaretTimerRunning());
    // the label's record becomes the one new labels take
    EXPECT_TRUE(doc->m_defaultRecords.m_label == made->GetLabelProperties());

    doc->DocVarsUndo();
    // The landmass is looked up in the document again after the undo, and the pointers from before
    // are no longer used, since undoing may put other objects in the list.
    EXPECT_TRUE(doc->DocVarsGetPointer()->m_landmasses.back()->lists[ITEM_LABEL].empty());
}

TEST_F(LabelTool, AnEmptyLabelIsDiscardedAndAHiddenLandmassTakesNone)
{
    CLandmassItem* island = Island();
    Baseline();
    const wxString undo = doc->GetUndoString();
    Click(wxPoint(60, 100));
    EXPECT_TRUE(label->IsValid());
    Click(wxPoint(150, 300));
    EXPECT_TRUE(base->lists[ITEM_LABEL].empty());
    EXPECT_FALSE(IsStarted()) << "the second click discards the first and starts nothing";
    // The undo text is the same as before the first click, so neither placing nor discarding an
    // empty label leaves a step.
    EXPECT_EQ(doc->GetUndoString(), undo);
    EXPECT_TRUE(events.Of(UWM_LAYERS_ADD_ITEM).empty());

    // typed over a hidden island with the base hidden too: no landmass takes it
    island->SetVisibility(false);
    base->SetVisibility(false);
    Click(wxPoint(260, 100));
    Type("Lost");
    Click(wxPoint(40, 300));
    EXPECT_TRUE(island->lists[ITEM_LABEL].empty());
    EXPECT_TRUE(base->lists[ITEM_LABEL].empty());
    EXPECT_EQ(doc->GetUndoString(), undo);
    EXPECT_FALSE(IsStarted()) << "cleared all the same";
}

TEST_F(LabelTool, TheTypedLabelShowsOnScreen)
{
    // a light canvas under the dark text
    CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
    // A plain opaque fill with texture and image off gives every pixel under and around the label
    // one known colour, so that a changed pixel can only come from what is drawn on top.
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(100);
    canvas.m_fill.SetColor(Color(0xFFF0F0E0));
    canvas.m_texture.SetShow(false);
    canvas.m_image.SetShow(false);
    doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    // The canvas was changed directly in the document, so the screen has to be redrawn before the
    // first picture is taken. Otherwise the new canvas itself would count as a difference.
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxPoint at(120, 160);
    const wxImage before = WindowPixels();
    Click(at);
    Type("WWWW");
    const RectF box = label->GetRotatedBounds();
    ASSERT_GT(box.Width, 20.0f);
    const wxImage after = WindowPixels();
    int changed = 0, outside = 0;
    for (int y = 0; y < after.GetHeight(); ++y)
        for (int x = 0; x < after.GetWidth(); ++x) {
            // The differences of the three channels are added and must exceed 60. Black on this
            // canvas gives 240 + 240 + 224 = 704, while a shift of 10 in each channel gives 30 and
            // is ignored.
            const bool differs = std::abs(after.GetRed(x, y) - before.GetRed(x, y)) +
                                     std::abs(after.GetGreen(x, y) - before.GetGreen(x, y)) +
                                     std::abs(after.GetBlue(x, y) - before.GetBlue(x, y)) >
                                 60;
            if (!differs)
                continue;
            // Pixels up to 4 outside the label's bounds still count as part of it, which leaves
            // room for soft edges. Anything further out fails the test, even a single pixel.
            if (x >= box.X - 4 && x <= box.X + box.Width + 4 && y >= box.Y - 4 && y <= box.Y + box.Height + 4)
                ++changed;
            else
                ++outside;
        }
    EXPECT_GT(changed, 40) << "the text is drawn in its box";
    EXPECT_EQ(outside, 0) << "and nowhere else";
}

// A point label saved and read back from the map file, in both of its forms, and opened for
// editing shows on the screen with the label tool in either of its modes, as a label typed in this
// session does: it does not vanish while it is edited.
TEST_F(LabelTool, ALabelReadFromTheMapFileStaysOnScreenWhileItIsEdited)
{
    CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(100);
    canvas.m_fill.SetColor(Color(0xFFF0F0E0));
    canvas.m_texture.SetShow(false);
    canvas.m_image.SetShow(false);
    doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    ASSERT_NE(NewLabel(wxPoint(60, 100), "WWWW", base), nullptr);
    // The second round saves the document that the first round opened, so the label has by then
    // been through both forms.
    for (const char* form : {".vlt", ".vltx"}) {
        SCOPED_TRACE(form);
        const wxString path = wxFileName::CreateTempFileName("labels") + form;
        ASSERT_TRUE(doc->DoSaveDocument(path));
        ASSERT_TRUE(doc->DoOpenDocument(path));
        wxRemoveFile(path);
        // Opening through the document alone does not put the new map on the screen here: the
        // items are rendered again, then the window is updated and the events pumped, before any
        // pixels are counted.
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump(60);
        // Opening replaces the document's content, so the list is fetched from the document and no
        // pointer from before the save is used.
        std::vector<CItem*>& labels = doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_LABEL];
        ASSERT_EQ(labels.size(), 1u);
        auto* read = static_cast<CLabelItem*>(labels[0]);
        ASSERT_EQ(read->GetText(), "WWWW");
        const RectF box = read->GetRotatedBounds();
        // Counts the pixels in the label's box that stand out from the canvas colour F0F0E0 by
        // more than 60 over the three channels. The box is measured once, before editing, so all
        // the counts cover the same area.
        const auto inked = [&](const wxImage& image) {
            int count = 0;
            for (int y = int(box.Y); y <= int(box.Y + box.Height); ++y)
                for (int x = int(box.X); x <= int(box.X + box.Width); ++x)
                    if (std::abs(image.GetRed(x, y) - 0xF0) + std::abs(image.GetGreen(x, y) - 0xF0) +
                            std::abs(image.GetBlue(x, y) - 0xE0) >
                        60)
                        ++count;
            return count;
        };
        const int before = inked(WindowPixels());
        ASSERT_GT(before, 40) << "the label is drawn on the map";
        for (const LabelType kind : {LABEL_TYPE_POINT, LABEL_TYPE_PATH}) {
            SCOPED_TRACE(kind == LABEL_TYPE_POINT ? "point labels" : "path labels");
            GetViewHost().tools.label.LabelKind = kind;
            Click(Inside(read, 0.5f));
            ASSERT_TRUE(label->IsEditing());
            // The update of the temporary item is requested for the label's own area, so that the
            // picture contains the copy being edited, which is what must be visible while the
            // map's label is open.
            const int editing = inked(WindowPixels([&] {
                view->AddToDirtyRegion(label->GetRotatedBounds());
                view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
            }));
            // Half the earlier count is the limit, as the edited label need not match the finished
            // one pixel for pixel. With 200 pixels before, 101 pass and 100 fail.
            EXPECT_GT(editing, before / 2) << "the edited label is drawn where it stands";
            // Ends the editing without a change, so the next kind starts from the same label on
            // the map.
            Key(WXK_ESCAPE);
            ASSERT_FALSE(label->IsEditing());
            view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, true, true, false);
            Pump(60);
        }
    }
}

TEST_F(LabelTool, EditingMovesTheCaretExtendsCutsAndPastesThroughTheSystemClipboard)
{
    CLandmassItem* island = Island();
    CLabelItem* north = NewLabel(wxPoint(250, 70), "Northwood", island);
    ASSERT_NE(north, nullptr);
    CLabelItem* south = NewLabel(wxPoint(250, 150), "Southmere", island);
    ASSERT_NE(south, nullptr);
    Baseline();
    const wxString undo = doc->GetUndoString();

    // the first click opens the label as a copy in the temporary label
    Click(Inside(north, 0.2f));
    EXPECT_TRUE(label->IsValidRenderBitmap());
    EXPECT_TRUE(label->IsEditing());
    EXPECT_EQ(label->GetItemID(), north->GetItemID());
    EXPECT_EQ(label->GetText(), "Northwood");
    EXPECT_TRUE(north->IsSelected());
    EXPECT_TRUE(view->IsCaretTimerRunning());

    // a click inside moves the caret and finishes nothing; Shift+click extends the selection
    Click(Inside(north, 0.3f));
    const int anchor = label->GetSelectionPosition();
    EXPECT_GT(anchor, 0);
    EXPECT_EQ(label->GetSelectionAnchor(), anchor);
    EXPECT_TRUE(label->IsEditing());
    ShiftClick(Inside(north, 0.8f));
    const int caret = label->GetSelectionPosition();
    // At least two characters are selected, and the caret stops short of the end of the nine
    // letters. That leaves text on both sides of the cut, so a cut that takes too much or too
    // little is noticed.
    EXPECT_GT(caret, anchor + 1);
    EXPECT_LT(caret, 9);
    EXPECT_EQ(label->GetSelectionAnchor(), anchor) << "the anchor stays";
    const wxString selected = wxString("Northwood").Mid(size_t(anchor), size_t(caret - anchor));
    EXPECT_EQ(label->GetSelectedText(), selected);

    // Cut: exactly the selection goes to the system clipboard and leaves no character behind
    Command(8025);
    EXPECT_EQ(ClipboardText(), selected);
    // The expected texts are built from the positions read back, because the exact ones depend on
    // the font. An anchor of 3 and a caret of 7 select "thwo", leave "Norod" and, after pasting at
    // the end, give "Norodthwo".
    const wxString rest = wxString("Northwood").Left(size_t(anchor)) + wxString("Northwood").Mid(size_t(caret));
    EXPECT_EQ(label->GetText(), rest);
    EXPECT_EQ(label->GetSelectionPosition(), anchor);

    // Paste at the end of the text
    Key(WXK_END);
    ASSERT_EQ(label->GetSelectionPosition(), int(rest.length()));
    Command(5033);
    EXPECT_EQ(label->GetText(), rest + selected);
    EXPECT_EQ(north->GetText(), "Northwood") << "the map's label is untouched while edited";
    EXPECT_EQ(island->lists[ITEM_LABEL].size(), 2u);
    EXPECT_EQ(doc->GetUndoString(), undo) << "editing records no step";

    // Escape puts the text back and ends the editing; with nothing changed there is no step to
    // undo
    Key(WXK_ESCAPE);
    ASSERT_EQ(island->lists[ITEM_LABEL].size(), 2u);
    // The same object is still first in the list, so Escape wrote into the existing label and did
    // not replace it.
    EXPECT_EQ(island->lists[ITEM_LABEL][0], north);
    EXPECT_EQ(north->GetText(), "Northwood");
    EXPECT_FALSE(north->IsEditing());
    EXPECT_FALSE(north->IsSelected());
    EXPECT_EQ(doc->GetUndoString(), undo);
    EXPECT_FALSE(IsStarted());
}

TEST_F(LabelTool, ADragInsideTheEditedLabelSelectsAsThePointerMoves)
{
    CLabelItem* north = NewLabel(wxPoint(60, 100), "Northwood", base);
    ASSERT_NE(north, nullptr);
    // The first click only opens the label. The press that starts the drag must be a second one,
    // made while the label is already being edited.
    Click(Inside(north, 0.5f));
    ASSERT_TRUE(label->IsEditing());
    sim.MouseMove(window->ClientToScreen(Inside(north, 0.15f)));
    Pump(40);
    sim.MouseDown();
    Pump(40);
    // Read while the button is still down and before any movement: the press alone puts caret and
    // anchor on the same character.
    const int anchor = label->GetSelectionAnchor();
    EXPECT_EQ(label->GetSelectionPosition(), anchor);
    // Moves in several steps with the events handled after each, so the view sees a real drag and
    // not one jump.
    for (float f : {0.4f, 0.6f, 0.85f}) {
        sim.MouseMove(window->ClientToScreen(Inside(north, f)));
        Pump(40);
    }
    EXPECT_GT(label->GetSelectionPosition(), anchor + 2) << "the caret follows the drag before the release";
    EXPECT_EQ(label->GetSelectionAnchor(), anchor);
    sim.MouseUp();
    Pump(40);
    EXPECT_EQ(label->GetSelectedText(),
              wxString("Northwood").Mid(size_t(anchor), size_t(label->GetSelectionPosition() - anchor)));
}

TEST_F(LabelTool, FinishingAnEditWritesTheLabelBackInItsPlaceWithOneStep)
{
    CLandmassItem* island = Island();
    CLabelItem* north = NewLabel(wxPoint(250, 70), "Northwood", island);
    CLabelItem* south = NewLabel(wxPoint(250, 150), "Southmere", island);
    ASSERT_NE(north, nullptr);
    ASSERT_NE(south, nullptr);
    const int id = north->GetItemID();
    Baseline();
    const wxString undo = doc->GetUndoString();

    Click(Inside(north, 0.5f));
    ASSERT_TRUE(label->IsEditing());
    // With the whole text selected, the first typed letter replaces it and the rest follow, so no
    // part of the old name remains.
    label->SelectAll();
    Type("Eastfold");
    EXPECT_EQ(label->GetText(), "Eastfold");
    Click(wxPoint(40, 300));

    ASSERT_EQ(island->lists[ITEM_LABEL].size(), 2u) << "one label, not a second one";
    EXPECT_TRUE(base->lists[ITEM_LABEL].empty());
    EXPECT_EQ(island->lists[ITEM_LABEL][0], north) << "in its place";
    EXPECT_EQ(island->lists[ITEM_LABEL][1], south);
    EXPECT_EQ(north->GetText(), "Eastfold");
    EXPECT_EQ(north->GetItemID(), id);
    EXPECT_FALSE(north->IsEditing());
    EXPECT_EQ(doc->GetUndoString(), "Undo Edit Text Label");
    const std::vector<CLayersItem> renamed = events.Of(UWM_LAYERS_NAMECHANGE);
    // A finished edit is reported as one change of name, with landmass 1 and item 0 pointing to
    // the label's old place. An added item would make the layers list show the label twice, hence
    // the check that no such event came.
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].GetItemName(), "Eastfold");
    EXPECT_EQ(renamed[0].GetLandmassPosition(), 1);
    EXPECT_EQ(renamed[0].GetItemPosition(), 0);
    EXPECT_EQ(renamed[0].GetItemType(), ITEM_LABEL);
    EXPECT_TRUE(events.Of(UWM_LAYERS_ADD_ITEM).empty());
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 1);
    EXPECT_FALSE(IsStarted());

    // one step: undone once, the text before the edit is back
    doc->DocVarsUndo();
    EXPECT_EQ(doc->GetUndoString(), undo);
    auto* restored =
        static_cast<CLabelItem*>(doc->DocVarsGetPointer()->m_landmasses.back()->lists[ITEM_LABEL][0]);
    EXPECT_EQ(restored->GetText(), "Northwood");
}

TEST_F(LabelTool, AnEditedLabelDeletedToNothingKeepsItsTextAndShowsAgain)
{
    CLandmassItem* island = Island();
    CLabelItem* north = NewLabel(wxPoint(250, 70), "Ford", island);
    ASSERT_NE(north, nullptr);
    Baseline();
    const wxString undo = doc->GetUndoString();
    Click(Inside(north, 0.5f));
    ASSERT_TRUE(label->IsEditing());
    label->SelectAll();
    // Backspace with a selection removes the selection, here all four letters at once.
    Key(WXK_BACK);
    ASSERT_EQ(label->GetText(), "");
    // A new label finished without text is dropped, but one opened from the map must survive: it
    // keeps its old text, no step is recorded, and its editing mark has to be taken off.
    Click(wxPoint(40, 300));
    ASSERT_EQ(island->lists[ITEM_LABEL].size(), 1u);
    EXPECT_EQ(north->GetText(), "Ford");
    EXPECT_FALSE(north->IsEditing()) << "drawn on the map again";
    EXPECT_EQ(doc->GetUndoString(), undo);
    EXPECT_FALSE(IsStarted());
}

TEST_F(LabelTool, EscapeOnANewLabelDoesNotTakeTheTextOfTheLabelFinishedBefore)
{
    CLabelItem* first = NewLabel(wxPoint(60, 100), "Alpha", base);
    ASSERT_NE(first, nullptr);
    // Both labels are typed into the same temporary label, so text or an ID left over from the
    // first could reach the second.
    Click(wxPoint(60, 200));
    Type("Beta");
    Key(WXK_ESCAPE);
    ASSERT_EQ(base->lists[ITEM_LABEL].size(), 2u);
    EXPECT_EQ(first->GetText(), "Alpha");
    EXPECT_EQ(static_cast<CLabelItem*>(base->lists[ITEM_LABEL][1])->GetText(), "Beta");
    // A different ID shows that the second label was added as an item of its own and not taken for
    // an edit of the first.
    EXPECT_NE(base->lists[ITEM_LABEL][1]->GetItemID(), first->GetItemID());
}

TEST_F(LabelTool, APathLabelEndedWithOneGuidePointIsClearedAndWithTwoTakesText)
{
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_PATH;
    // Selecting the tool again after the change of kind starts the temporary label afresh as a
    // path label.
    view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, true, true, false);
    Baseline();
    Click(wxPoint(60, 260));
    EXPECT_TRUE(label->IsStartingPointValid());
    EXPECT_EQ(label->GetLabelType(), LABEL_TYPE_PATH);
    // A right click ends the guide. One point gives no line for the text to run along, so
    // everything is cleared and the path is not marked as finished.
    Click(wxPoint(60, 260), wxMOUSE_BTN_RIGHT);
    EXPECT_FALSE(IsStarted()) << "one guide point: cleared";
    EXPECT_FALSE(label->IsLabelPathFinished());

    Click(wxPoint(40, 250));
    Click(wxPoint(250, 270));
    // With two points the same right click finishes the guide but keeps the label, and typing
    // begins. The label enters the map only with the later left click.
    Click(wxPoint(250, 270), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(label->IsLabelPathFinished());
    EXPECT_TRUE(view->IsCaretTimerRunning());
    Type("Road");
    EXPECT_EQ(label->GetText(), "Road");
    Click(wxPoint(150, 100));
    ASSERT_EQ(base->lists[ITEM_LABEL].size(), 1u);
    auto* made = static_cast<CLabelItem*>(base->lists[ITEM_LABEL][0]);
    EXPECT_EQ(made->GetLabelType(), LABEL_TYPE_PATH);
    EXPECT_EQ(made->GetText(), "Road");
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Label");
    EXPECT_FALSE(IsStarted());
}

TEST_F(LabelTool, AFollowingGuideRunsAlongTheCoastBetweenTwoClicks)
{
    CLandmassItem* island = Island();
    CLabelToolSettings& settings = GetViewHost().tools.label;
    settings.LabelKind = LABEL_TYPE_PATH;
    settings.Following = true;
    view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, true, true, false);
    // The point lies 1 pixel inside the island's top edge at y = 30, and the second one, at x =
    // 438, lies 2 pixels inside the right edge at x = 440. Following the coast between them has to
    // pass the corner (440, 30).
    Click(wxPoint(300, 31));
    // the preview follows the coast round the corner to the pointer
    sim.MouseMove(window->ClientToScreen(wxPoint(438, 150)));
    Pump(80);
    ASSERT_GT(label->GetPreviewSegment()->GetPointCount(), 0);
    Click(wxPoint(438, 150));
    GraphicsPath* guide = label->GetItemPath();
    // The array is sized from the path's own point count, because GetPathPoints() fills a buffer
    // supplied by the caller.
    std::vector<PointF> points(static_cast<size_t>(guide->GetPointCount()));
    guide->GetPathPoints(points.data(), INT(points.size()));
    // A point within 1 pixel of the corner in both directions is enough, so the check does not
    // depend on how many points the guide has or where the others lie.
    const bool corner = std::any_of(points.begin(), points.end(), [](PointF p) {
        return std::fabs(p.X - 440.0f) < 1.0f && std::fabs(p.Y - 30.0f) < 1.0f;
    });
    EXPECT_TRUE(corner) << "the guide turns the island's corner";
    EXPECT_TRUE(island->lists[ITEM_LABEL].empty());

    // without following the same clicks draw a straight guide
    Click(wxPoint(300, 31), wxMOUSE_BTN_RIGHT);
    view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, true, true, false);
    settings.Following = false;
    Click(wxPoint(300, 31));
    Click(wxPoint(438, 150));
    EXPECT_EQ(label->GetItemPath()->GetPointCount(), 2);
}

TEST_F(LabelTool, TheCursorTellsLabelsFromGround)
{
    CLabelItem* north = NewLabel(wxPoint(60, 100), "Mill", base);
    ASSERT_NE(north, nullptr);
    CAppData* data = view->GetAppData();
    // The hover handler is called directly with map points, so neither the pointer nor any waiting
    // is involved and the cursor type can be read at once.
    view->ProcessLabelDrawMouseOver(PointF(150, 300));
    EXPECT_EQ(data->m_nCursorType, CURSOR_CHAR);
    const RectF b = north->GetRotatedBounds();
    view->ProcessLabelDrawMouseOver(PointF(b.X + b.Width / 2, b.Y + b.Height / 2));
    EXPECT_EQ(data->m_nCursorType, CURSOR_CHAR_2);
    // drawing a guide path: the cross over ground, the text cursor over a label
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_PATH;
    // The kind is read from the settings at each call: the change takes effect without selecting
    // the tool again. Over a label the cursor is the same for both kinds, only the one over ground
    // differs.
    view->ProcessLabelDrawMouseOver(PointF(150, 300));
    EXPECT_EQ(data->m_nCursorType, CURSOR_CROSS);
    view->ProcessLabelDrawMouseOver(PointF(b.X + b.Width / 2, b.Y + b.Height / 2));
    EXPECT_EQ(data->m_nCursorType, CURSOR_CHAR_2);
    // off the map no landmass holds the point
    view->ProcessLabelDrawMouseOver(PointF(-50, -50));
    EXPECT_EQ(data->m_nCursorType, CURSOR_CROSS);
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
    view->ProcessLabelDrawMouseOver(PointF(-50, -50));
    EXPECT_EQ(data->m_nCursorType, CURSOR_CHAR);
}

} // namespace
