// Labels of different faces, sizes and styles, point labels and labels along paths, selected
// together and one value changed in their panel as a user changes it: the others keep their own
// values through the change, its undo and redo, saving and opening again, and the window shows
// what drawing the whole map again shows at 100, 150 and 300 %.
#include <wx/collpane.h>
#include <wx/combo.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"
#include "UserTyping.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "items/annotation/LabelItem.h"
#include "properties/annotation/LabelProperties.h"
#include "windows/PropertiesWndWx.h"

using Gdiplus::GraphicsPath;
using Gdiplus::INT;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// What a label's panel shows of it, compared as a whole.
struct LabelLook {
    std::string text, face;
    double size = 0;
    bool bold = false, italic = false, underlined = false;
    int opacity = 0, alignment = 0, position = 0;
    bool stroke = false, outline = false;
    bool operator==(const LabelLook&) const = default;
};

void PrintTo(const LabelLook& l, std::ostream* os)
{
    *os << "{" << l.text << ", " << l.face << " " << l.size << (l.bold ? " bold" : "") << (l.italic ? " italic" : "")
        << (l.underlined ? " underlined" : "") << ", opacity " << l.opacity << ", align " << l.alignment << ", position "
        << l.position << (l.stroke ? ", stroke" : "") << (l.outline ? ", outline" : "") << "}";
}

LabelLook LookOf(CItem* item)
{
    auto* label = static_cast<CLabelItem*>(item);
    const CLabelProperties r = label->GetLabelProperties();
    return {label->GetText().utf8_string(),
            r.m_font.GetFace().utf8_string(),
            r.m_font.GetSize(),
            r.m_font.GetBold(),
            r.m_font.GetItalic(),
            r.m_font.GetUnderlined(),
            r.GetOpacity(),
            int(r.GetAlignment()),
            int(r.GetPathPosition()),
            r.m_stroke.GetShow(),
            r.m_textOutline.GetShow()};
}

class LabelsEditedTogether : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(900, 700);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    // The look the label tool gives the labels typed next, as its panel sends it.
    void NextLook(const wxString& face, double size, bool bold, bool italic, bool stroke)
    {
        CLabelProperties record = doc->m_defaultRecords.m_label;
        record.m_font.SetFace(face);
        record.m_font.SetSize(size);
        record.m_font.SetBold(bold);
        record.m_font.SetItalic(italic);
        record.m_stroke.SetShow(stroke);
        if (stroke) {
            record.m_stroke.SetSize(5);
            record.m_stroke.SetOpacity(100);
        }
        SendRecord(record);
        PumpFor(100);
        Settle();
    }
    // A spot of the map near the window's bottom right corner, where no label is.
    PointF EmptySpot()
    {
        const wxSize size = window->GetClientSize();
        const PointF p = view->ViewToMapCoordinates(PointF(float(size.x - 30), float(size.y - 30)));
        return PointF(std::min(p.X, 880.0f), std::min(p.Y, 690.0f));
    }
    void PointLabel(PointF at, const char* text)
    {
        GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
        Choose(TOOL_LABEL);
        Click(at);
        wxUIActionSimulator().Text(text);
        PumpFor(150);
        Click(EmptySpot());
        Settle();
    }
    // A label along a guide of the clicks, ended with the right button.
    void PathLabel(const std::vector<PointF>& guide, const char* text)
    {
        GetViewHost().tools.label.LabelKind = LABEL_TYPE_PATH;
        Choose(TOOL_LABEL);
        for (PointF p : guide)
            Click(p);
        const wxPoint at = window->ScreenToClient(OnScreen(guide.back()));
        for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetRightDown(type == wxEVT_RIGHT_DOWN);
            event.SetEventObject(window);
            event.SetId(window->GetId());
            window->GetEventHandler()->ProcessEvent(event);
        }
        Settle(300);
        wxUIActionSimulator().Text(text);
        PumpFor(150);
        Click(EmptySpot());
        Settle();
        GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
    }
    template <class T>
    T* Control(int id)
    {
        wxWindow* panel = frame->m_propertiesWnd->GetShownPanel();
        return panel != nullptr ? dynamic_cast<T*>(panel->FindWindow(id)) : nullptr;
    }
    // The control's section opened and the panel scrolled to it, as a user reaches it.
    void Reach(wxWindow* control)
    {
        OpenSectionsHolding(control);
        for (wxWindow* up = control->GetParent(); up != nullptr; up = up->GetParent())
            if (auto* pane = dynamic_cast<wxScrolledWindow*>(up)) {
                const wxPoint at = pane->ScreenToClient(control->GetScreenPosition());
                int unitX = 1, unitY = 1, startX = 0, startY = 0;
                pane->GetScrollPixelsPerUnit(&unitX, &unitY);
                pane->GetViewStart(&startX, &startY);
                if (unitY > 0 && (at.y < 0 || at.y + control->GetSize().y > pane->GetClientSize().y)) {
                    pane->Scroll(-1, std::max(0, startY + (at.y - 40) / unitY));
                    PumpFor(100);
                    Settle();
                }
                break;
            }
    }
    void TypeNumber(int id, const char* text)
    {
        auto* field = Control<wxComboCtrl>(id);
        ASSERT_NE(field, nullptr) << "no number field " << id << " in the shown panel";
        Reach(field);
        ASSERT_TRUE(field->IsShownOnScreen());
        user::TypeInto(field, text);
        user::Tab();
        PumpFor(700);
        Settle();
    }
    void Press(int id)
    {
        wxWindow* toggle = Control<wxWindow>(id);
        ASSERT_NE(toggle, nullptr) << "no control " << id << " in the shown panel";
        Reach(toggle);
        user::ClickAt(toggle, wxPoint(toggle->GetClientSize().x / 2, toggle->GetClientSize().y / 2));
        PumpFor(700);
        Settle();
    }
    std::vector<LabelLook> Looks()
    {
        std::vector<LabelLook> looks;
        for (CItem* item : List(ITEM_LABEL))
            looks.push_back(LookOf(item));
        return looks;
    }
    void SelectAllLabels()
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(200);
        Menu(wxID_SELECTALL);
        Settle();
    }
};

