// The shape and legend bars, driven with real clicks: the tool-bar pattern's ids, texts and
// images, the modes, the freehand pen kept across primitive drawing, the finish request queued
// before the record when leaving freehand drawing, and the shape panel's reports.
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "ToolbarTestSupport.h"
#include "controls/ResourceImages.h"
#include "toolbars/LegendToolbar.h"
#include "toolbars/MapShapePanel.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/ShapeToolbar.h"

namespace {
// The values in which the two bars differ, for the shared tests to compare with. kBlock gives the
// window ids: the bar has kBlock * 100 - 1 and its controls count up from kBlock * 100, here 14499
// and 14500 onward. kCode is the integer of a settings event, kTool the extra long of a finish
// request.
struct ShapeBar {
    using Bar = CShapeToolbar;
    using Record = CShapeToolSettings;
    static constexpr int kBlock = 145;
    static constexpr int kCode = 20;
    static constexpr int kTool = 30;
    static constexpr const char* kName = "Shape Toolbar";
};
// Must have the same member names as ShapeBar, since the tests reach them through the type
// parameter. Here the bar's id is 17499 and its controls start at 17500.
struct LegendBar {
    using Bar = CLegendToolbar;
    using Record = CLegendToolSettings;
    static constexpr int kBlock = 175;
    static constexpr int kCode = 32;
    static constexpr int kTool = 40;
    static constexpr const char* kName = "Legend Toolbar";
};
}  // namespace

// Runs one set of tests against both bars. A test loads a record or clicks a control, then
// compares the record the main frame received, the record the bar holds, and the buttons and
// panels on screen. Test bodies reach members through this-> because their base class depends on
// the type parameter.
template <class Traits>
class ShapeAreaToolbarTest : public ToolbarFixture
{
protected:
    using Bar = typename Traits::Bar;
    using Record = typename Traits::Record;
    using Control = CShapeAreaToolbar::Control;

    void SetUp() override
    {
        ToolbarFixture::SetUp();
        m_frame->SetSize(wxSize(1900, 300));   // room for the whole bar with its shape panel
        m_bar = new Bar(m_panel, Traits::kBlock * 100 - 1);
        Place(m_bar);
    }
    // Meant for the seven picture buttons: the cast is unchecked, so the label, choice or preview
    // must not be passed.
    wxBitmapToggleButton* Toggle(Control c)
    {
        return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(c));
    }
    bool Pressed(Control c) { return Toggle(c)->GetValue(); }
    void ClickControl(Control c)
    {
        // Switching between freehand and primitive drawing shows and hides controls. Layout and
        // pump bring the target to its place before the click is aimed at it.
        m_panel->Layout();
        Pump(5);
        ClickOn(m_bar->GetControl(c));
    }
    const Record& Sent() { return m_mainFrame->template LastRecord<Record>(); }
    // Loads a record as the host does, with map values.
    void Load(const Record& record) { m_bar->SetToolBar(record, 300.0, 1.0, 100.0); }
    // The user's choice of a pen entry (the choice's own drop-down list is not driven here).
    void ChoosePen(int entry)
    {
        auto* choice = static_cast<wxChoice*>(m_bar->GetControl(CShapeAreaToolbar::PEN_CHOICE));
        // SetSelection raises no event, so the choice event is built by hand and run through the
        // choice's own handler. Entry 0 is the Bezier pen and 1 the line. The pump then delivers
        // the record the bar posts in answer.
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(event);
        Pump(3);
    }
    Record Freeshape()
    {
        // Kind 3 is freehand drawing. Loading it lets a test leave freehand without first clicking
        // into it, which would send a record.
        Record record;
        record.ShapeKind = 3;
        record.PenType = PEN_LINE;
        return record;
    }

    Bar* m_bar = nullptr;
};

using BarKinds = ::testing::Types<ShapeBar, LegendBar>;
TYPED_TEST_SUITE(ShapeAreaToolbarTest, BarKinds);

