// The relink image dialog as the view's relink command runs it, driven by clicks in its tree and
// file list: the current image shown, the art sets read from disk, which files are listed, when
// "Relink" may be pressed and which image each way of closing hands back.
#include <memory>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include "VltPaths.h"
#include "dialogs/DialogTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "controls/CustomTreeCtrl.h"
#include "dialogs/art/RelinkImageDlg.h"

namespace {

// Fixture that lays out a fixed art folder in SetUp, builds the dialog through Entry and
// MakeDialog, and turns a tree path or a list index into a mouse click at a screen point. The file
// indexes used in the tests rest on the sorted names written in SetUp, so a picture added to a
// category shifts them: in "Forest/Trees" index 0 is Birch.svg, 1 is Oak.png and 2 is Pine.PNG.
class RelinkImageDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Image handlers are registered for the whole process, so the PNG handler serves as the
        // sign that this has been done and later tests skip it.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        // "Forest" has two categories, "Bare" none but files of its own; "Zeta" sorts before
        // "apple" by character code
        const wxString features = GetVLTFolder(VLT_FOLDER_FEATURES);
        Picture(features + "Forest/Trees", "Oak.png");
        // The upper-case extension checks that pictures are recognised whatever the case of their
        // suffix.
        Picture(features + "Forest/Trees", "Pine.PNG");
        Svg(features + "Forest/Trees", "Birch.svg");
        // The folder has to exist already, which the Picture calls above ensure. The temporary
        // wxFFile closes at the end of the statement, so the file is complete before a dialog
        // reads the folder.
        wxFFile(features + "Forest/Trees/notes.txt", "w").Write("x");
        wxFFile(features + "Forest/Trees/.hidden.png", "w").Write("x");
        wxFileName::Mkdir(features + "Forest/Trees/Old.png", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        Picture(features + "Forest/Rocks", "Boulder.png");
        Picture(features + "Bare", "Loose.png");
        wxFileName::Mkdir(features + "Zeta", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(features + "apple", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // Has to stay out of the tree; the opening test expects four art sets without it.
        wxFileName::Mkdir(features + ".hidden", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }

    // Copies the same texture under each name, so two pictures made here differ by name and not by
    // pixels. The ASSERT leaves just this helper: a failed copy marks the test as failed while
    // SetUp goes on.
    static void Picture(const wxString& folder, const wxString& name)
    {
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Terrain/Grass.png", folder + "/" + name));
    }
    // Works as Picture does but from a drawing, which gives the thumbnail test an image that
    // differs from the PNG files.
    static void Svg(const wxString& folder, const wxString& name)
    {
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Logos/vlt.svg", folder + "/" + name));
    }

    // Built as the view's relink command builds it.
    std::unique_ptr<CRelinkImageDlg> MakeDialog(const CFeatureListEntry& image, AppColorTheme theme = APP_THEME_LIGHT)
    {
        auto dialog = std::make_unique<CRelinkImageDlg>(theme, nullptr, 8999, "Relink Image", wxDefaultPosition,
                                                        wxSize(400, 300));
        // Has to come before the dialog is run, because the information text is written from this
        // image when the dialog opens.
        dialog->SetImage(image);
        return dialog;
    }

    // Fills the three fields that name an image and leaves the rest of the entry at its defaults,
    // so an entry built here can be compared whole with what GetImage returns.
    static CFeatureListEntry Entry(const wxString& set, const wxString& category, const wxString& file)
    {
        CFeatureListEntry entry;
        entry.artSet = set;
        entry.category = category;
        entry.fileName = file;
        return entry;
    }

    // Searches the direct children of parent by exact, case-sensitive text. A missing item is
    // recorded as a failure and an invalid id comes back, so the test runs on and callers have to
    // expect that id.
    static wxTreeItemId Child(CCustomTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text)
    {
        // The cookie carries the position of the walk between GetFirstChild and GetNextChild, so
        // both calls must share it.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
             item = tree->GetNextChild(parent, cookie))
            if (tree->GetItemText(item) == text)
                return item;
        ADD_FAILURE() << "no tree item " << text;
        return wxTreeItemId();
    }

    // Texts come in the tree's own order, so comparing the result checks the sorting as well as
    // the content.
    static std::vector<wxString> Children(CCustomTreeCtrl* tree, const wxTreeItemId& parent)
    {
        std::vector<wxString> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
             item = tree->GetNextChild(parent, cookie))
            texts.push_back(tree->GetItemText(item));
        return texts;
    }

    static std::vector<wxString> Files(wxListCtrl* list)
    {
        std::vector<wxString> texts;
        for (long i = 0; i < list->GetItemCount(); ++i)
            texts.push_back(list->GetItemText(i));
        return texts;
    }

    // Clicks at a screen position, optionally with Control held. The steps are paced by pumping
    // events, since simulated input reaches the windows only while the event loop runs.
    void ClickAt(const wxPoint& target, bool control = false)
    {
        // a second click on the same spot at once would be a double click
        if (target == m_lastClick)
            Pump(800);
        wxUIActionSimulator& sim = TestInput();
        sim.MouseMove(target);
        // The pointer moves asynchronously; pressing before it has arrived would click at the old
        // place.
        PumpUntil([&] { return wxGetMousePosition() == target; });
        Pump(20);
        // Control goes down before the click and up after it, so the list sees a toggle of one
        // item rather than a new selection. Leaving it down would change the clicks that follow.
        if (control)
            sim.KeyDown(WXK_CONTROL);
        sim.MouseClick();
        if (control)
            sim.KeyUp(WXK_CONTROL);
        m_lastClick = target;
        // Gives the dialog time to handle the click before the caller looks at the result.
        Pump(120);
    }

    // Clicks the label of the item under the path of texts below the hidden root, expanding the
    // art set first as the user opens it.
    void ClickTree(CRelinkImageDlg* dialog, const wxString& set, const wxString& category = wxString())
    {
        CCustomTreeCtrl* tree = dialog->ArtTree();
        wxTreeItemId item = Child(tree, tree->GetRootItem(), set);
        // Without a category the art set itself is clicked. With one, the set is expanded first,
        // because an item under a collapsed parent has no place on screen to click.
        if (!category.empty()) {
            tree->Expand(item);
            Pump(50);
            item = Child(tree, item, category);
        }
        wxRect rect;
        // The last argument asks for the rectangle of the label alone, so its middle lies on the
        // text and not on the expand button. The call fails for an item that is not visible.
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        // The rectangle is in client coordinates and the mouse needs screen ones. A label at (20,
        // 40) sized 60 by 18 is clicked at client point (50, 49).
        ClickAt(tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        // Shows that the click landed on the item; otherwise later checks of the file list would
        // fail for a misleading reason.
        ASSERT_EQ(tree->GetSelection(), item);
    }

    // A plain click makes the file the sole selection, while a Control click adds it or takes it
    // out. The icon's rectangle is used because its middle is sure to lie on the item.
    void ClickFile(CRelinkImageDlg* dialog, long index, bool control = false)
    {
        wxListCtrl* list = dialog->FileList();
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(index, rect, wxLIST_RECT_ICON));
        ClickAt(list->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)), control);
    }

    // GetNextItem looks after the index given, so -1 starts at the first item, and it returns -1
    // when nothing is left, which ends the loop. The indexes come in ascending order, whatever
    // order the files were clicked in.
    static std::vector<long> SelectedFiles(wxListCtrl* list)
    {
        std::vector<long> selected;
        for (long i = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
             i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            selected.push_back(i);
        return selected;
    }

    // Screen position of the last ClickAt. It starts at (0, 0), so a first click there would
    // merely wait longer.
    wxPoint m_lastClick;
};