TEST_F(LabelsEditedTogether, OneValueChangedKeepsEachLabelsOtherValues)
{
    NextLook("Liberation Serif", 20, false, true, false);
    PointLabel(PointF(120, 120), "Alder Ford");
    NextLook("Liberation Sans", 36, true, false, true);
    PointLabel(PointF(120, 260), "Birch");
    NextLook("Liberation Mono", 14, false, false, false);
    // drawn from right to left
    PathLabel({PointF(700, 520), PointF(520, 430), PointF(320, 520), PointF(140, 440)}, "Cedar Road runs far");
    NextLook("Liberation Sans", 28, true, true, true);
    PathLabel({PointF(500, 120), PointF(650, 100), PointF(800, 160)}, "Dune");
    ASSERT_EQ(List(ITEM_LABEL).size(), 4u);
    const std::vector<LabelLook> made = Looks();
    AgainstFullRenderAtEveryZoom("made");

    SelectAllLabels();
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 4u);
    ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_LABEL));
    const struct {
        const char* what;
        int id;
        const char* text;  // typed; else the control is pressed
        void (*change)(LabelLook&);
    } edits[] = {
        {"Opacity", 10802, "60", [](LabelLook& l) { l.opacity = 60; }},
        {"Underline", 10808, nullptr, [](LabelLook& l) { l.underlined = true; }},
        {"Align Right", 10811, nullptr, [](LabelLook& l) { l.alignment = int(ALIGN_H_RIGHT); }},
    };
    std::vector<LabelLook> expected = made;
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        const std::vector<LabelLook> lookBefore = Looks();
        if (edit.text != nullptr)
            TypeNumber(edit.id, edit.text);
        else
            Press(edit.id);
        for (LabelLook& l : expected)
            edit.change(l);
        EXPECT_EQ(Looks(), expected);
        AgainstFullRenderAtEveryZoom("changed");
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        Menu(8023);
        EXPECT_EQ(Looks(), lookBefore) << "undone";
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo gives back the map before";
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        EXPECT_EQ(Looks(), expected) << "redone";
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "the redo gives back the map after";
        AgainstFullRenderAtEveryZoom("redone");
        SelectAllLabels();
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 4u);
    }
    Menu(8023);
    expected = Looks();

    ASSERT_EQ(AgainstFullRender().pixels, 0);
    Menu(8029);  // Deselect
    ExpectSavedAndReopenedInBothForms("together", [&] {
        EXPECT_EQ(Looks(), expected);
        AgainstFullRenderAtEveryZoom("reopened");
    });
}

