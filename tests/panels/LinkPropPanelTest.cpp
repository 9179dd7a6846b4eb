// The link panel in the frame's properties window on a map with links: its look right after
// creation, the file row for one linked file, a chosen file, the opacity's debounce and range
// box, sends that are always edits at once, locking and records that differ only by name.
#include <wx/filepicker.h>

#include "PanelDriving.h"
#include "items/annotation/LinkItem.h"
#include "panels/annotation/LinkPropPanel.h"

using namespace Gdiplus;

namespace {

// The caption ids are listed beside those of the values because locking treats the two groups
// differently.
enum : int {
    ID_SAVE = 11801,
    ID_SHAPE_LABEL = 11802,
    ID_SHAPE = 11803,
    ID_COLOR = 11805,
    ID_OPACITY_LABEL = 11806,
    ID_OPACITY = 11807,
    ID_FILE_LABEL = 11808,
    ID_FILE_NAME = 11809,
    ID_FILE_PICKER = 11810
};

// Sends of this panel carry the plain code, even when a preset change is asked for.
constexpr int kLinkCode = 35;

// Answers every message box with OK, keeping its caption and whether it shows the error icon.
class RangeBoxes : public DialogScript
{
public:
    // The icon is kept as a yes or no taken from the style bits, as the other bits do not matter
    // here. The lists are filled only when a dialog opens, after they have been constructed.
    RangeBoxes()
        : DialogScript([this](wxDialog* dialog) {
              if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                  captions.push_back(box->GetCaption());
                  errorIcon.push_back((box->GetMessageDialogStyle() & wxICON_ERROR) != 0);
              }
              return int(wxID_OK);
          })
    {
    }
    std::vector<wxString> captions;
    std::vector<bool> errorIcon;
};

class LinkPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetLinkPanel();
    }

    CLinkItem* AddLink(float x, const wxString& file)
    {
        // A marker of 20 by 20 whose place is set once more through SetPosition.
        // "/maps/Harbour.vlt" gives the extension "vlt"; an empty path gives an empty one and
        // stands for a link without a file.
        auto* link = static_cast<CLinkItem*>(Add(ITEM_LINK, RectF(x, 200, 20, 20)));
        link->SetPosition(PointF(x, 200), false);
        link->properties.SetFilePath(file);
        link->properties.SetExtension(wxFileName(file).GetExt().Lower());
        return link;
    }
    wxComboSlider* Opacity() { return Control<wxComboSlider>(panel, ID_OPACITY); }
    wxChoice* Shape() { return Control<wxChoice>(panel, ID_SHAPE); }
    wxFilePickerCtrl* Picker() { return Control<wxFilePickerCtrl>(panel, ID_FILE_PICKER); }
    wxTextCtrl* FileName() { return Control<wxTextCtrl>(panel, ID_FILE_NAME); }
    bool FileRowShown()
    {
        // Picker, name and caption must show or hide together; a difference fails here rather than
        // in the caller.
        const bool shown = Picker()->IsShown();
        EXPECT_EQ(FileName()->IsShown(), shown);
        EXPECT_EQ(panel->FindWindow(ID_FILE_LABEL)->IsShown(), shown);
        return shown;
    }
    void FireTimer()
    {
        // Also serves as the check that leaving the field did not stop the waiting send.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }

    CLinkPropPanel* panel = nullptr;
};

TEST_F(LinkPanelTest, RightAfterCreationItShowsTheDefaultsWithoutFileOrPresets)
{
    EXPECT_FALSE(FileRowShown());
    EXPECT_EQ(Shape()->GetStringSelection(), "Circle");
    // Circle is the default although it is not the first entry, so the panel must choose it by
    // value.
    EXPECT_EQ(Shape()->GetString(0), "Triangle");
    EXPECT_EQ(Opacity()->GetValue(), "100%");
    EXPECT_EQ(Control<wxColourPickerInvalidCtrl>(panel, ID_COLOR)->GetColour(), *wxBLACK);
    EXPECT_FALSE(panel->FindWindow(ID_SAVE)->IsShown());
    // The search for a name field ends at the file name, since the panel has no other text field
    // to offer.
    EXPECT_EQ(NameField(panel), FileName()) << "no name field";
    EXPECT_EQ(CLinkPropPanel::FileWildcard().BeforeFirst('|'), "All Supported Formats");
    EXPECT_TRUE(CLinkPropPanel::FileWildcard().EndsWith("|GIF (*.gif)|*.gif"));
    // Descriptions and patterns alternate between the bars, so 15 bars part 16 pieces, which make
    // 8 formats.
    EXPECT_EQ(CLinkPropPanel::FileWildcard().Freq('|'), 15);
}

