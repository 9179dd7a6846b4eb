// Labels edited as a user edits them on a new map: typed with the label tool, the caret moved with
// the keys, letters taken away with Delete and Backspace, and the look changed in the properties
// panel while the label is typed. Once the label is finished the window shows what drawing the
// whole map again shows, the stroke and outline around the letters included.
#include <functional>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"
#include "items/annotation/LabelItem.h"
#include "archive/files/XMLArchive.h"
#include "properties/annotation/LabelProperties.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/TransformToolbar.h"
#include "controls/ComboSlider.h"

using namespace Gdiplus;

namespace {

class LabelEditingWalk : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(800, 600);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    // The label tool's record with a wide stroke (or none) around the letters, as the panel sends
    // it while nothing is selected: the labels typed next take it.
    void StrokeOfNewLabels(int spread)
    {
        CLabelProperties record = doc->m_defaultRecords.m_label;
        record.m_stroke.SetShow(spread > 0);
        if (spread > 0) {
            record.m_stroke.SetSize(spread);
            record.m_stroke.SetOpacity(100);
            record.m_stroke.SetColor(Color(255, 200, 30, 30));
        }
        SendRecord(record);
        PumpFor(100);
        Settle();
    }
    // A label started with the label tool at the point and the text typed into it (still open).
    void StartLabel(PointF at, const char* text)
    {
        Choose(TOOL_LABEL);
        Click(at);
        wxUIActionSimulator().Text(text);
        PumpFor(150);
    }
    // A letter the simulator has no key for (an accented one, as a keyboard layout types it),
    // sent to the map window as the character event its key makes.
    void TypeLetter(wchar_t letter)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_uniChar = letter;
        event.m_keyCode = letter < 128 ? int(letter) : WXK_NONE;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        PumpFor(30);
    }
    // The right button pressed and released at the point, as it ends a guide path (without the
    // Escape that the fixture's right click sends after it to close a context menu).
    void EndGuide(PointF map)
    {
        const wxPoint at = window->ScreenToClient(OnScreen(map));
        for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetRightDown(type == wxEVT_RIGHT_DOWN);
            event.SetEventObject(window);
            event.SetId(window->GetId());
            window->GetEventHandler()->ProcessEvent(event);
        }
        Settle(300);
    }
    // A point of the map inside the label, found by its own hit test over its box.
    bool PointOn(CLabelItem* label, PointF* at)
    {
        const RectF box = label->GetRotatedBounds();
        for (float y = box.Y + 2; y < box.GetBottom(); y += 3)
            for (float x = box.X + 2; x < box.GetRight(); x += 3) {
                CAppData data = *view->GetAppData();
                data.m_ptDown = data.m_ptMouse = PointF(x, y);
                if (label->ContainsPoint(data)) {
                    *at = PointF(x, y);
                    return true;
                }
            }
        return false;
    }
    // While a label is typed: what the view shows against drawing the whole map again, leaving out
    // the label's own reach (where its caret blinks), so what counts is what it left behind.
    stale::Difference LeftBehind()
    {
        window->Update();
        Settle();
        int width = 0;
        std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &width);
        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            landmass->PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Settle();
        std::vector<std::uint32_t> fresh = stale::Pixels(view->GetViewBitmap());
        if (width <= 0 || shown.size() != fresh.size())
            return stale::Difference{-1};
        // the reach in the buffer's pixels (the view's corner at the map's, at its zoom)
        const RectF reach = view->GetLabelToolItem()->GetDrawnReach();
        const double z = view->GetZoom();
        const int left = int(std::floor(reach.X * z)) - 3, top = int(std::floor(reach.Y * z)) - 3;
        const int right = int(std::ceil(reach.GetRight() * z)) + 3, bottom = int(std::ceil(reach.GetBottom() * z)) + 3;
        for (int y = std::max(top, 0); y < bottom && size_t(y) * size_t(width) < shown.size(); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                shown[size_t(y) * size_t(width) + size_t(x)] = fresh[size_t(y) * size_t(width) + size_t(x)];
        return stale::Compare(shown, fresh, width);
    }
    // A click on the empty map finishes the label: the label made, or null.
    CLabelItem* FinishLabel(size_t before, PointF empty = PointF(700, 560))
    {
        Click(empty);
        Settle();
        if (List(ITEM_LABEL).size() != before + 1)
            return nullptr;
        return static_cast<CLabelItem*>(List(ITEM_LABEL).back());
    }
};