// Two edits in a label's panel, one after the other on the selected label (a toggle, a colour
// picked, a value typed): with nothing between they are one undo step, Undo takes both back and
// Redo gives both again; with a click on the label between, they are two steps, and the first
// Undo keeps the first edit.
TEST_F(LabelsEditedTogether, TwoPanelEditsAreOneStepUnlessAClickComesBetween)
{
    PointLabel(PointF(200, 200), "Alder Ford");
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(200);
    const RectF box = static_cast<CLabelItem*>(List(ITEM_LABEL).front())->GetRotatedBounds();
    const PointF onLabel(box.X + box.Width / 2, box.Y + box.Height / 2);
    const auto select = [&] {
        Click(onLabel);
        Settle();
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
        ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_LABEL));
    };
    const auto pick = [&](int id, const wxColour& colour) {
        auto* button = Control<wxColourPickerInvalidCtrl>(id);
        ASSERT_NE(button, nullptr) << "no colour button " << id << " in the shown panel";
        Reach(button);
        ASSERT_TRUE(button->IsShownOnScreen() && button->IsEnabled());
        button->SetColour(colour);
        wxColourPickerEvent changed(button, button->GetId(), colour);
        button->GetEventHandler()->ProcessEvent(changed);
        PumpFor(100);
        Settle();
    };
    // an edit: a toggle pressed, a number typed, or a colour picked
    struct Edit {
        int id;
        const char* text = nullptr;
        wxColour colour = wxNullColour;
    };
    const auto edit = [&](const Edit& e) {
        if (e.text != nullptr)
            TypeNumber(e.id, e.text);
        else if (e.colour.IsOk())
            pick(e.id, e.colour);
        else
            Press(e.id);
    };
    const auto bytes = [&] { return DocumentBytes(doc->DocVarsGetPointer()); };
    const struct {
        const char* what;
        Edit first, second;
    } runs[] = {
        {"Align Center, then the font colour", {10810}, {10816, nullptr, wxColour(0x62, 0xEE, 0xFD)}},
        {"Align Right, then the opacity typed", {10811}, {10802, "60"}},
        {"Bold, then the font colour", {10806}, {10816, nullptr, wxColour(0x3D, 0x1D, 0xB7)}},
        {"Italic, then Align Center", {10807}, {10810}},
        {"the opacity typed, then Underline", {10802, "45"}, {10808}},
        {"the font colour, then Align Right", {10816, nullptr, wxColour(0xE3, 0xDF, 0xB8)}, {10811}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        for (const bool clickBetween : {false, true}) {
            SCOPED_TRACE(clickBetween ? "a click on the label between" : "nothing between");
            select();
            if (HasFatalFailure())
                return;
            const std::vector<std::uint8_t> before = bytes();
            edit(run.first);
            if (HasFatalFailure())
                return;
            const std::vector<std::uint8_t> first = bytes();
            ASSERT_FALSE(first == before) << "the first edit changed nothing";
            if (clickBetween) {
                select();
                if (HasFatalFailure())
                    return;
            }
            edit(run.second);
            if (HasFatalFailure())
                return;
            const std::vector<std::uint8_t> both = bytes();
            ASSERT_FALSE(both == first) << "the second edit changed nothing";
            EXPECT_EQ(doc->GetUndoString(), "Undo Change Label");
            UndoAndRedoTwoEdits(clickBetween, before, first, both);
            if (HasFatalFailure())
                return;
        }
    }
}

// Point labels with a background of each shape, its outline and a stroke around the letters, and
// a path label with a stroke: flipped, turned by 90 degrees one way and the other, each step
// undone and redone; the window shows what a full re-render shows at 100, 150 and 300 %.
TEST_F(LabelsEditedTogether, BackgroundsTurnedAndFlippedShowAsAFullRenderDoes)
{
    const BackgroundShape shapes[] = {BACKGROUND_SHAPE_CIRCLE, BACKGROUND_SHAPE_RECTANGLE, BACKGROUND_SHAPE_ROUNDED,
                                      BACKGROUND_SHAPE_OCTAGON};
    float y = 110;
    for (BackgroundShape shape : shapes) {
        CLabelProperties record = doc->m_defaultRecords.m_label;
        record.m_font.SetSize(22 + 6 * int(shape));
        record.SetBackgroundShape(shape);
        CPropertySolidFill fill = record.GetBackgroundFill();
        fill.SetShow(true);
        fill.SetOpacity(80);
        fill.SetColor(Gdiplus::Color(255, 240, 220, 120));
        record.SetBackgroundFill(fill);
        CPropertyOutline outline = record.GetBackgroundOutline();
        outline.SetShow(true);
        outline.SetSize(4);
        outline.SetColor(Gdiplus::Color(255, 120, 30, 30));
        record.SetBackgroundOutline(outline);
        record.m_stroke.SetShow(true);
        record.m_stroke.SetSize(6);
        record.m_stroke.SetOpacity(100);
        SendRecord(record);
        PumpFor(100);
        Settle();
        PointLabel(PointF(160 + 40 * int(shape), y), "Harbour Gate");
        y += 140;
    }
    NextLook("Liberation Serif", 30, true, false, true);
    PathLabel({PointF(520, 600), PointF(650, 480), PointF(820, 560)}, "Far Reach");
    ASSERT_EQ(List(ITEM_LABEL).size(), 5u);
    AgainstFullRenderAtEveryZoom("made");
    for (int command : {8035, 8037, 8038, 8037}) {
        SCOPED_TRACE(command);
        SelectAllLabels();
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        Menu(command);
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before);
        AgainstFullRenderAtEveryZoom("done");
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before);
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after);
        AgainstFullRenderAtEveryZoom("redone");
    }
}

