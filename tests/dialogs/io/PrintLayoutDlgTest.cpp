// The print layout dialog on a Letter page at 600 dots per inch (5100 x 6600 dots) and a map
// resolution of 300: the page is 2550 x 3300 map pixels, of which the printer keeps 2545.5 x 3295.5
// (the 611 x 791 whole points of the sheet its page surface keeps).
#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/printdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "DecimalCommaLocale.h"
#include "PrintToFileOnly.h"
#include "controls/previews/PrintPreviewStatic.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/io/ExportLayersDlg.h"
#include "dialogs/io/PrintLayoutDlg.h"
#include "gdiplus/Gdiplus.h"

namespace {

enum {
    PREVIEW = 9001, PAGE = 9002, PAGE_LEFT = 9004, PAGE_RIGHT = 9005, LAYERS = 9006, PRINTER = 9007,
    SETUP = 9008, CENTER = 9009, TOP = 9010, LEFT = 9011, POSITION_UNIT = 9012, FIT = 9013, SCALE = 9014,
    WIDTH = 9015, HEIGHT = 9016, SIZE_UNIT = 9017, SHOW_TILING = 9019, TILE_WIDTH = 9021, TILE_WIDTH_UNIT = 9022,
    TILE_HEIGHT = 9024, TILE_HEIGHT_UNIT = 9025, AUTO_LAYOUT = 9026, PRINT = 9027
};

// Answers the toolkit's page set-up (with the paper and quality given, or cancelled) and the
// layers dialog without showing them; every other dialog shows.
class PrintDialogsAnswer : public wxModalDialogHook
{
public:
    PrintDialogsAnswer() { Register(); }
    ~PrintDialogsAnswer() override { Unregister(); }
    int setupCode = wxID_OK;
    wxPaperSize paper = wxPAPER_LETTER;
    wxPrintQuality quality = wxPRINT_QUALITY_MEDIUM;
    int layersCode = wxID_CANCEL;
    int setups = 0;
    std::vector<wxString> layerTitles;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* setup = dynamic_cast<wxPageSetupDialogBase*>(dialog)) {
            ++setups;
            wxPrintData& data = setup->GetPageSetupDialogData().GetPrintData();
            data.SetPaperId(paper);
            data.SetQuality(quality);
            return setupCode;
        }
        if (dynamic_cast<CExportLayersDlg*>(dialog) != nullptr) {
            layerTitles.push_back(dialog->GetTitle());
            return layersCode;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class PrintLayoutDlgTest : public DialogTest
{
protected:
    void Open(wxSize map, CPrintSettings settings = CPrintSettings(), bool saved = true, double resolution = 300.0)
    {
        CMapProperties properties;
        properties.m_size = map;
        properties.m_resolution = resolution;
        properties.m_widthUnit = SIZE_UNIT_PIXELS;
        properties.m_heightUnit = SIZE_UNIT_PIXELS;
        if (saved) {
            wxPrintData data;
            data.SetPaperId(wxPAPER_LETTER);
            data.SetQuality(wxPRINT_QUALITY_MEDIUM);
            settings.SetPrintData(data);
            settings.SetSettingsSaved(true);
        }
        // the preview's picture of the map: a green field with a dark cross
        m_map = std::make_unique<Gdiplus::Bitmap>(map.GetWidth(), map.GetHeight(), PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(m_map.get());
            g.Clear(Gdiplus::Color(255, 90, 170, 90));
            Gdiplus::Pen pen(Gdiplus::Color(255, 30, 40, 30), 40.0f);
            g.DrawLine(&pen, 0, 0, map.GetWidth(), map.GetHeight());
            g.DrawLine(&pen, 0, map.GetHeight(), map.GetWidth(), 0);
        }
        m_dialog = std::make_unique<CPrintLayoutDlg>(APP_THEME_LIGHT, nullptr, settings, properties, m_map.get());
    }
    template <class T> T* Get(int id) { return dynamic_cast<T*>(m_dialog->FindWindow(id)); }
    wxTextCtrl* Text(int id) { return Get<wxTextCtrl>(id); }
    wxString TextOf(int id) { return Text(id)->GetValue(); }
    wxCheckBox* Box(int id) { return Get<wxCheckBox>(id); }
    // One change of the text (a paste): no shorter prefix is seen on the way.
    void Put(int id, const wxString& text) { Text(id)->SetValue(text); }
    wxString PaperLabel()
    {
        for (wxWindow* w : m_dialog->GetChildren())
            for (wxWindow* inner : w->GetChildren())
                if (auto* label = dynamic_cast<wxStaticText*>(inner); label && label->GetLabel().StartsWith("Paper"))
                    return label->GetLabel();
        return wxString();
    }
    wxStaticText* CountLabel()
    {
        // the label right of the page field
        wxWindowList& children = m_dialog->GetChildren();
        for (auto it = children.begin(); it != children.end(); ++it)
            if (*it == Text(PAGE) && std::next(it) != children.end())
                return dynamic_cast<wxStaticText*>(*std::next(it));
        return nullptr;
    }
    wxString Pages() { return CountLabel() != nullptr ? CountLabel()->GetLabel() : wxString("?"); }
    int PreviewColumn()
    {
        auto* preview = Get<CPrintPreviewStatic>(PREVIEW);
        return preview->Layout(preview->GetClientSize()).column;
    }
    int PreviewRow()
    {
        auto* preview = Get<CPrintPreviewStatic>(PREVIEW);
        return preview->Layout(preview->GetClientSize()).row;
    }
    CPrintSettings Record() const { return m_dialog->GetPrintSettings(); }
    void Done() { m_dialog->EndModal(wxID_CANCEL); }

    PrintToFileOnly m_printing;
    std::unique_ptr<Gdiplus::Bitmap> m_map;
    std::unique_ptr<CPrintLayoutDlg> m_dialog;
};

TEST_F(PrintLayoutDlgTest, FitToPageScalesAndCentresTheMap)
{
    Open(wxSize(3000, 1500));
    RunModal(m_dialog.get(), [&] {
        EXPECT_EQ("100.00", TextOf(SCALE));
        EXPECT_EQ("/ 2", Pages());
        MaybeScreenshot("print-layout-start");
        ClickOn(Box(FIT));
        // on the 2545.5 x 3295.5 map pixels the printer keeps of the page (its whole points),
        // the width fits at 84.85 %, the height at 219.7 %
        EXPECT_EQ("84.85", TextOf(SCALE));
        EXPECT_DOUBLE_EQ(0.8485, Record().GetPrintScale());
        EXPECT_EQ("/ 1", Pages());
        EXPECT_EQ("2545.50", TextOf(WIDTH));
        EXPECT_EQ("1272.75", TextOf(HEIGHT));
        // the 2545 x 1272 whole pixels centred on the kept page
        EXPECT_DOUBLE_EQ(0.25, Record().GetXOffset());
        EXPECT_DOUBLE_EQ(1011.75, Record().GetYOffset());
        EXPECT_EQ("1011.75", TextOf(TOP));
        EXPECT_EQ("0.25", TextOf(LEFT));
        EXPECT_TRUE(Box(CENTER)->GetValue());
        EXPECT_FALSE(Box(CENTER)->IsEnabled());
        EXPECT_FALSE(Text(SCALE)->IsEnabled());
        EXPECT_FALSE(Text(TOP)->IsEnabled());
        MaybeScreenshot("print-layout-fit");

        // fit off: back to 100 %, still centred on the page
        ClickOn(Box(FIT));
        EXPECT_EQ("100.00", TextOf(SCALE));
        EXPECT_DOUBLE_EQ(1.0, Record().GetPrintScale());
        EXPECT_TRUE(Text(SCALE)->IsEnabled());
        EXPECT_EQ("/ 2", Pages());
        Done();
    });
}

TEST_F(PrintLayoutDlgTest, PagesStepThroughTheColumns)
{
    Open(wxSize(3000, 1500));
    RunModal(m_dialog.get(), [&] {
        // 3000 x 2 / 5100 dots: 2 columns, 1 row
        EXPECT_EQ("/ 2", Pages());
        EXPECT_EQ("1", TextOf(PAGE));
        EXPECT_EQ(0, PreviewColumn());
        TypeInto(Text(PAGE), "2");
        EXPECT_EQ(1, PreviewColumn());
        for (const char* refused : {"0", "3", "-1", "x"}) {
            Put(PAGE, refused);
            EXPECT_EQ(1, PreviewColumn()) << refused;
        }
        Put(PAGE, "1");
        EXPECT_EQ(0, PreviewColumn());
        ClickOn(Get<wxWindow>(PAGE_RIGHT));
        EXPECT_EQ("2", TextOf(PAGE));
        ClickOn(Get<wxWindow>(PAGE_RIGHT));
        EXPECT_EQ("2", TextOf(PAGE));
        ClickOn(Get<wxWindow>(PAGE_LEFT));
        ClickOn(Get<wxWindow>(PAGE_LEFT));
        EXPECT_EQ("1", TextOf(PAGE));
        EXPECT_EQ(0, PreviewRow());
        // a map pushed down by an offset takes a second row: 1900 + 1500 > 3300
        TypeInto(Text(TOP), "1900");
        EXPECT_DOUBLE_EQ(1900.0, Record().GetYOffset());
        EXPECT_EQ("/ 4", Pages());
        Done();
    });
}

TEST_F(PrintLayoutDlgTest, TypedNumbersThatAreNoNumbersChangeNothing)
{
    Open(wxSize(3000, 1500));
    RunModal(m_dialog.get(), [&] {
        TypeInto(Text(LEFT), "40");
        EXPECT_DOUBLE_EQ(40.0, Record().GetXOffset());
        for (const char* text : {"nan", "inf", "-nan", "1e999", "", "abc"}) {
            Put(SCALE, text);
            Put(LEFT, text);
            Put(WIDTH, text);
            EXPECT_DOUBLE_EQ(1.0, Record().GetPrintScale()) << text;
            EXPECT_DOUBLE_EQ(40.0, Record().GetXOffset()) << text;
            EXPECT_EQ("/ 2", Pages()) << text;
        }
        // a scale or printed size of 0 or below is refused as well
        for (const char* text : {"0", "-50"}) {
            Put(SCALE, text);
            Put(HEIGHT, text);
            EXPECT_DOUBLE_EQ(1.0, Record().GetPrintScale()) << text;
        }
        // the typed text stays; the next number is taken
        EXPECT_EQ("-50", TextOf(SCALE));
        TypeInto(Text(SCALE), "50");
        EXPECT_DOUBLE_EQ(0.5, Record().GetPrintScale());
        EXPECT_EQ("1500.00", TextOf(WIDTH));
        EXPECT_EQ("750.00", TextOf(HEIGHT));
        EXPECT_EQ("/ 1", Pages());
        // a typed width sets the scale and the height
        TypeInto(Text(WIDTH), "6000");
        EXPECT_DOUBLE_EQ(2.0, Record().GetPrintScale());
        EXPECT_EQ("200.00", TextOf(SCALE));
        EXPECT_EQ("3000.00", TextOf(HEIGHT));
        Done();
    });
}

// Under a decimal comma the fields show the comma (the scale's reset text is "100.00" as it stands):
// a number typed with either point is taken whole.
TEST_F(PrintLayoutDlgTest, UnderADecimalCommaNumbersTypedWithEitherPointAreTaken)
{
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    Open(wxSize(3000, 1500));
    RunModal(m_dialog.get(), [&] {
        const struct {
            int field;
            const char* typed;
            double scale;
            double left;
        } cases[] = {{SCALE, "50.5", 0.505, 0}, {SCALE, "60,5", 0.605, 0}, {WIDTH, "1500.75", 0.50025, 0},
                     {LEFT, "40.25", 0.50025, 40.25}, {LEFT, "30,5", 0.50025, 30.5}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            TypeInto(Text(c.field), c.typed);
            EXPECT_DOUBLE_EQ(c.scale, Record().GetPrintScale());
            if (c.left != 0) {
                EXPECT_DOUBLE_EQ(c.left, Record().GetXOffset());
            }
        }
        // what the dialog writes has the comma
        TypeInto(Text(SCALE), "60.5");
        EXPECT_EQ("907,50", TextOf(HEIGHT));
        Done();
    });
}

// A print runs to hundreds of pages at a large scale: the page count shows whole, beside the
// page field and clear of the next page's button. A scale, width or height that makes the printed
// map wider or taller than the largest exported picture (90000 pixels) is refused as a scale of 0
// is: typed on the way to a larger number (or pasted) it left 100,000,000 pages to print, and its
// print would have been cut to the first 10,000 pages across.
TEST_F(PrintLayoutDlgTest, LargeScalesCountTheirPagesAndTooLargeOnesAreRefused)
{
    Open(wxSize(3000, 1500));
    RunModal(m_dialog.get(), [&] {
        // 90000 / 2545 whole map pixels a page: 36 columns; 45000 / 3295: 14 rows
        TypeInto(Text(SCALE), "3000");
        EXPECT_DOUBLE_EQ(30.0, Record().GetPrintScale());
        EXPECT_EQ("/ 504", Pages());
        wxStaticText* count = CountLabel();
        ASSERT_NE(count, nullptr);
        const wxRect shown = count->GetRect(), next = Get<wxWindow>(PAGE_RIGHT)->GetRect();
        EXPECT_GE(shown.GetWidth(), count->GetBestSize().GetWidth()) << "the count is cut";
        EXPECT_LE(shown.GetRight(), next.GetLeft()) << "the next page's button covers the count";
        EXPECT_GE(shown.GetLeft(), Text(PAGE)->GetRect().GetRight());

        struct Refused {
            int id;
            const char* text;
        };
        // and one that leaves less than a pixel of the map, which printed a blank page
        const Refused refused[] = {{SCALE, "3001"}, {SCALE, "1e9"}, {WIDTH, "90001"}, {HEIGHT, "45000.5"},
                                   {HEIGHT, "1e12"}, {SCALE, "0.06"}, {WIDTH, "0.5"}};
        for (const Refused& r : refused) {
            Put(r.id, r.text);
            EXPECT_DOUBLE_EQ(30.0, Record().GetPrintScale()) << r.text;
            EXPECT_EQ("/ 504", Pages()) << r.text;
        }
        // the largest taken
        Put(HEIGHT, "45000");
        EXPECT_DOUBLE_EQ(30.0, Record().GetPrintScale());
        Put(WIDTH, "60000");
        EXPECT_DOUBLE_EQ(20.0, Record().GetPrintScale());
        EXPECT_EQ("2000.00", TextOf(SCALE));
        Done();
    });
}

TEST_F(PrintLayoutDlgTest, TilingCountsTilesAndKeepsTheirSizeWithinThePage)
{
    Open(wxSize(3000, 2000));
    RunModal(m_dialog.get(), [&] {
        TypeInto(Text(SCALE), "50");
        EXPECT_FALSE(Text(TILE_WIDTH)->IsEnabled());
        ClickOn(Box(SHOW_TILING));
        EXPECT_TRUE(Record().GetShowTiling());
        EXPECT_EQ("/ 4", Pages());
        EXPECT_EQ("100.00", TextOf(SCALE));
        EXPECT_DOUBLE_EQ(1.0, Record().GetPrintScale());
        EXPECT_FALSE(Box(FIT)->GetValue());
        EXPECT_FALSE(Box(FIT)->IsEnabled());
        EXPECT_FALSE(Text(SCALE)->IsEnabled());
        EXPECT_TRUE(Text(TILE_WIDTH)->IsEnabled());
        EXPECT_EQ("5.00", TextOf(TILE_WIDTH));
        MaybeScreenshot("print-layout-tiling");

        // 10 inches are 3000 map pixels, wider than the 2550 of the page; 8 are 2400
        Put(TILE_WIDTH, "10");
        EXPECT_EQ(1500, Record().GetTilingWidth());
        EXPECT_EQ("10", TextOf(TILE_WIDTH));
        Put(TILE_WIDTH, "8");
        EXPECT_EQ(2400, Record().GetTilingWidth());
        // below 100 map pixels: refused
        Put(TILE_HEIGHT, "0.3");
        EXPECT_EQ(1500, Record().GetTilingHeight());
        Put(TILE_HEIGHT, "7");
        EXPECT_EQ(2100, Record().GetTilingHeight());
        EXPECT_EQ("/ 2", Pages());

        // the tile unit turns the text into centimetres without changing the tile
        Choose(Get<wxChoice>(TILE_WIDTH_UNIT), 1);
        EXPECT_EQ("20.32", TextOf(TILE_WIDTH));
        EXPECT_EQ(2400, Record().GetTilingWidth());

        // the automatic layout box switches the size fields only
        ClickOn(Box(AUTO_LAYOUT));
        EXPECT_FALSE(Text(TILE_WIDTH)->IsEnabled());
        EXPECT_TRUE(Get<wxWindow>(AUTO_LAYOUT)->IsEnabled());
        ClickOn(Box(AUTO_LAYOUT));
        EXPECT_TRUE(Text(TILE_WIDTH)->IsEnabled());

        ClickOn(Box(SHOW_TILING));
        EXPECT_FALSE(Record().GetShowTiling());
        EXPECT_TRUE(Box(FIT)->IsEnabled());
        EXPECT_FALSE(Text(TILE_WIDTH)->IsEnabled());
        Done();
    });
}

// A tile size refused as typed (beyond single precision, or wider than the page) is not what a
// change of the tile unit converts: the field shows the tile it has in the new unit, and the tile
// keeps its size when the other side is typed.
TEST_F(PrintLayoutDlgTest, ChoosingATileUnitConvertsTheTileNotARefusedText)
{
    Open(wxSize(3000, 2000));
    RunModal(m_dialog.get(), [&] {
        ClickOn(Box(SHOW_TILING));
        ASSERT_TRUE(Record().GetShowTiling());
        for (const char* refused : {"1e39", "10"}) {
            SCOPED_TRACE(refused);
            Put(TILE_WIDTH, refused);
            EXPECT_EQ(1500, Record().GetTilingWidth());
            Choose(Get<wxChoice>(TILE_WIDTH_UNIT), 1);
            EXPECT_EQ("12.70", TextOf(TILE_WIDTH).ToStdString());
            Put(TILE_HEIGHT, "7");
            EXPECT_EQ(2100, Record().GetTilingHeight());
            EXPECT_EQ(1500, Record().GetTilingWidth());
            Put(TILE_HEIGHT, "5");
            Choose(Get<wxChoice>(TILE_WIDTH_UNIT), 0);
            EXPECT_EQ("5.00", TextOf(TILE_WIDTH).ToStdString());
        }
        Done();
    });
}

TEST_F(PrintLayoutDlgTest, TilesKeepTheirSizeThroughTheirTwoDecimals)
{
    CPrintSettings settings;
    settings.SetShowTiling(true);
    settings.SetTilingWidth(500);
    Open(wxSize(3000, 2000), settings, true, 72.0);
    RunModal(m_dialog.get(), [&] {
        // 500 pixels at 72 per inch show as 6.94 inches, which read back would be 499 pixels
        EXPECT_EQ("6.94", TextOf(TILE_WIDTH));
        EXPECT_EQ(500, Record().GetTilingWidth());
        ClickOn(Box(CENTER));
        EXPECT_EQ(500, Record().GetTilingWidth());
        // a typed side is taken as typed (the Letter page is 612 pixels wide here)
        Put(TILE_WIDTH, "5");
        EXPECT_EQ(360, Record().GetTilingWidth());
        Done();
    });
}

TEST_F(PrintLayoutDlgTest, PageSetUpMeasuresThePageAgain)
{
    PrintDialogsAnswer answers;
    Open(wxSize(3000, 2000));
    RunModal(m_dialog.get(), [&] {
        ClickOn(Box(SHOW_TILING));
        Put(TILE_WIDTH, "8");
        ASSERT_EQ(2400, Record().GetTilingWidth());
        TypeInto(Text(TOP), "25");

        // cancelled: nothing changes
        answers.setupCode = wxID_CANCEL;
        answers.paper = wxPAPER_A5;
        ClickOn(Get<wxWindow>(SETUP));
        EXPECT_EQ(1, answers.setups);
        EXPECT_EQ(wxPAPER_LETTER, Record().GetPrintData().GetPaperId());
        EXPECT_EQ(2400, Record().GetTilingWidth());
        EXPECT_DOUBLE_EQ(25.0, Record().GetYOffset());

        // A5 at 300 dpi: 1748 x 2480 dots, of which the printer keeps 1745 x 2479 (its whole
        // points), so 1745 x 2479 map pixels
        answers.setupCode = wxID_OK;
        answers.quality = wxPRINT_QUALITY_LOW;
        ClickOn(Get<wxWindow>(SETUP));
        EXPECT_EQ(wxPAPER_A5, Record().GetPrintData().GetPaperId());
        EXPECT_EQ(wxPRINT_QUALITY_LOW, Record().GetPrintData().GetQuality());
        EXPECT_EQ(1745, Record().GetTilingWidth());
        EXPECT_EQ("5.82", TextOf(TILE_WIDTH));
        EXPECT_EQ(1500, Record().GetTilingHeight());
        // with the centre box off the offsets typed stay
        EXPECT_FALSE(Box(CENTER)->GetValue());
        EXPECT_DOUBLE_EQ(0.0, Record().GetXOffset());
        EXPECT_DOUBLE_EQ(25.0, Record().GetYOffset());
        EXPECT_EQ("100.00", TextOf(SCALE));
        EXPECT_EQ("/ 4", Pages());
        EXPECT_TRUE(PaperLabel().StartsWith("Paper Size: A5")) << PaperLabel();

        // with the tile unit in centimetres the clipped tile is written in centimetres
        Choose(Get<wxChoice>(TILE_WIDTH_UNIT), 1);
        EXPECT_EQ("14.78", TextOf(TILE_WIDTH));
        answers.paper = wxPAPER_A6;
        ClickOn(Get<wxWindow>(SETUP));
        // A6 is 105 mm wide: 1240 dots, of which the printer keeps 1237 (297 points)
        EXPECT_EQ(1237, Record().GetTilingWidth());
        EXPECT_EQ("10.47", TextOf(TILE_WIDTH));

        // centred, the tile is centred on the next paper's page
        ClickOn(Box(CENTER));
        answers.paper = wxPAPER_A5;
        ClickOn(Get<wxWindow>(SETUP));
        EXPECT_TRUE(Box(CENTER)->GetValue());
        EXPECT_DOUBLE_EQ(254.0, Record().GetXOffset());
        EXPECT_DOUBLE_EQ(489.5, Record().GetYOffset());
        Done();
    });
}

// Fitted to the page, a page set-up fits the map to the new page: A5 keeps 1745 x 2479 map pixels,
// which the 3000 x 1500 map fits at 58.16 % across, centred down.
TEST_F(PrintLayoutDlgTest, PageSetUpFitsAFittedMapToTheNewPage)
{
    PrintDialogsAnswer answers;
    Open(wxSize(3000, 1500));
    RunModal(m_dialog.get(), [&] {
        ClickOn(Box(FIT));
        ASSERT_EQ("84.85", TextOf(SCALE));
        // at 300 dots per inch
        answers.paper = wxPAPER_A5;
        answers.quality = wxPRINT_QUALITY_LOW;
        ClickOn(Get<wxWindow>(SETUP));
        EXPECT_EQ("58.16", TextOf(SCALE));
        EXPECT_DOUBLE_EQ(0.5816, Record().GetPrintScale());
        EXPECT_TRUE(Box(FIT)->GetValue());
        // 3000 x 1500 at 58.16 % is 1744 x 872
        EXPECT_DOUBLE_EQ(0.5, Record().GetXOffset());
        EXPECT_DOUBLE_EQ((2479 - 872) * 0.5, Record().GetYOffset());
        EXPECT_EQ("/ 1", Pages());
        Done();
    });
}

TEST_F(PrintLayoutDlgTest, CentreBoxAndPositionUnits)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        ClickOn(Box(CENTER));
        // centred on the 2545.5 x 3295.5 map pixels the printer keeps of the page
        EXPECT_DOUBLE_EQ(272.75, Record().GetXOffset());
        EXPECT_DOUBLE_EQ(1147.75, Record().GetYOffset());
        EXPECT_FALSE(Text(LEFT)->IsEnabled());
        ClickOn(Box(CENTER));
        EXPECT_DOUBLE_EQ(0.0, Record().GetXOffset());
        EXPECT_DOUBLE_EQ(0.0, Record().GetYOffset());
        EXPECT_TRUE(Text(LEFT)->IsEnabled());

        TypeInto(Text(LEFT), "300");
        Choose(Get<wxChoice>(POSITION_UNIT), 3);
        EXPECT_EQ("25.40", TextOf(LEFT));
        EXPECT_NEAR(300.0, Record().GetXOffset(), 1e-9);
        Choose(Get<wxChoice>(POSITION_UNIT), 1);
        EXPECT_EQ("1.00", TextOf(LEFT));
        TypeInto(Text(TOP), "2");
        EXPECT_DOUBLE_EQ(600.0, Record().GetYOffset());

        // the size unit rewrites the printed sizes
        Choose(Get<wxChoice>(SIZE_UNIT), 2);
        EXPECT_EQ("16.93", TextOf(WIDTH));
        EXPECT_EQ("8.47", TextOf(HEIGHT));
        EXPECT_DOUBLE_EQ(1.0, Record().GetPrintScale());
        Done();
    });
}

