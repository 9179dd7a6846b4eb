#include "dialogs/io/PrintLayoutDlg.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cairo-ps.h>
#include <gtk/gtkunixprint.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gtk/print.h>
#include <wx/choice.h>
#include <wx/paper.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "controls/previews/PrintPreviewStatic.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/io/LengthUnits.h"
#include "dialogs/io/ExportLayersDlg.h"
#include "gdiplus/Gdiplus.h"

namespace {

enum {
    ID_PREVIEW = 9001,
    ID_PAGE = 9002,
    ID_PAGE_LEFT = 9004,
    ID_PAGE_RIGHT = 9005,
    ID_LAYERS = 9006,
    ID_PRINTER = 9007,
    ID_SETUP = 9008,
    ID_CENTER = 9009,
    ID_TOP = 9010,
    ID_LEFT = 9011,
    ID_POSITION_UNIT = 9012,
    ID_FIT = 9013,
    ID_SCALE = 9014,
    ID_WIDTH = 9015,
    ID_HEIGHT = 9016,
    ID_SIZE_UNIT = 9017,
    ID_SHOW_TILING = 9019,
    ID_TILE_WIDTH = 9021,
    ID_TILE_WIDTH_UNIT = 9022,
    ID_TILE_HEIGHT = 9024,
    ID_TILE_HEIGHT_UNIT = 9025,
    ID_AUTO_LAYOUT = 9026,
    ID_PRINT = 9027
};

constexpr int kMinTileSide = 100;
// The widest or tallest printed map, in map pixels: the largest exported picture's side. Beyond
// it a print runs to millions of pages, past the most a print has across or down, which would
// leave the rest of the map unprinted.
constexpr double kMaxPrintedSide = 90000.0;
const char* const kPrintToFile = "Print to File";

// Whether the text starts with a finite number; "nan", "inf" and text without digits do not.
bool ReadsAsNumber(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    wchar_t* end = nullptr;
    const double value = std::wcstod(wide.c_str(), &end);
    return end != wide.c_str() && std::isfinite(value);
}

struct PrinterList {
    std::vector<wxString> names;
    wxString defaultName;
};

gboolean CollectPrinter(GtkPrinter* printer, gpointer data)
{
    auto* list = static_cast<PrinterList*>(data);
    const wxString name = wxString::FromUTF8(gtk_printer_get_name(printer));
    list->names.push_back(name);
    if (gtk_printer_is_default(printer))
        list->defaultName = name;
    return FALSE;  // go on
}

// The page set-up the print operation runs with, as the print dialog ended (its printer and
// options, and the paper and orientation of its Page Setup tab), kept over any kept before.
void KeepChosenSetup(GtkPrintOperation* operation, GtkPrintContext* context, CPrintDialogPreview::Chosen* chosen)
{
    GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
    if (settings == nullptr)
        return;
    GtkPrintSettings* kept = gtk_print_settings_copy(settings);
    GtkPageSetup* page = context != nullptr ? gtk_print_context_get_page_setup(context) : nullptr;
    if (page == nullptr)
        page = gtk_print_operation_get_default_page_setup(operation);
    if (page != nullptr) {
        gtk_print_settings_set_orientation(kept, gtk_page_setup_get_orientation(page));
        gtk_print_settings_set_paper_size(kept, gtk_page_setup_get_paper_size(page));
    }
    if (chosen->settings != nullptr)
        g_object_unref(chosen->settings);
    chosen->settings = kept;
}

// The print operation's "preview": noted, and the run cancelled at once. The toolkit wants a
// drawing surface on the context of a preview it does not draw, so a one-pixel one is given.
gboolean OnDialogPreview(GtkPrintOperation* operation, GtkPrintOperationPreview*, GtkPrintContext* context,
                         GtkWindow*, gpointer data)
{
    auto* chosen = static_cast<CPrintDialogPreview::Chosen*>(data);
    chosen->asked = true;
    KeepChosenSetup(operation, context, chosen);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    gtk_print_context_set_cairo_context(context, cr, 72, 72);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    gtk_print_operation_cancel(operation);
    return TRUE;
}

// The toolkit's printer counts only the pages of the ranges typed into the print dialog and hands
// that count to the print operation as its number of pages, which then drops every page of the
// ranges at or past that count: pages 2 to 3 of four printed page 2 alone, page 4 wrote no file,
// "1,3" printed page 1 alone. (It also keeps no more than the first range in the settings, so
// the others cannot be read back here.) The operation is given all the printout's pages instead:
// it then prints the pages of every range, in the order typed, and keeps each range within them.
void CountPrintoutPages(GtkPrintOperation* operation, wxPrintout* printout)
{
    GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
    if (printout == nullptr || settings == nullptr ||
        gtk_print_settings_get_print_pages(settings) != GTK_PRINT_PAGES_RANGES)
        return;
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    printout->GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    if (maxPage >= 1 && maxPage >= minPage)
        gtk_print_operation_set_n_pages(operation, maxPage - minPage + 1);
}

// The print run's start (after the toolkit's own, which has counted the printout's pages): what
// it prints with, and its pages.
void OnDialogBeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data)
{
    auto* chosen = static_cast<CPrintDialogPreview::Chosen*>(data);
    KeepChosenSetup(operation, context, chosen);
    CountPrintoutPages(operation, chosen->printout);
}

// Each printed page's set-up: no margins. The printer context puts its origin inside the
// margins and the printer DC moves it back by the margins it reads; in landscape the two do not
// agree once the dialog's paper kept the margins of another one, and the page came out shifted
// across. Without margins both are at the sheet's corner, where the layout places the map.
void OnDialogRequestPageSetup(GtkPrintOperation*, GtkPrintContext*, gint, GtkPageSetup* setup, gpointer)
{
    if (setup == nullptr)
        return;
    gtk_page_setup_set_top_margin(setup, 0.0, GTK_UNIT_POINTS);
    gtk_page_setup_set_bottom_margin(setup, 0.0, GTK_UNIT_POINTS);
    gtk_page_setup_set_left_margin(setup, 0.0, GTK_UNIT_POINTS);
    gtk_page_setup_set_right_margin(setup, 0.0, GTK_UNIT_POINTS);
}

