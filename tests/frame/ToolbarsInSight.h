#pragma once
// Whether every tool bar of the main frame, and every button and choice on it, can be seen and
// clicked.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include "frame/MainFrameWx.h"

// Every tool bar of the frame lies inside its width and over no other, and every button and
// choice of each lies inside its bar: all of them can be seen and clicked.
inline void ExpectEveryToolbarButtonReachable(CMainFrameWx* frame, const char* when)
{
    wxAuiToolBar* bars[5] = {frame->m_fileToolbar, frame->m_editToolbar, frame->m_viewToolbar,
                             frame->m_mapToolbar, frame->m_toolToolbar};
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    for (int b = 0; b < 5; ++b) {
        ASSERT_NE(bars[b], nullptr);
        ASSERT_TRUE(bars[b]->IsShownOnScreen()) << when << ": bar " << b;
        const wxRect rect = bars[b]->GetScreenRect();
        EXPECT_GE(rect.x, client.x) << when << ": bar " << b;
        EXPECT_LE(rect.GetRight(), client.GetRight()) << when << ": bar " << b << " runs past the frame";
        for (int other = b + 1; other < 5; ++other)
            EXPECT_FALSE(rect.Intersects(bars[other]->GetScreenRect()))
                << when << ": bars " << b << " and " << other << " overlap";
        const wxRect inside(wxPoint(0, 0), bars[b]->GetClientSize());
        for (size_t i = 0; i < bars[b]->GetToolCount(); ++i) {
            wxAuiToolBarItem* item = bars[b]->FindToolByIndex(int(i));
            if (item == nullptr || item->GetKind() == wxITEM_SEPARATOR)
                continue;
            if (wxWindow* control = item->GetWindow())
                EXPECT_TRUE(inside.Contains(control->GetRect()))
                    << when << ": the choice of bar " << b << " at " << control->GetRect().x;
            else
                EXPECT_TRUE(inside.Contains(bars[b]->GetToolRect(item->GetId())))
                    << when << ": tool " << item->GetId() << " of bar " << b << " is cut";
        }
    }
}