TYPED_TEST(ShapeAreaToolbarTest, ChildrenFollowThePattern)
{
    auto* bar = this->m_bar;
    EXPECT_EQ(bar->GetName(), TypeParam::kName);
    EXPECT_EQ(bar->GetId(), TypeParam::kBlock * 100 - 1);
    const wxWindowList& children = bar->GetChildren();
    ASSERT_EQ(children.size(), 13u);
    // ids k = 0..10 in creation order; the two separators on the static id
    const int expected[13] = {0, 1, 2, -1, 3, 4, 5, 6, -1, 7, 8, 9, 10};
    int i = 0;
    for (wxWindow* child : children) {
        SCOPED_TRACE(i);
        // A separator uses up no number, so the child after it continues the count: index 4 of the
        // legend bar has id 17503.
        if (expected[i] < 0) {
            EXPECT_EQ(child->GetId(), wxID_STATIC);
            EXPECT_NE(wxDynamicCast(child, wxStaticLine), nullptr);
        } else {
            EXPECT_EQ(child->GetId(), TypeParam::kBlock * 100 + expected[i]);
        }
        ++i;
    }
    const char* tips[7] = {"New", "Add", "Subtract", "Pen Draw", "Rectangle Draw", "Ellipse Draw", "Polygon Draw"};
    const CShapeAreaToolbar::Control buttons[7] = {CShapeAreaToolbar::NEW, CShapeAreaToolbar::ADD,
                                                   CShapeAreaToolbar::SUBTRACT, CShapeAreaToolbar::FREESHAPE,
                                                   CShapeAreaToolbar::RECTANGLE, CShapeAreaToolbar::ELLIPSE,
                                                   CShapeAreaToolbar::POLYGON};
    for (int b = 0; b < 7; ++b) {
        EXPECT_EQ(this->Toggle(buttons[b])->GetToolTipText(), tips[b]);
        EXPECT_EQ(this->Toggle(buttons[b])->GetName(), "check");
    }
    EXPECT_EQ(bar->GetControl(CShapeAreaToolbar::PEN_LABEL)->GetLabel(), "Pen");
    auto* choice = static_cast<wxChoice*>(bar->GetControl(CShapeAreaToolbar::PEN_CHOICE));
    ASSERT_EQ(choice->GetCount(), 2u);
    // The accented letter is spelled as UTF-8 bytes and converted explicitly, so the comparison
    // does not depend on the locale's narrow encoding.
    EXPECT_EQ(choice->GetString(0), wxString::FromUTF8("B\xc3\xa9zier curve"));
    EXPECT_EQ(choice->GetString(1), "Line");
    EXPECT_EQ(bar->GetControl(CShapeAreaToolbar::PEN_PREVIEW)->GetSize(), wxSize(55, 20));

    // a new bar draws rectangles: the shape panel shows, the pen does not
    EXPECT_TRUE(this->Pressed(CShapeAreaToolbar::NEW));
    EXPECT_TRUE(this->Pressed(CShapeAreaToolbar::RECTANGLE));
    EXPECT_FALSE(this->Pressed(CShapeAreaToolbar::FREESHAPE));
    EXPECT_TRUE(bar->GetShapePanel()->IsShown());
    EXPECT_FALSE(choice->IsShown());
    EXPECT_TRUE(this->m_mainFrame->received.empty()) << "building sends nothing";
}