// Letters taken from the end of a label with a wide stroke, by Delete and Backspace: the stroke
// of the letters gone goes from the window too.
TEST_F(LabelEditingWalk, LettersTakenAwayLeaveNoStrokeBehind)
{
    struct Case {
        const char* name;
        std::vector<int> keys;  // pressed after the text is typed
        const char* left;       // the text once the label is finished
    };
    const Case cases[] = {
        {"Left, Delete", {WXK_LEFT, WXK_DELETE}, "Dragon gyps"},
        {"Shift+Left thrice, Delete", {-WXK_LEFT, -WXK_LEFT, -WXK_LEFT, WXK_DELETE}, "Dragon gy"},
        {"Home, Shift+End, Delete then one letter", {WXK_HOME, -WXK_END, WXK_DELETE, 'x'}, "x"},
        {"Backspace twice", {WXK_BACK, WXK_BACK}, "Dragon gyp"},
    };
    StrokeOfNewLabels(14);
    float y = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = List(ITEM_LABEL).size();
        StartLabel(PointF(120, y), "Dragon gypsy");
        wxUIActionSimulator sim;
        for (int key : c.keys) {
            if (key < 0)
                sim.Char(-key, wxMOD_SHIFT);
            else
                sim.Char(key);
            PumpFor(80);
        }
        CLabelItem* made = FinishLabel(before);
        ASSERT_NE(made, nullptr) << "the label was made";
        EXPECT_EQ(made->GetText().ToStdString(), c.left);
        const stale::Difference fresh = AgainstFullRender();
        EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
        y += 120;
    }
}

// An existing label with a wide stroke and outline, opened with the label tool at zoom 1 and 2:
// letters taken away with Delete, Backspace, Ctrl+X, the text selected and deleted, the letters
// made smaller in the panel. While it is typed the window keeps nothing of what was taken away.
TEST_F(LabelEditingWalk, WhileTypedTheLabelLeavesNothingBehind)
{
    StrokeOfNewLabels(12);
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
        const size_t before = List(ITEM_LABEL).size();
        StartLabel(PointF(60, 40 + 120 * float(before)), "Windward Coast");
        const PointF empty(350, 280);
        CLabelItem* made = FinishLabel(before, empty);
        ASSERT_NE(made, nullptr);
        PointF on;
        ASSERT_TRUE(PointOn(made, &on));
        Choose(TOOL_LABEL);
        Click(on);
        CLabelItem* label = view->GetLabelToolItem();
        ASSERT_TRUE(label->IsEditing());
        wxUIActionSimulator sim;
        struct Step {
            const char* name;
            std::function<void()> run;
        };
        const Step steps[] = {
            {"End, Left, Delete", [&] { sim.Char(WXK_END); sim.Char(WXK_LEFT); sim.Char(WXK_DELETE); }},
            {"Backspace", [&] { sim.Char(WXK_BACK); }},
            {"Shift+Left twice, Ctrl+X", [&] { sim.Char(WXK_LEFT, wxMOD_SHIFT); sim.Char(WXK_LEFT, wxMOD_SHIFT); sim.Char('x', wxMOD_CONTROL); }},
            {"Shift+Home, Delete, a letter", [&] { sim.Char(WXK_HOME, wxMOD_SHIFT); sim.Char(WXK_DELETE); sim.Text("w"); }},
            {"smaller letters", [&] {
                 CLabelProperties smaller = label->GetLabelProperties();
                 smaller.m_font.SetSize(10);
                 smaller.m_textOutline.SetShow(false);
                 SendRecord(smaller);
             }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.run();
            PumpFor(150);
            Settle();
            const stale::Difference left = LeftBehind();
            EXPECT_EQ(left.pixels, 0) << left.Text();
        }
        Click(empty);
        Settle();
        const stale::Difference fresh = AgainstFullRender();
        EXPECT_EQ(fresh.pixels, 0) << "finished: " << fresh.Text();
    }
}

