// Imports of drawn shapes: an SVG drawing or a shapefile, into a new map sized to it or into the
// open map.
#include "frame/MainFrameWx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"
#include "dialogs/io/ImportItemKinds.h"
#include "dialogs/io/ImportLeftOut.h"
#include "dialogs/io/ImportProgressDlg.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "dialogs/io/SVGImportDlg.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "frame/MainFrameEvents.h"
#include "geometry/Utilities.h"
#include "io/ImportLimits.h"
#include "io/SHPPathsParser.h"
#include "io/SVGPathsParser.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {
constexpr int kDialogId = 8999;
constexpr long kDialogStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;
constexpr double kControlTolerance = 25.0;
// No imported point lies farther from the map's origin: far past any map, near enough that the
// map's sums and whole-pixel conversions of its items stay in range.
constexpr double kFarthestImportedPoint = 1.0e6;

// The file dialog's filter of the files with the extension in any letter case, "*.[sS][hH][pP]"
// under the description: the toolkit's file chooser matches patterns case-sensitively, and drawings
// and shapefiles from other systems often end in capitals (REGIONS.SHP), which "*.shp" would hide.
wxString AnyCaseWildcard(const wxString& description, const wxString& extension)
{
    wxString pattern = "*.";
    for (const wxUniChar c : extension)
        pattern << '[' << wxString(c).Lower() << wxString(c).Upper() << ']';
    return description + "|" + pattern + "||";
}

// The bounds of a drawing in double precision: the union of its non-empty paths' bounds.
struct DrawingBounds
{
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    bool any = false;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    bool Finite() const
    {
        return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom) &&
               std::isfinite(Width()) && std::isfinite(Height());
    }
};

DrawingBounds BoundsOf(const std::vector<GraphicsPath*>& paths)
{
    DrawingBounds b;
    std::vector<PointF> points;
    for (GraphicsPath* path : paths) {
        const int n = path != nullptr ? path->GetPointCount() : 0;
        if (n <= 0)
            continue;
        // from the points themselves: the graphics library's bounds are floats, whose width
        // overflows for points near the float range
        points.resize(static_cast<size_t>(n));
        path->GetPathPoints(points.data(), n);
        for (const PointF& p : points) {
            if (!b.any) {
                b = DrawingBounds{p.X, p.Y, p.X, p.Y, true};
                continue;
            }
            b.left = std::min(b.left, double(p.X));
            b.top = std::min(b.top, double(p.Y));
            b.right = std::max(b.right, double(p.X));
            b.bottom = std::max(b.bottom, double(p.Y));
        }
    }
    return b;
}

// A size for the dialogs, which show sizes in floats: past the float range the largest float.
float ShownSide(double side)
{
    return float(std::min(side, double(std::numeric_limits<float>::max())));
}

// Every path of both lists moved by (dx, dy) and then scaled by s, as one transform whose offset
// is worked out in double precision (a move to the origin of far points would overflow floats).
void PlacePaths(std::vector<GraphicsPath*>* paths, std::vector<GraphicsPath*>* controls, double dx, double dy, double s)
{
    Matrix place(float(s), 0.0f, 0.0f, float(s), float(dx * s), float(dy * s));
    for (std::vector<GraphicsPath*>* list : {paths, controls})
        for (GraphicsPath* path : *list)
            path->Transform(&place);
}

// Whether every point of both lists is a number within the imported reach.
bool AllPointsPlaced(const std::vector<GraphicsPath*>& paths, const std::vector<GraphicsPath*>& controls)
{
    for (const std::vector<GraphicsPath*>* list : {&paths, &controls}) {
        for (GraphicsPath* path : *list) {
            const int n = path != nullptr ? path->GetPointCount() : 0;
            if (n <= 0)
                continue;
            std::vector<PointF> points(static_cast<size_t>(n));
            path->GetPathPoints(points.data(), n);
            for (const PointF& p : points)
                if (!(std::fabs(p.X) <= kFarthestImportedPoint) || !(std::fabs(p.Y) <= kFarthestImportedPoint))
                    return false;
        }
    }
    return true;
}