// Every print operation that shows its dialog asks for a custom tab first: the moment to take
// over its preview and to watch its start and its pages.
gboolean WatchDialogPreview(GSignalInvocationHint*, guint, const GValue* params, gpointer data)
{
    GObject* operation = G_OBJECT(g_value_get_object(&params[0]));
    if (GTK_IS_PRINT_OPERATION(operation)) {
        g_signal_connect(operation, "preview", G_CALLBACK(OnDialogPreview), data);
        g_signal_connect(operation, "begin-print", G_CALLBACK(OnDialogBeginPrint), data);
        g_signal_connect(operation, "request-page-setup", G_CALLBACK(OnDialogRequestPageSetup), nullptr);
    }
    return TRUE;  // stay hooked
}

// A PostScript page sets its sheet in whole points rounded up from the paper's size, which the
// toolkit holds a hair over some whole numbers (Legal's 1008 points as 1008.000017): the sheet was
// set a point taller than the paper, and the page drawn a point up on it. Each page, as it is
// about to be drawn (the toolkit has set its sheet; the printout draws after this), gets the
// sheet at the paper's own whole points instead. Several pages on one sheet keep the toolkit's.
gboolean SheetAtWholePoints(GSignalInvocationHint*, guint, const GValue* params, gpointer)
{
    GObject* operation = G_OBJECT(g_value_get_object(&params[0]));
    auto* context = static_cast<GtkPrintContext*>(g_value_get_object(&params[1]));
    if (!GTK_IS_PRINT_OPERATION(operation) || !GTK_IS_PRINT_CONTEXT(context))
        return TRUE;
    GtkPrintSettings* settings = gtk_print_operation_get_print_settings(GTK_PRINT_OPERATION(operation));
    GtkPageSetup* setup = gtk_print_context_get_page_setup(context);
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    if (settings == nullptr || setup == nullptr || cr == nullptr || gtk_print_settings_get_number_up(settings) > 1)
        return TRUE;
    cairo_surface_t* surface = cairo_get_target(cr);
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_PS)
        return TRUE;
    // The sheet as the toolkit sets it: the paper upright, in points.
    GtkPaperSize* paper = gtk_page_setup_get_paper_size(setup);
    const double w = gtk_paper_size_get_width(paper, GTK_UNIT_POINTS);
    const double h = gtk_paper_size_get_height(paper, GTK_UNIT_POINTS);
    const auto whole = [](double points) {
        const double nearest = std::round(points);
        return std::abs(points - nearest) < 0.001 ? nearest : points;
    };
    if (whole(w) != w || whole(h) != h)
        cairo_ps_surface_set_size(surface, whole(w), whole(h));
    return TRUE;  // stay hooked
}

} // namespace

CPrintDialogPreview::CPrintDialogPreview(wxPrintout* printout)
{
    m_chosen.printout = printout;
    // The signal exists once the class is made.
    gpointer printClass = g_type_class_ref(GTK_TYPE_PRINT_OPERATION);
    m_signal = g_signal_lookup("create-custom-widget", GTK_TYPE_PRINT_OPERATION);
    if (m_signal != 0)
        m_hook = g_signal_add_emission_hook(m_signal, 0, WatchDialogPreview, &m_chosen, nullptr);
    // (a hook runs before the handlers, the toolkit printer's drawing of the page among them)
    m_pageSignal = g_signal_lookup("draw-page", GTK_TYPE_PRINT_OPERATION);
    if (m_pageSignal != 0)
        m_pageHook = g_signal_add_emission_hook(m_pageSignal, 0, SheetAtWholePoints, nullptr, nullptr);
    g_type_class_unref(printClass);
}

CPrintDialogPreview::~CPrintDialogPreview()
{
    if (m_hook != 0)
        g_signal_remove_emission_hook(m_signal, m_hook);
    if (m_pageHook != 0)
        g_signal_remove_emission_hook(m_pageSignal, m_pageHook);
    if (m_chosen.settings != nullptr)
        g_object_unref(m_chosen.settings);
}

double PrintDialogSheetScale(const wxPrintData& data)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* config = native != nullptr ? native->GetPrintConfig() : nullptr;
    if (config == nullptr)
        return 1.0;
    const double percent = gtk_print_settings_get_scale(config);
    return std::isfinite(percent) && percent > 0.0 ? percent / 100.0 : 1.0;
}

bool CPrintDialogPreview::ChosenPrintData(wxPrintData* data) const
{
    if (m_chosen.settings == nullptr || data == nullptr)
        return false;
    // The toolkit's own conversion, from the print settings a copy of the data carries.
    wxPrintData chosen = *data;
    chosen.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(chosen.GetNativeData());
    if (native == nullptr)
        return false;
    native->SetPrintConfig(static_cast<GtkPrintSettings*>(m_chosen.settings));
    chosen.ConvertFromNative();
    *data = chosen;
    return true;
}

wxBEGIN_EVENT_TABLE(CPrintLayoutDlg, wxDialog)
    EVT_INIT_DIALOG(CPrintLayoutDlg::OnInitDialog)
    EVT_TEXT(ID_PAGE, CPrintLayoutDlg::OnCurrentPageTextUpdated)
    EVT_BUTTON(ID_PAGE_LEFT, CPrintLayoutDlg::OnPageLeftClick)
    EVT_BUTTON(ID_PAGE_RIGHT, CPrintLayoutDlg::OnPageRightClick)
    EVT_BUTTON(ID_LAYERS, CPrintLayoutDlg::OnLayersButtonClick)
    EVT_CHOICE(ID_PRINTER, CPrintLayoutDlg::OnPrinterNamesSelected)
    EVT_BUTTON(ID_SETUP, CPrintLayoutDlg::OnSetupButtonClick)
    EVT_CHECKBOX(ID_CENTER, CPrintLayoutDlg::OnCenterCheckClick)
    EVT_TEXT(ID_TOP, CPrintLayoutDlg::OnTopEditTextUpdated)
    EVT_TEXT(ID_LEFT, CPrintLayoutDlg::OnLeftEditTextUpdated)
    EVT_CHOICE(ID_POSITION_UNIT, CPrintLayoutDlg::OnPositionunitsComboSelected)
    EVT_CHECKBOX(ID_FIT, CPrintLayoutDlg::OnFitscaleCheckClick)
    EVT_TEXT(ID_SCALE, CPrintLayoutDlg::OnScaleEditTextUpdated)
    EVT_TEXT(ID_WIDTH, CPrintLayoutDlg::OnWidthEditTextUpdated)
    EVT_TEXT(ID_HEIGHT, CPrintLayoutDlg::OnHeightEditTextUpdated)
    EVT_CHOICE(ID_SIZE_UNIT, CPrintLayoutDlg::OnScaleunitsComboSelected)
    EVT_CHECKBOX(ID_SHOW_TILING, CPrintLayoutDlg::OnShowTilingCheckClick)
    EVT_TEXT(ID_TILE_WIDTH, CPrintLayoutDlg::OnTilingwidthCtrlTextUpdated)
    EVT_CHOICE(ID_TILE_WIDTH_UNIT, CPrintLayoutDlg::OnTilingwidthChoiceSelected)
    EVT_TEXT(ID_TILE_HEIGHT, CPrintLayoutDlg::OnTilingheightCtrlTextUpdated)
    EVT_CHOICE(ID_TILE_HEIGHT_UNIT, CPrintLayoutDlg::OnTilingheightChoiceSelected)
    EVT_CHECKBOX(ID_AUTO_LAYOUT, CPrintLayoutDlg::OnAutolayoutCheckboxClick)
    EVT_BUTTON(ID_PRINT, CPrintLayoutDlg::OnPrintButtonClick)
