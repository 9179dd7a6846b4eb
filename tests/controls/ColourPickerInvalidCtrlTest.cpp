/*
 * Drives a colour button with real clicks and checks what it draws, what it sends and what it
 * stores. The fixture installs a fake main frame as the global services before the button exists,
 * and records the change events that reach the frame. A DialogAnswer set up before the click runs
 * its function on the palette dialog, and the id this returns is the dialog's answer. Palette
 * lists and the view's palette name travel from the fake into the dialog and back.
 */
#include <vector>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include "WindowTestSupport.h"
#include "archive/AppServices.h"
#include "archive/settings/AppSettings.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "dialogs/edit/ColorPaletteDlg.h"

namespace {

// A main frame as the colour button sees it: palettes and the current view's palette name.
class PaletteServices : public CAppServices
{
public:
    bool HasMainFrame() const override { return true; }
    void SetPaletteLists(const std::vector<std::vector<Gdiplus::Color>>& palettes,
                         const std::vector<wxString>& names) override
    {
        this->palettes = palettes;
        this->names = names;
        ++stores;
    }
    std::vector<std::vector<Gdiplus::Color>> GetPaletteColors() const override { return palettes; }
    std::vector<wxString> GetPaletteNames() const override { return names; }
    wxString GetViewCurrentColorPalette() const override { return current; }
    void SetViewCurrentColorPalette(const wxString& name) override
    {
        current = name;
        ++nameStores;
    }

    // Lists and names pair up by index: "My Palette" holds red, "Autumn" blue. The second one is
    // current, so a dialog that simply took the first would be noticed.
    std::vector<std::vector<Gdiplus::Color>> palettes {{Gdiplus::Color(255, 0, 0)}, {Gdiplus::Color(0, 0, 255)}};
    std::vector<wxString> names {"My Palette", "Autumn"};
    wxString current = "Autumn";
    // The counters show a store even when it leaves the values as they were.
    int stores = 0;
    int nameStores = 0;
};

// Chooses a palette in the dialog as the user's choice reports it.
void Choose(wxDialog* dialog, int index)
{
    auto* choice = static_cast<wxChoice*>(dialog->FindWindow(CColorPaletteDlg::ID_PALETTE_CHOICE));
    // SetSelection sends no event, so the choice event has to follow by hand for the dialog to
    // notice.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class ColourButtonTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        SetAppServices(&m_services);
        m_button = new wxColourPickerInvalidCtrl(APP_THEME_DARK, APP_COLOR_WARM, m_frame, 720, *wxRED,
                                                 wxPoint(20, 20), wxSize(80, 30));
        // The change event is a command event and climbs from the button to the frame with the
        // button still as its object. Its values are copied out, since the event ends with its
        // handling.
        m_frame->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& e) {
            ++m_changes;
            m_changedColour = e.GetColour();
            m_changedId = e.GetId();
            m_changedObject = e.GetEventObject();
        });
        PumpEvents();
    }
    void TearDown() override
    {
        // The global pointer refers to a member of this fixture and would dangle once the fixture
        // is gone.
        SetAppServices(nullptr);
        ShownFrameTest::TearDown();
    }
    // Clicks the middle of the 80 by 30 button. A failed ASSERT here leaves just this function,
    // and the calling test goes on.
    void Click() { ASSERT_TRUE(ClickAndWait(m_button, m_button->ClientToScreen(wxPoint(40, 15)))); }
    wxImage Swatch() const { return m_button->GetSwatch().ConvertToImage(); }

    PaletteServices m_services;
    wxColourPickerInvalidCtrl* m_button = nullptr;
    int m_changes = 0;
    wxColour m_changedColour;
    int m_changedId = 0;
    wxObject* m_changedObject = nullptr;
};

} // namespace

TEST_F(ColourButtonTest, NewButtonIsBlackWhateverColourIsPassed)
{
    EXPECT_EQ(wxColour(0, 0, 0, 255), m_button->GetColour());
    EXPECT_EQ(*wxBLACK, At(Swatch(), 5, 5));
    m_button->SetColour(wxColour(0, 128, 255));
    EXPECT_EQ(wxColour(0, 128, 255), At(Swatch(), 5, 5));
}