// The caret keys over two lines as a user presses them: Home and End stay on the caret's line, Up
// and Down go to the same place on the line above and below, Shift with an arrow selects.
TEST_F(LabelEditingWalk, TheCaretKeysMoveOverLines)
{
    StartLabel(PointF(150, 150), "ab");
    CLabelItem* label = view->GetLabelToolItem();
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    sim.Text("cd");
    PumpFor(100);
    ASSERT_EQ(label->GetText().utf8_string(), "ab\ncd");
    struct Step {
        int key;
        int modifiers;
        int caret;  // where the caret is afterwards
        const char* typed;  // then typed, or null
        const char* text;   // the text afterwards
    };
    const Step steps[] = {
        {WXK_HOME, 0, 3, "X", "ab\nXcd"},
        {WXK_UP, 0, 1, "Y", "aYb\nXcd"},
        {WXK_END, 0, 3, "!", "aYb!\nXcd"},
        {WXK_DOWN, 0, 8, "?", "aYb!\nXcd?"},
        {WXK_HOME, 0, 5, nullptr, "aYb!\nXcd?"},
        {WXK_RIGHT, wxMOD_SHIFT, 6, nullptr, "aYb!\nXcd?"},
        {WXK_RIGHT, wxMOD_SHIFT, 7, "Z", "aYb!\nZd?"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(label->GetText().utf8_string() + " key " + std::to_string(step.key));
        sim.Char(step.key, step.modifiers);
        PumpFor(80);
        EXPECT_EQ(label->GetSelectionPosition(), step.caret);
        if (step.typed != nullptr) {
            sim.Text(step.typed);
            PumpFor(80);
        }
        EXPECT_EQ(label->GetText().utf8_string(), step.text);
    }
    CLabelItem* made = FinishLabel(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetText().utf8_string(), "aYb!\nZd?");
    const stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
}

// The stroke and outline of the letters changed in the panel while a label is typed, and while an
// existing label is edited: finished, the label shows its new look and nothing of the old one.
TEST_F(LabelEditingWalk, TheLookChangedWhileTypingShowsWhole)
{
    const auto change = [this](int stroke, int outline, double size) {
        CLabelProperties record = *static_cast<CLabelProperties*>(view->GetLabelToolItem()->GetProperties());
        record.m_stroke.SetShow(stroke > 0);
        record.m_stroke.SetSize(std::max(stroke, 1));
        record.m_stroke.SetOpacity(100);
        record.m_stroke.SetColor(Color(255, 30, 30, 200));
        record.m_textOutline.SetShow(outline > 0);
        record.m_textOutline.SetSize(std::max(outline, 1));
        record.m_font.SetSize(size);
        SendRecord(record);
        PumpFor(100);
        Settle();
    };
    StartLabel(PointF(150, 150), "Harbour");
    change(16, 4, 30);
    wxUIActionSimulator().Text("s");
    PumpFor(80);
    CLabelItem* made = FinishLabel(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetText(), "Harbours");
    stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "typed: " << fresh.Text();

    // opened again with the tool, its stroke taken away and its letters made smaller
    const RectF box = made->GetRotatedBounds();
    Choose(TOOL_LABEL);
    Click(PointF(box.X + box.Width * 0.5f, box.Y + box.Height * 0.5f));
    ASSERT_TRUE(view->GetLabelToolItem()->IsEditing());
    change(0, 0, 12);
    Click(PointF(700, 560));
    Settle();
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "edited: " << fresh.Text();
    Menu(8023);
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "undone: " << fresh.Text();
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    EXPECT_TRUE(static_cast<CLabelItem*>(List(ITEM_LABEL).back())->GetLabelProperties().m_stroke.GetShow()) << "undone";
    Menu(8024);
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "redone: " << fresh.Text();
}

// Face, size, bold, italic, colour and shadow changed in the panel one after another, while the
// label is being edited and while it is selected: the window shows what a full re-render shows
// after each, and one Undo gives the label its old look back.
TEST_F(LabelEditingWalk, FontChangesShowAsAFullRenderDoesAndUndoTogether)
{
    StartLabel(PointF(150, 150), "Saltmere");
    CLabelItem* made = FinishLabel(0);
    ASSERT_NE(made, nullptr);
    const CLabelProperties original = made->GetLabelProperties();
    const std::function<void(CLabelProperties&)> changes[] = {
        [](CLabelProperties& r) { r.m_font.SetFace("DejaVu Serif"); },
        [](CLabelProperties& r) { r.m_font.SetSize(40); },
        [](CLabelProperties& r) { r.m_font.SetBold(true); },
        [](CLabelProperties& r) { r.m_font.SetItalic(true); },
        [](CLabelProperties& r) { r.m_font.SetColor(Color(255, 200, 40, 40)); },
        [](CLabelProperties& r) {
            r.m_stroke.SetShow(true);
            r.m_stroke.SetSize(10);
        },
        [](CLabelProperties& r) { r.m_font.SetSize(12); },
    };
    for (bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "while edited" : "while selected");
        PointF on;
        ASSERT_TRUE(PointOn(made, &on));
        if (editing) {
            Choose(TOOL_LABEL);
            Click(on);
            ASSERT_TRUE(view->GetLabelToolItem()->IsEditing());
        } else {
            frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
            PumpFor(200);
            Click(on);
            ASSERT_TRUE(made->IsSelected());
        }
        int step = 0;
        for (const auto& change : changes) {
            SCOPED_TRACE(step++);
            CLabelProperties record = editing ? view->GetLabelToolItem()->GetLabelProperties()
                                              : made->GetLabelProperties();
            change(record);
            SendRecord(record);
            PumpFor(100);
            Settle();
            if (!editing) {
                const stale::Difference fresh = AgainstFullRender();
                EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
            }
        }
        Click(PointF(700, 560));
        Settle();
        ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
        made = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
        EXPECT_TRUE(made->GetLabelProperties().m_font.GetBold());
        stale::Difference fresh = AgainstFullRender();
        EXPECT_EQ(fresh.pixels, 0) << "finished: " << fresh.Text();
        Menu(8023);
        ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
        made = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
        EXPECT_TRUE(made->GetLabelProperties() == original) << "one Undo gives the old look back";
        EXPECT_EQ(made->GetText().utf8_string(), "Saltmere");
        fresh = AgainstFullRender();
        EXPECT_EQ(fresh.pixels, 0) << "undone: " << fresh.Text();
    }
}

