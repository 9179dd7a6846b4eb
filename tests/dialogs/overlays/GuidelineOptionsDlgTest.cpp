// The guideline options dialog as the user works it: what typing stores, what leaving a field
// corrects, undecided values shown and kept undecided, and colours stored opaque.
#include <memory>
#include <wx/clrpicker.h>
#include "dialogs/DialogTestSupport.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/LineStyleCombo.h"
#include "dialogs/overlays/GuidelineOptionsDlg.h"
#include "dialogs/overlays/OverlayDialogDriving.h"

using namespace overlaytest;

namespace {

// These tests run the dialog modally on a record whose flag bits say which values are decided, act
// on it with clicks, keys and events, and read the record back. A value is stored as soon as the
// typed text is in range, and leaving a field corrects what is not. Values without their bit show
// as empty and must keep the bit clear unless the user sets them.
class GuidelineOptionsDlgTest : public DialogTest
{
protected:
    // A dialog on a record with width 2, style 0, opacity 100 and only the given flag bits.
    std::unique_ptr<CGuidelineOptionsDlg> Make(unsigned int bits = 0xffff)
    {
        CGuidelineProperties record;
        // The line properties are changed in a local copy, so they have to be set back into the
        // record to take effect.
        CPropertyOutline line = record.GetLineProperties();
        line.m_flags = bits;
        record.SetLineProperties(line);
        auto dialog = std::make_unique<CGuidelineOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, wxID_ANY,
                                                             "Guideline Options");
        dialog->SetProperties(record);
        return dialog;
    }
};

// One text typed into one field, with the stored value looked at twice: after the last key and
// after OK.
struct FieldCase {
    bool width;            // else the opacity field
    const char* typed;
    int whileTyping;       // the stored value once typed, before the field is left
    bool message;
    int stored;
    const char* shown;
};

TEST_F(GuidelineOptionsDlgTest, TypingStoresValuesInRangeAndLeavingCorrectsTheRest)
{
    // Each key is judged on the whole text so far. For "250" the field reads 2, 25, then 250: the
    // first two are stored, the third is above 100 and ignored, so 25 stands until leaving makes
    // it 100. "0" is never in range, so the old 100 stays until leaving gives 1.
    const FieldCase cases[] = {
        {true, "12", 1, true, 10, "10 px"},   // 1 taken at the first key, 12 ignored
        {true, "5abc", 5, false, 5, "5 px"},
        {true, "", 2, true, 1, "1 px"},      // an emptied decided field
        {true, "10", 10, false, 10, "10 px"},
        {true, "1", 1, false, 1, "1 px"},
        {false, "250", 25, true, 100, "100%"},
        {false, "0", 100, true, 1, "1%"},
        {false, "100", 100, false, 100, "100%"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.typed);
        auto dialog = Make();
        MessageBoxes boxes;
        // Outside both ranges, so a run that never reached the reading below cannot pass by
        // chance.
        int typed = -1;
        const int result = RunModal(dialog.get(), [&] {
            wxComboSlider* field = c.width ? dialog->GetWidthField() : dialog->GetOpacityField();
            Type(field, c.typed);
            // Read before Tab, because leaving the field may replace the value.
            const CPropertyOutline line = dialog->GetProperties().GetLineProperties();
            typed = c.width ? line.GetSize() : line.GetOpacity();
            PressTab();
            EXPECT_EQ(c.shown, field->GetValue());
            Press(dialog.get(), wxID_OK);
        });
        EXPECT_EQ(wxID_OK, result);
        EXPECT_EQ(c.whileTyping, typed);
        const CPropertyOutline line = dialog->GetProperties().GetLineProperties();
        EXPECT_EQ(c.stored, c.width ? line.GetSize() : line.GetOpacity());
        if (c.message) {
            ASSERT_EQ(1u, boxes.texts.size());
            EXPECT_EQ("Veltrana", boxes.captions[0]);
            // The limits in the message carry the unit of the field, and the opacity's lower limit
            // here is 1%.
            EXPECT_EQ(c.width ? "A value between 1 px and 10 px is required. Replaced with closest value."
                              : "A value between 1% and 100% is required. Replaced with closest value.",
                      boxes.texts[0]);
        } else {
            EXPECT_TRUE(boxes.texts.empty());
        }
    }
}

TEST_F(GuidelineOptionsDlgTest, ValuesShowOnlyByTheirFlagBitsAndUndecidedOnesStayUndecided)
{
    {
        // All bits are set, so each value is shown. This is the counterpart to the second dialog
        // below.
        auto dialog = Make();
        RunModal(dialog.get(), [&] {
            EXPECT_EQ("2 px", dialog->GetWidthField()->GetValue());
            EXPECT_EQ("100%", dialog->GetOpacityField()->GetValue());
            EXPECT_FALSE(dialog->GetStyleCombo()->HasNoSelection());
            Press(dialog.get(), wxID_CANCEL);
        });
    }
    // The record still holds a width and an opacity, but without their bits the fields must be
    // empty.
    auto dialog = Make(CPropertyOutline::FLAG_COLOR);
    MessageBoxes boxes;
    RunModal(dialog.get(), [&] {
        EXPECT_EQ("", dialog->GetWidthField()->GetValue());
        EXPECT_EQ("", dialog->GetOpacityField()->GetValue());
        EXPECT_TRUE(dialog->GetStyleCombo()->HasNoSelection());
        // an empty undecided field left alone stays undecided, without a message
        ClickOn(dialog->GetWidthField()->GetTextCtrl());
        PressTab();
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_TRUE(boxes.texts.empty());
    const CPropertyOutline line = dialog->GetProperties().GetLineProperties();
    // Compared as a whole: neither passing through the width field nor OK may add a bit. An
    // emptied field that was decided becomes 1 px instead, as the typing test shows.
    EXPECT_EQ(CPropertyOutline::FLAG_COLOR, line.m_flags);
}

TEST_F(GuidelineOptionsDlgTest, StyleAndColourPicksAreStoredWithTheirBitsAndTheColourOpaque)
{
    auto dialog = Make(0);
    RunModal(dialog.get(), [&] {
        CLineStyleCombo* style = dialog->GetStyleCombo();
        // Selecting in code raises no event, so the pick is reported by hand below with the same
        // index.
        style->SetSelection(2);
        wxCommandEvent pick(wxEVT_COMBOBOX, style->GetId());
        pick.SetEventObject(style);
        pick.SetInt(2);
        style->GetEventHandler()->ProcessEvent(pick);
        EXPECT_FALSE(style->HasNoSelection());

        wxColourPickerInvalidCtrl* picker = dialog->GetColorPicker();
        // Half transparent on purpose, to show that the alpha is not taken over.
        picker->SetColour(wxColour(10, 20, 30, 128));
        wxColourPickerEvent changed(picker, picker->GetId(), picker->GetColour());
        picker->GetEventHandler()->ProcessEvent(changed);
        Press(dialog.get(), wxID_OK);
    });
    const CPropertyOutline line = dialog->GetProperties().GetLineProperties();
    EXPECT_EQ(OutlineStyle(2), line.GetStyle());
    // 10, 20 and 30 are 0A, 14 and 1E in hex, with the alpha raised from 128 to FF.
    EXPECT_EQ(0xFF0A141Eu, line.GetColor().GetValue());
    // Starting from no bits, exactly the two picked values become decided. The width and opacity
    // stay undecided.
    EXPECT_EQ(CPropertyOutline::FLAG_STYLE | CPropertyOutline::FLAG_COLOR, line.m_flags);
}

} // namespace