TYPED_TEST(ShapeAreaToolbarTest, LeavingFreehandQueuesTheFinishBeforeTheRecord)
{
    this->Load(this->Freeshape());
    EXPECT_TRUE(this->m_bar->GetControl(CShapeAreaToolbar::PEN_CHOICE)->IsShown());
    this->ClickControl(CShapeAreaToolbar::RECTANGLE);
    // A reference to the live list, so clearing it below makes the next size count later arrivals
    // alone.
    auto& received = this->m_mainFrame->received;
    ASSERT_EQ(received.size(), 2u);
    // Queued events are handled in order, so the main frame gets the request to finish the item
    // before the record that changes the shape.
    EXPECT_EQ(received[0].type, UWM_FORCE_FINISHITEM);
    EXPECT_EQ(received[0].id, 0);
    EXPECT_EQ(received[0].integer, 1);
    EXPECT_EQ(received[0].extraLong, TypeParam::kTool);
    EXPECT_EQ(received[1].type, UWM_SETTINGS_CHANGE);
    EXPECT_EQ(received[1].id, 0);
    EXPECT_EQ(received[1].integer, TypeParam::kCode);
    EXPECT_EQ(this->Sent().ShapeKind, 0);
    // Primitives travel with PEN_SHAPE; the freehand pen is kept apart in the bar and does not
    // appear in this record.
    EXPECT_EQ(this->Sent().PenType, PEN_SHAPE);
    EXPECT_TRUE(this->m_bar->GetShapePanel()->IsShown());
    EXPECT_FALSE(this->m_bar->GetControl(CShapeAreaToolbar::PEN_PREVIEW)->IsShown());
    EXPECT_FALSE(this->Pressed(CShapeAreaToolbar::FREESHAPE));

    // between primitives only the record travels
    received.clear();
    this->ClickControl(CShapeAreaToolbar::ELLIPSE);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, UWM_SETTINGS_CHANGE);
    EXPECT_EQ(this->Sent().ShapeKind, 1);
    EXPECT_TRUE(this->Pressed(CShapeAreaToolbar::ELLIPSE));
    EXPECT_FALSE(this->Pressed(CShapeAreaToolbar::RECTANGLE));
}

// Follows the saved pen. Choosing Bezier saves it, the polygon puts PEN_SHAPE in the record, and
// freehand takes the saved pen back. If the bar reused the pen of its last record instead, the
// final click would send PEN_SHAPE.
TYPED_TEST(ShapeAreaToolbarTest, FreeshapeRestoresTheLastFreehandPen)
{
    // Line by default
    this->ClickControl(CShapeAreaToolbar::FREESHAPE);
    EXPECT_EQ(this->Sent().ShapeKind, 3);
    EXPECT_EQ(this->Sent().PenType, PEN_LINE);
    EXPECT_TRUE(this->m_bar->GetControl(CShapeAreaToolbar::PEN_PREVIEW)->IsShown());
    EXPECT_FALSE(this->m_bar->GetShapePanel()->IsShown());

    // the Bezier pen chosen, then a polygon, then freehand again
    this->ChoosePen(0);
    EXPECT_EQ(this->Sent().PenType, PEN_BEZIER);
    EXPECT_EQ(this->m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_BEZIER);
    this->ClickControl(CShapeAreaToolbar::POLYGON);
    EXPECT_EQ(this->Sent().PenType, PEN_SHAPE);
    this->ClickControl(CShapeAreaToolbar::FREESHAPE);
    EXPECT_EQ(this->Sent().PenType, PEN_BEZIER) << "not the shape pen";
    EXPECT_EQ(static_cast<wxChoice*>(this->m_bar->GetControl(CShapeAreaToolbar::PEN_CHOICE))->GetSelection(), 0);
}