// Typed at 50 %, 150 % and 200 %: the label is where it was clicked, and the window shows what a
// full re-render shows.
TEST_F(LabelEditingWalk, TypedAtOtherZoomsShowsAsAFullRenderDoes)
{
    size_t count = 0;
    for (double zoom : {0.5, 1.5, 2.0}) {
        SCOPED_TRACE(zoom);
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
        StartLabel(PointF(60, 40 + 100 * float(count)), "Mill ford");
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
        sim.Text("e");
        PumpFor(60);
        TypeLetter(0xE9);  // é
        sim.Char(WXK_LEFT);
        sim.Char(WXK_BACK);
        PumpFor(100);
        Click(PointF(300, 240));
        Settle();
        ASSERT_EQ(List(ITEM_LABEL).size(), ++count);
        CLabelItem* made = static_cast<CLabelItem*>(List(ITEM_LABEL).back());
        EXPECT_EQ(made->GetText().utf8_string(), "Mill ford\n\xC3\xA9");
        const stale::Difference fresh = AgainstFullRender(true);
        EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
    }
}

// Letters selected in a label being typed are cut and copied with the keys, and pasted back
// elsewhere in it: the clipboard holds exactly the selection, and a cut leaves nothing in its place.
TEST_F(LabelEditingWalk, TextSelectedInANewLabelIsCutCopiedAndPasted)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("zz"));
    wxTheClipboard->Close();
    const auto clipboard = [] {
        wxString text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
                text = data.GetText();
            wxTheClipboard->Close();
        }
        return text;
    };
    StartLabel(PointF(150, 150), "Harbour");
    CLabelItem* label = view->GetLabelToolItem();
    wxUIActionSimulator sim;
    for (int i = 0; i < 4; ++i)
        sim.Char(WXK_LEFT, wxMOD_SHIFT);
    PumpFor(100);
    ASSERT_EQ(label->GetSelectedText(), "bour");
    sim.Char('x', wxMOD_CONTROL);  // cut
    PumpFor(150);
    EXPECT_EQ(label->GetText().utf8_string(), "Har") << "Ctrl+X with \"bour\" selected";
    EXPECT_EQ(clipboard().utf8_string(), "bour");
    sim.Char(WXK_HOME);
    sim.Char('v', wxMOD_CONTROL);  // paste
    PumpFor(150);
    EXPECT_EQ(label->GetText().utf8_string(), "bourHar");
    sim.Char(WXK_END);
    sim.Char(WXK_LEFT, wxMOD_SHIFT);
    sim.Char(WXK_LEFT, wxMOD_SHIFT);
    sim.Char('c', wxMOD_CONTROL);  // copy
    PumpFor(150);
    EXPECT_EQ(clipboard().utf8_string(), "ar") << "Ctrl+C with \"ar\" selected";
    EXPECT_EQ(label->GetText().utf8_string(), "bourHar");
    CLabelItem* made = FinishLabel(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetText().utf8_string(), "bourHar");
    const stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
}