const char* const kHelp = "Select an art set and category to display the contained images. Then select an image. "
                          "Select Relink to apply that image to all features that contain that same image.";

TEST_F(RelinkImageDlgTest, OpeningShowsTheCurrentImageAndTheArtSetsOnDisk)
{
    struct Case {
        CFeatureListEntry image;
        const char* info;
    };
    for (const Case& c : {Case {Entry("Forest", "Trees", "Oak.png"),
                                "Current Image Information\n\nArt Set: Forest\nCategory: Trees\nImage Name: Oak.png"},
                          Case {CFeatureListEntry(),
                                "Current Image Information\n\nArt Set: \nCategory: \nImage Name: "}}) {
        auto dialog = MakeDialog(c.image);
        EXPECT_EQ(dialog->InfoLabel()->GetLabel(), "Current Image:") << "written only when it opens";
        const int result = RunModal(dialog.get(), [&] {
            EXPECT_EQ(dialog->InfoLabel()->GetLabel(), c.info);
            wxString help = dialog->HelpLabel()->GetLabel();
            // Wrapping the label puts line breaks where spaces were. Turning them back lets the
            // text be compared whatever the font and the place of the breaks.
            help.Replace("\n", " ");
            EXPECT_EQ(help, kHelp);
            EXPECT_LE(dialog->HelpLabel()->GetSize().x, dialog->GetSize().x - 10) << "wrapped to the dialog";
            CCustomTreeCtrl* tree = dialog->ArtTree();
            EXPECT_EQ(Children(tree, tree->GetRootItem()), (std::vector<wxString> {"Bare", "Forest", "Zeta", "apple"}));
            const wxTreeItemId forest = Child(tree, tree->GetRootItem(), "Forest");
            EXPECT_EQ(Children(tree, forest), (std::vector<wxString> {"Rocks", "Trees"}));
            EXPECT_FALSE(tree->IsExpanded(forest));
            // the toolkit's single-selection tree selects its hidden root when idle: no item shows selected
            const wxTreeItemId selected = tree->GetSelection();
            EXPECT_TRUE(!selected.IsOk() || selected == tree->GetRootItem());
            EXPECT_EQ(dialog->FileList()->GetItemCount(), 0);
            EXPECT_FALSE(dialog->RelinkButton()->IsEnabled());
            ClickOn(dialog->FindWindow(wxID_CANCEL));
        });
        EXPECT_EQ(result, wxID_CANCEL);
        // Cancel hands back the image as it was set, for the filled entry and the empty one alike.
        EXPECT_EQ(dialog->GetImage(), c.image);
    }
}

