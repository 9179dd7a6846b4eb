#pragma once
#include <algorithm>
// Maps printed through File > Print into a PDF or PostScript file and read back as the pages'
// pictures: a seeded map with no white in it (each printed column and row told apart, a white
// strip shows), the layout dialog driven and the toolkit's print dialog answered, the file
// rendered back at 300 dots per inch.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/print.h>
#include <wx/prntbase.h>
#include <wx/printdlg.h>
#include <wx/gtk/print.h>
#include <wx/utils.h>
#include "FrameDriving.h"
#include "PrintDialogAnswer.h"
#include "dialogs/io/PrintLayoutDlg.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestSupport.h"

extern "C" void gtk_print_settings_set(GtkPrintSettings* settings, const char* key, const char* value);

namespace printpages {

constexpr std::uint32_t kWhite = 0xFFFFFF;

inline bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6)
            return false;
    return true;
}

// A page's colour at (x, y), 0xRRGGBB.
inline std::uint32_t At(const wxImage& page, int x, int y)
{
    const unsigned char* q = page.GetData() + 3 * (std::ptrdiff_t(y) * page.GetWidth() + x);
    return std::uint32_t(q[0]) << 16 | q[1] << 8 | q[2];
}

// Where a page is inked: the box of its dots that are not white, as left, top, right and bottom
// (right below left when the page is blank).
struct InkBox {
    int left, top, right, bottom;
};
inline InkBox InkOf(const wxImage& page)
{
    InkBox box{page.GetWidth(), page.GetHeight(), -1, -1};
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x)
            if (At(page, x, y) != kWhite) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The view prints to a file at scale from the offsets, untiled, with every layer, at low
// quality; on the paper and orientation given (the print data's own for wxPAPER_NONE), the
// settings marked as saved when asked; written as PostScript when asked (the file printer's
// output format, as its print dialog then starts from it), else as PDF.
inline void PrintToFileAt(CVLTView* view, double scale, int left, int top, wxPaperSize paper = wxPAPER_NONE,
                          bool landscape = false, bool saved = false, bool postScript = false)
{
    CPrintSettings settings = view->GetPrintSettings();
    settings.SetPrintScale(scale);
    settings.SetXOffset(left);
    settings.SetYOffset(top);
    settings.SetShowTiling(false);
    settings.SetPrintLayers(~0ULL);
    wxPrintData data;
    data.SetPrinterName("Print to File");
    if (paper != wxPAPER_NONE) {
        data.SetPaperId(paper);
        data.SetOrientation(landscape ? wxLANDSCAPE : wxPORTRAIT);
    }
    data.SetQuality(wxPRINT_QUALITY_LOW);
    if (postScript) {
        data.ConvertToNative();
        if (auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData()))
            gtk_print_settings_set(native->GetPrintConfig(), "output-file-format", "ps");
    }
    settings.SetPrintData(data);
    if (saved)
        settings.SetSettingsSaved(true);
    view->SetPrintSettings(settings);
}

// File > Print through the layout dialog: once the dialog shows, inLayout sets it up and, when it
// returns true, the dialog's Print is pressed; the print dialog is answered with the paper and
// orientation (and the percentage of its "Scale:" field). Waits for the file the print writes.
// Other dialogs (message boxes, dialogs the layout opens) are answered by other, else OK.
// The dialogs of File > Print: once the layout dialog shows, inLayout sets it up and, when it
// returns true, the dialog's Print is pressed; the print dialog shows (answered elsewhere); other
// dialogs are answered by other, else OK.
inline DialogScript LayoutScript(const std::function<bool(CPrintLayoutDlg*)>& inLayout,
                                 const std::function<int(wxDialog*)>& other)
{
    return DialogScript([inLayout, other](wxDialog* dialog) {
        if (auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog)) {
            layout->CallAfter([layout, inLayout] {
                PumpUntil([layout] { return layout->IsShownOnScreen(); });
                if (!inLayout(layout))
                    return;
                wxCommandEvent print(wxEVT_BUTTON, 9027);
                print.SetEventObject(layout->FindWindow(9027));
                layout->GetEventHandler()->ProcessEvent(print);
            });
            return int(wxID_NONE);
        }
        if (dynamic_cast<wxPrintDialogBase*>(dialog) != nullptr)
            return int(wxID_NONE);
        return other ? other(dialog) : int(wxID_OK);
    });
}

inline void PrintThroughLayout(CMainFrameWx* frame, const char* paper, SheetTurn turn, const wxString& file,
                               const std::function<bool(CPrintLayoutDlg*)>& inLayout,
                               const std::function<int(wxDialog*)>& other = nullptr, double sheetScale = 100.0)
{
    DialogScript script = LayoutScript(inLayout, other);
    PrintDialogAnswer answer(paper, turn, PrintDialogAnswer::kPrint);
    answer.sheetScale = sheetScale;
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(print);
    EXPECT_TRUE(PumpUntil([&] { return wxFileExists(file); }, 60000));
    EXPECT_TRUE(answer.answered);
}

