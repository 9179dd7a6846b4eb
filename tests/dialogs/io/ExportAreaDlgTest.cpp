/*
 * Edits the export area dialog through its text fields and its preview, and checks that the
 * selected rectangle, the output size and the shown texts stay in step. Each test calls Open with
 * the size of the source map, makes its changes inside RunModal and reads the settings back
 * through Rect and Output. Refused input leaves the settings alone, while a selection that
 * overruns the map is cut to fit.
 */
#include <memory>
#include <wx/textctrl.h>
#include "controls/previews/MapAreaPreviewStatic.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/io/ExportAreaDlg.h"

namespace {

enum { PREVIEW = 9000, X_OFFSET = 9001, Y_OFFSET = 9002, WIDTH = 9003, HEIGHT = 9004, OK = 9005 };

class ExportAreaDlgTest : public DialogTest
{
protected:
    // Selection and output start at the same size. It must run before the helpers below, which use
    // m_dialog unchecked.
    void Open(wxSize source, int width = 500, int height = 500)
    {
        CNewAreaMapSettings settings;
        settings.SetSelWidth(width);
        settings.SetSelHeight(height);
        settings.SetMapWidth(width);
        settings.SetMapHeight(height);
        m_dialog = std::make_unique<CExportAreaDlg>(nullptr, settings, nullptr, source);
    }
    wxTextCtrl* Text(int id) { return dynamic_cast<wxTextCtrl*>(m_dialog->FindWindow(id)); }
    // One change of the text, as a paste gives it.
    void Put(int id, const wxString& text) { Text(id)->SetValue(text); }
    CNewAreaMapSettings Area() const { return m_dialog->GetAreaSettings(); }
    wxRect Rect() const
    {
        const CNewAreaMapSettings a = Area();
        return wxRect(a.GetXOffset(), a.GetYOffset(), a.GetSelWidth(), a.GetSelHeight());
    }
    wxSize Output() const { return wxSize(Area().GetMapWidth(), Area().GetMapHeight()); }

    std::unique_ptr<CExportAreaDlg> m_dialog;
};

TEST_F(ExportAreaDlgTest, AnOffsetNearTheEdgeCutsTheWidthAndLimitsTheOutput)
{
    Open(wxSize(4000, 3000));
    const int result = RunModal(m_dialog.get(), [&] {
        EXPECT_EQ(Text(WIDTH)->GetValue(), "500");
        MaybeScreenshot("export-area");
        TypeInto(Text(X_OFFSET), "3800");
        // The map is 4000 wide, so an offset of 3800 leaves 200 of the 500 selected.
        EXPECT_EQ(Rect(), wxRect(3800, 0, 200, 500));
        EXPECT_EQ(Text(WIDTH)->GetValue(), "200");
        EXPECT_EQ(Output(), wxSize(500, 500));

        // outside the map: the field keeps the text, the record its value
        for (const char* bad : {"4000", "-1", "nan", "abc"}) {
            // 4000 is the first offset past the map, whose last column is 3999.
            Put(X_OFFSET, bad);
            EXPECT_EQ(Rect(), wxRect(3800, 0, 200, 500)) << bad;
            EXPECT_EQ(Text(X_OFFSET)->GetValue(), bad);
        }
        ClickOn(m_dialog->FindWindow(OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Rect(), wxRect(3800, 0, 200, 500));
}

TEST_F(ExportAreaDlgTest, SidesStayInsideTheMap)
{
    Open(wxSize(4000, 3000));
    RunModal(m_dialog.get(), [&] {
        Put(WIDTH, "0");
        // Neither 0 nor 4001 is taken, while the full 4000 is: a side runs from 1 to the map's
        // size.
        Put(WIDTH, "4001");
        EXPECT_EQ(Rect().width, 500);
        Put(WIDTH, "4000");
        EXPECT_EQ(Rect().width, 4000);
        EXPECT_EQ(Output(), wxSize(4000, 500));

        Put(X_OFFSET, "2000");  // cuts the width to 2000
        Put(WIDTH, "1000");
        Put(WIDTH, "3000");     // taken, then cut to what fits
        EXPECT_EQ(Rect(), wxRect(2000, 0, 2000, 500));
        EXPECT_EQ(Text(WIDTH)->GetValue(), "2000");

        Put(Y_OFFSET, "2900");
        EXPECT_EQ(Rect(), wxRect(2000, 2900, 2000, 100));
        // The height is cut to 3000 - 2900 = 100, yet the output height stays at 500.
        EXPECT_EQ(Output(), wxSize(2000, 500));
        m_dialog->EndModal(wxID_CANCEL);
    });
}

TEST_F(ExportAreaDlgTest, OutputIsLimitedWhenTypedButNotWhenDragged)
{
    Open(wxSize(40000, 3000), 500, 300);
    RunModal(m_dialog.get(), [&] {
        TypeInto(Text(WIDTH), "30000");
        // Typed sizes give an output held between 500 and 20000 on each side: 30000 by 300 becomes
        // 20000 by 500.
        EXPECT_EQ(Output(), wxSize(20000, 500));

        // the frame dragged in the preview to 300 by 200
        auto* preview = dynamic_cast<CMapAreaPreviewStatic*>(m_dialog->FindWindow(PREVIEW));
        CNewAreaMapSettings dragged = preview->GetSettings();
        dragged.SetXOffset(100);
        dragged.SetYOffset(50);
        dragged.SetSelWidth(300);
        dragged.SetSelHeight(200);
        preview->SetSettings(dragged);
        // Stands in for the end of a real drag: the dialog reads the preview's new frame on this
        // event.
        wxCommandEvent click(wxEVT_BUTTON, PREVIEW);
        click.SetEventObject(preview);
        preview->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(Rect(), wxRect(100, 50, 300, 200));
        // A dragged frame sets the output directly, so 300 by 200 is not raised to 500.
        EXPECT_EQ(Output(), wxSize(300, 200));
        EXPECT_EQ(Text(X_OFFSET)->GetValue(), "100");
        EXPECT_EQ(Text(HEIGHT)->GetValue(), "200");
        m_dialog->EndModal(wxID_CANCEL);
    });
}

} // namespace
