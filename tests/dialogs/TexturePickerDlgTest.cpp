// The texture picker as an owner uses it and the user clicks in it: where it opens, the event a
// click on a thumbnail queues to the owner, the owner's own texture posting nothing, the set
// choice kept in line with the texture sets, an unknown set, two pickers of one owner, and
// hiding when another window becomes active.
#include <memory>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include "VltPaths.h"
#include "DialogTestSupport.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "frame/MainFrameEvents.h"
#include "windows/PreviewImageList.h"

namespace {

struct Picked
{
    wxObject* object;
    int value;
    int id;
};

class TexturePickerDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // the program registers the image formats at start-up; the thumbnails need PNG
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        for (const char* set : {"Alpha", "Beta", "Gamma"})
            AddSet(set);
        m_owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(40, 40), wxSize(400, 300));
        m_owner->Show();
        m_owner->Bind(UWM_TEXTURE_SELECTION, [this](wxCommandEvent& event) {
            m_picked.push_back({event.GetEventObject(), event.GetInt(), event.GetId()});
        });
        PumpUntil([this] { return m_owner->IsShownOnScreen(); });
        // under a window manager the owner's activation arrives later; a picker shown before
        // it would lose the activation at once and hide
        Pump(300);
    }
    void TearDown() override
    {
        // the pickers go with their owner, before the texture sets they point to
        m_owner->Destroy();
        Pump(50);
        m_owned.clear();
        DialogTest::TearDown();
    }

    // A set named name holding copies of the shipped textures of the set from.
    CPreviewImageList* AddSet(const wxString& name, const wxString& from = "Terrain",
                              const std::vector<wxString>& textures = {"Grass", "Rock", "Sand", "Snow", "Water"})
    {
        const wxString folder = m_dataFolder + "/Textures/" + name;
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const wxString& texture : textures)
            wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/" + from + "/" + texture + ".png",
                       folder + "/" + texture + ".png");
        auto set = std::make_unique<CPreviewImageList>();
        set->SetListPath(folder);
        set->FindCategoryFromPath(folder);
        m_sets.push_back(set.get());
        m_owned.push_back(std::move(set));
        return m_sets.back();
    }

    // Built as every owner builds its pickers.
    CTexturePickerDlg* MakePicker()
    {
        auto* picker = new CTexturePickerDlg();
        picker->SetImageList(&m_sets);
        picker->Create(m_owner, 15199, "Texture Picker", wxDefaultPosition, wxSize(380, 300),
                       wxTAB_TRAVERSAL | wxFRAME_NO_TASKBAR);
        picker->Show(false);
        return picker;
    }

    // What a click on the owner's sample does.
    void Open(CTexturePickerDlg* picker, int set, int texture, const wxRect& anchor = wxRect(60, 200, 55, 20))
    {
        picker->SetCurrentCategoryIndex(set);
        picker->SetCurrentSelection(texture);
        picker->Show(anchor, false);
        PumpUntil([picker] { return picker->IsShownOnScreen(); });
        Pump(100);
    }

    static wxListCtrl* List(CTexturePickerDlg* picker)
    {
        return dynamic_cast<wxListCtrl*>(picker->FindWindow(CTexturePickerDlg::ID_TEXTURE_LIST));
    }
    static wxChoice* SetChoice(CTexturePickerDlg* picker)
    {
        return dynamic_cast<wxChoice*>(picker->FindWindow(CTexturePickerDlg::ID_TEXTURESET_CHOICE));
    }
    static std::vector<wxString> Entries(wxChoice* choice)
    {
        std::vector<wxString> entries;
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            entries.push_back(choice->GetString(i));
        return entries;
    }

    // A real click on the thumbnail, then the queued events handled.
    void ClickTexture(CTexturePickerDlg* picker, int index)
    {
        wxListCtrl* list = List(picker);
        // as the user scrolls to it
        list->EnsureVisible(index);
        Pump(50);
        wxRect item;
        ASSERT_TRUE(list->GetItemRect(index, item, wxLIST_RECT_ICON));
        const wxPoint target = list->ClientToScreen(item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
        // a second click on the same spot at once would be a double click
        if (target == m_lastClick && m_sinceClick.Time() < 800)
            Pump(800 - int(m_sinceClick.Time()));
        wxUIActionSimulator& sim = TestInput();
        sim.MouseMove(target);
        PumpUntil([&] { return wxGetMousePosition() == target; });
        Pump(20);
        sim.MouseClick();
        m_lastClick = target;
        m_sinceClick.Start();
        Pump(120);
    }

    // Hides the picker as its owner may, and lets the toolkit finish with it before it is shown
    // again (the loss of activation arrives later).
    static void HideAndSettle(CTexturePickerDlg* picker)
    {
        picker->Hide();
        Pump(100);
    }

    wxPoint m_lastClick;
    wxStopWatch m_sinceClick;
    wxFrame* m_owner = nullptr;
    std::vector<CPreviewImageList*> m_sets;
    std::vector<std::unique_ptr<CPreviewImageList>> m_owned;
    std::vector<Picked> m_picked;
};

