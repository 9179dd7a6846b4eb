// The popups of the properties pane as a user works them on a map: the texture picker stays open
// while its set list is used, opens whole on the screen and, once closed, leaves the pane as a
// full repaint shows it; the same for the font list's drop-down.
#include <functional>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include "panels/PanelDriving.h"
#include "controls/CollapsibleSleak.h"
#include "controls/FontChoice.h"
#include "items/annotation/LabelItem.h"
#include "controls/TextureSample.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/art/TileImageList.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
void FocusTopLevel(wxWindow* topLevel);
long DifferingPixels(const wxImage& a, const wxImage& b);
}

namespace {

template <class T>
T* FindBelow(wxWindow* window)
{
    if (auto* found = dynamic_cast<T*>(window))
        return found;
    for (wxWindow* child : window->GetChildren())
        if (T* found = FindBelow<T>(child))
            return found;
    return nullptr;
}

// The first differing pixel and the deepest window of the frame under it, for a failure's message.
std::string FirstDifference(wxWindow* frame, const wxRect& area, const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return "the pictures differ in size";
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (a.GetRed(x, y) == b.GetRed(x, y) && a.GetGreen(x, y) == b.GetGreen(x, y) &&
                a.GetBlue(x, y) == b.GetBlue(x, y))
                continue;
            const wxPoint at(area.x + x, area.y + y);
            wxString under;
            std::function<void(wxWindow*)> find = [&](wxWindow* window) {
                if (!window->IsShownOnScreen() || !window->GetScreenRect().Contains(at))
                    return;
                under << " > " << window->GetClassInfo()->GetClassName() << " " << window->GetName();
                for (wxWindow* child : window->GetChildren())
                    if (!child->IsTopLevel())
                        find(child);
            };
            find(frame);
            return wxString::Format("first at %d,%d: %02x%02x%02x against %02x%02x%02x, under%s", at.x, at.y,
                                    a.GetRed(x, y), a.GetGreen(x, y), a.GetBlue(x, y), b.GetRed(x, y),
                                    b.GetGreen(x, y), b.GetBlue(x, y), under)
                .ToStdString();
        }
    return "none";
}

class PanePopups : public PanelMapFixture
{
protected:
    // The shipped texture sets as the frame's texture library and thumbnails.
    void UseShippedTextures()
    {
        // the program registers the image formats at start-up; the thumbnails need PNG
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        const wxString sets = m_folder + "/textures";
        CTileImageList library;
        for (const char* category : {"Cartography", "Floors", "Terrain"}) {
            wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxDir dir(wxString(VLT_RESOURCES_DIR) + "/Textures/" + category);
            wxString file;
            for (bool more = dir.GetFirst(&file, "*.png"); more; more = dir.GetNext(&file))
                ASSERT_TRUE(wxCopyFile(dir.GetName() + "/" + file, sets + "/" + category + "/" + file));
            library.AddTileFolder(sets + "/" + category);
        }
        frame->GetTextureImageList()->Swap(library);
        CMainFrameWx::LoadTexturePreviewsInto(*frame->GetTexturePreviewImageList(), sets, {});
    }

    // The screen area once three reads a while apart agree, with the frame holding the focus (a
    // window manager gives it back when a popup closes; the toolkit draws the controls of a
    // window without it in other colours).
    wxImage Steady(const wxRect& area)
    {
        wxImage last;
        int agreeing = 0;
        for (int attempt = 0; attempt < 40; ++attempt) {
            viewtest::FocusTopLevel(frame);
            PumpFor(100);
            Settle();
            if (viewtest::IsCoveredByOthers(area) || !frame->IsActive())
                continue;
            wxImage image = viewtest::ReadScreen(area);
            agreeing = last.IsOk() && viewtest::DifferingPixels(image, last) == 0 ? agreeing + 1 : 0;
            if (agreeing == 2)
                return image;
            last = image;
        }
        return wxImage();
    }

    // The properties pane as the screen shows it, and as a repaint of all of it shows it: the
    // pixels a closed popup left behind are the difference.
    void ExpectPaneAsRepainted(const char* what)
    {
        SCOPED_TRACE(what);
        const wxRect pane = properties->GetScreenRect().Intersect(wxDisplay(0u).GetGeometry());
        const wxImage left = Steady(pane);
        frame->Refresh();
        frame->Update();
        const wxImage repainted = Steady(pane);
        ASSERT_TRUE(left.IsOk());
        ASSERT_TRUE(repainted.IsOk());
        EXPECT_EQ(viewtest::DifferingPixels(left, repainted), 0) << FirstDifference(frame, pane, left, repainted);
    }
};