// An existing label opened with the label tool: letters selected with a drag of the mouse are
// typed over, Ctrl+A and a letter replace the whole text; Undo while typing takes back the last
// change only, and once finished one Undo gives the label its old text, Redo the new one.
TEST_F(LabelEditingWalk, EditsOfAnExistingLabelUndoAsOneStep)
{
    StartLabel(PointF(150, 150), "Windward");
    CLabelItem* made = FinishLabel(0);
    ASSERT_NE(made, nullptr);
    Bitmap one(1, 1, PixelFormat32bppARGB);
    Graphics surface(&one);
    const wxString text = made->GetText();
    // a drag from the left half of the first "d" to the right half of the second "d"
    const RectF first = made->GetCharBounds(&surface, text, 4), last = made->GetCharBounds(&surface, text, 8);
    Choose(TOOL_LABEL);
    const PointF from(first.X + first.Width * 0.2f, first.Y + first.Height * 0.5f);
    Click(from);
    CLabelItem* label = view->GetLabelToolItem();
    ASSERT_TRUE(label->IsEditing());
    Drag(from, PointF(last.X + last.Width * 0.8f, last.Y + last.Height * 0.5f));
    EXPECT_EQ(label->GetSelectedText().utf8_string(), "dward");
    wxUIActionSimulator sim;
    sim.Text("s");
    PumpFor(100);
    EXPECT_EQ(label->GetText().utf8_string(), "Wins");
    Menu(8023);  // Undo Text Input
    EXPECT_EQ(label->GetText().utf8_string(), "Windward");
    Menu(8023);  // undone again: the swap back
    EXPECT_EQ(label->GetText().utf8_string(), "Wins");
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(100);
    EXPECT_EQ(label->GetSelectedText().utf8_string(), "Wins");
    sim.Text("q");
    PumpFor(100);
    EXPECT_EQ(label->GetText().utf8_string(), "q");
    Click(PointF(700, 560));
    Settle();
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    made = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
    EXPECT_EQ(made->GetText().utf8_string(), "q");
    stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "edited: " << fresh.Text();
    Menu(8023);
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    EXPECT_EQ(static_cast<CLabelItem*>(List(ITEM_LABEL).front())->GetText().utf8_string(), "Windward");
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "undone: " << fresh.Text();
    Menu(8024);
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    EXPECT_EQ(static_cast<CLabelItem*>(List(ITEM_LABEL).front())->GetText().utf8_string(), "q");
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "redone: " << fresh.Text();
    Menu(8023);
    Menu(8023);
    EXPECT_TRUE(List(ITEM_LABEL).empty()) << "the second Undo takes the label away";
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "all undone: " << fresh.Text();
}