inline void PrintThroughLayout(CMainFrameWx* frame, const char* paper, bool landscape, const wxString& file,
                               const std::function<bool(CPrintLayoutDlg*)>& inLayout,
                               const std::function<int(wxDialog*)>& other = nullptr, double sheetScale = 100.0)
{
    PrintThroughLayout(frame, paper, landscape ? SheetTurn::Landscape : SheetTurn::Portrait, file, inLayout, other,
                       sheetScale);
}

// The print preview window once it shows (null when none shows within a minute).
inline wxPreviewFrame* ShownPreview()
{
    wxPreviewFrame* shown = nullptr;
    PumpUntil([&] {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* previewFrame = dynamic_cast<wxPreviewFrame*>(top))
                shown = previewFrame->IsShownOnScreen() ? previewFrame : nullptr;
        return shown != nullptr;
    }, 60000);
    return shown;
}

// File > Print through the layout dialog, pressed on to its Print, and the print dialog answered
// with Preview on the paper and orientation: the preview window shown (null when none shows).
inline wxPreviewFrame* PreviewThroughLayout(CMainFrameWx* frame, const char* paper, bool landscape)
{
    DialogScript script = LayoutScript([](CPrintLayoutDlg*) { return true; }, nullptr);
    PrintDialogAnswer answer(paper, landscape, PrintDialogAnswer::kPreview);
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(print);
    wxPreviewFrame* shown = ShownPreview();
    EXPECT_TRUE(answer.answered);
    return shown;
}

class PrintPagesFixture : public MapFrameFixture
{
protected:
    void AddLandmass(CVizOdirazaDoc* doc, Gdiplus::RectF rect, Gdiplus::ARGB color)
    {
        CLandmassItem* land = landtest::NewFilledRectLandmass(rect, color);
        land->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(land);
    }
    // The map printed as it is laid out, through the layout dialog on the paper, into a folder of
    // the given name: its rendered pages (none when nothing was printed), and in printed the dots
    // that are not white (the seeded maps have no white, so these are the map's printed dots).
    std::vector<wxImage> PrintedDots(CMainFrameWx* frame, const char* paper, const wxString& folder,
                                     long long& printed)
    {
        printed = 0;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        const wxString before = wxGetCwd();
        const wxString work = m_folder + "/" + folder;
        wxFileName::Mkdir(work);
        if (!wxSetWorkingDirectory(work)) {
            ADD_FAILURE() << "cannot work in " << work;
            return {};
        }
        const wxString pdf = work + "/output.pdf";
        PrintThroughLayout(frame, paper, false, pdf, [](CPrintLayoutDlg*) { return true; });
        wxSetWorkingDirectory(before);
        if (!wxFileExists(pdf)) {
            ADD_FAILURE() << "nothing printed";
            return {};
        }
        std::vector<wxImage> pages = RenderedPages(pdf, work);
        for (const wxImage& page : pages)
            for (int y = 0; y < page.GetHeight(); ++y)
                for (int x = 0; x < page.GetWidth(); ++x)
                    printed += At(page, x, y) != kWhite ? 1 : 0;
        return pages;
    }
    // A new 1500 x 1000 map at 300 pixels per inch: a canvas of one colour under the given number
    // of thin seeded landmasses of their own colours (each printed column and row told apart).
    CVizOdirazaDoc* SeededMap(CMainFrameWx* frame, unsigned seed, int count)
    {
        CVizOdirazaDoc* doc = NewBlankMap(frame, 1500, 1000);
        if (doc == nullptr)
            return nullptr;
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_resolution = 300.0;
        CCanvasProperties canvas = vars->m_canvas.GetProperties();
        canvas.m_fill.SetShow(true);
        canvas.m_fill.SetOpacity(100);
        canvas.m_fill.SetColor(Gdiplus::Color(0xFF336699));
        vars->m_canvas.SetProperties(canvas);
        std::mt19937 random(seed);
        for (int i = 0; i < count; ++i)
            AddLandmass(doc, Gdiplus::RectF(float(random() % 1500), float(random() % 1000), float(1 + random() % 6),
                                            float(1 + random() % 400)),
                        0xFF000000u | (std::uint32_t(random()) & 0x7F7F7F));
        return doc;
    }

    // Renders the file's pages back at 300 dots per inch: a PDF through the graphics library that
    // wrote it (poppler's own renderer spreads an image's far edge over one more column and row),
    // PostScript (a name ending in ".ps") through Ghostscript, on its sheet as written.
    std::vector<wxImage> RenderedPages(const wxString& file, const wxString& work)
    {
        std::vector<wxImage> pages;
        const wxString command =
            file.EndsWith(".ps")
                ? "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r300 -dAutoRotatePages=/None "
                  "-dInterpolateControl=0 -sOutputFile=\"" + work + "/page-%d.png\" \"" + file + "\""
                : "pdftocairo -r 300 -png \"" + file + "\" \"" + work + "/page\"";
        if (wxExecute(command, wxEXEC_SYNC) != 0)
            return pages;
        for (int p = 1;; ++p) {
            wxString name = wxString::Format("%s/page-%d.png", work, p);
            if (!wxFileExists(name))
                name = wxString::Format("%s/page-%02d.png", work, p);
            if (!wxFileExists(name))
                break;
            pages.emplace_back(name);
        }
        return pages;
    }
};

} // namespace printpages
