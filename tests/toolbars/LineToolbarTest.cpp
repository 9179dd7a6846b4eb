// The line bar (the pen choice mapping, the preview given the record, Merge, code 22) and the
// light source bar (an empty panel that never posts).
#include <wx/checkbox.h>
#include <wx/statline.h>
#include "BarTestHelpers.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/LineToolbar.h"

class LineToolbarTest : public BarFixture
{
protected:
    // The bar is created as a child of m_panel, and wxWidgets destroys children with their parent,
    // so m_bar is a plain pointer and no test deletes it.
    void SetUp() override
    {
        BarFixture::SetUp();
        m_bar = new CLineToolbar();
        m_bar->Create(m_panel, 11699);
        Place(m_bar);
    }
    const CLineToolSettings& Sent() { return m_mainFrame->LastRecord<CLineToolSettings>(); }
    // Which of preview, separator and Merge show.
    std::vector<bool> Shape()
    {
        // The order is fixed as preview, separator, Merge. The expected vectors below rely on it,
        // so {false, false, true} means that only Merge shows.
        return {m_bar->GetPenPreview()->IsShown(), m_bar->GetSeparator()->IsShown(),
                m_bar->GetMergeCheck()->IsShown()};
    }
    // Only the pen type differs from a default record, so whatever changes between two loads comes
    // from the pen.
    void Load(MapPenType pen)
    {
        CLineToolSettings record;
        record.PenType = pen;
        m_bar->SetToolBar(record);
    }

    CLineToolbar* m_bar = nullptr;
};

TEST_F(LineToolbarTest, ControlsAndThePenMapping)
{
    EXPECT_EQ(m_bar->GetName(), "Line Toolbar");
    EXPECT_EQ(m_bar->GetClassInfo()->GetClassName(), wxString("CLineToolbar"));
    // The children are compared in creation order. The separator has the stock wxID_STATIC, which
    // is why the numbered ids run on from 11702 to 11703 around it.
    const int ids[] = {11700, 11701, 11702, wxID_STATIC, 11703};
    ASSERT_EQ(m_bar->GetChildren().size(), 5u);
    int i = 0;
    for (wxWindow* child : m_bar->GetChildren())
        EXPECT_EQ(child->GetId(), ids[i++]);
    EXPECT_EQ(m_bar->GetChildren()[0]->GetLabel(), "Pen");
    EXPECT_EQ(m_bar->GetMergeCheck()->GetLabel(), "Merge");
    EXPECT_EQ(m_bar->GetPenPreview()->GetSize(), wxSize(55, 20));
    const wxString entries[] = {wxString::FromUTF8("B\xc3\xa9zier curve"), "Line", "Freehand"};
    ASSERT_EQ(m_bar->GetPenChoice()->GetCount(), 3u);
    for (unsigned e = 0; e < 3; ++e)
        EXPECT_EQ(m_bar->GetPenChoice()->GetString(e), entries[e]);

    struct Case {
        MapPenType pen;
        int entry;
        std::vector<bool> shape;   // preview, separator, Merge
    };
    const std::vector<bool> full = {true, true, true};
    const std::vector<bool> freehand = {false, false, true};
    // The order of the rows matters, because one bar takes them in turn. PEN_FRACTAL and PEN_SHAPE
    // expect the full shape that PEN_LINE and PEN_BEZIER have just set. Pens without an entry of
    // their own select entry 2, yet the record keeps their real type.
    const Case cases[] = {
        {PEN_LINE, 1, full},
        {PEN_FRACTAL, 2, full},          // keeps the shape before it
        {PEN_FREEHAND, 2, freehand},
        {PEN_BEZIER_FRACTAL, 2, freehand},
        {PEN_BEZIER, 0, full},
        {PEN_SHAPE, 2, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pen " << c.pen);
        Load(c.pen);
        EXPECT_EQ(m_bar->GetPenChoice()->GetSelection(), c.entry);
        EXPECT_EQ(Shape(), c.shape);
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, c.pen) << "the preview gets the record";
        EXPECT_EQ(m_bar->GetToolSettings().PenType, c.pen);
    }
    // Posted events wait in the queue, so without pumping the check for an empty list would pass
    // even if loading had posted.
    Pump(3);
    EXPECT_TRUE(m_mainFrame->received.empty()) << "loading posts nothing";
}