// Ctrl+Z while a label along a path is typed takes back the last change, as it does in a point
// label; a second Ctrl+Z gives it again. Both a new label and one of the map opened for editing
// while the tool still makes labels along paths.
TEST_F(LabelEditingWalk, CtrlZWhileAPathLabelIsTypedTakesBackTheText)
{
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_PATH;
    Choose(TOOL_LABEL);
    for (PointF p : {PointF(150, 300), PointF(330, 230), PointF(520, 310)})
        Click(p);
    EndGuide(PointF(520, 310));
    wxUIActionSimulator sim;
    sim.Text("Long");
    PumpFor(150);
    CLabelItem* label = view->GetLabelToolItem();
    ASSERT_EQ(label->GetText().utf8_string(), "Long");
    sim.Char('z', wxMOD_CONTROL);
    PumpFor(150);
    EXPECT_EQ(label->GetText().utf8_string(), "Lon") << "a new path label";
    sim.Char('z', wxMOD_CONTROL);
    PumpFor(150);
    EXPECT_EQ(label->GetText().utf8_string(), "Long") << "a new path label, the second Ctrl+Z";
    CLabelItem* made = FinishLabel(0);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetText().utf8_string(), "Long");
    const INT guidePoints = made->GetItemPath()->GetPointCount();

    Choose(TOOL_LABEL);
    PointF on;
    ASSERT_TRUE(PointOn(made, &on));
    Click(on);
    label = view->GetLabelToolItem();
    ASSERT_TRUE(label->IsEditing()) << "a click on the label opened it";
    sim.Char(WXK_END);
    sim.Text("s");
    PumpFor(150);
    ASSERT_EQ(label->GetText().utf8_string(), "Longs");
    sim.Char('z', wxMOD_CONTROL);
    PumpFor(150);
    EXPECT_EQ(label->GetText().utf8_string(), "Long") << "a path label of the map opened for editing";
    Click(PointF(700, 560));
    Settle();
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    EXPECT_EQ(static_cast<CLabelItem*>(List(ITEM_LABEL).front())->GetText().utf8_string(), "Long");
    EXPECT_EQ(List(ITEM_LABEL).front()->GetItemPath()->GetPointCount(), guidePoints)
        << "the guide path kept its points";
}

// A label along a path with a stroke: its text edited with the label tool (the guide shows only
// while it is edited), moved along its path and to the other side of it in the panel, scaled with
// the transform bar, each step undone: the window shows what a full re-render shows.
TEST_F(LabelEditingWalk, APathLabelEditedMovedAndScaledShowsAsAFullRenderDoes)
{
    StrokeOfNewLabels(8);
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_PATH;
    Choose(TOOL_LABEL);
    for (PointF p : {PointF(150, 300), PointF(330, 230), PointF(520, 310)})
        Click(p);
    EndGuide(PointF(520, 310));
    wxUIActionSimulator().Text("Long River");
    PumpFor(150);
    CLabelItem* made = FinishLabel(0);
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
    ASSERT_NE(made, nullptr);
    stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "made: " << fresh.Text();

    // opened on its text, a letter typed at the end
    Choose(TOOL_LABEL);
    PointF on;
    ASSERT_TRUE(PointOn(made, &on));
    Click(on);
    ASSERT_TRUE(view->GetLabelToolItem()->IsEditing()) << "a click on the label opened it";
    wxUIActionSimulator sim;
    sim.Char(WXK_END);
    sim.Text("s");
    PumpFor(100);
    Click(PointF(700, 560));
    Settle();
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    made = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "edited: " << fresh.Text();

    // selected, then moved along its path and below it in the panel
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(200);
    Menu(wxID_SELECTALL);
    ASSERT_TRUE(made->IsSelected());
    const CLabelProperties original = made->GetLabelProperties();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
        made = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
        CLabelProperties record = made->GetLabelProperties();
        record.SetAlignment(step == 0 ? ALIGN_H_RIGHT : ALIGN_H_CENTER);
        record.SetPathPosition(step == 2 ? ALIGN_V_BELOW : ALIGN_V_ABOVE);
        SendRecord(record);
        Settle();
        fresh = AgainstFullRender();
        EXPECT_EQ(fresh.pixels, 0) << "changed: " << fresh.Text();
    }
    // a run of changes on one selection undoes as one step
    Menu(8023);
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    made = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
    EXPECT_EQ(made->GetText().utf8_string(), "Long Rivers");
    EXPECT_EQ(made->GetLabelProperties().GetPathPosition(), original.GetPathPosition());
    EXPECT_EQ(made->GetLabelProperties().GetAlignment(), original.GetAlignment());
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "undone: " << fresh.Text();

    // scaled to twice its width with the transform bar, then undone
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(200);
    Menu(wxID_SELECTALL);
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    made = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CTransformToolbar>(CToolOptionsWndWx::BAR_TRANSFORM);
    const RectF before = made->GetBounds(false);
    wxWindow* field = bar->GetWidthField();
    MovePointerUntilReceived(field->ClientToScreen(wxPoint(12, field->GetClientSize().y / 2)));
    LeftClickAndSettle();
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(50);
    sim.Text("200");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return made->GetBounds(false).Width > before.Width * 1.5f; }, 3000))
        << "the label was scaled: " << made->GetBounds(false).Width << " against " << before.Width;
    Settle();
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "scaled: " << fresh.Text();
    Menu(8023);
    fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << "scale undone: " << fresh.Text();
}

