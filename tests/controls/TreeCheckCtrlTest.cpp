/*
 * Exercises a tree control's check states in a shown window: setting them, toggling by click,
 * finding items by text, counting and swapping the images. The fixture builds the same small tree
 * before each test, with checked, unchecked, nested and stateless items, and the tests rely on
 * those starting states. Clicks are aimed by probing the tree's own hit test, and image colours
 * are judged by averaging pixels. The application path is state the tests share: it is set before
 * the tree is built and emptied after each test.
 */
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/imaglist.h>

#include "ShownFrameFixture.h"
#include "archive/GlobalFunctions.h"
#include "controls/TreeCheckCtrl.h"

namespace {

class TreeCheckCtrlTest : public ShownFrameFixture
{
protected:
    void SetUp() override
    {
        ShownFrameFixture::SetUp();
        // UseEyeCheckBox depends on this path: the last test points it at a folder without images
        // and expects the image list to stay as it was.
        SetApplicationPath(VLT_RESOURCES_DIR);
        m_tree = new wxTreeCheckCtrl(m_panel, wxID_ANY, wxPoint(0, 0), wxSize(300, 300),
                                     wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
        m_root = m_tree->AddRoot("root");
        m_trees = m_tree->AppendItem(m_root, "Trees");
        m_rocks = m_tree->AppendItem(m_root, "Rocks");
        m_water = m_tree->AppendItem(m_rocks, "Water");
        // Never passed to SetCheck here, so it stays at wxTREE_ITEMSTATE_NONE and stands for an
        // item without a box.
        m_plain = m_tree->AppendItem(m_root, "Plain");
        m_tree->SetCheck(m_trees, TREE_STATE_CHECKED);
        m_tree->SetCheck(m_rocks, TREE_STATE_UNCHECKED);
        m_tree->SetCheck(m_water, TREE_STATE_CHECKED);
        Pump();
    }
    void TearDown() override
    {
        SetApplicationPath(wxString());
        ShownFrameFixture::TearDown();
    }

    // A point on the item's state image, found with the tree's own hit test along the row.
    wxPoint StateImagePoint(const wxTreeItemId& item)
    {
        // Only the row's vertical extent is used; the horizontal position comes from the scan
        // below.
        wxRect row;
        m_tree->GetBoundingRect(item, row, false);
        const int y = row.y + row.height / 2;
        for (int x = 0; x < m_tree->GetClientSize().x; ++x) {
            int flags = 0;
            if (m_tree->HitTest(wxPoint(x, y), flags) == item && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
                // From the first hit, end walks right to the image's last pixel, and the middle is
                // returned: hits from 20 to 35 give x = 27. Aiming at the middle keeps the click
                // off the image's edges.
                int end = x;
                while (m_tree->HitTest(wxPoint(end + 1, y), flags) == item && (flags & wxTREE_HITTEST_ONITEMSTATEICON))
                    ++end;
                return wxPoint((x + end) / 2, y);
            }
        }
        // Reached when no pixel of the row hits a state image, so a caller can tell "no box" from
        // a real point.
        return wxDefaultPosition;
    }

    // The mean colour of the opaque pixels of a state image.
    static wxColour MeanColour(const wxBitmap& bitmap)
    {
        const wxImage image = bitmap.ConvertToImage();
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                // Pixels less than half opaque are left out, as are those in the mask colour
                // below; otherwise the hidden background would pull the mean away from the drawn
                // shape.
                if (image.HasAlpha() && image.GetAlpha(x, y) < 128)
                    continue;
                if (image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() && image.GetGreen(x, y) == image.GetMaskGreen()
                    && image.GetBlue(x, y) == image.GetMaskBlue())
                    continue;
                r += image.GetRed(x, y), g += image.GetGreen(x, y), b += image.GetBlue(x, y), ++n;
            }
        // With no visible pixel the result is an invalid colour, which callers detect with IsOk,
        // and the division by zero is avoided.
        return n ? wxColour(r / n, g / n, b / n) : wxColour();
    }

