// The map's canvas is the document's: the view composes it, and undo brings back the canvas the
// map had, with its picture made again only when it changed.
#include "ViewTestSupport.h"
#include "view/Canvas.h"

#include <wx/filename.h>

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewCanvas : MapViewFixture {
    void Fill(unsigned argb)
    {
        CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
        canvas.m_fill.SetShow(true);
        canvas.m_fill.SetOpacity(100);
        canvas.m_fill.SetColor(Color(argb));
        canvas.m_texture.SetShow(false);
        canvas.m_image.SetShow(false);
        doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    }
    unsigned Shown()
    {
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        const wxImage shown = WindowPixels();
        return (unsigned(shown.GetRed(10, 10)) << 16) | (unsigned(shown.GetGreen(10, 10)) << 8) |
               shown.GetBlue(10, 10);
    }
};

TEST_F(MapViewCanvas, UndoRestoresTheDocumentsCanvas)
{
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    CCanvas* canvas = &doc->DocVarsGetPointer()->m_canvas;
    EXPECT_EQ(canvas, view->GetCanvas());
    Fill(0xFFC03020);
    doc->CreateDocVarsBaseline(50);
    EXPECT_EQ(0xC03020u, Shown());
    ASSERT_NE(nullptr, canvas->GetBitmap());

    // A change of the canvas is one undo step; the new colour shows.
    Fill(0xFF2040A0);
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, RectF(0, 0, 400, 300), {});
    EXPECT_EQ(0x2040A0u, Shown());
    const Bitmap* blue = canvas->GetBitmap();
    ASSERT_NE(nullptr, blue);

    // A step that left the canvas alone keeps its picture.
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, RectF(0, 0, 10, 10), {});
    doc->DocVarsUndo();
    EXPECT_EQ(blue, canvas->GetBitmap());
    // Undoing the canvas change brings the first colour back on screen.
    doc->DocVarsUndo();
    EXPECT_EQ(0xFFC03020u, canvas->GetProperties().m_fill.GetColor().GetValue());
    EXPECT_EQ(0xC03020u, Shown());
}

// A picture file without alpha as the canvas image at half opacity shows on screen half over the
// canvas fill, not darkened and covering it.
TEST_F(MapViewCanvas, AnRgbCanvasPictureAtHalfOpacityShowsTheFillThrough)
{
    wxString folder = wxFileName::CreateTempFileName("vlt-canvas-rgb");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString picture = folder + "/paper.png";
    {
        Bitmap rgb(400, 300, PixelFormat24bppRGB);
        Graphics graphics(&rgb);
        graphics.Clear(Color(255, 200, 120, 40));
        CLSID png;
        ASSERT_GE(GetEncoderClsid(u"image/png", &png), 0);
        ASSERT_EQ(Ok, rgb.Save(ToGdiplusString(picture).c_str(), &png));
    }
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Fill(0xFF2878C8);
    CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
    canvas.m_image.SetShow(true);
    canvas.m_image.SetFileName(picture);
    canvas.m_image.SetAutoFit(false);
    canvas.m_image.SetScale(100);
    canvas.m_image.SetOpacity(50);
    doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    const unsigned shown = Shown();
    // (200, 120, 40) at one half over (40, 120, 200)
    const unsigned expected[3] = {120, 120, 120};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(int((shown >> (16 - 8 * i)) & 0xFF), int(expected[i]), 2) << std::hex << "shown 0x" << shown;
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace
