// The artwork that follows the cursor with the feature tool: centred on the cursor at the
// feature record's scale, and its area left in the dirty region for the next paint.
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include "ViewTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImageList.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewFeaturePreview : MapViewFixture {
    void SetUp() override
    {
        folder = wxFileName::CreateTempFileName("vlt-art");
        wxRemoveFile(folder);
        const wxString images = folder + "/Set/Rocks";
        wxFileName::Mkdir(images, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage art(100, 60);
        art.SetRGB(wxRect(0, 0, 100, 60), 200, 40, 40);
        art.SaveFile(images + "/rock.png", wxBITMAP_TYPE_PNG);
        library.AddTileFolder(images);
    }
    void TearDown() override
    {
        MapViewFixture::TearDown();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
    wxString folder;
    CTileImageList library;
};

TEST_F(MapViewFeaturePreview, ArtworkIsCentredOnTheCursorAtItsScale)
{
    featureImages = &library;
    mapSize = wxSize(800, 600);
    Open();
    ASSERT_EQ(1u, library.GetCount());
    // The view made the library's first image the feature tool's artwork.
    EXPECT_FALSE(doc->m_defaultFeature.m_image.fileName.IsEmpty());

    doc->m_defaultFeature.m_scale = 2.0;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    view->TriggerScreenUpdate(SCREEN_UPDATE_FEATURE, nullptr, PointF(300, 200));
    const PointF corner = view->GetFeatureToolItem()->GetPosition();
    EXPECT_FLOAT_EQ(200.0f, corner.X);
    EXPECT_FLOAT_EQ(140.0f, corner.Y);
    const RectF dirty = view->GetDirtyBounds();
    EXPECT_FLOAT_EQ(196.0f, dirty.X);
    EXPECT_FLOAT_EQ(136.0f, dirty.Y);
    EXPECT_FLOAT_EQ(208.0f, dirty.Width);
    EXPECT_FLOAT_EQ(128.0f, dirty.Height);
    // No composition for the preview.
    view->ResetComposedPixels();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FEATURE, nullptr, PointF(310, 200));
    EXPECT_EQ(0, view->GetComposedPixels());
    EXPECT_FLOAT_EQ(210.0f, view->GetFeatureToolItem()->GetPosition().X);
}

TEST_F(MapViewFeaturePreview, MissingArtworkAddsNothing)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    view->TriggerScreenUpdate(SCREEN_UPDATE_FEATURE, nullptr, PointF(300, 200));
    // The dirty region holds only the preview's own area: its corner at the cursor.
    EXPECT_FLOAT_EQ(300.0f, view->GetFeatureToolItem()->GetPosition().X);
}

} // namespace