    wxTreeCheckCtrl* m_tree = nullptr;
    wxTreeItemId m_root, m_trees, m_rocks, m_water, m_plain;
};

} // namespace

TEST_F(TreeCheckCtrlTest, SetCheckAppliesOnlyANewZeroOrOne)
{
    // The applied value is a plain int so that the table can hold values outside the enumeration,
    // such as 2 and -1.
    struct Case { TreeState start; int applied; int expected; };
    const Case cases[] = {
        {TREE_STATE_UNCHECKED, 2, 0}, {TREE_STATE_UNCHECKED, -1, 0}, {TREE_STATE_CHECKED, 2, 1},
        {TREE_STATE_CHECKED, -1, 1}, {TREE_STATE_UNCHECKED, 1, 1}, {TREE_STATE_CHECKED, 0, 0},
        {TREE_STATE_CHECKED, 1, 1},
    };
    // Setting the start state first makes the cases independent of each other. For {UNCHECKED, 2,
    // 0} the item goes to 0, the 2 is ignored and 0 is read back.
    for (const Case& c : cases) {
        m_tree->SetCheck(m_trees, c.start);
        m_tree->SetCheck(m_trees, static_cast<TreeState>(c.applied));
        EXPECT_EQ(c.expected, m_tree->GetCheck(m_trees)) << c.start << " then " << c.applied;
    }
    // An item without a state image keeps none for a value out of range.
    m_tree->SetCheck(m_plain, static_cast<TreeState>(2));
    EXPECT_EQ(wxTREE_ITEMSTATE_NONE, m_tree->GetCheck(m_plain));
    m_tree->SetCheck(wxTreeItemId(), TREE_STATE_CHECKED);  // an invalid item: nothing, no assert
}

TEST_F(TreeCheckCtrlTest, EnableCheckBoxAlwaysShowsTheUncheckedImage)
{
    // The result tells whether the item was valid, not which state it got: false and true both end
    // at image 0. Trees starts checked, so reading 0 from it shows that the call resets an
    // existing state.
    EXPECT_TRUE(m_tree->EnableCheckBox(m_plain, false));
    EXPECT_EQ(0, m_tree->GetCheck(m_plain));
    EXPECT_TRUE(m_tree->EnableCheckBox(m_trees, true));
    EXPECT_EQ(0, m_tree->GetCheck(m_trees));
    EXPECT_FALSE(m_tree->EnableCheckBox(wxTreeItemId(), true));
}

TEST_F(TreeCheckCtrlTest, AClickOnTheStateImageTogglesBeforeTheOwnerReadsIt)
{
    std::vector<int> seen;
    // Tree events propagate to the parent window, so the panel sees the click. Reading the state
    // inside the handler records what an owner would find there: 0 for the first click on the
    // checked item means the toggle came before the event.
    m_panel->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [&](wxTreeEvent& event) {
        seen.push_back(m_tree->GetCheck(event.GetItem()));
    });
    const wxPoint point = StateImagePoint(m_trees);
    ASSERT_NE(wxDefaultPosition, point);
    Click(m_tree, point);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(0, seen[0]);
    EXPECT_EQ(0, m_tree->GetCheck(m_trees));
    Click(m_tree, StateImagePoint(m_trees));
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(1, seen[1]);
    // A click on the label toggles nothing.
    wxRect label;
    // Passing true limits the rectangle to the label's text, so its centre lies off the state
    // image.
    m_tree->GetBoundingRect(m_trees, label, true);
    Click(m_tree, label.GetPosition() + wxPoint(label.width / 2, label.height / 2));
    EXPECT_EQ(2u, seen.size());
    EXPECT_EQ(1, m_tree->GetCheck(m_trees));
}