TEST_F(ColourButtonTest, MixedLookKeepsTheColour)
{
    m_button->SetColour(*wxRED);
    m_button->SetInvalidColor();
    EXPECT_EQ(*wxRED, m_button->GetColour());
    const wxImage swatch = Swatch();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    int grey = 0, faces = 0, red = 0;
    // The outermost pixels are the frame, checked separately below, so the count starts one pixel
    // in.
    for (int y = 1; y < swatch.GetHeight() - 1; ++y)
        for (int x = 1; x < swatch.GetWidth() - 1; ++x) {
            const wxColour c = At(swatch, x, y);
            grey += c == wxColour(128, 128, 128);
            faces += c == face;
            red += c == *wxRED;
        }
    EXPECT_GT(grey, 20);
    EXPECT_GT(faces, grey);
    EXPECT_EQ(0, red);
    EXPECT_EQ(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME), At(swatch, 0, 0));
    m_button->Refresh();
    m_button->Update();
    PumpEvents();
    SaveShot(m_button, "colour-button-mixed");

    // The kept colour is already red: setting an equal colour must still end the mixed look.
    m_button->SetColour(*wxRED);
    EXPECT_EQ(*wxRED, At(Swatch(), 5, 5));
    m_button->Refresh();
    m_button->Update();
    PumpEvents();
    SaveShot(m_button, "colour-button-red");
}

TEST_F(ColourButtonTest, ShownLabelIsTheHtmlNameInTheInvertedColour)
{
    auto* labelled = new wxColourPickerInvalidCtrl(APP_THEME_LIGHT, APP_COLOR_COOL, m_frame, wxID_ANY, *wxBLACK,
                                                   wxPoint(20, 80), wxSize(120, 34), wxCLRP_SHOW_LABEL);
    labelled->SetColour(*wxRED);
    const wxImage swatch = labelled->GetSwatch().ConvertToImage();
    int cyanish = 0;
    for (int y = 0; y < swatch.GetHeight(); ++y)
        for (int x = 0; x < swatch.GetWidth(); ++x) {
            const wxColour c = At(swatch, x, y);
            // Inverted red is cyan (0, 255, 255). The limits also accept smoothed edge pixels,
            // while the red ground fails them with its red part of 255.
            cyanish += c.Red() < 100 && c.Green() > 150 && c.Blue() > 150;
        }
    EXPECT_GT(cyanish, 10);
    labelled->SetInvalidColor();   // the mixed look names the kept colour too
    EXPECT_EQ(*wxRED, labelled->GetColour());
    labelled->Refresh();
    labelled->Update();
    PumpEvents();
    SaveShot(labelled, "colour-button-mixed-label");
}

TEST_F(ColourButtonTest, CustomLabelBitmapSitsLeftOfTheColour)
{
    wxBitmap icon(8, 8, 24);
    {
        // The inner block ends the device context, which frees the bitmap before the button uses
        // it.
        wxMemoryDC dc(icon);
        dc.SetBackground(*wxGREEN_BRUSH);
        dc.Clear();
    }
    m_button->SetCustomLabelBitmap(icon);
    m_button->SetColour(*wxBLUE);
    const wxImage swatch = Swatch();
    const int h = swatch.GetHeight();
    // The icon is centred in height: a swatch 24 high would leave (24 - 8) / 2 = 8 rows above it,
    // and the middle row 12 crosses it.
    EXPECT_EQ(*wxGREEN, At(swatch, 3, h / 2));
    EXPECT_EQ(*wxBLUE, At(swatch, 20, h / 2));
    if ((h - 8) / 2 > 0) {
        EXPECT_EQ(m_button->GetBackgroundColour(), At(swatch, 3, 0));   // above the icon: background
    }
}

TEST_F(ColourButtonTest, OkSendsTheChosenColourEvenWhenUnchanged)
{
    m_button->SetColour(wxColour(10, 20, 30));
    Gdiplus::ARGB handedIn = 0;
    // The function returns a value, so it can't use ASSERT; it checks with EXPECT and leaves by
    // hand when the dialog is of another type.
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* palette = dynamic_cast<CColorPaletteDlg*>(dialog);
        EXPECT_NE(nullptr, palette);
        if (!palette)
            return int(wxID_CANCEL);
        handedIn = palette->GetNewColor();
        EXPECT_EQ(16899, palette->GetId());
        EXPECT_EQ("Color Palette", palette->GetTitle());
        EXPECT_EQ(APP_THEME_DARK, palette->GetAppColorTheme());
        EXPECT_EQ(APP_COLOR_WARM, palette->GetAppColorTemp());
        return int(wxID_OK);
    });
    Click();
    EXPECT_EQ(1, answer.Count());
    // The dialog's colours are alpha, red, green and blue from the high byte down: 10, 20, 30 are
    // 0A, 14, 1E.
    EXPECT_EQ(0xFF0A141Eu, handedIn);
    EXPECT_EQ(1, m_changes);
    EXPECT_EQ(wxColour(10, 20, 30), m_changedColour);
    EXPECT_EQ(720, m_changedId);
    EXPECT_EQ(m_button, m_changedObject);
    EXPECT_EQ(wxColour(10, 20, 30), m_button->GetColour());
    EXPECT_EQ(0, m_services.stores);       // no palette changed
    EXPECT_EQ(0, m_services.nameStores);   // the same palette shown
}

