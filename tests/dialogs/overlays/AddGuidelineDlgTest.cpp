// The add guideline dialog as the user works it on a 3000 x 1500 map at 300 pixels per inch:
// positions typed in each unit and left, the bound that follows the orientation, and unit
// switches that show the position without changing it.
#include <memory>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include "DecimalCommaLocale.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/overlays/AddGuidelineDlg.h"
#include "dialogs/overlays/OverlayDialogDriving.h"

using namespace overlaytest;

namespace {

const char* const kPastTheEdge = "Guideline position can not be past the edge of the map.";

class AddGuidelineDlgTest : public DialogTest
{
protected:
    // The map is 10 x 5 inches, so a horizontal line may lie at 0 to 1500 px and a vertical one at
    // 0 to 3000 px.
    std::unique_ptr<CAddGuidelineDlg> Make()
    {
        auto dialog = std::make_unique<CAddGuidelineDlg>(APP_THEME_LIGHT, nullptr, wxID_ANY, "Add Guideline");
        dialog->SetMapSize(wxSize(3000, 1500));
        dialog->SetMapResolution(300.0);
        return dialog;
    }
};

// One typed position and its outcome. The unit is the index in the unit choice, where 0 is pixels,
// 1 inches, 2 centimetres and 3 millimetres; position is in pixels whatever the unit.
struct PositionCase {
    int unit;
    bool vertical;
    const char* typed;
    double position;
    const char* shown;
    bool message;
};

TEST_F(AddGuidelineDlgTest, LeavingThePositionKeepsItBetweenZeroAndTheMapSideAcrossTheLine)
{
    // Negative numbers and text that is no number become 0 without a message, while a value past
    // the edge is cut to the edge with one. The edge itself is allowed: 1500 passes and 1501 does
    // not. Ten centimetres are 10 * 300 / 2.54, about 1181.1 px, which is still inside.
    const PositionCase cases[] = {
        {1, false, "2", 600.0, "2.00 in", false},
        {0, false, "-5", 0.0, "0 px", false},
        {3, false, "-5", 0.0, "0.00 mm", false},
        {0, false, "abc", 0.0, "0 px", false},
        {0, false, "nan", 0.0, "0 px", false},
        {0, false, "1500", 1500.0, "1500 px", false},
        {0, false, "1501", 1500.0, "1500 px", true},
        {0, false, "2000", 1500.0, "1500 px", true},
        {0, true, "2000", 2000.0, "2000 px", false},
        {0, true, "3001", 3000.0, "3000 px", true},
        {2, false, "10", 10 * 300.0 / 2.54, "10.00 cm", false},
        // the shown text is whole pixels; the position keeps what was typed
        {0, false, "150.7", 150.7, "150 px", false},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog for each case, so the starting checks below hold and no unit or orientation
        // carries over.
        auto dialog = Make();
        MessageBoxes boxes;
        const int result = RunModal(dialog.get(), [&] {
            EXPECT_EQ("0 px", dialog->GetPositionField()->GetValue());
            EXPECT_TRUE(dialog->GetHorizontalButton()->GetValue());
            if (c.vertical)
                ClickOn(dialog->GetVerticalButton());
            // Orientation and unit are set before typing, because the text is judged by both when
            // the field is left: "2" means 600 px only in inches, and "2000" fits only a vertical
            // line.
            Choose(dialog->GetUnitChoice(), c.unit);
            TypeAndLeave(dialog->GetPositionField(), c.typed);
            EXPECT_EQ(c.shown, dialog->GetPositionField()->GetValue());
            Press(dialog.get(), wxID_OK);
        });
        EXPECT_EQ(wxID_OK, result);
        EXPECT_NEAR(c.position, dialog->GetPosition(), 1e-9);
        EXPECT_EQ(c.vertical, dialog->IsLineVertical());
        // An assertion, because the lines below index the first box.
        ASSERT_EQ(c.message ? 1u : 0u, boxes.texts.size());
        if (c.message) {
            EXPECT_EQ(kPastTheEdge, boxes.texts[0]);
            EXPECT_EQ("Veltrana", boxes.captions[0]);
        }
    }
}

TEST_F(AddGuidelineDlgTest, UnderADecimalCommaAPositionTypedWithEitherPointIsTaken)
{
    DecimalCommaLocale locale;
    // Without the locale the decimal separator would not be a comma and the cases would prove
    // nothing, so the test stops here.
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    // Both separators are read, but the field is rewritten with the comma: 2.5 in is 750 px and
    // shows as "2,50 in". Every case is a horizontal line inside the 1500 px bound, so no box is
    // expected.
    const PositionCase cases[] = {
        {1, false, "2.5", 750.0, "2,50 in", false},
        {1, false, "1,5", 450.0, "1,50 in", false},
        {0, false, "150.7", 150.7, "150 px", false},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        auto dialog = Make();
        MessageBoxes boxes;
        const int result = RunModal(dialog.get(), [&] {
            Choose(dialog->GetUnitChoice(), c.unit);
            TypeAndLeave(dialog->GetPositionField(), c.typed);
            EXPECT_EQ(c.shown, dialog->GetPositionField()->GetValue());
            Press(dialog.get(), wxID_OK);
        });
        EXPECT_EQ(wxID_OK, result);
        EXPECT_NEAR(c.position, dialog->GetPosition(), 1e-9);
        EXPECT_TRUE(boxes.texts.empty());
    }
}

TEST_F(AddGuidelineDlgTest, TurningTheLineChecksThePositionAgainstTheNewBound)
{
    auto dialog = Make();
    MessageBoxes boxes;
    RunModal(dialog.get(), [&] {
        ClickOn(dialog->GetVerticalButton());
        TypeAndLeave(dialog->GetPositionField(), "2000");
        EXPECT_EQ(2000.0, dialog->GetPosition());
        // Checked before the turn, so the single box counted at the end can only come from turning
        // the line.
        EXPECT_TRUE(boxes.texts.empty());
        // The bound drops from the width, 3000, to the height, 1500, so the 2000 that was valid a
        // moment ago is cut and reported without the field being touched.
        ClickOn(dialog->GetHorizontalButton());
        EXPECT_EQ("1500 px", dialog->GetPositionField()->GetValue());
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_FALSE(dialog->IsLineVertical());
    EXPECT_EQ(1500.0, dialog->GetPosition());
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(kPastTheEdge, boxes.texts[0]);
}

TEST_F(AddGuidelineDlgTest, SwitchingUnitsShowsThePositionWithoutChangingIt)
{
    auto dialog = Make();
    RunModal(dialog.get(), [&] {
        EXPECT_EQ("Width: 3000 px", dialog->GetWidthLabel()->GetLabel());
        TypeAndLeave(dialog->GetPositionField(), "100");
        Choose(dialog->GetUnitChoice(), 1);
        EXPECT_EQ("Width: 10.00 in", dialog->GetWidthLabel()->GetLabel());
        EXPECT_EQ("Height: 5.00 in", dialog->GetHeightLabel()->GetLabel());
        // 100 / 300 is 0.333..., shown with two decimals. Reading the shown text back would give
        // 0.33 * 300 = 99 px, so the exact comparisons with 100 catch a position taken from its
        // rounded text.
        EXPECT_EQ("0.33 in", dialog->GetPositionField()->GetValue());
        EXPECT_EQ(100.0, dialog->GetPosition());
        // entering and leaving the field leaves the shown text meaning the position
        ClickOn(dialog->GetPositionField()->GetTextCtrl());
        // Leaving the field triggers its check, which must not replace 100 with 99 when nothing
        // was typed.
        PressTab();
        EXPECT_EQ(100.0, dialog->GetPosition());
        Choose(dialog->GetUnitChoice(), 0);
        EXPECT_EQ("100 px", dialog->GetPositionField()->GetValue());

        TypeAndLeave(dialog->GetPositionField(), "600");
        Choose(dialog->GetUnitChoice(), 3);
        // 600 px are 2 inches, which is 50.8 mm.
        EXPECT_EQ("50.80 mm", dialog->GetPositionField()->GetValue());
        Choose(dialog->GetUnitChoice(), 0);
        EXPECT_EQ("600 px", dialog->GetPositionField()->GetValue());
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_EQ(600.0, dialog->GetPosition());
}

} // namespace