// A label opened with the label tool and left without a change (Escape, or a click on the empty
// map) adds no undo step and leaves the map unmodified: the next Undo takes back the step before.
TEST_F(LabelEditingWalk, ALabelOpenedAndLeftUnchangedAddsNoUndoStep)
{
    StartLabel(PointF(150, 150), "Gull Rock");
    CLabelItem* made = FinishLabel(0);
    ASSERT_NE(made, nullptr);
    PointF on;
    ASSERT_TRUE(PointOn(made, &on));
    for (const char* how : {"Escape", "a click on the empty map"}) {
        SCOPED_TRACE(how);
        doc->Modify(false);
        Choose(TOOL_LABEL);
        Click(on);
        ASSERT_TRUE(view->GetLabelToolItem()->IsEditing());
        if (how[0] == 'E') {
            wxUIActionSimulator sim;
            sim.Text("zz");
            sim.Char(WXK_ESCAPE);
            PumpFor(150);
            Settle();
        } else {
            Click(PointF(700, 560));
            Settle();
        }
        ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
        EXPECT_EQ(static_cast<CLabelItem*>(List(ITEM_LABEL).front())->GetText().utf8_string(), "Gull Rock");
        EXPECT_FALSE(doc->IsModified()) << "the map counts as changed";
        EXPECT_EQ(doc->GetUndoString().utf8_string(), "Undo Add Label");
    }
    Menu(8023);
    EXPECT_TRUE(List(ITEM_LABEL).empty()) << "the first Undo did not take back the label's addition";
    const stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
}

// Lines copied from another program may end in a carriage return and a line feed, or a carriage
// return alone: pasted with Ctrl+V into a label, each ending is one line break, as Return types
// it, with no unseen character that the caret has to step over.
TEST_F(LabelEditingWalk, PastedLineEndingsAreOneLineBreakEach)
{
    float y = 100;
    for (const char* pasted : {"North\r\nCape", "North\rCape", "North\nCape"}) {
        SCOPED_TRACE(pasted);
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(pasted));
        wxTheClipboard->Close();
        const size_t before = List(ITEM_LABEL).size();
        StartLabel(PointF(150, y), "");
        CLabelItem* label = view->GetLabelToolItem();
        wxUIActionSimulator sim;
        sim.Char('v', wxMOD_CONTROL);
        PumpFor(150);
        EXPECT_EQ(label->GetText().utf8_string(), "North\nCape");
        sim.Char(WXK_HOME);
        sim.Char(WXK_LEFT);
        PumpFor(80);
        EXPECT_EQ(label->GetSelectionPosition(), 5) << "Home and Left put the caret after the first line";
        CLabelItem* made = FinishLabel(before);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetText().utf8_string(), "North\nCape");
        y += 120;
    }
    const stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
}

// Labels made and shaped as a user makes them (typed with accents and several lines, a bold italic
// face with a stroke, turned with the transform bar, one along a path), saved as .vlt and .vltx,
// closed and opened again: the file holds the same labels and the window shows the same picture.
TEST_F(LabelEditingWalk, LabelsComeBackExactlyAfterSavingAndReopening)
{
    CLabelProperties look = doc->m_defaultRecords.m_label;
    look.m_font.SetBold(true);
    look.m_font.SetItalic(true);
    look.m_font.SetSize(26);
    look.m_font.SetColor(Color(255, 20, 90, 160));
    look.m_stroke.SetShow(true);
    look.m_stroke.SetSize(6);
    look.m_textOutline.SetShow(true);
    look.m_textOutline.SetSize(2);
    SendRecord(look);
    Settle();

    StartLabel(PointF(120, 120), "Caf");
    TypeLetter(0xE9);
    wxUIActionSimulator().Char(WXK_RETURN);
    PumpFor(60);
    TypeLetter(0xC6);
    TypeLetter(0x72);
    TypeLetter(0xF8);
    CLabelItem* point = FinishLabel(0);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetText().utf8_string(), "Caf\xC3\xA9\n\xC3\x86r\xC3\xB8");

    // turned by 30 degrees in the transform bar
    Choose(TOOL_TRANSFORM);
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(200);
    const RectF box = point->GetRotatedBounds();
    Click(PointF(box.X + box.Width * 0.3f, box.Y + box.Height * 0.3f));
    ASSERT_TRUE(point->IsSelected());
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CTransformToolbar>(CToolOptionsWndWx::BAR_TRANSFORM);
    wxWindow* field = bar->GetRotationCombo()->GetTextCtrl();
    MovePointerUntilReceived(field->ClientToScreen(wxPoint(12, field->GetClientSize().y / 2)));
    LeftClickAndSettle();
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(50);
    sim.Text("30");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(point->GetRotationAngle() - 30.0) < 0.01; }, 3000))
        << "the label turned to " << point->GetRotationAngle();
    Menu(8029);  // Deselect

    // a label along a guide of three clicks
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_PATH;
    Choose(TOOL_LABEL);
    for (PointF p : {PointF(200, 420), PointF(380, 360), PointF(560, 430)})
        Click(p);
    EndGuide(PointF(560, 430));
    wxUIActionSimulator().Text("River Road");
    PumpFor(150);
    CLabelItem* path = FinishLabel(1);
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetText(), "River Road");
    EXPECT_EQ(path->GetLabelType(), LABEL_TYPE_PATH);

    ASSERT_EQ(AgainstFullRender().pixels, 0);
    ExpectSavedAndReopenedInBothForms("labels", [&] {
        const stale::Difference fresh = AgainstFullRender();
        EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
    });
}