TYPED_TEST(ShapeAreaToolbarTest, LoadingRules)
{
    struct Case {
        int shapeKind;
        MapPenType pen;
        MapPenType recordPen;   // the pen in the bar's record afterwards
        MapPenType savedPen;
    };
    // Freehand pens that the choice does not offer become PEN_LINE in the record, while the saved
    // pen keeps the loaded value. The ellipse case puts PEN_SHAPE in the record and still saves
    // the loaded PEN_LINE.
    const Case cases[] = {
        {3, PEN_FRACTAL, PEN_LINE, PEN_FRACTAL},
        {3, PEN_BEZIER_FRACTAL, PEN_LINE, PEN_BEZIER_FRACTAL},
        {3, PEN_FREEHAND, PEN_LINE, PEN_FREEHAND},
        {3, PEN_BEZIER, PEN_BEZIER, PEN_BEZIER},
        {1, PEN_LINE, PEN_SHAPE, PEN_LINE},
    };
    // One bar takes the cases in turn, and the checks after the loop rely on the ellipse being
    // last.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shapeKind << " pen " << c.pen);
        typename TypeParam::Record record;
        record.ShapeKind = c.shapeKind;
        record.PenType = c.pen;
        this->Load(record);
        EXPECT_EQ(this->m_bar->GetToolSettings().PenType, c.recordPen);
        EXPECT_EQ(this->m_bar->GetSavedFreehandPen(), c.savedPen);
        if (c.shapeKind == 3) {
            auto* choice = static_cast<wxChoice*>(this->m_bar->GetControl(CShapeAreaToolbar::PEN_CHOICE));
            EXPECT_EQ(choice->GetSelection(), c.recordPen == PEN_LINE ? 1 : 0) << "the choice shows the record's pen";
        }
    }
    // the last case: the ellipse pressed, the shape panel shown with the record and map values
    EXPECT_TRUE(this->Pressed(CShapeAreaToolbar::ELLIPSE));
    for (auto c : {CShapeAreaToolbar::RECTANGLE, CShapeAreaToolbar::POLYGON, CShapeAreaToolbar::FREESHAPE})
        EXPECT_FALSE(this->Pressed(c));
    CMapShapePanel* panel = this->m_bar->GetShapePanel();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->GetToolSettings().ShapeKind, 1);
    EXPECT_EQ(panel->GetToolSettings().PenType, PEN_SHAPE);
    // Load passes 300, 1 and 100: the third value arrives as the map unit and the second as the
    // world unit value.
    EXPECT_EQ(panel->GetMapUnit(), 100.0);
    EXPECT_EQ(panel->GetWorldUnitValue(), 1.0);

    // an unknown mode leaves the mode buttons as they are
    typename TypeParam::Record add;
    // Mode 1 is loaded first to give a state worth keeping. Mode 3 matches no button, so Add must
    // stay pressed instead of falling back to New.
    add.DrawMode = 1;
    this->Load(add);
    EXPECT_TRUE(this->Pressed(CShapeAreaToolbar::ADD));
    typename TypeParam::Record odd;
    odd.DrawMode = 3;
    this->Load(odd);
    EXPECT_TRUE(this->Pressed(CShapeAreaToolbar::ADD));
    EXPECT_FALSE(this->Pressed(CShapeAreaToolbar::NEW));
    EXPECT_TRUE(this->m_mainFrame->received.empty()) << "loading sends nothing";
}

TYPED_TEST(ShapeAreaToolbarTest, ModeButtons)
{
    this->ClickControl(CShapeAreaToolbar::SUBTRACT);
    EXPECT_EQ(this->Sent().DrawMode, 2);
    EXPECT_FALSE(this->Pressed(CShapeAreaToolbar::NEW));
    EXPECT_TRUE(this->Pressed(CShapeAreaToolbar::SUBTRACT));
    this->ClickControl(CShapeAreaToolbar::NEW);
    EXPECT_EQ(this->Sent().DrawMode, 0);
    EXPECT_FALSE(this->Pressed(CShapeAreaToolbar::SUBTRACT));

    // clicking the pressed New button releases it on screen, keeps mode 0 and sends again
    this->m_mainFrame->received.clear();
    this->ClickControl(CShapeAreaToolbar::NEW);
    EXPECT_FALSE(this->Pressed(CShapeAreaToolbar::NEW));
    ASSERT_EQ(this->m_mainFrame->Settings().size(), 1u);
    EXPECT_EQ(this->Sent().DrawMode, 0);
    // Sets the buttons from the record again; its mode is still 0, so New is pressed once more.
    this->m_bar->UpdateToolBar();
    EXPECT_TRUE(this->Pressed(CShapeAreaToolbar::NEW));
}