TEST_F(RelinkImageDlgTest, WithoutAFeaturesFolderTheTreeIsEmpty)
{
    // SetUp has just made this folder, so it is removed with its contents before the dialog is
    // built. The dialog must still open and close normally.
    ASSERT_TRUE(wxFileName::Rmdir(GetVLTFolder(VLT_FOLDER_FEATURES), wxPATH_RMDIR_RECURSIVE));
    auto dialog = MakeDialog(Entry("Forest", "Trees", "Oak.png"));
    const int result = RunModal(dialog.get(), [&] {
        EXPECT_EQ(dialog->ArtTree()->GetChildrenCount(dialog->ArtTree()->GetRootItem()), 0u);
        ClickOn(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(RelinkImageDlgTest, ACategoryListsItsPictureFilesEachWithItsOwnThumbnail)
{
    auto dialog = MakeDialog(CFeatureListEntry());
    const int result = RunModal(dialog.get(), [&] {
        ClickTree(dialog.get(), "Forest", "Trees");
        wxListCtrl* list = dialog->FileList();
        // by character code; the text file, the hidden file and the folder named like a picture left out
        EXPECT_EQ(Files(list), (std::vector<wxString> {"Birch.svg", "Oak.png", "Pine.PNG"}));
        wxImageList* thumbnails = dialog->Thumbnails();
        ASSERT_NE(thumbnails, nullptr);
        EXPECT_EQ(list->GetImageList(wxIMAGE_LIST_NORMAL), thumbnails);
        EXPECT_EQ(thumbnails->GetImageCount(), 3);
        // The thumbnail side follows the display scale and is cut to a whole number: 70 at scale
        // 1, 105 at 1.5, and 87 at 1.25, where the product is 87.5.
        const int side = int(70 * dialog->GetContentScaleFactor());
        EXPECT_EQ(thumbnails->GetSize(), wxSize(side, side));
        for (long i = 0; i < list->GetItemCount(); ++i) {
            wxListItem item;
            item.SetId(i);
            // GetItem fills in the parts named by the mask, so the image index has to be asked
            // for.
            item.SetMask(wxLIST_MASK_IMAGE);
            ASSERT_TRUE(list->GetItem(item));
            // Row and thumbnail share one index, which ties each file to its own picture.
            EXPECT_EQ(item.GetImage(), i);
        }
        // the drawing and the raster picture give different thumbnails
        const wxImage svg = thumbnails->GetBitmap(0).ConvertToImage();
        const wxImage png = thumbnails->GetBitmap(1).ConvertToImage();
        // wxImage data holds three bytes a pixel, so a side of 70 compares 14700 bytes.
        EXPECT_NE(memcmp(svg.GetData(), png.GetData(), size_t(side) * side * 3), 0);

        // another folder: its own list and a new thumbnail list
        ClickTree(dialog.get(), "Forest", "Rocks");
        EXPECT_EQ(Files(list), (std::vector<wxString> {"Boulder.png"}));
        // The list is fetched from the dialog again, because the pointer taken above belongs to
        // the folder shown before.
        EXPECT_EQ(dialog->Thumbnails()->GetImageCount(), 1);
        ClickOn(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

// Relink follows the file selection, and an art set with categories empties the list.
TEST_F(RelinkImageDlgTest, RelinkIsEnabledBySelectingAFileAndDisabledByDeselectingOne)
{
    auto dialog = MakeDialog(CFeatureListEntry());
    const int result = RunModal(dialog.get(), [&] {
        ClickTree(dialog.get(), "Forest", "Trees");
        EXPECT_FALSE(dialog->RelinkButton()->IsEnabled()) << "showing a folder changes nothing";
        ClickFile(dialog.get(), 0);
        EXPECT_TRUE(dialog->RelinkButton()->IsEnabled());
        ClickFile(dialog.get(), 2, true);
        EXPECT_EQ(SelectedFiles(dialog->FileList()), (std::vector<long> {0, 2}));
        EXPECT_TRUE(dialog->RelinkButton()->IsEnabled());
        ClickFile(dialog.get(), 0, true);
        EXPECT_EQ(SelectedFiles(dialog->FileList()), (std::vector<long> {2}));
        EXPECT_FALSE(dialog->RelinkButton()->IsEnabled()) << "though another file stays selected";

        // A plain click replaces the selection and enables the button again, so that the disabling
        // by the tree click below can be seen.
        ClickFile(dialog.get(), 1);
        EXPECT_TRUE(dialog->RelinkButton()->IsEnabled());
        ClickTree(dialog.get(), "Forest");
        EXPECT_EQ(dialog->FileList()->GetItemCount(), 0);
        EXPECT_FALSE(dialog->RelinkButton()->IsEnabled());
        ClickOn(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(RelinkImageDlgTest, NoKeepsTheDialogAndYesTakesTheFirstSelectedFile)
{
    // Taken from the front, one for each message box: the first press is answered No, the second
    // Yes. The vector must hold an answer for each box shown, since front() needs an element.
    std::vector<int> answers {wxID_NO, wxID_YES};
    // The callback uses answers by reference, so that vector is declared first and outlives this
    // object.
    MessageBoxes boxes([&](const wxString&) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    // Lies in another category than the files clicked below, so an image left alone and a replaced
    // one cannot be mistaken for each other.
    const CFeatureListEntry old = Entry("Forest", "Rocks", "Boulder.png");
    auto dialog = MakeDialog(old);
    const int result = RunModal(dialog.get(), [&] {
        ClickTree(dialog.get(), "Forest", "Trees");
        // Pine.PNG (2) is clicked before Oak.png (1), so the result tells list order from click
        // order.
        ClickFile(dialog.get(), 2);
        ClickFile(dialog.get(), 1, true);
        ClickOn(dialog->RelinkButton());
        EXPECT_TRUE(dialog->IsModal()) << "No keeps the dialog open";
        EXPECT_EQ(dialog->GetImage(), old);
        // Nothing clicks Cancel after this: the Yes answer itself has to close the dialog for
        // RunModal to return.
        ClickOn(dialog->RelinkButton());
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "Relinking will replace the image on ALL features that contain the same image as the "
                              "selected feature. Are you sure you want to relink?");
    EXPECT_EQ(boxes.captions[0], "Veltrana");
    EXPECT_EQ(dialog->GetImage(), Entry("Forest", "Trees", "Oak.png")) << "the first selected in list order";
}

TEST_F(RelinkImageDlgTest, RelinkWithoutASelectedFileHandsBackTheImageAsSet)
{
    MessageBoxes boxes([](const wxString&) { return int(wxID_YES); });
    const CFeatureListEntry old = Entry("Forest", "Rocks", "Boulder.png");
    auto dialog = MakeDialog(old);
    const int result = RunModal(dialog.get(), [&] {
        ClickTree(dialog.get(), "Forest", "Trees");
        ClickFile(dialog.get(), 0);
        // another category: its list has nothing selected, yet Relink stays as it was
        ClickTree(dialog.get(), "Forest", "Rocks");
        EXPECT_TRUE(SelectedFiles(dialog->FileList()).empty());
        EXPECT_TRUE(dialog->RelinkButton()->IsEnabled());
        ClickOn(dialog->RelinkButton());
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(dialog->GetImage(), old);
}

// A file directly in an art set folder would come back with no art set and the set's name as its
// category, which no library lookup finds: it is listed but cannot be relinked to.
TEST_F(RelinkImageDlgTest, RelinkStaysDisabledForAFileOfAnArtSet)
{
    // The Yes answer stands ready in case a question appears, but none may; the empty texts at the
    // end check that.
    MessageBoxes boxes([](const wxString&) { return int(wxID_YES); });
    const CFeatureListEntry old = Entry("Forest", "Rocks", "Boulder.png");
    auto dialog = MakeDialog(old);
    const int result = RunModal(dialog.get(), [&] {
        ClickTree(dialog.get(), "Bare");
        EXPECT_EQ(Files(dialog->FileList()), (std::vector<wxString> {"Loose.png"}));
        ClickFile(dialog.get(), 0);
        EXPECT_FALSE(dialog->RelinkButton()->IsEnabled());

        // enabled in a category, then the art set chosen: disabled again
        ClickTree(dialog.get(), "Forest", "Rocks");
        ClickFile(dialog.get(), 0);
        ASSERT_TRUE(dialog->RelinkButton()->IsEnabled());
        // Moving from a category to an art set has to switch the button off, whereas moving
        // between two categories leaves it as it was.
        ClickTree(dialog.get(), "Bare");
        EXPECT_FALSE(dialog->RelinkButton()->IsEnabled());
        ClickFile(dialog.get(), 0);
        EXPECT_FALSE(dialog->RelinkButton()->IsEnabled());
        ClickOn(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(dialog->GetImage(), old);
}

TEST_F(RelinkImageDlgTest, TheDarkThemeColoursTheDirectChildren)
{
    // The dialog is not run here, so the colours must be in place once it has been built and given
    // its image.
    auto dialog = MakeDialog(CFeatureListEntry(), APP_THEME_DARK);
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(37, 37, 38));
    for (wxWindow* child : {static_cast<wxWindow*>(dialog->InfoLabel()), static_cast<wxWindow*>(dialog->ArtTree()),
                            static_cast<wxWindow*>(dialog->FileList()), static_cast<wxWindow*>(dialog->RelinkButton())}) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
}

} // namespace