TEST_F(TexturePickerDlgTest, OpensBelowTheSampleUnlessItWouldReachTheWorkAreasLastRow)
{
    // a work area whose last row is 999 and a picker 300 high
    const wxRect workArea(0, 0, 1920, 1000);
    struct Case
    {
        int anchorBottom;   // y + h
        int top;
    };
    for (const Case c : {Case {698, 697}, Case {699, 698}, Case {700, 680 - 300}, Case {990, 970 - 300}}) {
        const wxRect anchor(333, c.anchorBottom - 20, 55, 20);
        EXPECT_EQ(CTexturePickerDlg::PlaceAt(anchor, workArea, wxSize(200, 300)), wxPoint(333, c.top)) << c.anchorBottom;
    }
    // a work area that does not start at the top of the screen
    EXPECT_EQ(CTexturePickerDlg::PlaceAt(wxRect(10, 739, 55, 20), wxRect(0, 100, 800, 900), wxSize(200, 240)), wxPoint(10, 758));
    EXPECT_EQ(CTexturePickerDlg::PlaceAt(wxRect(10, 740, 55, 20), wxRect(0, 100, 800, 900), wxSize(200, 240)), wxPoint(10, 500));
    // moved left to end at the work area's right edge, never past its left edge
    EXPECT_EQ(CTexturePickerDlg::PlaceAt(wxRect(1800, 200, 55, 20), workArea, wxSize(200, 300)), wxPoint(1720, 219));
    EXPECT_EQ(CTexturePickerDlg::PlaceAt(wxRect(1720, 200, 55, 20), workArea, wxSize(200, 300)), wxPoint(1720, 219));
    EXPECT_EQ(CTexturePickerDlg::PlaceAt(wxRect(10, 200, 55, 20), wxRect(5, 0, 150, 1000), wxSize(200, 300)), wxPoint(5, 219));

    // on this screen: under a sample at the top, over one at the bottom, not moved sideways
    CTexturePickerDlg* picker = MakePicker();
    const int height = picker->GetClientSize().y;
    ASSERT_GT(height, 240);
    Open(picker, 0, 0, wxRect(60, 200, 55, 20));
    EXPECT_EQ(picker->GetPosition(), wxPoint(60, 219));
    MaybeScreenshot("texture-picker");
    HideAndSettle(picker);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect low(screen.x + 300, screen.GetBottom() - 40, 55, 20);
    Open(picker, 0, 0, low);
    MaybeScreenshot("texture-picker-low");
    EXPECT_EQ(picker->GetPosition(), wxPoint(low.x, low.y - height));
    EXPECT_EQ(picker->GetShowCount(), 2);
    EXPECT_FALSE(picker->WasShownModal());
}