// The bar copies a panel report into its own record field by field. Ten fields are taken: the
// polygon sides, three for proportions, five for the fixed size, and From Center. Mode, kind, pen,
// fractal factor and merge stay as the bar has them.
TYPED_TEST(ShapeAreaToolbarTest, AShapePanelReportTakesOnlyItsTenFields)
{
    typename TypeParam::Record record;
    record.DrawMode = 1;
    record.ShapeKind = 2;
    this->Load(record);
    auto* panel = this->m_bar->GetShapePanel();

    // a real click on the panel's "From Center"
    wxCheckBox* fromCenter = nullptr;
    // Keeps the last check box among the direct children, so the test depends on "From Center"
    // coming last in the panel.
    for (wxWindow* child : panel->GetChildren())
        if (auto* box = wxDynamicCast(child, wxCheckBox))
            fromCenter = box;
    ASSERT_NE(fromCenter, nullptr);
    this->ClickCheck(fromCenter);
    this->Pump(5);
    ASSERT_EQ(this->m_mainFrame->Settings().size(), 1u);
    EXPECT_TRUE(this->Sent().FromCenter);
    EXPECT_EQ(this->Sent().DrawMode, 1);
    EXPECT_EQ(this->Sent().ShapeKind, 2);
    EXPECT_EQ(this->Sent().PenType, PEN_SHAPE);

    // a report that differs everywhere: only the shape panel's fields are taken
    CToolSettings report;
    report.DrawMode = 2;
    report.PenType = PEN_FREEHAND;
    report.ShapeKind = 0;
    report.FractalFactor = 9;
    report.Merge = true;
    report.PolygonSides = 8;
    report.KeepProportions = true;
    report.ProportionWidth = 3;
    report.ProportionHeight = 4;
    report.FixedSize = true;
    report.FixedWidth = 250;
    report.FixedWidthUnit = 2;
    report.FixedHeight = 400;
    report.FixedHeightUnit = 3;
    // The click above turned this on, so false shows that a report can also switch a field off.
    report.FromCenter = false;
    // Queued on the bar with the panel's id, as a report from the panel; it is handled during the
    // pump. The holder carries a plain CToolSettings, not the bar's own record type.
    this->m_bar->GetEventHandler()->AddPendingEvent(
        MakeSettingsEvent(new TToolSettingsHolder<CToolSettings>(report), 0, panel->GetId()));
    this->Pump(5);
    const auto& sent = this->Sent();
    EXPECT_EQ(sent.DrawMode, 1);
    EXPECT_EQ(sent.PenType, PEN_SHAPE);
    EXPECT_EQ(sent.ShapeKind, 2);
    // The value the record had before, not the 9 of the report.
    EXPECT_EQ(sent.FractalFactor, 5);
    EXPECT_FALSE(sent.Merge);
    EXPECT_EQ(sent.PolygonSides, 8);
    EXPECT_TRUE(sent.KeepProportions);
    EXPECT_EQ(sent.ProportionWidth, 3);
    EXPECT_EQ(sent.ProportionHeight, 4);
    EXPECT_TRUE(sent.FixedSize);
    EXPECT_EQ(sent.FixedWidth, 250);
    EXPECT_EQ(sent.FixedWidthUnit, 2);
    EXPECT_EQ(sent.FixedHeight, 400);
    EXPECT_EQ(sent.FixedHeightUnit, 3);
    EXPECT_FALSE(sent.FromCenter);
}