wxEND_EVENT_TABLE()

std::vector<wxString> CPrintLayoutDlg::InstalledPrinters(wxString* fallback)
{
    PrinterList list;
    // Waits until every print backend has reported its printers.
    gtk_enumerate_printers(CollectPrinter, &list, nullptr, TRUE);
    if (fallback != nullptr)
        *fallback = list.defaultName.empty() ? wxString(kPrintToFile) : list.defaultName;
    return list.names;
}

CPrintLayoutDlg::CPrintLayoutDlg(AppColorTheme theme, wxWindow* parent, const CPrintSettings& settings,
                                 const CMapProperties& mapProperties, Gdiplus::Bitmap* mapBitmap, wxWindowID id,
                                 const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme), m_mapProperties(mapProperties), m_mapBitmap(mapBitmap), m_printSettings(settings)
{
    // Every length divides by the map's size and resolution.
    if (m_mapProperties.m_size.GetWidth() < 1)
        m_mapProperties.m_size.SetWidth(1);
    if (m_mapProperties.m_size.GetHeight() < 1)
        m_mapProperties.m_size.SetHeight(1);
    if (!(m_mapProperties.m_resolution > 0.0) || !std::isfinite(m_mapProperties.m_resolution))
        m_mapProperties.m_resolution = 72.0;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();

    const double scale = m_printSettings.GetPrintScale();
    const double R = m_mapProperties.m_resolution;
    m_lastScale = Fixed2(scale * 100.0);
    m_lastWidth = SizeText(m_mapProperties.m_size.GetWidth() * scale, m_mapProperties.m_widthUnit);
    m_lastHeight = SizeText(m_mapProperties.m_size.GetHeight() * scale, m_mapProperties.m_heightUnit);
    m_lastTilingWidth = Fixed2(m_printSettings.GetTilingWidth() / R);
    m_lastTilingHeight = Fixed2(m_printSettings.GetTilingHeight() / R);
    m_scaleText->ChangeValue(m_lastScale);
    m_widthText->ChangeValue(m_lastWidth);
    m_heightText->ChangeValue(m_lastHeight);
    m_tileWidthText->ChangeValue(m_lastTilingWidth);
    m_tileHeightText->ChangeValue(m_lastTilingHeight);

    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CPrintLayoutDlg::~CPrintLayoutDlg() = default;

void CPrintLayoutDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 1, wxEXPAND | wxALL, 5);
    m_preview = new CPrintPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(320, 400));
    left->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    auto* pages = new wxBoxSizer(wxHORIZONTAL);
    left->Add(pages, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    pages->Add(new wxButton(this, ID_PAGE_LEFT, "<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 3);
    pages->Add(new wxStaticText(this, wxID_STATIC, _("Page")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_pageText = new wxTextCtrl(this, ID_PAGE, "1", wxDefaultPosition, wxSize(50, -1));
    pages->Add(m_pageText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_pageCountLabel = new wxStaticText(this, wxID_STATIC, "/ 1");
    pages->Add(m_pageCountLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    pages->Add(new wxButton(this, ID_PAGE_RIGHT, ">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 3);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxEXPAND | wxALL, 5);
    auto text = [](wxWindow* parent, int id) {
        return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    };
    auto label = [](wxSizer* grid, wxWindow* parent, const wxString& caption) {
        auto* l = new wxStaticText(parent, wxID_STATIC, caption);
        grid->Add(l, 0, wxALIGN_CENTER_VERTICAL);
        return l;
    };

    auto* printer = new wxStaticBoxSizer(wxVERTICAL, this, _("Printer"));
    right->Add(printer, 0, wxEXPAND | wxALL, 5);
    wxWindow* printerBox = printer->GetStaticBox();
    std::vector<wxString> names = InstalledPrinters(&m_fallbackPrinter);
    if (names.empty())
        names.push_back(m_fallbackPrinter);
    m_printerChoice = new wxChoice(printerBox, ID_PRINTER, wxDefaultPosition, wxSize(220, -1), int(names.size()),
                                   names.data());
    auto* printerRow = new wxBoxSizer(wxHORIZONTAL);
    printer->Add(printerRow, 0, wxEXPAND | wxALL, 5);
    printerRow->Add(m_printerChoice, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    printerRow->Add(new wxButton(printerBox, ID_SETUP, _("Page Setup...")), 0, wxALIGN_CENTER_VERTICAL);
    m_paperLabel = new wxStaticText(printerBox, wxID_STATIC, _("Paper Size: "));
    printer->Add(m_paperLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    const wxString units[] = {_("Pixels"), _("Inches"), _("Centimeters"), _("Millimeters")};
    auto* position = new wxStaticBoxSizer(wxVERTICAL, this, _("Position"));
    right->Add(position, 0, wxEXPAND | wxALL, 5);
    wxWindow* positionBox = position->GetStaticBox();
    m_centerBox = new wxCheckBox(positionBox, ID_CENTER, _("Center on page"));
    position->Add(m_centerBox, 0, wxALL, 5);
    auto* positionGrid = new wxFlexGridSizer(3, 5, 5);
    position->Add(positionGrid, 0, wxALL, 5);
    label(positionGrid, positionBox, _("Top:"));
    m_topText = text(positionBox, ID_TOP);
    positionGrid->Add(m_topText);
    m_positionUnitChoice = new wxChoice(positionBox, ID_POSITION_UNIT, wxDefaultPosition, wxDefaultSize, 4, units);
    positionGrid->Add(m_positionUnitChoice, 0, wxALIGN_CENTER_VERTICAL);
    label(positionGrid, positionBox, _("Left:"));
    m_leftText = text(positionBox, ID_LEFT);
    positionGrid->Add(m_leftText);

    auto* scale = new wxStaticBoxSizer(wxVERTICAL, this, _("Scale"));
    right->Add(scale, 0, wxEXPAND | wxALL, 5);
    wxWindow* scaleBox = scale->GetStaticBox();
    m_fitBox = new wxCheckBox(scaleBox, ID_FIT, _("Fit to page"));
    scale->Add(m_fitBox, 0, wxALL, 5);
    auto* scaleGrid = new wxFlexGridSizer(3, 5, 5);
    scale->Add(scaleGrid, 0, wxALL, 5);
    label(scaleGrid, scaleBox, _("Scale:"));
    m_scaleText = text(scaleBox, ID_SCALE);
    scaleGrid->Add(m_scaleText);
    label(scaleGrid, scaleBox, "%");
    label(scaleGrid, scaleBox, _("Width:"));
    m_widthText = text(scaleBox, ID_WIDTH);
    scaleGrid->Add(m_widthText);
    m_sizeUnitChoice = new wxChoice(scaleBox, ID_SIZE_UNIT, wxDefaultPosition, wxDefaultSize, 4, units);
    scaleGrid->Add(m_sizeUnitChoice, 0, wxALIGN_CENTER_VERTICAL);
    label(scaleGrid, scaleBox, _("Height:"));
    m_heightText = text(scaleBox, ID_HEIGHT);
    scaleGrid->Add(m_heightText);

    right->Add(new wxButton(this, ID_LAYERS, _("Layers...")), 0, wxALL, 5);

    const wxString tileUnits[] = {_("Inches"), _("Centimeters")};
    auto* tiling = new wxStaticBoxSizer(wxVERTICAL, this, _("Tiling"));
    right->Add(tiling, 0, wxEXPAND | wxALL, 5);
    wxWindow* tilingBox = tiling->GetStaticBox();
    m_showTilingBox = new wxCheckBox(tilingBox, ID_SHOW_TILING, _("Print in tiles"));
    tiling->Add(m_showTilingBox, 0, wxALL, 5);
    auto* tileGrid = new wxFlexGridSizer(3, 5, 5);
    tiling->Add(tileGrid, 0, wxALL, 5);
    m_tileWidthLabel = label(tileGrid, tilingBox, _("Tile Width:"));
    m_tileWidthText = text(tilingBox, ID_TILE_WIDTH);
    tileGrid->Add(m_tileWidthText);
    m_tileWidthChoice = new wxChoice(tilingBox, ID_TILE_WIDTH_UNIT, wxDefaultPosition, wxDefaultSize, 2, tileUnits);
    tileGrid->Add(m_tileWidthChoice);
    m_tileHeightLabel = label(tileGrid, tilingBox, _("Tile Height:"));
    m_tileHeightText = text(tilingBox, ID_TILE_HEIGHT);
    tileGrid->Add(m_tileHeightText);
    m_tileHeightChoice =
        new wxChoice(tilingBox, ID_TILE_HEIGHT_UNIT, wxDefaultPosition, wxDefaultSize, 2, tileUnits);
    tileGrid->Add(m_tileHeightChoice);
    m_autoLayoutBox = new wxCheckBox(tilingBox, ID_AUTO_LAYOUT, _("Automatic layout"));
    tiling->Add(m_autoLayoutBox, 0, wxALL, 5);

    right->AddStretchSpacer();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Enter in a field prints, as a click on Print does
    auto* print = new wxButton(this, ID_PRINT, _("Print"));
    print->SetDefault();
    buttons->Add(print, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    m_positionUnitChoice->SetSelection(0);
    const int sizeUnit = m_mapProperties.m_widthUnit;
    m_sizeUnitChoice->SetSelection(sizeUnit >= 0 && sizeUnit <= 3 ? sizeUnit : 0);
    m_tileWidthChoice->SetSelection(0);
    m_tileHeightChoice->SetSelection(0);
}

// ---------------------------------------------------------------- conversions

double CPrintLayoutDlg::ToMapPixels(double value, int unit) const
{
    const double R = m_mapProperties.m_resolution;
    switch (unit) {
    case 1: return value * R;
    case 2: return value * kInchesPerCm * R;
    case 3: return value / 10.0 * kInchesPerCm * R;
    default: return value;
    }
}

double CPrintLayoutDlg::FromMapPixels(double pixels, int unit) const
{
    const double R = m_mapProperties.m_resolution;
    switch (unit) {
    case 1: return pixels / R;
    case 2: return pixels / R / kInchesPerCm;
    case 3: return pixels / R / kInchesPerCm * 10.0;
    default: return pixels;
    }
}

wxString CPrintLayoutDlg::SizeText(double pixels, int unit) const
{
    return Fixed2(FromMapPixels(pixels, unit));
}

int CPrintLayoutDlg::TilePixels(const wxString& text, int unit) const
{
    return TruncToInt(TypedInches(text, unit) * m_mapProperties.m_resolution);
}

wxSize CPrintLayoutDlg::KeptPage() const
{
    // The fit, the centring and the count are made on the page the printer keeps of the sheet,
    // as the printed pages are laid out on it.
    return PrinterSheetPage(wxSize(m_pageWidth, m_pageHeight), wxSize(m_dpiX, m_dpiY), m_mapProperties.m_resolution);
}

double CPrintLayoutDlg::PageMapWidth() const
{
    return PageInMapPixels(KeptPage(), wxSize(m_dpiX, m_dpiY), m_mapProperties.m_resolution).x;
}

double CPrintLayoutDlg::PageMapHeight() const
{
    return PageInMapPixels(KeptPage(), wxSize(m_dpiX, m_dpiY), m_mapProperties.m_resolution).y;
}

bool CPrintLayoutDlg::PrintableScale(double scale) const
{
    // At least a whole pixel each way: a smaller map prints a blank page.
    const double w = m_mapProperties.m_size.GetWidth() * scale, h = m_mapProperties.m_size.GetHeight() * scale;
    return std::isfinite(scale) && w >= 1.0 && h >= 1.0 && w <= kMaxPrintedSide && h <= kMaxPrintedSide;
}

// ---------------------------------------------------------------- shared steps

void CPrintLayoutDlg::ShowPageFields()
{
    m_pageText->SetValue(wxString::Format("%d", m_currentPage + 1));
    m_pageCountLabel->SetLabel(wxString::Format("/ %d", m_lastPage + 1));
    // The count grows with the pages: the row is laid out again so that it shows whole.
    if (wxSizer* row = m_pageCountLabel->GetContainingSizer())
        row->Layout();
}

void CPrintLayoutDlg::UpdatePreview()
{
    // The preview lays its pages out on the page the printer keeps, as the printed pages are: on
    // the full paper each page's stretch of the map would begin a few dots further on than the
    // printed one, the difference growing page by page.
    const wxSize kept = KeptPage();
    // On an upside-down sheet the printout starts each page a few dots inside the sheet's corner.
    double insetX = 0.0, insetY = 0.0;
    if (m_printSettings.GetPrintData().IsOrientationReversed()) {
        const wxRealPoint points =
            UpsideDownPageInset(wxSize(m_pageWidth, m_pageHeight), kept, wxSize(m_dpiX, m_dpiY));
        insetX = points.x * m_dpiX / 72.0;
        insetY = points.y * m_dpiY / 72.0;
    }
    m_preview->SetSheetInset(insetX, insetY);
    // The map where the print puts it, which is not always at the offsets typed: a negative offset
    // prints from the page's edge, one of a page or more from the page it falls on, and a tile is
    // moved in as far as it must to fit the page (the first page's place, or the tile's on the page
    // shown).
    const double scale = m_printSettings.GetPrintScale();
    const int shownPage = m_printSettings.GetShowTiling() ? m_currentPage : 0;
    const PrintPagePiece piece =
        PrintPageOf(m_printSettings, TruncToInt(m_mapProperties.m_size.GetWidth() * scale),
                    TruncToInt(m_mapProperties.m_size.GetHeight() * scale), m_mapProperties.m_resolution,
                    wxSize(m_dpiX, m_dpiY), kept, shownPage);
    wxPoint at(TruncToInt(m_printSettings.GetXOffset()), TruncToInt(m_printSettings.GetYOffset()));
    if (!piece.source.IsEmpty())
        at = piece.position;
    m_preview->SetPrinterSettings(m_dpiX, m_dpiY, kept.GetWidth(), kept.GetHeight(), m_originX, m_originY, at.y,
                                  at.x, scale, m_currentPage);
}

void CPrintLayoutDlg::UpdatePreviewTiling()
{
    m_preview->SetPrinterTiling(m_printSettings.GetShowTiling(), m_printSettings.GetTilingWidth(),
                                m_printSettings.GetTilingHeight());
}

void CPrintLayoutDlg::ReadPrinterPage(const wxPrintData& data)
{
    const PrinterPage page = PrinterPageOf(data);
    m_dpiX = page.ppi.GetWidth();
    m_dpiY = page.ppi.GetHeight();
    m_pageWidth = page.size.GetWidth();
    m_pageHeight = page.size.GetHeight();
    m_originX = page.origin.x;
    m_originY = page.origin.y;
}

void CPrintLayoutDlg::ShowPaperName(const wxPrintData& data)
{
    wxString name;
    if (wxThePrintPaperDatabase != nullptr && data.GetPaperId() != wxPAPER_NONE)
        name = wxThePrintPaperDatabase->ConvertIdToName(data.GetPaperId());
    if (name.empty() && data.GetPaperSize().GetWidth() > 0)
        name = wxString::Format("%d x %d mm", data.GetPaperSize().GetWidth(), data.GetPaperSize().GetHeight());
    m_paperLabel->SetLabel(_("Paper Size: ") + name);
}

void CPrintLayoutDlg::EnableTilingGroup(bool enable)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_tileWidthText, m_tileWidthChoice, m_tileHeightText,
                                                        m_tileHeightChoice, m_autoLayoutBox, m_tileWidthLabel,
                                                        m_tileHeightLabel})
        w->Enable(enable);
}

void CPrintLayoutDlg::CalculateUserSizes()
{
    const double scale = m_printSettings.GetPrintScale();
    // Counted as the printout counts: whole scaled pixels.
    const PrintPageGrid grid =
        CountPrintPages(m_printSettings, TruncToInt(m_mapProperties.m_size.GetWidth() * scale),
                        TruncToInt(m_mapProperties.m_size.GetHeight() * scale), m_mapProperties.m_resolution,
                        wxSize(m_dpiX, m_dpiY), KeptPage());
    m_lastPage = grid.Count() - 1;
    m_currentPage = 0;
}

void CPrintLayoutDlg::CalculateCenterPosition()
{
    const double pageW = PageMapWidth(), pageH = PageMapHeight();
    double objectW = 0.0, objectH = 0.0;
    if (m_printSettings.GetShowTiling()) {
        objectW = m_printSettings.GetTilingWidth();
        objectH = m_printSettings.GetTilingHeight();
    } else {
        const double scale = m_printSettings.GetPrintScale();
        objectW = TruncToInt(m_mapProperties.m_size.GetWidth() * scale);
        objectH = TruncToInt(m_mapProperties.m_size.GetHeight() * scale);
    }
    m_printSettings.SetXOffset(objectW < pageW ? (pageW - objectW) * 0.5 : 0.0);
    m_printSettings.SetYOffset(objectH < pageH ? (pageH - objectH) * 0.5 : 0.0);
}

void CPrintLayoutDlg::UpdateScaleSettings(unsigned short)
{
    const double scale = m_printSettings.GetPrintScale();
    if (TypedDoubleEitherPoint(m_widthText->GetValue()) != TypedDoubleEitherPoint(m_lastWidth))
        m_widthText->SetValue(SizeText(m_mapProperties.m_size.GetWidth() * scale, m_mapProperties.m_widthUnit));
    if (TypedDoubleEitherPoint(m_heightText->GetValue()) != TypedDoubleEitherPoint(m_lastHeight))
        m_heightText->SetValue(SizeText(m_mapProperties.m_size.GetHeight() * scale, m_mapProperties.m_heightUnit));
    if (m_printSettings.GetShowTiling()) {
        // A text that still shows the current side keeps it: read back from two decimals, the
        // 1500-pixel tile at 72 pixels per inch ("20.83") would shrink to 1499.
        auto side = [&](int current, const wxString& last, int unit) {
            const double inches = current / m_mapProperties.m_resolution;
            const wxString shown = Fixed2(unit == 1 ? inches / kInchesPerCm : inches);
            return TypedDoubleEitherPoint(shown) == TypedDoubleEitherPoint(last) ? current : TilePixels(last, unit);
        };
        m_printSettings.SetTilingWidth(side(m_printSettings.GetTilingWidth(), m_lastTilingWidth, m_tilingWidthUnit));
        m_printSettings.SetTilingHeight(
            side(m_printSettings.GetTilingHeight(), m_lastTilingHeight, m_tilingHeightUnit));
        UpdatePreviewTiling();
    }
}

void CPrintLayoutDlg::UpdateUI(bool leaveOffsets)
{
    if (!leaveOffsets) {
        m_leftText->SetValue(SizeText(m_printSettings.GetXOffset(), m_positionUnit));
        m_topText->SetValue(SizeText(m_printSettings.GetYOffset(), m_positionUnit));
    }
    m_centerBox->SetValue(m_center);
    m_topText->Enable(!m_center);
    m_leftText->Enable(!m_center);
    m_positionUnitChoice->Enable(!m_center);
    m_centerBox->Enable(!(m_center && m_fitToPage));

    const bool tiling = m_printSettings.GetShowTiling();
    if (m_fitToPage) {
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_scaleText, m_widthText, m_heightText, m_sizeUnitChoice})
            w->Disable();
        const double widthFit = 100.0 * PageMapWidth() / m_mapProperties.m_size.GetWidth();
        const double heightFit = 100.0 * PageMapHeight() / m_mapProperties.m_size.GetHeight();
        // Two decimals rounded down: the map printed at the scale shown still fits the page (rounded
        // to the nearest, a large map could come out a pixel wider than the page and take a second).
        m_scaleText->SetValue(Fixed2(std::floor(std::min(widthFit, heightFit) * 100.0 + 1e-7) / 100.0));
    } else {
        m_scaleText->SetValue(m_lastScale);
        m_fitBox->SetValue(false);
        m_fitBox->Enable(!tiling);
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_scaleText, m_widthText, m_heightText, m_sizeUnitChoice})
            w->Enable(!tiling);
    }

    m_showTilingBox->SetValue(tiling);
    EnableTilingGroup(tiling);
    if (tiling) {
        m_tileWidthText->SetValue(m_lastTilingWidth);
        m_tileHeightText->SetValue(m_lastTilingHeight);
    }

    ShowPageFields();
}

// ---------------------------------------------------------------- handlers

void CPrintLayoutDlg::OnInitDialog(wxInitDialogEvent&)
{
    wxPrintData data;
    {
        wxPrintDialog printDialog(this);
        data = printDialog.GetPrintDialogData().GetPrintData();
    }
    if (m_printSettings.GetSettingsSaved())
        data = m_printSettings.GetPrintData();
    // No paper (and no size of its own): Letter.
    if (data.GetPaperId() == wxPAPER_NONE &&
        !(data.GetPaperSize().GetWidth() > 0 && data.GetPaperSize().GetHeight() > 0))
        data.SetPaperId(wxPAPER_LETTER);
    if (!m_printerChoice->SetStringSelection(data.GetPrinterName()) &&
        m_printerChoice->SetStringSelection(m_fallbackPrinter)) {
        // The printer shown is the one the settings print to and keep, as if it were chosen.
        data.SetPrinterName(m_fallbackPrinter);
    }
    ShowPaperName(data);
    ReadPrinterPage(data);
    m_printSettings.SetPrintData(data);
    // Tiles larger than the page (the 1500 pixels a view starts with are 15 inches at 100 pixels
    // per inch) would print only the part of each that the page holds: cut to the page, as a
    // page set-up cuts them.
    ClipTilesToPage();

    m_preview->SetMapBitmap(m_mapBitmap);
    m_preview->SetMapProperties(m_mapProperties);
    // Layers left out by an earlier layout stay out of this one's preview as of its print.
    const unsigned long long every = CExportLayersDlg::EveryLayer();
    if ((m_printSettings.GetPrintLayers() & every) != every || !m_printSettings.GetExportChildren())
        ShowPrintedLayers();
    UpdatePreview();

    CalculateUserSizes();
    UpdateScaleSettings(0);
    UpdateUI(false);
    UpdatePreviewTiling();
}

void CPrintLayoutDlg::ClipTilesToPage()
{
    const double R = m_mapProperties.m_resolution;
    auto clip = [&](double pageSide, wxTextCtrl* text, int unit, wxString& last, bool width) {
        if (TypedInches(last, unit) * R <= pageSide)
            return;
        const int side = TruncToInt(pageSide);
        if (width)
            m_printSettings.SetTilingWidth(side);
        else
            m_printSettings.SetTilingHeight(side);
        const double inches = side / R;
        last = Fixed2(unit == 1 ? inches / kInchesPerCm : inches);
        text->SetValue(last);
    };
    clip(PageMapWidth(), m_tileWidthText, m_tilingWidthUnit, m_lastTilingWidth, true);
    clip(PageMapHeight(), m_tileHeightText, m_tilingHeightUnit, m_lastTilingHeight, false);
}

void CPrintLayoutDlg::OnCurrentPageTextUpdated(wxCommandEvent&)
{
    if (m_pageText == nullptr)
        return;
    const int n = TypedInt(m_pageText->GetValue());
    if (n < 1 || n > m_lastPage + 1)
        return;
    m_currentPage = n - 1;
    UpdatePreview();
}

void CPrintLayoutDlg::OnPageLeftClick(wxCommandEvent&)
{
    if (m_currentPage > 0)
        --m_currentPage;
    UpdateUI(false);
    UpdatePreview();
}

void CPrintLayoutDlg::OnPageRightClick(wxCommandEvent&)
{
    if (m_currentPage < m_lastPage)
        ++m_currentPage;
    UpdateUI(false);
    UpdatePreview();
}

void CPrintLayoutDlg::OnLayersButtonClick(wxCommandEvent&)
{
    CExportLayersDlg layers(m_colorTheme, nullptr, 8999, _("Export Layers"), wxDefaultPosition, wxSize(400, 300),
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    layers.SetPrintMode(true);
    if (layers.ShowModal() != wxID_OK)
        return;
    m_printSettings.SetPrintLayers(layers.GetSelectedLayers());
    m_printSettings.SetExportChildren(layers.GetExportChildren());
    ShowPrintedLayers();
    UpdatePreview();
}

void CPrintLayoutDlg::ShowPrintedLayers()
{
    if (!m_renderMap)
        return;
    // A picture that cannot be made leaves the last one.
    Gdiplus::Bitmap* bitmap = m_renderMap(m_printSettings.GetPrintLayers(), m_printSettings.GetExportChildren());
    if (bitmap == nullptr)
        return;
    m_preview->SetMapBitmap(bitmap);
    m_layersBitmap.reset(bitmap);
}

void CPrintLayoutDlg::OnPrinterNamesSelected(wxCommandEvent&)
{
    const int chosen = m_printerChoice->GetSelection();
    if (chosen < 0)
        return;
    // The page is measured again only by the page set-up.
    wxPrintData data = m_printSettings.GetPrintData();
    data.SetPrinterName(m_printerChoice->GetString(chosen));
    m_printSettings.SetPrintData(data);
}

void CPrintLayoutDlg::OnSetupButtonClick(wxCommandEvent&)
{
    wxPageSetupDialogData setup(m_printSettings.GetPrintData());
    setup.EnableMargins(false);
    setup.EnablePrinter(true);
    wxPrintData data;
    {
        wxPageSetupDialog dialog(this, &setup);
        if (dialog.ShowModal() != wxID_OK)
            return;
        data = dialog.GetPageSetupDialogData().GetPrintData();
    }
    m_printSettings.SetPrintData(data);
    ShowPaperName(data);
    ReadPrinterPage(data);
    CalculateUserSizes();
    UpdatePreview();

    // A tile no larger than the new page, whether tiling is on or not.
    ClipTilesToPage();

    // Fitted to the page, the map is fitted to the new one. Otherwise the scale and the offsets
    // the user typed stay (resetting them to 100 % threw the typed layout away); a centred map is
    // centred on the new page.
    if (m_fitBox->GetValue()) {
        UpdateUI(false);
        wxCommandEvent fit(wxEVT_CHECKBOX, ID_FIT);
        fit.SetInt(1);
        OnFitscaleCheckClick(fit);
        return;
    }
    if (m_center)
        CalculateCenterPosition();
    CalculateUserSizes();
    UpdateScaleSettings(0);
    UpdateUI(false);
    UpdatePreview();
}

void CPrintLayoutDlg::OnCenterCheckClick(wxCommandEvent&)
{
    m_center = m_centerBox->GetValue();
    if (m_center) {
        CalculateCenterPosition();
    } else {
        m_printSettings.SetXOffset(0.0);
        m_printSettings.SetYOffset(0.0);
    }
    CalculateUserSizes();
    UpdateUI(false);
    UpdatePreview();
}

void CPrintLayoutDlg::OnTopEditTextUpdated(wxCommandEvent&)
{
    if (m_topText == nullptr || !ReadsAsNumber(m_topText->GetValue()))
        return;
    const double y = ToMapPixels(TypedDoubleEitherPoint(m_topText->GetValue()), m_positionUnit);
    if (y == m_printSettings.GetYOffset())
        return;
    m_printSettings.SetYOffset(y);
    CalculateUserSizes();
    UpdateUI(true);
    UpdatePreview();
}

void CPrintLayoutDlg::OnLeftEditTextUpdated(wxCommandEvent&)
{
    if (m_leftText == nullptr || !ReadsAsNumber(m_leftText->GetValue()))
        return;
    const double x = ToMapPixels(TypedDoubleEitherPoint(m_leftText->GetValue()), m_positionUnit);
    if (x == m_printSettings.GetXOffset())
        return;
    m_printSettings.SetXOffset(x);
    CalculateUserSizes();
    UpdateUI(true);
    UpdatePreview();
}

void CPrintLayoutDlg::OnPositionunitsComboSelected(wxCommandEvent&)
{
    const int chosen = m_positionUnitChoice->GetSelection();
    if (chosen < 0)
        return;
    m_positionUnit = chosen;
    m_leftText->SetValue(SizeText(m_printSettings.GetXOffset(), m_positionUnit));
    m_topText->SetValue(SizeText(m_printSettings.GetYOffset(), m_positionUnit));
}

void CPrintLayoutDlg::OnFitscaleCheckClick(wxCommandEvent&)
{
    m_fitToPage = m_fitBox->GetValue();
    if (m_fitToPage) {
        m_center = true;
    } else {
        m_lastScale = "100.00";
        m_printSettings.SetPrintScale(1.0);
        m_lastWidth = SizeText(m_mapProperties.m_size.GetWidth(), m_mapProperties.m_widthUnit);
        m_lastHeight = SizeText(m_mapProperties.m_size.GetHeight(), m_mapProperties.m_heightUnit);
    }
    CalculateCenterPosition();
    CalculateUserSizes();
    UpdateScaleSettings(0);
    UpdateUI(false);
    m_preview->SetMapProperties(m_mapProperties);
    UpdatePreview();
}

void CPrintLayoutDlg::OnScaleEditTextUpdated(wxCommandEvent&)
{
    if (m_scaleText == nullptr)
        return;
    const wxString typed = m_scaleText->GetValue();
    const double percent = TypedDoubleEitherPoint(typed);
    if (percent == TypedDoubleEitherPoint(m_lastScale))
        return;
    // A scale that leaves less than a pixel of the map prints nothing, one too large more pages
    // than a print has: the last accepted one stays.
    if (!PrintableScale(percent / 100.0))
        return;
    m_lastScale = typed;
    const double scale = percent / 100.0;
    m_printSettings.SetPrintScale(scale);
    m_lastWidth = SizeText(m_mapProperties.m_size.GetWidth() * scale, m_mapProperties.m_widthUnit);
    m_lastHeight = SizeText(m_mapProperties.m_size.GetHeight() * scale, m_mapProperties.m_heightUnit);
    UpdateScaleSettings(0);
    CalculateUserSizes();
    UpdateUI(false);
    wxCommandEvent center(wxEVT_CHECKBOX, ID_CENTER);
    OnCenterCheckClick(center);
    UpdatePreview();
}

void CPrintLayoutDlg::SideTyped(bool width)
{
    wxTextCtrl* text = width ? m_widthText : m_heightText;
    wxTextCtrl* otherText = width ? m_heightText : m_widthText;
    if (text == nullptr || otherText == nullptr)
        return;
    wxString& last = width ? m_lastWidth : m_lastHeight;
    wxString& otherLast = width ? m_lastHeight : m_lastWidth;
    const wxString typed = text->GetValue();
    if (typed.empty() || typed == last)
        return;
    const int unit = width ? m_mapProperties.m_widthUnit : m_mapProperties.m_heightUnit;
    const int otherUnit = width ? m_mapProperties.m_heightUnit : m_mapProperties.m_widthUnit;
    const double mine = width ? m_mapProperties.m_size.GetWidth() : m_mapProperties.m_size.GetHeight();
    const double theirs = width ? m_mapProperties.m_size.GetHeight() : m_mapProperties.m_size.GetWidth();
    const double percent = ToMapPixels(TypedDoubleEitherPoint(typed), unit) * 100.0 / mine;
    // Nothing printed below a pixel, too many pages above the largest size: the last accepted
    // size stays.
    if (!PrintableScale(percent / 100.0))
        return;
    last = typed;
    m_lastScale = Fixed2(percent);
    m_scaleText->SetValue(m_lastScale);
    m_printSettings.SetPrintScale(percent / 100.0);
    otherLast = SizeText(theirs * m_printSettings.GetPrintScale(), otherUnit);
    otherText->SetValue(otherLast);
    if (m_center)
        CalculateCenterPosition();
    CalculateUserSizes();
    ShowPageFields();
    UpdatePreview();
}

void CPrintLayoutDlg::OnWidthEditTextUpdated(wxCommandEvent&)
{
    SideTyped(true);
}

void CPrintLayoutDlg::OnHeightEditTextUpdated(wxCommandEvent&)
{
    SideTyped(false);
}

void CPrintLayoutDlg::OnScaleunitsComboSelected(wxCommandEvent&)
{
    const int chosen = m_sizeUnitChoice->GetSelection();
    if (chosen < 0)
        return;
    m_mapProperties.m_widthUnit = SizeUnit(chosen);
    m_mapProperties.m_heightUnit = SizeUnit(chosen);
    const double scale = m_printSettings.GetPrintScale();
    m_lastWidth = SizeText(m_mapProperties.m_size.GetWidth() * scale, chosen);
    m_lastHeight = SizeText(m_mapProperties.m_size.GetHeight() * scale, chosen);
    m_widthText->SetValue(m_lastWidth);
    m_heightText->SetValue(m_lastHeight);
    UpdateScaleSettings(0);
}

void CPrintLayoutDlg::OnShowTilingCheckClick(wxCommandEvent&)
{
    const bool on = m_showTilingBox->GetValue();
    m_printSettings.SetShowTiling(on);
    if (on) {
        m_printSettings.SetPrintScale(1.0);
        m_lastScale = "100.00";
        m_widthText->SetValue(SizeText(m_mapProperties.m_size.GetWidth(), m_mapProperties.m_widthUnit));
        m_heightText->SetValue(SizeText(m_mapProperties.m_size.GetHeight(), m_mapProperties.m_heightUnit));
        m_fitToPage = false;
    }
    if (m_center)
        CalculateCenterPosition();
    CalculateUserSizes();
    UpdateScaleSettings(0);
    UpdateUI(false);
    UpdatePreview();
    UpdatePreviewTiling();
}

void CPrintLayoutDlg::TileTyped(bool width)
{
    wxTextCtrl* text = width ? m_tileWidthText : m_tileHeightText;
    if (text == nullptr)
        return;
    wxString& last = width ? m_lastTilingWidth : m_lastTilingHeight;
    const int unit = width ? m_tilingWidthUnit : m_tilingHeightUnit;
    const wxString typed = text->GetValue();
    if (!LengthTextChanged(typed, last, unit))
        return;
    const int side = TilePixels(typed, unit);
    const double page = width ? PageMapWidth() : PageMapHeight();
    if (side < kMinTileSide || side > page)
        return;
    if (width)
        m_printSettings.SetTilingWidth(side);
    else
        m_printSettings.SetTilingHeight(side);
    last = typed;
    if (m_center)
        CalculateCenterPosition();
    UpdatePreviewTiling();
    CalculateUserSizes();
    UpdateScaleSettings(0);
    UpdateUI(false);
}

void CPrintLayoutDlg::OnTilingwidthCtrlTextUpdated(wxCommandEvent&)
{
    TileTyped(true);
}

void CPrintLayoutDlg::OnTilingheightCtrlTextUpdated(wxCommandEvent&)
{
    TileTyped(false);
}

void CPrintLayoutDlg::TileUnitChosen(bool width)
{
    if (width)
        LengthUnitChosen(*m_tileWidthChoice, *m_tileWidthText, m_tilingWidthUnit, m_lastTilingWidth);
    else
        LengthUnitChosen(*m_tileHeightChoice, *m_tileHeightText, m_tilingHeightUnit, m_lastTilingHeight);
}

void CPrintLayoutDlg::OnTilingwidthChoiceSelected(wxCommandEvent&)
{
    TileUnitChosen(true);
}

void CPrintLayoutDlg::OnTilingheightChoiceSelected(wxCommandEvent&)
{
    TileUnitChosen(false);
}

void CPrintLayoutDlg::OnAutolayoutCheckboxClick(wxCommandEvent&)
{
    EnableTileFields(!m_autoLayoutBox->GetValue(),
                     {m_tileWidthText, m_tileWidthChoice, m_tileHeightText, m_tileHeightChoice});
}

void CPrintLayoutDlg::OnPrintButtonClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