TEST_F(LinkPanelTest, TheFileRowShowsOneLinkedFileByItsBareName)
{
    CLinkItem* map = AddLink(100, "/maps/Harbour.vlt");
    CLinkItem* chart = AddLink(300, "/maps/Coast.vlt");
    Select({map, chart});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    EXPECT_FALSE(FileRowShown());

    // a shape reaches both markers and neither file
    Shape()->SetSelection(LINK_TYPE_SQUARE);
    // Setting the selection tells the panel nothing; this event stands in for the user's pick.
    wxCommandEvent pick(wxEVT_CHOICE, ID_SHAPE);
    pick.SetEventObject(Shape());
    pick.SetInt(LINK_TYPE_SQUARE);
    Shape()->GetEventHandler()->ProcessEvent(pick);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kLinkCode);
    EXPECT_EQ(map->properties.GetShape(), LINK_TYPE_SQUARE);
    EXPECT_EQ(chart->properties.GetShape(), LINK_TYPE_SQUARE);
    // The shape went to both markers, yet each keeps its own path, so the file was not among the
    // fields sent.
    EXPECT_EQ(map->properties.GetFilePath(), "/maps/Harbour.vlt");
    EXPECT_EQ(chart->properties.GetFilePath(), "/maps/Coast.vlt");

    Select({map});
    ASSERT_TRUE(FileRowShown());
    MaybeScreenshot("link-panel");
    EXPECT_EQ(FileName()->GetValue(), "Harbour.vlt");
    // The picker too holds the bare name and not the full path, so the path must be read from the
    // record.
    EXPECT_EQ(Picker()->GetPath(), "Harbour.vlt");

    // a chosen file keeps its path and case, its extension lower case, sent at once
    sent.clear();
    // Setting the path replaces the file dialog, and the event below reports the choice to the
    // panel.
    Picker()->SetPath("/photos/Photo.JPG");
    wxFileDirPickerEvent chosen(wxEVT_FILEPICKER_CHANGED, Picker(), ID_FILE_PICKER, "/photos/Photo.JPG");
    Picker()->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(map->properties.GetFilePath(), "/photos/Photo.JPG");
    // Only the extension is put in lower case; the path still ends in ".JPG" and so does the name
    // shown.
    EXPECT_EQ(map->properties.GetExtension(), "jpg");
    EXPECT_NE(Last<CLinkProperties>().m_flags & CLinkProperties::FLAG_FILE, 0u);
    EXPECT_EQ(FileName()->GetValue(), "Photo.JPG");
}

TEST_F(LinkPanelTest, OpacityRangeBoxDebounceAndImmediateSends)
{
    CLinkItem* link = AddLink(100, "");
    Select({link});
    EXPECT_FALSE(FileRowShown()) << "no file linked";
    // The first row leaves the opacity at 10, so the 100 of the second row is a real change again
    // and gives a send of its own.
    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {{"5", 10, "10%"}, {"150", 100, "100%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        RangeBoxes boxes;
        TypeInto(Opacity(), c.typed);
        user::Tab();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "A value between 10% and 100% is required. Replaced with closest value.");
        EXPECT_EQ(boxes.captions[0], "Invalid Value");
        EXPECT_TRUE(boxes.errorIcon[0]);
        EXPECT_EQ(Opacity()->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(link->properties.GetOpacity(), c.stored);
    }

    // 55 waits for the pause; leaving meanwhile only rewrites it
    sent.clear();
    // 55 is within the range, so leaving the field adds the percent sign and neither sends nor
    // stops the timer; FireTimer would fail if it had stopped.
    TypeInto(Opacity(), "55");
    EXPECT_TRUE(sent.empty());
    user::Tab();
    EXPECT_EQ(Opacity()->GetValue(), "55%");
    EXPECT_TRUE(sent.empty());
    FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(link->properties.GetOpacity(), 55);

    // asked for a delayed preset send, it sends an edit at once
    panel->SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, true);
    ASSERT_EQ(sent.size(), 2u);
    // Neither argument has an effect on the outcome: the code lacks bit 30 and no timer runs
    // afterwards.
    EXPECT_EQ(sent[1].code, kLinkCode);
    EXPECT_FALSE(panel->GetCore().GetTimer().IsRunning());
}

TEST_F(LinkPanelTest, LockingDisablesTheValuesNotTheCaptionsAndANameAloneReloadsNothing)
{
    // Handed straight to the panel with no item selected, so only the panel's own handling of
    // records is tried.
    CLinkProperties record;
    record.SetFilePath("/maps/Harbour.vlt");
    record.SetExtension("vlt");
    record.m_name.SetName("Harbour");
    EXPECT_TRUE(panel->SetProperties(record, nullptr, true));
    for (int id : {ID_SHAPE, ID_COLOR, ID_OPACITY, ID_FILE_PICKER, ID_FILE_NAME})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    for (int id : {ID_SHAPE_LABEL, ID_OPACITY_LABEL, ID_FILE_LABEL})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    // The record is the same, so nothing is loaded and the answer is false, but the lock is still
    // released.
    EXPECT_FALSE(panel->SetProperties(record, nullptr, false));
    for (int id : {ID_SHAPE, ID_COLOR, ID_OPACITY, ID_FILE_PICKER, ID_FILE_NAME})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;

    // A mark in the field, set without an event. Loading the record again would write the opacity
    // over it, so its survival shows that a new name alone reloads nothing.
    Opacity()->ChangeValue("typed, not taken");
    record.m_name.SetName("Another name");
    EXPECT_FALSE(panel->SetProperties(record, nullptr, false));
    EXPECT_EQ(Opacity()->GetValue(), "typed, not taken");
}

} // namespace
