/*
 * Drives the dialog that makes a new map from an area of a source map, typing into its real
 * controls and checking both the texts shown and the settings handed back. Open builds the dialog
 * and fills in its settings, then RunModal runs a lambda against the controls until the lambda
 * clicks OK. The test then reads GetNewMapSettings from the same dialog. The cases cover the
 * limits of the area, the coupling of scale and map size, refused scales, a drag in the preview
 * and a decimal comma locale.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <wx/textctrl.h>
#include "DecimalCommaLocale.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/newmap/NewMapFromAreaDlg.h"
#include "controls/previews/MapAreaPreviewStatic.h"

namespace {

// These ids have to match the ones the dialog gives its controls, since FindWindow looks the
// controls up by them.
enum { PREVIEW = 9000, NAME = 9001, X_OFFSET = 9002, Y_OFFSET = 9003, SEL_WIDTH = 9004, SEL_HEIGHT = 9005,
       SCALE = 9006, MAP_WIDTH = 9008, MAP_HEIGHT = 9009, OK = 9010 };

class NewMapFromAreaDlgTest : public DialogTest
{
protected:
    // The record the opener hands over for a source map of W x H.
    void Open(int sourceWidth, int sourceHeight)
    {
        // A quarter in from the left and top, and half of each side: 1000 x 800 gives offset 250,
        // 200 and area 500 x 400. The map size is set to the whole source, but the dialog derives
        // its own from area and scale, so the first test sees 500 x 500 (400 raised to the
        // minimum), not 1000 x 800.
        CNewAreaMapSettings settings;
        settings.SetXOffset(static_cast<int>(0.25 * sourceWidth));
        settings.SetYOffset(static_cast<int>(0.25 * sourceHeight));
        settings.SetSelWidth(static_cast<int>(0.5 * sourceWidth));
        settings.SetSelHeight(static_cast<int>(0.5 * sourceHeight));
        settings.SetScale(100);
        settings.SetMapWidth(sourceWidth);
        settings.SetMapHeight(sourceHeight);
        m_dialog = std::make_unique<CNewMapFromAreaDlg>(APP_THEME_LIGHT, nullptr, 8999, "New Map From Area");
        m_dialog->SetUntitledNumber(3);
        m_dialog->SetNewMapSettings(settings);
    }
    wxTextCtrl* Text(int id)
    {
        // A missing id and a control of another class both give null here. It throws because
        // gtest's ASSERT macros cannot be used in a function that returns a value.
        auto* text = dynamic_cast<wxTextCtrl*>(m_dialog->FindWindow(id));
        if (!text)
            throw std::runtime_error("no control " + std::to_string(id));
        return text;
    }
    wxString TextOf(int id) { return Text(id)->GetValue(); }
    // With leave, Tab moves the focus on, and that is when a refused text goes back to the value
    // in force. Without it the checks see the dialog right after the last key.
    void Type(int id, const wxString& text, bool leave = false)
    {
        TypeInto(Text(id), text);
        if (leave)
            PressTab();
    }
    wxSize MapSizeShown() { return wxSize(wxAtoi(TextOf(MAP_WIDTH)), wxAtoi(TextOf(MAP_HEIGHT))); }

    // Owned by the fixture, so the settings can still be read once RunModal has returned. Another
    // Open replaces the dialog.
    std::unique_ptr<CNewMapFromAreaDlg> m_dialog;
};

TEST_F(NewMapFromAreaDlgTest, OpensOnTheMiddleOfTheMapAndFitsTheAreaToTheSource)
{
    Open(1000, 800);
    MessageBoxes boxes;
    const int result = RunModal(m_dialog.get(), [&] {
        EXPECT_EQ(TextOf(NAME), "Untitled-3");
        EXPECT_EQ(TextOf(X_OFFSET), "250");
        EXPECT_EQ(TextOf(Y_OFFSET), "200");
        EXPECT_EQ(TextOf(SEL_WIDTH), "500");
        EXPECT_EQ(TextOf(SEL_HEIGHT), "400");
        EXPECT_EQ(TextOf(SCALE), "100");
        EXPECT_EQ(MapSizeShown(), wxSize(500, 500));
        MaybeScreenshot("new-map-from-area");

        // an area wider than the room right of the offset is taken while typing and cut back
        Type(SEL_WIDTH, "800");
        // The source is 1000 wide and the offset 250, which leaves room for 750.
        EXPECT_EQ(TextOf(SEL_WIDTH), "750");
        Type(X_OFFSET, "900");
        // Moving the offset narrows the area as well: 1000 - 900 = 100. At 100 % the map would be
        // 100 x 400, so both sides are raised to 500.
        EXPECT_EQ(TextOf(SEL_WIDTH), "100");
        EXPECT_EQ(MapSizeShown(), wxSize(500, 500));
        // Zero is not taken as a width, so the settings read after OK still hold 100. The emptied
        // name likewise falls back to Untitled-3.
        Type(SEL_WIDTH, "0", true);
        TypeInto(Text(NAME), "");
        ClickOn(m_dialog->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].StartsWith("Selection size was smaller than the minimum map size."));
    const CNewAreaMapSettings settings = m_dialog->GetNewMapSettings();
    EXPECT_EQ(settings.GetMapName(), "Untitled-3");
    EXPECT_EQ(settings.GetXOffset(), 900);
    EXPECT_EQ(settings.GetYOffset(), 200);
    EXPECT_EQ(settings.GetSelWidth(), 100);
    EXPECT_EQ(settings.GetSelHeight(), 400);
    EXPECT_EQ(settings.GetScale(), 100.0f);
    EXPECT_EQ(settings.GetMapWidth(), 500);
    EXPECT_EQ(settings.GetMapHeight(), 500);
}

TEST_F(NewMapFromAreaDlgTest, ScaleAndMapSizeAreCoupled)
{
    Open(2000, 1000);
    MessageBoxes boxes;
    const int result = RunModal(m_dialog.get(), [&] {
        Type(SEL_WIDTH, "500");
        Type(SEL_HEIGHT, "250");
        Type(MAP_WIDTH, "1000");
        // 1000 over an area width of 500 is 200 %, and the height follows as 250 x 2 = 500. Typing
        // the height works the other way: 1000 / 250 is 400 %, so the width becomes 2000.
        EXPECT_EQ(TextOf(SCALE), "200");
        EXPECT_EQ(TextOf(MAP_HEIGHT), "500");
        Type(MAP_HEIGHT, "1000");
        EXPECT_EQ(TextOf(SCALE), "400");
        EXPECT_EQ(TextOf(MAP_WIDTH), "2000");

        // with an area of 500 x 200, 1200 wide would make the height 480: not taken, and the
        // text returns to the map width on leaving
        Type(SEL_HEIGHT, "200");
        // Changing the area keeps the scale and recomputes the map: 200 at 400 % is 800.
        EXPECT_EQ(MapSizeShown(), wxSize(2000, 800));
        Type(MAP_WIDTH, "1200", true);
        EXPECT_EQ(TextOf(MAP_WIDTH), "2000");
        EXPECT_EQ(TextOf(SCALE), "400");
        // the largest map width is taken while the height stays in range
        Type(MAP_WIDTH, "20000", true);
        EXPECT_EQ(TextOf(MAP_WIDTH), "20000");
        EXPECT_EQ(TextOf(MAP_HEIGHT), "8000");
        EXPECT_EQ(TextOf(SCALE), "4000");
        ClickOn(m_dialog->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    const CNewAreaMapSettings settings = m_dialog->GetNewMapSettings();
    EXPECT_EQ(settings.GetScale(), 4000.0f);
    EXPECT_EQ(settings.GetMapWidth(), 20000);
    EXPECT_EQ(settings.GetMapHeight(), 8000);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(NewMapFromAreaDlgTest, ScalesBelowOnePercentOrNotFiniteAreRefused)
{
    Open(16000, 8000);
    const int result = RunModal(m_dialog.get(), [&] {
        Type(SEL_HEIGHT, "2000");
        Type(SCALE, "300");
        // The area is 8000 x 2000, so 300 % asks for 24000 x 6000. The width is capped at 20000
        // while the scale stays at 300.
        EXPECT_EQ(MapSizeShown(), wxSize(20000, 6000));
        // No leading part of these texts is itself a scale of 1 or more, so nothing valid is taken
        // on the way while they are typed.
        for (const char* wrong : {"0", "0.5", "-3", "nan", "-1e400"}) {
            Type(SCALE, wrong, true);
            EXPECT_EQ(TextOf(SCALE), "300") << wrong;
            EXPECT_EQ(MapSizeShown(), wxSize(20000, 6000)) << wrong;
        }
        ClickOn(m_dialog->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(m_dialog->GetNewMapSettings().GetScale(), 300.0f);
    EXPECT_EQ(m_dialog->GetNewMapSettings().GetMapWidth(), 20000);
}

TEST_F(NewMapFromAreaDlgTest, ADragStepOfThePreviewRewritesTheAreaAndTheMapSize)
{
    Open(20000, 20000);
    const int result = RunModal(m_dialog.get(), [&] {
        Type(SCALE, "300", true);
        // what the preview does at the end of a drag step: its record changed, then a button
        // event with its id
        auto* preview = dynamic_cast<CMapAreaPreviewStatic*>(m_dialog->FindWindow(PREVIEW));
        ASSERT_NE(preview, nullptr);
        // A copy of the preview's record, so the scale and the other fields not set below keep
        // their values.
        CNewAreaMapSettings dragged = preview->GetSettings();
        dragged.SetXOffset(1000);
        dragged.SetYOffset(500);
        dragged.SetSelWidth(9000);
        dragged.SetSelHeight(9000);
        preview->SetSettings(dragged);
        // Allocated with new because QueueEvent takes ownership and deletes the event after
        // handling. It is handled later, from the event loop, so Pump has to run before the texts
        // are checked.
        wxCommandEvent* step = new wxCommandEvent(wxEVT_BUTTON, PREVIEW);
        step->SetEventObject(preview);
        preview->GetEventHandler()->QueueEvent(step);
        Pump(50);
        EXPECT_EQ(TextOf(X_OFFSET), "1000");
        EXPECT_EQ(TextOf(Y_OFFSET), "500");
        EXPECT_EQ(TextOf(SEL_WIDTH), "9000");
        EXPECT_EQ(TextOf(SEL_HEIGHT), "9000");
        // 9000 at 300 % would be 27000, so both sides stay at the cap and the scale is left alone.
        EXPECT_EQ(MapSizeShown(), wxSize(20000, 20000));
        EXPECT_EQ(TextOf(SCALE), "300");
        ClickOn(m_dialog->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    const CNewAreaMapSettings settings = m_dialog->GetNewMapSettings();
    EXPECT_EQ(settings.GetXOffset(), 1000);
    EXPECT_EQ(settings.GetSelWidth(), 9000);
    EXPECT_EQ(settings.GetMapWidth(), 20000);
    EXPECT_EQ(settings.GetMapHeight(), 20000);
}

// Under a decimal comma a scale typed with '.' is taken whole, as one typed with the comma is.
TEST_F(NewMapFromAreaDlgTest, UnderADecimalCommaAScaleTypedWithEitherPointIsTaken)
{
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    for (const char* typed : {"150.5", "150,5"}) {
        SCOPED_TRACE(typed);
        Open(2000, 1000);
        MessageBoxes boxes;
        const int result = RunModal(m_dialog.get(), [&] {
            Type(SCALE, typed, true);
            EXPECT_EQ(TextOf(SCALE).ToStdString(), typed);
            // The area is 1000 x 500: 150.5 % gives 1505 and 752.5, truncated to 752. A scale cut
            // off at the separator would give 1500 x 750 instead.
            EXPECT_EQ(TextOf(MAP_WIDTH).ToStdString(), "1505");
            EXPECT_EQ(TextOf(MAP_HEIGHT).ToStdString(), "752");
            ClickOn(m_dialog->FindWindow(OK));
        });
        EXPECT_EQ(result, wxID_OK);
        // 150.5 is exact in a float, so comparing for equality is sound.
        EXPECT_EQ(m_dialog->GetNewMapSettings().GetScale(), 150.5f);
        EXPECT_EQ(m_dialog->GetNewMapSettings().GetMapWidth(), 1505);
        EXPECT_EQ(m_dialog->GetNewMapSettings().GetMapHeight(), 752);
        EXPECT_TRUE(boxes.texts.empty());
    }
}

} // namespace