TEST_F(LineToolbarTest, ChoosingAPenWritesItsType)
{
    // This pen already shows as entry 2, so choosing entry 2 again proves that the choice itself
    // writes PEN_FREEHAND, even where the selection does not move.
    Load(PEN_BEZIER_FRACTAL);
    Choose(m_bar->GetPenChoice(), 2);
    EXPECT_EQ(Sent().PenType, PEN_FREEHAND);
    EXPECT_EQ(Shape(), (std::vector<bool>{false, false, true}));
    Choose(m_bar->GetPenChoice(), 1);
    EXPECT_EQ(Sent().PenType, PEN_LINE);
    EXPECT_EQ(Shape(), (std::vector<bool>{true, true, true}));
    Choose(m_bar->GetPenChoice(), 0);
    EXPECT_EQ(Sent().PenType, PEN_BEZIER);
    EXPECT_EQ(Codes(), (std::vector<int>{22, 22, 22}));
    for (const auto* r : m_mainFrame->Settings())
        EXPECT_EQ(r->id, 0);
}

TEST_F(LineToolbarTest, MergePostsWithoutRelayout)
{
    CLineToolSettings record;
    record.Merge = false;
    // An unusual value in a field that this bar has no control for shows that the post carries the
    // loaded record and not a fresh one.
    record.FixedHeight = 555;
    m_bar->SetToolBar(record);
    // The layout has to settle before the separator is displaced. A later layout pass would put it
    // back, so finding it still at the displaced position proves that the click caused none.
    Relayout();
    const wxPoint moved = Displace(m_bar->GetSeparator());
    ClickCheck(m_bar->GetMergeCheck());
    EXPECT_TRUE(Sent().Merge);
    EXPECT_EQ(Sent().FixedHeight, 555);
    EXPECT_EQ(m_bar->GetSeparator()->GetPosition(), moved) << "the bar was laid out again";
    EXPECT_EQ(Codes(), std::vector<int>{22});
}

TEST_F(LineToolbarTest, ThePreviewDrawsWithTheAutomaticAmplitude)
{
    // The automatic amplitude goes to the preview alone: it draws with 150 while the bar's record
    // keeps the loaded 12.
    for (MapPenType pen : {PEN_BEZIER, PEN_LINE}) {
        CLineToolSettings record;
        record.PenType = pen;
        record.AutoAmplitude = true;
        record.FractalAmplitude = 12;
        m_bar->SetToolBar(record);
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().FractalAmplitude, 150);
        EXPECT_EQ(m_bar->GetToolSettings().FractalAmplitude, 12);
    }
}

TEST_F(BarFixture, TheLightSourceBarIsEmptyAndNeverPosts)
{
    auto* bar = new CLightSourceToolbar();
    bar->Create(m_panel, 16599);
    Place(bar);
    EXPECT_EQ(bar->GetName(), "Light Source Toolbar");
    EXPECT_EQ(bar->GetClassInfo()->GetClassName(), wxString("CLightSourceToolbar"));
    EXPECT_TRUE(bar->GetChildren().empty());
    CLightSourceToolSettings record;
    // With no control to show it, the width can only be checked by reading the record back.
    record.FixedWidth = 123;
    bar->SetToolBar(record);
    EXPECT_EQ(bar->GetToolSettings().FixedWidth, 123);
    bar->SetUISize(UI_SIZE_LARGE);
    bar->SetAppColorTemp(APP_COLOR_WARM);
    EXPECT_EQ(bar->GetUISize(), UI_SIZE_LARGE);
    EXPECT_EQ(bar->GetAppColorTemp(), APP_COLOR_WARM);
    // A click on the empty panel and a pumped queue give a post every chance to arrive before the
    // list is checked.
    ClickOn(bar);
    Pump(5);
    EXPECT_TRUE(m_mainFrame->received.empty());
}
