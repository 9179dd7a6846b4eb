/*
 * Checks the two helpers that clear list selections, one row at a time or all at once, on a
 * six-row report list in a frame that is not shown. Select and Selected set and read the selection
 * through the list control itself.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <vector>
#include "controls/ListSelection.h"

namespace {

class ListSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "list");
        // Without wxLC_SINGLE_SEL the list allows several selected rows, which these tests need.
        m_list = new wxListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxLC_REPORT);
        m_list->InsertColumn(0, "Name");
        for (int i = 0; i < 6; ++i)
            m_list->InsertItem(i, wxString::Format("row %d", i));
    }
    // Destroying the frame also destroys its child list.
    void TearDown() override { m_frame->Destroy(); }

    void Select(std::initializer_list<long> rows)
    {
        for (long row : rows)
            m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    std::vector<long> Selected() const
    {
        std::vector<long> rows;
        for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(row);
        return rows;
    }

    wxFrame* m_frame = nullptr;
    wxListCtrl* m_list = nullptr;
};

} // namespace

TEST_F(ListSelectionTest, SingleClearsOnlyTheFirstSelectedRow)
{
    // The calls take the lowest row each time: {1, 3, 5}, {3, 5}, {5}, then none.
    Select({1, 3, 5});
    DeselectSingleListItem(*m_list);
    EXPECT_EQ((std::vector<long> {3, 5}), Selected());
    DeselectSingleListItem(*m_list);
    DeselectSingleListItem(*m_list);
    EXPECT_TRUE(Selected().empty());
    DeselectSingleListItem(*m_list);   // nothing selected: nothing happens
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(m_list->IsFrozen());
}

TEST_F(ListSelectionTest, AllClearsEverySelectedRowAndThaws)
{
    Select({0, 2, 3, 5});
    DeselectAllListItems(*m_list);
    EXPECT_TRUE(Selected().empty());
    // A freeze left without its thaw would keep the list from repainting.
    EXPECT_FALSE(m_list->IsFrozen());
    DeselectAllListItems(*m_list);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(6, m_list->GetItemCount());
}