TEST_F(TexturePickerDlgTest, AClickQueuesTextureAndSetToTheOwnerAndHidesThePicker)
{
    CTexturePickerDlg* picker = MakePicker();
    Open(picker, 0, 1);
    EXPECT_EQ(SetChoice(picker)->GetSelection(), 0);
    ASSERT_EQ(List(picker)->GetItemCount(), 5);
    EXPECT_EQ(List(picker)->GetItemText(3), "Snow");
    EXPECT_TRUE(List(picker)->GetItemState(1, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED);
    // the set's own thumbnails, lent to the list
    EXPECT_EQ(List(picker)->GetImageList(wxIMAGE_LIST_NORMAL), m_sets[0]->GetImageList());
    EXPECT_EQ(m_sets[0]->GetImageList()->GetImageCount(), 5);

    // texture 3 of set 2
    Choose(SetChoice(picker), 2);
    ClickTexture(picker, 3);
    ASSERT_EQ(m_picked.size(), 1u);
    EXPECT_EQ(m_picked[0].value, 3 * 65536 + 2);
    EXPECT_EQ(m_picked[0].value, 196610);
    EXPECT_EQ(m_picked[0].object, picker);
    EXPECT_EQ(m_picked[0].id, 0);
    EXPECT_FALSE(picker->IsShown());
    // the owner unpacks it with a signed shift
    EXPECT_EQ(m_picked[0].value >> 16, 3);
    EXPECT_EQ(m_picked[0].value & 0xFFFF, 2);

    // the owner's own texture in its own set: nothing posted, the picker stays
    m_picked.clear();
    Open(picker, 0, 1);
    Choose(SetChoice(picker), 2);
    Choose(SetChoice(picker), 0);
    ClickTexture(picker, 1);
    EXPECT_TRUE(m_picked.empty());
    EXPECT_TRUE(picker->IsShown());
    // the same position in another set is a pick of that set
    Choose(SetChoice(picker), 1);
    ClickTexture(picker, 1);
    ASSERT_EQ(m_picked.size(), 1u);
    EXPECT_EQ(m_picked[0].value, 1 * 65536 + 1);
    EXPECT_FALSE(picker->IsShown());
}

TEST_F(TexturePickerDlgTest, AnUnknownSetShowsNothingAndTexturesOutsideTheListSelectNothing)
{
    CTexturePickerDlg* picker = MakePicker();
    Open(picker, -1, -1);
    EXPECT_EQ(SetChoice(picker)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(List(picker)->GetItemCount(), 0);
    ClickOn(List(picker));
    EXPECT_TRUE(m_picked.empty());
    HideAndSettle(picker);

    // a set removed since: the same, and a texture beyond the list is no highlight
    Open(picker, 7, 2);
    EXPECT_EQ(List(picker)->GetItemCount(), 0);
    HideAndSettle(picker);
    Open(picker, 1, 40);
    EXPECT_EQ(List(picker)->GetItemCount(), 5);
    EXPECT_EQ(List(picker)->GetSelectedItemCount(), 0);
}

TEST_F(TexturePickerDlgTest, SetsAddedOrRenamedSinceTheLastShowingRebuildTheChoice)
{
    CTexturePickerDlg* picker = MakePicker();
    EXPECT_EQ(Entries(SetChoice(picker)), (std::vector<wxString> {"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(SetChoice(picker)->GetSelection(), wxNOT_FOUND) << "nothing chosen before the first showing";
    Open(picker, 1, 0);
    HideAndSettle(picker);

    m_sets[0]->FindCategoryFromPath(m_dataFolder + "/Textures/Aleph");
    CPreviewImageList* added = AddSet("Delta");
    picker->SetCurrentCategoryIndex(1);
    picker->SetCurrentSelection(2);
    EXPECT_EQ(Entries(SetChoice(picker)), (std::vector<wxString> {"Alpha", "Beta", "Gamma"}));
    picker->Show(wxRect(60, 200, 55, 20), false);
    Pump(100);
    EXPECT_EQ(Entries(SetChoice(picker)), (std::vector<wxString> {"Aleph", "Beta", "Gamma", "Delta"}));
    EXPECT_EQ(SetChoice(picker)->GetSelection(), 1) << "the shown set keeps its index";
    EXPECT_TRUE(List(picker)->GetItemState(2, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED);

    // a set never shown loads its thumbnails when first chosen
    Choose(SetChoice(picker), 3);
    EXPECT_EQ(List(picker)->GetItemCount(), 5);
    EXPECT_EQ(added->GetImageNames().size(), 5u);
    ClickTexture(picker, 4);
    ASSERT_EQ(m_picked.size(), 1u);
    EXPECT_EQ(m_picked[0].value, 4 * 65536 + 3);
}

TEST_F(TexturePickerDlgTest, TwoPickersOfOneOwnerAreToldApartByTheEventObject)
{
    CTexturePickerDlg* fill = MakePicker();
    CTexturePickerDlg* edge = MakePicker();
    Open(edge, 0, 0);
    ClickTexture(edge, 2);
    Open(fill, 2, 0);
    ClickTexture(fill, 4);
    ASSERT_EQ(m_picked.size(), 2u);
    EXPECT_EQ(m_picked[0].object, edge);
    EXPECT_EQ(m_picked[0].value, 2 * 65536 + 0);
    EXPECT_EQ(m_picked[1].object, fill);
    EXPECT_EQ(m_picked[1].value, 4 * 65536 + 2);
}

TEST_F(TexturePickerDlgTest, AnotherWindowBecomingActiveHidesThePickerWithoutAPick)
{
    // Without a window manager the keyboard goes to the window under the pointer: a pointer left
    // over the picker's place by a click before would make the shown picker the active window.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxPoint away(screen.GetRight() - 2, screen.GetBottom() - 2);
    wxUIActionSimulator().MouseMove(away);
    PumpUntil([&] { return wxGetMousePosition() == away; });
    CTexturePickerDlg* picker = MakePicker();
    Open(picker, 0, 0);
    ASSERT_TRUE(picker->IsShown());
    ASSERT_FALSE(picker->IsActive());
    // no window manager to move the activation: the picker is told it lost it
    wxActivateEvent lost(wxEVT_ACTIVATE, false, picker->GetId());
    lost.SetEventObject(picker);
    picker->GetEventHandler()->ProcessEvent(lost);
    Pump(30);
    EXPECT_FALSE(picker->IsShown());
    EXPECT_TRUE(m_picked.empty());
    // becoming active again leaves it as it is
    Open(picker, 0, 0);
    wxActivateEvent gained(wxEVT_ACTIVATE, true, picker->GetId());
    picker->GetEventHandler()->ProcessEvent(gained);
    EXPECT_TRUE(picker->IsShown());
}

TEST_F(TexturePickerDlgTest, TheKeyboardWorksInTheShownPickerAndEscapeHidesItWithoutAPick)
{
    CTexturePickerDlg* picker = MakePicker();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first showing" : "shown again");
        Open(picker, 0, 1);
        // without a window manager the keyboard goes to the window under the pointer
        const wxPoint over = SetChoice(picker)->GetScreenRect().GetBottomLeft() + wxPoint(10, 30);
        TestInput().MouseMove(over);
        PumpUntil([&] { return wxGetMousePosition() == over; });
        Pump(100);
        // the thumbnails take the keys, as the list takes them after a set was chosen
        EXPECT_EQ(wxWindow::FindFocus(), List(picker));
        TestInput().Char(WXK_ESCAPE);
        PumpUntil([&] { return !picker->IsShown(); }, 1500);
        EXPECT_FALSE(picker->IsShown());
        EXPECT_TRUE(m_picked.empty());
        HideAndSettle(picker);
    }
}

TEST_F(TexturePickerDlgTest, TheOwnersTextureShowsWholeAndNoThumbnailIsCutAtEitherEdgeOfTheList)
{
    // the shipped floors: the longest name stands in the second column
    AddSet("Floors", "Floors", {"Cobbles", "Stone Floor", "Wooden Planks"});
    // a set of seven columns, more than the widest list shows: the list scrolls
    std::vector<wxString> many;
    const char* terrain[] = {"Grass", "Rock", "Sand", "Snow", "Water"};
    for (int i = 0; i < 13; ++i)
        many.push_back(terrain[i % 5]);
    CPreviewImageList* wide = AddSet("Many", "Terrain", {});
    const wxString folder = m_dataFolder + "/Textures/Many";
    for (std::size_t i = 0; i < many.size(); ++i)
        wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/" + many[i] + ".png",
                   folder + wxString::Format("/%02d %s.png", int(i), many[i]));
    wide->SetListPath(folder);
    CTexturePickerDlg* picker = MakePicker();
    std::vector<std::pair<int, int>> cases {{0, 0}, {0, 2}, {0, 3}, {0, 4}, {3, 1}, {3, 2}};
    for (int texture = 0; texture < int(many.size()); ++texture)
        cases.emplace_back(4, texture);
    for (const auto& [set, texture] : cases) {
        SCOPED_TRACE(testing::Message() << "set " << set << ", texture " << texture);
        Open(picker, set, texture);
        wxListCtrl* list = List(picker);
        const int width = list->GetClientSize().x;
        // no wider than the owners ask of the picker
        EXPECT_LE(picker->GetSize().x, 380);
        MaybeScreenshot("texture-picker-scrolled");
        for (int i = 0; i < list->GetItemCount(); ++i) {
            wxRect icon;
            ASSERT_TRUE(list->GetItemRect(i, icon, wxLIST_RECT_ICON));
            // the thumbnail is drawn at the icon area's corner, the area being 8 wider and higher
            icon.SetSize(m_sets[std::size_t(set)]->GetImageList()->GetSize());
            // a thumbnail reaching into the list from the left, or out of it at the right, is cut
            if (icon.GetRight() >= 0) {
                EXPECT_GE(icon.x, 0) << list->GetItemText(i) << " cut at the left edge";
            }
            if (icon.x < width) {
                EXPECT_LT(icon.GetRight(), width) << list->GetItemText(i) << " cut at the right edge";
            }
            if (i == texture) {
                EXPECT_GE(icon.x, 0) << list->GetItemText(i);
                EXPECT_LT(icon.GetRight(), width) << list->GetItemText(i);
            }
        }
        HideAndSettle(picker);
    }
}

TEST_F(TexturePickerDlgTest, APickerWidenedForAnotherSetStaysOnTheScreen)
{
    AddSet("Roofs", "Roofs", {"Roof Tiles"});
    CTexturePickerDlg* picker = MakePicker();
    const wxRect workArea = wxDisplay(0u).GetClientArea();
    // a sample at the screen's right edge, its set of one column
    Open(picker, 3, 0, wxRect(workArea.GetRight() - 60, 200, 55, 20));
    const int narrow = picker->GetSize().x;
    EXPECT_LE(picker->GetScreenRect().GetRight(), workArea.GetRight());
    // a set of three columns chosen in the open picker
    Choose(SetChoice(picker), 0);
    Pump(100);
    ASSERT_TRUE(picker->IsShown());
    EXPECT_GT(picker->GetSize().x, narrow);
    EXPECT_LE(picker->GetScreenRect().GetRight(), workArea.GetRight()) << "the widened picker runs off the screen";
    EXPECT_GE(picker->GetScreenRect().GetLeft(), workArea.GetLeft());
}

} // namespace