TEST_F(ColourButtonTest, AlphaGoesInAsOpaqueAndComesBackOpaque)
{
    m_button->SetColour(wxColour(10, 20, 30, 100));
    Gdiplus::ARGB handedIn = 0;
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* palette = dynamic_cast<CColorPaletteDlg*>(dialog);
        handedIn = palette->GetNewColor();
        // The chosen alpha 0x40 is dropped just as the 100 set on the button was: the colour comes
        // back with 255.
        palette->ChooseColor(0x40112233);
        return int(wxID_OK);
    });
    Click();
    EXPECT_EQ(0xFF0A141Eu, handedIn);
    EXPECT_EQ(wxColour(0x11, 0x22, 0x33, 255), m_button->GetColour());
    EXPECT_EQ(255, m_changedColour.Alpha());
}

TEST_F(ColourButtonTest, CancelSendsNothingButStoresChangedPalettes)
{
    m_button->SetColour(*wxGREEN);
    wxString shownFirst;
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* palette = dynamic_cast<CColorPaletteDlg*>(dialog);
        shownFirst = palette->GetCurrentPalette();
        palette->ChooseColor(0xFF123456);
        // Adding comes before the switch of palette, so the colour goes into "Autumn", which is
        // selected at first.
        wxCommandEvent add(wxEVT_BUTTON, CColorPaletteDlg::ID_ADD_TO_PALETTE);
        palette->FindWindow(CColorPaletteDlg::ID_ADD_TO_PALETTE)->GetEventHandler()->ProcessEvent(add);
        Choose(palette, 0);
        return int(wxID_CANCEL);
    });
    Click();
    EXPECT_EQ("Autumn", shownFirst);   // the view's palette is selected in the dialog
    EXPECT_EQ(0, m_changes);
    EXPECT_EQ(*wxGREEN, m_button->GetColour());
    EXPECT_EQ(1, m_services.stores);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<wxString> {"My Palette", "Autumn"}), m_services.names);
    ASSERT_EQ(2u, m_services.palettes.size());
    // Blue was there before and the new colour is appended after it; the sizes are asserted first
    // because the next check indexes into the list.
    ASSERT_EQ(2u, m_services.palettes[1].size());
    EXPECT_EQ(0xFF123456u, m_services.palettes[1][1].GetValue());
    EXPECT_EQ("My Palette", m_services.current);   // the palette shown last becomes the view's
}

TEST_F(ColourButtonTest, UnknownPaletteNameSelectsTheFirst)
{
    m_services.current = "Gone";
    wxString shown;
    DialogAnswer answer([&](wxDialog* dialog) {
        shown = dynamic_cast<CColorPaletteDlg*>(dialog)->GetCurrentPalette();
        return int(wxID_CANCEL);
    });
    Click();
    EXPECT_EQ("My Palette", shown);
    EXPECT_EQ("My Palette", m_services.current);
    // The palette shown at the end differs from "Gone", so its name is stored once, even after a
    // cancel.
    EXPECT_EQ(1, m_services.nameStores);
    EXPECT_EQ(0, m_services.stores);
}

TEST_F(ColourButtonTest, WithoutAMainFrameTheDialogStartsEmpty)
{
    SetAppServices(nullptr);
    // The checks below expect 0 and an empty name, so these starting values show if the function
    // did not run.
    int palettes = -1;
    wxString shown = "x";
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* palette = dynamic_cast<CColorPaletteDlg*>(dialog);
        palettes = static_cast<int>(palette->GetPaletteNames().size());
        shown = palette->GetCurrentPalette();
        return int(wxID_OK);
    });
    Click();
    EXPECT_EQ(0, palettes);
    EXPECT_EQ("", shown);
    EXPECT_EQ(1, m_changes);
}