TEST_F(TreeCheckCtrlTest, FindItemFromTextSearchesDirectChildrenExactly)
{
    EXPECT_EQ(m_trees, m_tree->FindItemFromText(m_root, "Trees"));
    EXPECT_EQ(m_rocks, m_tree->FindItemFromText(m_root, "Rocks"));
    EXPECT_FALSE(m_tree->FindItemFromText(m_root, "trees").IsOk());
    EXPECT_FALSE(m_tree->FindItemFromText(m_root, "Tree").IsOk());
    EXPECT_FALSE(m_tree->FindItemFromText(m_root, "Water").IsOk());  // a grandchild
    EXPECT_EQ(m_water, m_tree->FindItemFromText(m_rocks, "Water"));
    // An invalid parent and a parent without children both give an invalid item; the parent's own
    // text is not compared.
    EXPECT_FALSE(m_tree->FindItemFromText(wxTreeItemId(), "Trees").IsOk());
    EXPECT_FALSE(m_tree->FindItemFromText(m_water, "Water").IsOk());
}

TEST_F(TreeCheckCtrlTest, CheckCountSkipsCollapsedBranches)
{
    // The count covers visible items that have a state, checked or not: Rocks is unchecked and
    // still counts. Collapsing it hides Water, which takes the count from 3 to 2.
    m_tree->Collapse(m_rocks);
    EXPECT_EQ(2, m_tree->GetCheckCount());  // Trees, Rocks; Plain has no state
    m_tree->Expand(m_rocks);
    EXPECT_EQ(3, m_tree->GetCheckCount());
}

TEST_F(TreeCheckCtrlTest, EyeImagesKeepTheStatesAndFollowTheTemperature)
{
    m_tree->UseEyeCheckBox(APP_COLOR_COOL);
    wxImageList* cool = m_tree->GetStateImageList();
    ASSERT_NE(nullptr, cool);
    ASSERT_EQ(2, cool->GetImageCount());
    EXPECT_EQ(1, m_tree->GetCheck(m_trees));
    EXPECT_EQ(0, m_tree->GetCheck(m_rocks));
    EXPECT_EQ(1, m_tree->GetCheck(m_water));
    EXPECT_EQ(wxTREE_ITEMSTATE_NONE, m_tree->GetCheck(m_plain));
    // Image 1 is the one shown for checked items, since a state is also an index into the list.
    const wxColour blue = MeanColour(cool->GetBitmap(1));
    ASSERT_TRUE(blue.IsOk());
    EXPECT_GT(blue.Blue(), blue.Red() + 60);

    m_tree->UseEyeCheckBox(APP_COLOR_WARM);
    // Fetched again from the tree, so nothing here relies on the earlier list still being in use.
    wxImageList* warm = m_tree->GetStateImageList();
    ASSERT_EQ(2, warm->GetImageCount());
    const wxColour orange = MeanColour(warm->GetBitmap(1));
    ASSERT_TRUE(orange.IsOk());
    EXPECT_GT(orange.Red(), orange.Blue() + 60);
    EXPECT_EQ(1, m_tree->GetCheck(m_trees));
    EXPECT_EQ(0, m_tree->GetCheck(m_rocks));

    // A click on an eye still toggles.
    Click(m_tree, StateImagePoint(m_rocks));
    EXPECT_EQ(1, m_tree->GetCheck(m_rocks));
    SaveScreenshot(m_tree, wxFileName::GetTempDir() + "/vlt-eye-tree.png");
}

TEST_F(TreeCheckCtrlTest, MissingEyeImagesKeepTheCurrentImages)
{
    // Comparing the pointers shows that the list was not even replaced by an equal one.
    wxImageList* before = m_tree->GetStateImageList();
    SetApplicationPath(wxFileName::GetTempDir() + "/no-such-resources");
    m_tree->UseEyeCheckBox(APP_COLOR_WARM);
    EXPECT_EQ(before, m_tree->GetStateImageList());
    EXPECT_EQ(1, m_tree->GetCheck(m_trees));
    SaveScreenshot(m_tree, wxFileName::GetTempDir() + "/vlt-check-tree.png");
}