// Whether any of the paths holds a point: an import of none would make an empty map.
bool AnyPathHoldsPoints(const std::vector<GraphicsPath*>& paths)
{
    for (GraphicsPath* path : paths)
        if (path != nullptr && path->GetPointCount() > 0)
            return true;
    return false;
}

// Whether the outline can be drawn as an item: an area needs points off one line, a line two
// points apart (Bezier control points count: a curve bulging off its chord encloses an area). A
// path left with only its lines once its arcs are skipped is often neither, as a half disc closed
// by its arc, which would make a two-point lake.
bool OutlineHasShape(GraphicsPath* path, bool area)
{
    const int n = path != nullptr ? path->GetPointCount() : 0;
    if (n <= 0)
        return false;
    std::vector<PointF> points(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    const PointF origin = points.front();
    PointF far = origin;
    double length = 0.0;
    for (const PointF& p : points) {
        const double d = std::hypot(double(p.X) - origin.X, double(p.Y) - origin.Y);
        if (d > length) {
            length = d;
            far = p;
        }
    }
    if (!(length > 0.0))
        return false;
    if (!area)
        return true;
    // off the line through the first point and the point farthest from it, by more than rounding
    const double ux = (double(far.X) - origin.X) / length;
    const double uy = (double(far.Y) - origin.Y) / length;
    for (const PointF& p : points)
        if (std::fabs((double(p.X) - origin.X) * uy - (double(p.Y) - origin.Y) * ux) > 1.0e-6 * length)
            return true;
    return false;
}

// Whether any path holds a shape for what it is: an area when it closes, else a line.
bool AnyPathHasShape(const std::vector<GraphicsPath*>& paths, const std::vector<CSVGItemAtribs>& attributes)
{
    for (size_t i = 0; i < paths.size(); ++i)
        if (OutlineHasShape(paths[i], i < attributes.size() && attributes[i].m_closed))
            return true;
    return false;
}

void SimplifyControlPaths(std::vector<GraphicsPath*>* controls)
{
    CUtilities utilities;
    for (GraphicsPath* path : *controls) {
        int before = 0;
        int after = 0;
        utilities.SimplifyPath(path, nullptr, kControlTolerance, before, after);
    }
}

void TranslatePaths(std::vector<GraphicsPath*>* paths, float dx, float dy)
{
    Matrix translation;
    translation.Translate(dx, dy);
    for (GraphicsPath* path : *paths)
        path->Transform(&translation);
}

// The percentage refused, with its range, when it is not above 0 or scales the drawing past the
// largest map; true when it is taken.
bool ScaleAccepted(double percent, double width, double height)
{
    const double largest = ImportMaxPercent(width, height);
    if (percent > 0.0 && percent <= largest)
        return true;
    ShowAppMessage(ImportScaleRangeMessage(largest), wxOK | wxICON_ERROR);
    return false;
}

// The memory the program can still take, in bytes (the system's estimate of what is available).
double AvailableMemory()
{
    if (FILE* info = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        double kilobytes = -1.0;
        while (std::fgets(line, sizeof line, info) != nullptr)
            if (std::sscanf(line, "MemAvailable: %lf kB", &kilobytes) == 1)
                break;
        std::fclose(info);
        if (kilobytes >= 0.0)
            return kilobytes * 1024.0;
    }
    const wxMemorySize free = wxGetFreeMemory();
    return free.GetValue() > 0 ? double(free.GetValue()) : std::numeric_limits<double>::infinity();
}

// What the import is expected to take: the items it makes and the memory they need (a landmass
// keeps its own coast, shoreline and two render slots, about 160 KB; a dungeon area about 64 KB;
// any other item about 16 KB), their points counted in both paths.
struct ImportCost
{
    std::size_t items = 0;
    double bytes = 0.0;
};

ImportCost CostOf(const std::vector<CImportProperties>& records, const std::vector<GraphicsPath*>& paths)
{
    ImportCost cost;
    for (size_t i = 0; i < records.size() && i < paths.size(); ++i) {
        if (!records[i].m_import || paths[i] == nullptr)
            continue;
        const ItemType kind = records[i].m_itemType;
        const bool area = kind == ITEM_CORRIDOR || kind == ITEM_CLOSED_AREA || kind == ITEM_CAVE || kind == ITEM_WALL;
        ++cost.items;
        cost.bytes += (kind == ITEM_LANDMASS ? 160.0 : area ? 64.0 : 16.0) * 1024.0 +
                      64.0 * double(std::max(0, paths[i]->GetPointCount()));
    }
    return cost;
}

// A whole number with its thousands grouped by commas, as the import's other limits are written.
wxString Grouped(double value)
{
    wxString digits = wxString::Format("%.0f", value);
    for (int at = int(digits.length()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

// A path whose drawing would walk through more rows of pixels than can be filled or stroked in
// reasonable time (a scribble crossing a large drawing all over) is refused with the whole import,
// named in a message; true when every imported path is within the limit.
bool DrawingsAccepted(const std::vector<CImportProperties>& records, const std::vector<GraphicsPath*>& paths)
{
    for (size_t i = 0; i < records.size() && i < paths.size(); ++i) {
        if (!records[i].m_import || paths[i] == nullptr)
            continue;
        const double rows = PixelRowsOf(paths[i]);
        if (rows <= kImportPixelRowsLimit)
            continue;
        const wxString name = records[i].m_name.empty() ? wxString::Format(_("path %d"), int(i + 1))
                                                        : "\"" + records[i].m_name + "\"";
        ShowAppMessage(wxString::Format(_("The path %s is too complex to be drawn on a map: at this scale its edges "
                                          "run through %s rows of pixels, more than the %s a drawing can take in "
                                          "reasonable time. Nothing was imported: import the drawing at a smaller "
                                          "scale or simplify the path."),
                                        name, Grouped(std::ceil(rows)), Grouped(kImportPixelRowsLimit)),
                       wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

// An import that cannot fit into memory is refused; one of many items or much memory is started
// only when the user agrees. True when the import may go ahead.
constexpr std::size_t kManyItems = 10000;
constexpr double kMuchMemory = 1024.0 * 1024.0 * 1024.0;

wxString MegabytesText(double bytes)
{
    return wxString::Format("%.0f MB", std::ceil(bytes / (1024.0 * 1024.0)));
}

bool CostAccepted(const ImportCost& cost)
{
    const double available = AvailableMemory();
    if (cost.bytes > available) {
        ShowAppMessage(wxString::Format(_("The import would make %zu items, which need about %s of memory; only %s "
                                          "are free. Nothing was imported: import fewer shapes or a simpler file."),
                                        cost.items, MegabytesText(cost.bytes), MegabytesText(available)),
                       wxOK | wxICON_ERROR);
        return false;
    }
    if (cost.items < kManyItems && cost.bytes < kMuchMemory)
        return true;
    return ShowAppMessage(wxString::Format(_("The import makes %zu items, which need about %s of memory and may "
                                             "take several minutes. Import them?"),
                                           cost.items, MegabytesText(cost.bytes)),
                          wxYES_NO | wxICON_QUESTION) == wxYES;
}

void TellOutOfMemory()
{
    ShowAppMessage(_("There was not enough memory for the import. Nothing was imported, and the open maps are as "
                     "they were."),
                   wxOK | wxICON_ERROR);
}

// What the reader left out, told once the import is done (nothing when nothing was left out).
void TellLeftOut(const wxString& message)
{
    if (!message.empty())
        ShowAppMessage(message, wxOK | wxICON_INFORMATION);
}
} // namespace

namespace {
// The map made for the import running, until the import has filled and finished it.
CVizOdirazaDoc* g_madeForImport = nullptr;

// An import's steps, from reading the file to the map drawn: memory running out anywhere in them
// (the import itself puts the map imported into back) closes the map made for it, if any, and is
// told; the open maps and the program go on.
template <class Steps>
void GuardedImport(CMainFrameWx* frame, const Steps& steps)
{
    g_madeForImport = nullptr;
    try {
        steps();
    } catch (const std::bad_alloc&) {
        if (CVizOdirazaDoc* made = g_madeForImport) {
            g_madeForImport = nullptr;
            made->Modify(false);
            if (auto* manager = dynamic_cast<CVizOdirazaDocManager*>(frame->GetDocumentManager()))
                manager->CloseDocument(made, true);
        }
        TellOutOfMemory();
    }
    g_madeForImport = nullptr;
}
} // namespace

// A new map from the new-map dialog in import mode, named after the imported file; null when the
// dialog is cancelled or no map could be made.
CVizOdirazaDoc* CMainFrameWx::NewImportedMap(const wxString& name, wxSize size, CMapProperties* chosen)
{
    CNewMapDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, kDialogId, _("New Map"),
                      wxDefaultPosition, wxDefaultSize, kDialogStyle);
    dialog.SetImageLists(&m_textureImageList, &m_featureImageList);
    dialog.SetMapName(name);
    CMapProperties proposed;
    proposed.m_size = size;
    dialog.SetMapProperties(proposed);
    dialog.SetDlgMode(NewMapDlgStyle(2));
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(GetDocumentManager());
    if (manager == nullptr)
        return nullptr;
    CVizOdirazaDoc* doc = manager->CreateNewMap();
    if (doc == nullptr)
        return nullptr;
    g_madeForImport = doc;
    if (GetCurrentView() == nullptr || GetCurrentView()->GetDocument() != doc) {
        // A map without its view cannot be set up: it is closed again.
        g_madeForImport = nullptr;
        manager->CloseDocument(doc, true);
        return nullptr;
    }
    doc->SetTitle(name);
    doc->SetDocumentName(name);
    doc->SetFilename(name, false);
    doc->Modify(true);
    doc->SetMapTheme(dialog.GetMapTheme(), true);
    *chosen = dialog.GetMapProperties();
    doc->SetNonDefaultMapProperties(*chosen);
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_autoLabelOptions.SetProperties(doc->GetDefaults());
    if (!vars->m_landmasses.empty())
        vars->m_landmasses.front()->SetBaseLandmassSize(chosen->m_size);
    return doc;
}

// The last steps of an imported new map: overlays sized to the map, the undo baseline, set-up done.
void CMainFrameWx::FinishImportedMap(CVizOdirazaDoc* doc, CVLTView* view)
{
    CDocVars* vars = doc->DocVarsGetPointer();
    const wxSize size = vars->m_mapProperties.m_size;
    vars->m_projectionOptions.SetVariableProjectionOptions(size.x - 100);
    doc->m_projectionOverlay.SetProjectionOverlayOptions(vars->m_projectionOptions);
    if (vars->m_gridOptions.empty())
        vars->m_gridOptions.emplace_back();
    for (CGridOptions& grid : vars->m_gridOptions)
        grid.SetVariableGridOptions(size);
    doc->m_gridOverlay.SetAllGridOverlayOptions(vars->m_gridOptions);
    doc->CreateDocVarsBaseline(m_advancedSettings.undoRedoDepth);
    doc->SetFinishedDocSetup();
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->CreateDocumentInfo(doc);
    view->ReCalculateScroll();
    doc->UpdateAllViews();
    g_madeForImport = nullptr;
}

namespace {
// The view's import run under the progress dialog: false when the user cancelled it or memory
// ran out (told), with the map still to be put back by the caller.
bool RunImportWithProgress(wxWindow* parent, CVLTView* view, const std::vector<CImportProperties>& records,
                           std::vector<GraphicsPath*>* paths, std::vector<GraphicsPath*>* controls, bool intoCurrent,
                           bool* outOfMemory)
{
    *outOfMemory = false;
    CImportProgressDlg progress(parent, _("Importing the shapes into the map"));
    try {
        return view->AddImportedItems(records, paths, controls, intoCurrent,
                                      [&progress](std::size_t done, std::size_t total) {
                                          return progress.Step(done, total);
                                      });
    } catch (const std::bad_alloc&) {
        *outOfMemory = true;
        return false;
    }
}

// The items of an import into a map made for it; the map is closed again when the import was
// cancelled or memory ran out.
bool FillImportedMap(CMainFrameWx* frame, CVizOdirazaDoc* target, CVLTView* view,
                     const std::vector<CImportProperties>& records, std::vector<GraphicsPath*>* paths,
                     std::vector<GraphicsPath*>* controls)
{
    bool outOfMemory = false;
    if (RunImportWithProgress(frame, view, records, paths, controls, false, &outOfMemory))
        return true;
    target->Modify(false);
    g_madeForImport = nullptr;
    if (auto* manager = dynamic_cast<CVizOdirazaDocManager*>(frame->GetDocumentManager()))
        manager->CloseDocument(target, true);
    if (outOfMemory)
        TellOutOfMemory();
    return false;
}

} // namespace

// Shapes added to the open map: one undo step, the layers tree rebuilt at once, a full redraw.
// Cancelled, or out of memory, the map is put back as it was recorded last.
bool CMainFrameWx::ImportIntoCurrentMap(CVLTView* view, CVizOdirazaDoc* doc, const std::vector<CImportProperties>& records,
                                        std::vector<GraphicsPath*>* paths, std::vector<GraphicsPath*>* controls)
{
    bool outOfMemory = false;
    bool done = RunImportWithProgress(this, view, records, paths, controls, true, &outOfMemory);
    if (done) {
        try {
            wxCommandEvent rebuild(UWM_UPDATE_LAYERS, 0);
            OnUpdateLayers(rebuild);
            if (doc != nullptr)
                doc->UpdateAllViews();
            view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
            return true;
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            // the step was recorded: taking it back gives the memory back
            if (doc != nullptr)
                doc->DocVarsUndo();
        }
    } else if (doc != nullptr) {
        doc->DocVarsRevert();
    }
    if (doc != nullptr) {
        CDocVars* vars = doc->DocVarsGetPointer();
        const wxSize size = vars->m_mapProperties.m_size;
        RestoreAfterUndoRedo(view, doc, false, UNDO_TARGET_MAP, UNDO_ACTION_PASTE, std::vector<int>(), vars->m_theme,
                             size, true, RectF(0, 0, float(size.x), float(size.y)));
    }
    if (outOfMemory)
        TellOutOfMemory();
    return false;
}

void CMainFrameWx::NewMapSVGImport()
{
    GuardedImport(this, [&] {
        CVLTView* view = GetCurrentView();
        CVizOdirazaDoc* doc = GetCurrentDocument();
        wxFileDialog files(nullptr, _("Select a file"), FileDialogFolder(), wxString(),
                           AnyCaseWildcard("SVG (*.svg)", "svg"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (files.ShowModal() != wxID_OK)
            return;
        const wxString path = files.GetPath();
        NoteFileDialogFolder(path);
        const wxString name = wxFileName(path).GetName();
        const wxScopedCharBuffer utf8 = path.utf8_str();
        const std::string fileName = utf8.data() != nullptr ? std::string(utf8.data()) : std::string();
        CSVGPathsParser parser(fileName);
        if (!parser.IsOk()) {
            // a file the reader refused has been told about by the reader, with its reason
            if (!parser.IsRefused())
                ShowAppMessage(wxString::Format(_("The file %s could not be read."), path), wxOK | wxICON_ERROR);
            return;
        }
        std::vector<GraphicsPath*>* paths = parser.GetPaths();
        std::vector<GraphicsPath*>* controls = parser.GetControlPaths();
        const wxString malformed = parser.GetMalformation();
        CImportLeftOut notTaken = ScanSvgLeftOut(fileName);
        notTaken.untranslatedPaths = parser.GetUntranslatedPaths();
        notTaken.unwrittenTransforms = parser.GetUnwrittenTransforms();
        notTaken.carriedTransforms = parser.GetCarriedTransforms();
        wxString leftOut = ImportLeftOutMessage(notTaken);
        const std::vector<CSVGItemAtribs> attributes = parser.GetPathsAttributes();
        if (!AnyPathHasShape(*paths, attributes)) {
            wxString message = wxString::Format(_("The file %s holds no paths that can be imported"), path);
            message += malformed.empty() ? wxString(".") : ": " + malformed + ".";
            if (!leftOut.empty())
                message += " " + leftOut;
            ShowAppMessage(message + " " + _("Nothing was imported."), wxOK | wxICON_ERROR);
            return;
        }
        const DrawingBounds bounds = BoundsOf(*paths);
        if (!bounds.Finite()) {
            ShowAppMessage(wxString::Format(_("The drawing in %s spans more than numbers can hold: it cannot be "
                                              "imported."),
                                            path),
                           wxOK | wxICON_ERROR);
            return;
        }
        CSVGImportDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("SVG Import Items"), wxDefaultPosition,
                             wxSize(400, 300), kDialogStyle);
        dialog.SetSVGPathNames(attributes);
        dialog.SetSVGBounds(RectF(0, 0, ShownSide(bounds.Width()), ShownSide(bounds.Height())));
        dialog.SetImportingExisting(view != nullptr);
        if (view != nullptr && doc != nullptr)
            dialog.SetCurrentMapSize(doc->DocVarsGetPointer()->m_mapProperties.m_size);
        if (dialog.ShowModal() != wxID_OK)
            return;
        std::vector<CImportProperties> records = dialog.GetSVGProperties();
        const double percent = dialog.GetImportScale();
        if (!ScaleAccepted(percent, bounds.Width(), bounds.Height()))
            return;
        // The dialog lists every path; one without a shape for the kind it is to become (an area
        // for a closed one, a line for an open one) makes no item and is told.
        bool anyImported = false;
        bool anyChosen = false;
        notTaken.shapelessPaths = 0;
        for (size_t i = 0; i < paths->size(); ++i) {
            CImportProperties* record = i < records.size() ? &records[i] : nullptr;
            const bool chosen = record != nullptr && record->m_import;
            const bool area = chosen ? !IsOpenPathKind(record->m_itemType) : i < attributes.size() && attributes[i].m_closed;
            anyChosen = anyChosen || chosen;
            if (OutlineHasShape((*paths)[i], area)) {
                anyImported = anyImported || chosen;
                continue;
            }
            ++notTaken.shapelessPaths;
            if (chosen)
                record->m_import = false;
        }
        leftOut = ImportLeftOutMessage(notTaken);
        if (anyChosen && !anyImported) {
            wxString message = wxString::Format(_("The file %s holds no paths that can be imported as the kinds chosen"),
                                                path);
            message += malformed.empty() ? wxString(".") : ": " + malformed + ".";
            ShowAppMessage(message + " " + leftOut + " " + _("Nothing was imported."), wxOK | wxICON_ERROR);
            return;
        }
        if (!malformed.empty()) {
            const wxString cut = wxString::Format(_("Only the paths before the error were read: %s."), malformed);
            leftOut = leftOut.empty() ? cut : cut + " " + leftOut;
        }
        const double s = percent / 100.0;
        const bool newMap = dialog.GetTargetMap() || view == nullptr;
        // the scale keeps the drawing within the largest map, so the sides are whole pixels of it
        const wxSize proposed(std::max(500, int(std::ceil(bounds.Width() * s))),
                              std::max(500, int(std::ceil(bounds.Height() * s))));
        PlacePaths(paths, controls, -bounds.left, -bounds.top, s);
        if (!AllPointsPlaced(*paths, *controls)) {
            ShowAppMessage(_("The drawing holds points that cannot be placed on a map: nothing was imported."),
                           wxOK | wxICON_ERROR);
            return;
        }
        SimplifyControlPaths(controls);
        if (!DrawingsAccepted(records, *paths) || !CostAccepted(CostOf(records, *paths)))
            return;
        if (!newMap) {
            if (ImportIntoCurrentMap(view, doc, records, paths, controls))
                TellLeftOut(leftOut);
            return;
        }
        CMapProperties chosen;
        CVizOdirazaDoc* target = NewImportedMap(name, proposed, &chosen);
        if (target == nullptr)
            return;
        CVLTView* targetView = GetCurrentView();
        if (!FillImportedMap(this, target, targetView, records, paths, controls))
            return;
        FinishImportedMap(target, targetView);
        TellLeftOut(leftOut);
    });
}

void CMainFrameWx::NewMapShapeFile(int)
{
    GuardedImport(this, [&] {
        CVLTView* view = GetCurrentView();
        CVizOdirazaDoc* doc = GetCurrentDocument();
        wxFileDialog files(nullptr, _("Select a file"), FileDialogFolder(), wxString(),
                           AnyCaseWildcard("Shape File (*.shp)", "shp"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (files.ShowModal() != wxID_OK)
            return;
        const wxString path = files.GetPath();
        NoteFileDialogFolder(path);
        const wxFileName file(path);
        const wxScopedCharBuffer utf8 = path.utf8_str();
        CSHPPathsParser reader(utf8.data() != nullptr ? std::string(utf8.data()) : std::string());
        if (!reader.IsOk()) {
            // a file the reader refused has been told about by the reader, with its reason
            if (!reader.IsRefused())
                ShowAppMessage(reader.GetReadProblem(), wxOK | wxICON_ERROR);
            return;
        }
        const RectF layer = reader.GetLayerBounds();
        const double layerWidth = layer.Width;
        const double layerHeight = layer.Height;
        if (!std::isfinite(layer.X) || !std::isfinite(layer.Y) || !std::isfinite(layerWidth) ||
            !std::isfinite(layerHeight)) {
            ShowAppMessage(wxString::Format(_("The bounds of the shapes in %s are not numbers: the file cannot be "
                                              "imported."),
                                            path),
                           wxOK | wxICON_ERROR);
            return;
        }
        // coordinates of a projected system go in flat as they are: the user is told so before the
        // dialog that names degrees
        if (!reader.GetProjectedNote().empty() && ShapeTypeLeftOut(reader.GetShapeType()).empty())
            ShowAppMessage(reader.GetProjectedNote(), wxOK | wxICON_INFORMATION);
        CImportShapeDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("Import Shape File"), wxDefaultPosition,
                               wxSize(400, 300), kDialogStyle);
        dialog.SetShapeBounds(layer);
        dialog.SetShapeType(reader.GetShapeType());
        dialog.SetImportingExisting(view != nullptr);
        if (view != nullptr && doc != nullptr)
            dialog.SetCurrentMapSize(doc->DocVarsGetPointer()->m_mapProperties.m_size);
        if (dialog.ShowModal() != wxID_OK)
            return;
        const wxString leftOutShapes = ShapeTypeLeftOut(reader.GetShapeType());
        if (!leftOutShapes.empty()) {
            ShowAppMessage(wxString::Format(_("The file holds %s, which are not imported: only polylines and polygons "
                                              "without Z or M values are. Nothing was imported."),
                                            leftOutShapes),
                           wxOK | wxICON_ERROR);
            return;
        }
        if (dialog.GetItemType() == ITEM_NONE || !AnyPathHoldsPoints(*reader.GetPaths())) {
            const wxString problem = reader.GetReadProblem();
            ShowAppMessage(_("The file holds no lines or areas that can be imported.") +
                               (problem.empty() ? wxString() : " " + problem),
                           wxOK | wxICON_ERROR);
            return;
        }
        const wxString unread = reader.GetReadProblem();
        const double percent = dialog.GetImportScale();
        if (!ScaleAccepted(percent, layerWidth, layerHeight))
            return;
        const double s = percent / 100.0;
        std::vector<GraphicsPath*>* paths = reader.GetPaths();
        std::vector<GraphicsPath*>* controls = reader.GetControlPaths();
        const double dx = -(dialog.GetXTranslation() + 180.0);
        const double dy = -(90.0 - dialog.GetYTranslation());
        // the layer's corners where the move and the scale put them, before any path is touched
        const double west = (double(layer.X) + 180.0 + dx) * s;
        const double north = (90.0 - (double(layer.Y) + layerHeight) + dy) * s;
        const double farthest = std::max({std::fabs(west), std::fabs(west + layerWidth * s), std::fabs(north),
                                          std::fabs(north + layerHeight * s)});
        if (!(farthest <= kFarthestImportedPoint)) {
            ShowAppMessage(wxString::Format(_("The start offset puts the shapes too far from the map. Choose an offset "
                                              "within the shapes' bounds: X from %s to %s, Y from %s to %s."),
                                            ImportFixed(layer.X, 2), ImportFixed(double(layer.X) + layerWidth, 2),
                                            ImportFixed(double(layer.Y) + layerHeight, 2), ImportFixed(layer.Y, 2)),
                           wxOK | wxICON_ERROR);
            return;
        }
        PlacePaths(paths, controls, dx, dy, s);
        if (!AllPointsPlaced(*paths, *controls)) {
            ShowAppMessage(_("The file holds points that cannot be placed on a map: nothing was imported."),
                           wxOK | wxICON_ERROR);
            return;
        }
        SimplifyControlPaths(controls);
        // within the largest map by the scale's range
        const int extentWidth = int(std::ceil(layerWidth * s));
        const int extentHeight = int(std::ceil(layerHeight * s));
        std::vector<wxString> names = *reader.GetPathNames();
        if (names.size() < paths->size()) {
            names.clear();
            for (size_t i = 0; i < paths->size(); ++i)
                names.push_back(dialog.GetItemString() + wxString::Format(" %d", int(i + 1)));
        }
        std::vector<CImportProperties> records;
        for (size_t i = 0; i < paths->size(); ++i) {
            CImportProperties record;
            record.m_name = names[i];
            record.m_itemType = dialog.GetItemType();
            records.push_back(record);
        }
        if (!DrawingsAccepted(records, *paths) || !CostAccepted(CostOf(records, *paths)))
            return;
        if (!dialog.GetTargetMap() && view != nullptr) {
            if (ImportIntoCurrentMap(view, doc, records, paths, controls))
                TellLeftOut(unread);
            return;
        }
        CMapProperties chosen;
        CVizOdirazaDoc* target = NewImportedMap(file.GetName(), wxSize(extentWidth, extentHeight), &chosen);
        if (target == nullptr)
            return;
        CVLTView* targetView = GetCurrentView();
        const wxSize size = chosen.m_size;
        // The shapes and their control paths are centred together in the map.
        const float cx = size.x > extentWidth ? float(size.x - extentWidth) / 2 : 0.0f;
        const float cy = size.y > extentHeight ? float(size.y - extentHeight) / 2 : 0.0f;
        TranslatePaths(paths, cx, cy);
        TranslatePaths(controls, cx, cy);
        if (!FillImportedMap(this, target, targetView, records, paths, controls))
            return;
        FinishImportedMap(target, targetView);
        TellLeftOut(unread);
    });
}
