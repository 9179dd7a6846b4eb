// The map's canvas is the document's: the view composes it, and undo brings back the canvas the
// map had, with its picture made again only when it changed.
#include "ViewTestSupport.h"
#include "view/Canvas.h"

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

} // namespace