// Path labels drawn and typed at 150 and 300 %: a long text past the guide's end, a guide that
// comes back to its start, one drawn from right to left; then each opened again and a letter
// typed at its end. The window shows what a full re-render shows, and each step undoes.
TEST_F(LabelsEditedTogether, PathLabelsMadeAtEachZoomShowAsAFullRenderDoes)
{
    NextLook("Liberation Sans", 24, false, false, true);
    const struct {
        double zoom;
        std::vector<PointF> guide;
        const char* text;
    } cases[] = {
        {1.5, {PointF(60, 80), PointF(150, 60), PointF(240, 90)}, "A text far longer than its short guide"},
        {3.0, {PointF(60, 150), PointF(140, 130), PointF(200, 190), PointF(120, 230), PointF(60, 150)}, "Ring Road"},
        {3.0, {PointF(240, 220), PointF(160, 200), PointF(80, 240)}, "Backwards"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        view->ZoomTo(PointF(0, 0), c.zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
        const size_t before = List(ITEM_LABEL).size();
        const std::vector<std::uint8_t> bytes = DocumentBytes(doc->DocVarsGetPointer());
        PathLabel(c.guide, c.text);
        ASSERT_EQ(List(ITEM_LABEL).size(), before + 1);
        stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << "made: " << d.Text();
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == bytes) << "undone";
        d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << "undone: " << d.Text();
        Menu(8024);
        ASSERT_EQ(List(ITEM_LABEL).size(), before + 1);
        d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << "redone: " << d.Text();
    }
    AgainstFullRenderAtEveryZoom("all made");
}

// Labels typed at 150 and 300 % as the window shows them: a point label and a path label, the
// guide drawn with the pointer moving between clicks, letters typed and taken back. Once each is
// finished the window holds what painting it whole again shows (no guide, caret or letter left).
TEST_F(LabelsEditedTogether, LabelsTypedAtEachZoomLeaveNothingOnTheWindow)
{
    NextLook("Liberation Sans", 24, false, false, true);
    const auto inner = [](const wxImage& shown) {
        return shown.GetSubImage(wxRect(0, 0, shown.GetWidth() - 16, shown.GetHeight() - 16));
    };
    for (double zoom : {1.5, 3.0}) {
        SCOPED_TRACE(zoom);
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
        // a point label, a letter taken back
        GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
        Choose(TOOL_LABEL);
        Click(PointF(40, 40));
        wxUIActionSimulator sim;
        sim.Text("Watchtower");
        sim.Char(WXK_BACK);
        sim.Char(WXK_BACK);
        PumpFor(150);
        Click(EmptySpot());
        Settle();
        // a path label, the pointer moved between the guide's clicks
        GetViewHost().tools.label.LabelKind = LABEL_TYPE_PATH;
        Choose(TOOL_LABEL);
        const std::vector<PointF> guide = {PointF(40, 120), PointF(110, 90), PointF(180, 140)};
        for (size_t i = 0; i < guide.size(); ++i) {
            Click(guide[i]);
            if (i + 1 < guide.size())
                for (float t : {0.3f, 0.7f}) {
                    MoveTo(PointF(guide[i].X + (guide[i + 1].X - guide[i].X) * t, guide[i].Y + 40 * t));
                    PumpFor(60);
                }
        }
        const wxPoint at = window->ScreenToClient(OnScreen(guide.back()));
        for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetRightDown(type == wxEVT_RIGHT_DOWN);
            event.SetEventObject(window);
            event.SetId(window->GetId());
            window->GetEventHandler()->ProcessEvent(event);
        }
        Settle(300);
        sim.Text("Cliff Path");
        sim.Char(WXK_BACK);
        PumpFor(150);
        Click(EmptySpot());
        Settle();
        GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(200);
        Settle();

        const wxImage left = MapOnScreen();
        ASSERT_TRUE(left.IsOk());
        window->Refresh();
        window->Update();
        Settle();
        const wxImage whole = MapOnScreen();
        ASSERT_TRUE(whole.IsOk());
        EXPECT_EQ(viewtest::DifferingPixels(inner(left), inner(whole)), 0) << "pixels the typing left on the window";
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << d.Text();
        Menu(wxID_SELECTALL);
        Menu(8030);  // Delete
    }
}