TEST_F(PanePopups, TheTexturePickerStaysOpenWhileItsSetListIsUsedFitsOnTheScreenAndLeavesNoGhost)
{
    UseShippedTextures();
    ASSERT_EQ(properties->GetShownKind(), int(ITEM_CANVAS));
    auto* sample = FindBelow<CTextureSample>(properties->GetShownPanel());
    auto* picker = FindBelow<CTexturePickerDlg>(properties->GetShownPanel());
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(picker, nullptr);
    // the Texture section ticked, which enables the swatch
    auto* section = dynamic_cast<wxCollapsibleSleak*>(sample->GetParent()->GetParent());
    ASSERT_NE(section, nullptr);
    Reveal(sample);
    ClickAt(section, section->GetCheckboxRect().GetPosition() + wxPoint(4, 4));
    ASSERT_TRUE(PumpUntil([&] { return sample->IsEnabled(); }, 2000));

    // the frame moved right until the swatch ends 40 px before the screen's right edge, as a
    // user drags a frame that is wider than the screen is left of it
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const int swatchFromFrame = sample->GetScreenPosition().x - frame->GetScreenPosition().x;
    frame->Move(screen.GetRight() - 40 - sample->GetSize().x - swatchFromFrame, frame->GetPosition().y);
    PumpUntil([&] { return sample->GetScreenRect().GetRight() == screen.GetRight() - 40; });
    Settle();

    ClickOn(sample);
    ASSERT_TRUE(PumpUntil([&] { return picker->IsShownOnScreen(); }, 2000));
    Settle();
    const wxRect shown = picker->GetScreenRect();
    EXPECT_TRUE(screen.Contains(shown)) << "the picker at " << shown.x << "," << shown.y << " " << shown.width
                                        << "x" << shown.height << " runs off the screen";
    EXPECT_LE(shown.x, sample->GetScreenRect().x);
    EXPECT_EQ(shown.y, sample->GetScreenRect().GetBottom());
    MaybeScreenshot("texture-picker-at-the-right-edge");

    // a window manager gives the shown picker the focus; the set list is then pressed with the
    // pointer, and another set chosen in it from the keyboard
    viewtest::FocusTopLevel(picker);
    ASSERT_TRUE(PumpUntil([&] { return picker->IsActive(); }, 2000));
    auto* sets = dynamic_cast<wxChoice*>(picker->FindWindow(CTexturePickerDlg::ID_TEXTURESET_CHOICE));
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->GetCount(), 3u);
    const int start = sets->GetSelection();
    ASSERT_NE(start, 1);
    user::ClickAt(sets, wxPoint(20, sets->GetSize().y / 2));
    PumpFor(300);
    MaybeScreenshot("texture-picker-set-list-open");
    EXPECT_TRUE(picker->IsShown()) << "pressing the set list closed the picker";
    // Floors, the next set after the first or the one before the last
    wxUIActionSimulator().Char(start < 1 ? WXK_DOWN : WXK_UP);
    PumpFor(100);
    wxUIActionSimulator().Char(WXK_RETURN);
    PumpUntil([&] { return sets->GetSelection() == 1; }, 2000);
    Settle();
    EXPECT_TRUE(picker->IsShown());
    EXPECT_EQ(sets->GetSelection(), 1);
    auto* list = dynamic_cast<wxListCtrl*>(picker->FindWindow(CTexturePickerDlg::ID_TEXTURE_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3) << "the list shows the Floors textures";
    MaybeScreenshot("texture-picker-floors");

    // a click on the set's second thumbnail picks it and closes the picker
    if (picker->IsShown()) {
        wxRect item;
        ASSERT_TRUE(list->GetItemRect(1, item, wxLIST_RECT_ICON));
        ClickAt(list, item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
        PumpUntil([&] { return !picker->IsShown(); }, 2000);
    }
    EXPECT_FALSE(picker->IsShown());
    Settle();
    EXPECT_EQ(sample->GetCurrentCategoryIndex(), 1);
    EXPECT_EQ(sample->GetCurrentTexture(), 1);
    const CPropertyTexture& texture = doc->DocVarsGetPointer()->m_canvas.GetProperties().m_texture;
    EXPECT_EQ(texture.GetCategoryName(), "Floors");
    EXPECT_EQ(texture.GetTextureName(), "Stone Floor.png");
    MaybeScreenshot("texture-picker-closed");
    ExpectPaneAsRepainted("after the pick");
}

TEST_F(PanePopups, TheFontListClosedOverThePaneLeavesNoGhost)
{
    CItem* label = Add(ITEM_LABEL, Gdiplus::RectF(100, 100, 200, 40));
    static_cast<CLabelItem*>(label)->SetText("Harbour");
    Select({label});
    auto* fonts = FindBelow<wxFontChoice>(properties->GetShownPanel());
    ASSERT_NE(fonts, nullptr);
    Reveal(fonts);
    ExpectPaneAsRepainted("before the list opens");
    // the list opened with a click on the control and closed again with a click beside it
    ClickAt(fonts, wxPoint(fonts->GetSize().x - 8, fonts->GetSize().y / 2));
    ASSERT_TRUE(PumpUntil([&] { return fonts->IsPopupShown(); }, 2000));
    PumpFor(200);
    MaybeScreenshot("font-list-open");
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !fonts->IsPopupShown(); }, 2000));
    ExpectPaneAsRepainted("after the list closed");
    MaybeScreenshot("font-list-closed");
}

} // namespace
