// The kept pixel memory of big bitmaps (back buffer, canvas, combined pictures) is given back to
// the system once the last map is closed; while a map stays open it is kept for the next one. The
// heaps' memory the closed maps' items held goes back with the last map too.
#include <malloc.h>
#include <cstdio>
#include "FrameDriving.h"
#include "MixedMapFixture.h"
#include "gdiplus/KeptPixels.h"
#include "items/annotation/LabelText.h"
#include "items/core/SharedPicture.h"

namespace {

// File > Close on the current map, answering No to any question.
void CloseCurrentMap(CMainFrameWx* frame)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const std::size_t before = manager->GetDocumentsVector().size();
    DialogScript script([](wxDialog*) { return int(wxID_NO); });
    wxCommandEvent event(wxEVT_MENU, wxID_CLOSE);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    PumpUntil([&] { return manager->GetDocumentsVector().size() < before; });
    Settle();
}

TEST_F(MapFrameFixture, ClosingTheLastMapGivesTheKeptPixelMemoryBack)
{
    Gdiplus::FreeKeptPixels();
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // a map big enough for its canvas to be made over kept memory, drawn on the window
    ASSERT_NE(NewBlankMap(frame, 2000, 1600, 1), nullptr);
    PumpFor(300);
    ASSERT_NE(NewBlankMap(frame, 2000, 1600, 2), nullptr);
    PumpFor(300);

    // one of two maps closed: its memory is kept for the next map
    CloseCurrentMap(frame);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_GT(Gdiplus::KeptPixels().bytes, 0u) << "the closed map's big bitmaps went to the kept memory";
    CVLTView* left = frame->GetCurrentView();
    ASSERT_NE(left, nullptr);
    left->GetFrame()->Refresh();
    PumpFor(300);

    // the last map closed: nothing is kept
    CloseCurrentMap(frame);
    ASSERT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_EQ(Gdiplus::KeptPixels().bytes, 0u);
    EXPECT_EQ(Gdiplus::KeptPixels().pieces, 0u);

    // a map opened afterwards makes its bitmaps again and gives them back when it closes
    ASSERT_NE(NewBlankMap(frame, 2000, 1600, 3), nullptr);
    PumpFor(300);
    CloseCurrentMap(frame);
    ASSERT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_EQ(Gdiplus::KeptPixels().bytes, 0u);
}

} // namespace

namespace {

// The process's anonymous resident memory in bytes (0 when unknown).
double ResidentAnonymousBytes()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0.0;
    char line[256];
    double kb = 0.0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "RssAnon: %lf", &kb) == 1)
            break;
    std::fclose(status);
    return kb * 1024.0;
}

class ClosingMaps : public stale::MixedMapFixture
{
};

// A map of many items closed: the pictures its labels drew alike go with them, and the heaps'
// memory its items held goes back to the system with the last map, so that trimming the heaps
// then finds next to nothing left to give back.
TEST_F(ClosingMaps, ClosingTheLastMapGivesTheHeapsFreedMemoryBack)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    BuildMixedMap(7, 2500, stale::kLakeMapSizes);
    const double open = ResidentAnonymousBytes();
    EXPECT_GT(labeltext::KeptPictureBytes(), 0u) << "the labels' pictures found by labels alike";
    CloseCurrentMap(frame);
    ASSERT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
    EXPECT_EQ(labeltext::KeptPictureBytes(), 0u) << "pictures of the closed map's labels still kept";
    EXPECT_EQ(sharedpicture::Shared().bitmaps, 0u);
    const double closed = ResidentAnonymousBytes();
    malloc_trim(0);
    const double trimmed = ResidentAnonymousBytes();
    ASSERT_GT(open, 0.0);
    EXPECT_LT(closed - trimmed, 4.0e6) << "bytes left with the process: open " << open / 1e6 << " MB, closed "
                                       << closed / 1e6 << " MB, trimmed " << trimmed / 1e6 << " MB";
}

} // namespace