// A path label drawn with "Following" on: two clicks on a river make the guide run along the
// river's stretch between them, and the text follows it; the window shows what a full re-render
// shows, through undo and redo.
TEST_F(LabelsEditedTogether, APathLabelFollowingARiverRunsAlongIt)
{
    Draw(TOOL_RIVER, {PointF(100, 300), PointF(260, 200), PointF(420, 320), PointF(600, 220)});
    ASSERT_EQ(List(ITEM_RIVER).size(), 1u);
    CItem* river = List(ITEM_RIVER).front();
    GraphicsPath* path = river->GetItemPath();
    std::vector<PointF> points(size_t(path->GetPointCount()));
    path->GetPathPoints(points.data(), INT(points.size()));
    ASSERT_EQ(points.size(), 4u);
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_PATH;
    CToolSettings* settings = Choose(TOOL_LABEL);
    settings->Following = true;
    // the middles of the river's first and last stretches
    const auto middle = [](PointF a, PointF b) { return PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2); };
    const PointF from = middle(points[0], points[1]), to = middle(points[points.size() - 2], points.back());
    Click(from);
    MoveTo(PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2));
    MoveTo(to);
    PumpFor(100);
    Click(to);
    const wxPoint at = window->ScreenToClient(OnScreen(to));
    for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetRightDown(type == wxEVT_RIGHT_DOWN);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        window->GetEventHandler()->ProcessEvent(event);
    }
    Settle(300);
    wxUIActionSimulator().Text("Along the Water");
    PumpFor(150);
    Click(EmptySpot());
    Settle();
    settings->Following = false;
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    auto* label = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
    // the guide runs through the river's two bends
    GraphicsPath* guide = label->GetItemPath();
    Gdiplus::RectF box;
    guide->GetBounds(&box);
    EXPECT_NEAR(box.Y, 200.0f, 3.0f) << "the guide reaches the river's upper bend";
    EXPECT_NEAR(box.GetBottom(), 320.0f, 3.0f) << "the guide reaches the river's lower bend";
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    const std::vector<std::uint8_t> made = DocumentBytes(doc->DocVarsGetPointer());
    Menu(8023);
    EXPECT_TRUE(List(ITEM_LABEL).empty());
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    Menu(8024);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == made);
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
}

}  // namespace

// A label along a path flipped across: its guide is mirrored about its own centre, the glyphs
// laid along it again; flipped back, the guide is where it was.
TEST_F(LabelsEditedTogether, APathLabelFlippedAcrossMirrorsItsGuideInPlace)
{
    PathLabel({PointF(560, 420), PointF(430, 330), PointF(300, 400), PointF(180, 360)}, "Long Winding Road");
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    auto* label = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
    ASSERT_EQ(label->GetLabelType(), LABEL_TYPE_PATH);
    const auto guide = [&] {
        GraphicsPath* path = label->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        return points;
    };
    const std::vector<PointF> drawn = guide();
    ASSERT_GE(drawn.size(), 4u);
    const PointF centre = label->FindCentroid(nullptr);

    SelectAllLabels();
    ASSERT_TRUE(label->IsSelected());
    Menu(8035);
    label = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
    std::vector<PointF> flipped = guide();
    ASSERT_EQ(flipped.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(flipped[i].X, 2 * centre.X - drawn[i].X, 0.01f) << "point " << i;
        EXPECT_NEAR(flipped[i].Y, drawn[i].Y, 0.01f) << "point " << i;
    }
    EXPECT_NEAR(label->FindCentroid(nullptr).X, centre.X, 0.01f);

    SelectAllLabels();
    Menu(8035);
    label = static_cast<CLabelItem*>(List(ITEM_LABEL).front());
    const std::vector<PointF> back = guide();
    ASSERT_EQ(back.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(back[i].X, drawn[i].X, 0.002f) << "point " << i;
        EXPECT_NEAR(back[i].Y, drawn[i].Y, 0.002f) << "point " << i;
    }
    AgainstFullRenderAtEveryZoom("flipped twice");
}