TYPED_TEST(ShapeAreaToolbarTest, ImagesAskedOfTheLoader)
{
    std::vector<wxString> asked;
    // The watcher notes each name asked of the loader. It refers to the local vector, so an empty
    // function replaces it once the names have been checked.
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    this->m_bar->SetAppColorTemp(APP_COLOR_WARM);
    // Drops names asked for by the colour change, so the list then holds those of the size change
    // alone.
    asked.clear();
    this->m_bar->SetUISize(UI_SIZE_LARGE);
    const std::vector<wxString> large = {
        "/Toolbar Buttons/Orange/DrawNewItemLG",   "/Toolbar Buttons/Orange/AddToItemLG",
        "/Toolbar Buttons/Orange/SubFromItemLG",   "/Toolbar Buttons/Orange/FreeShapeLG",
        "/Toolbar Buttons/Orange/RectangleShapeLG", "/Toolbar Buttons/Orange/EllipseShapeLG",
        "/Toolbar Buttons/Orange/PolygonShapeLG"};
    // Comparing whole vectors checks names, count and order together. The folder follows the
    // colour, Orange for warm and Blue for cool; the large size adds LG to the name and the small
    // one adds nothing.
    EXPECT_EQ(asked, large);
    EXPECT_EQ(this->Toggle(CShapeAreaToolbar::NEW)->GetBitmap().GetSize(), wxSize(32, 32));
    for (int i = 0; i < CShapeAreaToolbar::kImageCount; ++i)
        EXPECT_TRUE(this->ShowsSomething(this->m_bar->GetImage(i))) << i;
    EXPECT_TRUE(this->ShowsSomething(this->Toggle(CShapeAreaToolbar::POLYGON)->GetBitmap()));
    EXPECT_TRUE(this->ShowsSomething(this->Toggle(CShapeAreaToolbar::NEW)->GetBitmapDisabled()));

    asked.clear();
    this->m_bar->SetUISize(static_cast<UISize>(3));
    EXPECT_TRUE(asked.empty()) << "no images for a size outside the three";
    EXPECT_EQ(this->m_bar->GetImage(0).GetSize(), wxSize(32, 32)) << "the images stay";

    this->m_bar->SetAppColorTemp(APP_COLOR_COOL);
    asked.clear();
    this->m_bar->SetUISize(UI_SIZE_SMALL);
    ASSERT_EQ(asked.size(), 7u);
    EXPECT_EQ(asked[0], "/Toolbar Buttons/Blue/DrawNewItem");
    EXPECT_EQ(this->m_bar->GetImage(0).GetSize(), wxSize(16, 16));
    WatchResourceImagesForTesting({});

    // a missing picture leaves its button empty
    SetApplicationPath(wxFileName::GetTempDir() + "/no-such-resources");
    // The path is changed first because a change of size is what loads the pictures again. The
    // image takes the medium 24 by 24 size even though no picture was found.
    this->m_bar->SetUISize(UI_SIZE_MEDIUM);
    EXPECT_FALSE(this->ShowsSomething(this->m_bar->GetImage(0)));
    EXPECT_EQ(this->m_bar->GetImage(0).GetSize(), wxSize(24, 24));
}

TYPED_TEST(ShapeAreaToolbarTest, WithoutAMainWindowNothingIsPosted)
{
    this->Load(this->Freeshape());
    SetMainFrameTargetForTesting(nullptr);
    ASSERT_EQ(GetMainFrameTarget(), nullptr);
    this->ClickControl(CShapeAreaToolbar::RECTANGLE);   // the finish request and the record
    this->ClickControl(CShapeAreaToolbar::ADD);
    // With the target back in place, the pump would deliver anything the clicks had left waiting.
    // The empty list shows that the posts were dropped, not delayed.
    SetMainFrameTargetForTesting(this->m_mainFrame.get());
    this->Pump(5);
    EXPECT_TRUE(this->m_mainFrame->received.empty());
    EXPECT_EQ(this->m_bar->GetToolSettings().ShapeKind, 0) << "the bar itself changed";
    EXPECT_EQ(this->m_bar->GetToolSettings().DrawMode, 1);
}