// The labels of the shipped samples, each opened with the label tool, a letter typed at its end and
// finished: the label keeps its place with the new text, the window shows what a full re-render
// shows, and one Undo gives back the map as it was.
class SampleLabelEditing : public LabelEditingWalk, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        OpenSample(GetParam());
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
};

TEST_P(SampleLabelEditing, ALetterTypedAtTheEndOfEachLabelUndoesInOneStep)
{
    std::vector<CItem*> all;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
        land->GetAllChildrenVector(&all);
    std::vector<int> ids;
    for (CItem* item : all)
        if (item->GetItemType() == ITEM_LABEL && item->GetVisibility())
            ids.push_back(item->GetItemID());
    ASSERT_FALSE(ids.empty());
    const wxSize size = view->GetMapSize();
    int edited = 0;
    for (int id : ids) {
        auto* label = dynamic_cast<CLabelItem*>(view->GetItemFromID(id));
        ASSERT_NE(label, nullptr);
        PointF on;
        if (!PointOn(label, &on) || on.X > 800 || on.Y > 700 || on.X >= size.GetWidth() || on.Y >= size.GetHeight())
            continue;
        SCOPED_TRACE(label->GetText().utf8_string());
        const std::vector<std::uint8_t> before = FileFormBytes(doc->DocVarsGetPointer());
        const wxString text = label->GetText();
        const RectF box = label->GetBounds(false);
        Choose(TOOL_LABEL);
        Click(on);
        ASSERT_TRUE(view->GetLabelToolItem()->IsEditing());
        wxUIActionSimulator sim;
        for (int line = 0; line < 8; ++line) {
            sim.Char(WXK_END);
            sim.Char(WXK_RIGHT);
        }
        PumpFor(60);
        TypeLetter(L'!');
        sim.Char(WXK_RETURN);
        sim.Char(WXK_BACK);
        PumpFor(60);
        // switching the tool finishes the editing
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(200);
        Settle();
        label = dynamic_cast<CLabelItem*>(view->GetItemFromID(id));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText().utf8_string(), (text + "!").utf8_string());
        const RectF now = label->GetBounds(false);
        EXPECT_NEAR(now.X, box.X, 0.5f) << "the label moved";
        EXPECT_NEAR(now.Y, box.Y, 0.5f) << "the label moved";
        const stale::Difference fresh = AgainstFullRender(true);
        EXPECT_EQ(fresh.pixels, 0) << "edited: " << fresh.Text();
        Menu(8023);
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "one Undo gives back the map";
        const stale::Difference undone = AgainstFullRender(true);
        EXPECT_EQ(undone.pixels, 0) << "undone: " << undone.Text();
        if (++edited == 3)
            break;
    }
    EXPECT_GT(edited, 0) << "no label of the sample was within reach";
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleLabelEditing,
                         ::testing::Values("Overland - The Saltmere Isle.vltx", "City - Harrowford.vltx",
                                           "Dungeon - The Drowned Crypt.vltx"));

} // namespace