TEST_F(PrintLayoutDlgTest, PrinterChoiceAndLayersChangeOnlyTheirFields)
{
    PrintDialogsAnswer answers;
    CPrintSettings settings;
    settings.SetPrintLayers(0x5);
    settings.SetExportChildren(false);
    Open(wxSize(3000, 1500), settings);
    const int result = RunModal(m_dialog.get(), [&] {
        auto* printers = Get<wxChoice>(PRINTER);
        // the print data name no printer: the fallback, the file printer here
        ASSERT_GE(printers->GetCount(), 1u);
        EXPECT_EQ("Print to File", printers->GetStringSelection());
        Choose(printers, 0);
        EXPECT_EQ(printers->GetString(0), Record().GetPrintData().GetPrinterName());
        EXPECT_EQ("/ 2", Pages());
        EXPECT_EQ(wxPAPER_LETTER, Record().GetPrintData().GetPaperId());

        ClickOn(Get<wxWindow>(LAYERS));
        EXPECT_EQ(0x5u, Record().GetPrintLayers());
        EXPECT_FALSE(Record().GetExportChildren());
        answers.layersCode = wxID_OK;
        ClickOn(Get<wxWindow>(LAYERS));
        // the layers dialog opens with every layer selected
        EXPECT_EQ(~uint64_t(0), Record().GetPrintLayers());
        EXPECT_TRUE(Record().GetExportChildren());
        ClickOn(Get<wxWindow>(PRINT));
    });
    EXPECT_EQ(wxID_OK, result);
    ASSERT_EQ(2u, answers.layerTitles.size());
    EXPECT_EQ("Print Layers", answers.layerTitles[0]);
}

TEST_F(PrintLayoutDlgTest, UnsavedSettingsStartFromTheDefaultPrinterOnLetter)
{
    CPrintSettings settings;
    settings.SetPrintData(wxPrintData());
    wxPrintData chosen;
    chosen.SetPaperId(wxPAPER_A3);
    settings.SetPrintData(chosen);
    Open(wxSize(3000, 1500), settings, false);
    RunModal(m_dialog.get(), [&] {
        // not saved: the A3 of the record is not used; no paper named becomes Letter
        EXPECT_EQ(wxPAPER_LETTER, Record().GetPrintData().GetPaperId());
        EXPECT_EQ("/ 2", Pages());
        Done();
    });
}

} // namespace
