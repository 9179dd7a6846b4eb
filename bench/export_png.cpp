// Whole-map export of a 4,096 x 4,096 map holding 1,000 solid-filled shapes: the PNG export
// (the view's renderer into a bitmap of the output size, then the PNG encoder writing the file)
// against librsvg rendering our SVG export of the same map into a cairo surface of that size
// (the document parsed from memory each time), measured in the same run; and the PNG export in
// tiles of their own files.
#include "BenchMapScene.h"

#include <cmath>
#include <vector>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "archive/files/VersionInformation.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"
#include "items/annotation/ShapeItem.h"
#include "items/toolsettings/DrawToolSettings.h"

namespace {

// Also the size of the scene and the viewport, so one map pixel is one output pixel at scale 1.0.
// TiledPngExport divides it by 4, so it has to stay a multiple of 4 for the tiles to fill the
// image exactly.
constexpr int kSize = 4096;
constexpr int kShapes = 1000;
// Canvas and overlays off: the SVG export holds the items only.
constexpr unsigned long long kMask = ~(kLayerCanvas | kLayerShoreline | kLayerGrid | kLayerProjection | kLayerBorder);

// The scene, folder and SVG text are set up once in main before the benchmarks are registered, and
// the benchmarks then share them.
CBenchMapScene scene;
wxString folder;
std::string svgText;

// The fixed seed repeats the same random sequence from run to run. Centres lie at 60 to 4,035 and
// radii at 10 to 59, so the corners stay between 1 and 4,094, inside the map.
void AddShapes()
{
    std::srand(7);
    for (int i = 0; i < kShapes; ++i) {
        auto* shape = new CShapeItem();
        CShapeToolSettings settings;
        settings.PenType = PEN_LINE;
        settings.ShapeKind = 3;
        shape->SetToolSettings(&settings);
        const double cx = 60 + std::rand() % (kSize - 120), cy = 60 + std::rand() % (kSize - 120);
        const double r = 10 + std::rand() % 50;
        // Sides run from 3 to 7 by turns: shape 0 is a triangle, shape 4 has seven sides, shape 5
        // is a triangle again. Adding i to the angle, in radians, turns each shape differently.
        const int sides = 3 + i % 5;
        for (int k = 0; k < sides; ++k) {
            const double a = 2.0 * 3.141592653589793 * k / sides + i;
            shape->AddPoint(Gdiplus::PointF(Gdiplus::REAL(cx + r * std::cos(a)), Gdiplus::REAL(cy + r * std::sin(a))));
        }
        shape->properties.m_fill.SetShow(true);
        shape->properties.m_fill.SetColor(
            Gdiplus::Color(255, BYTE(std::rand() % 256), BYTE(std::rand() % 256), BYTE(std::rand() % 256)));
        shape->properties.m_fill.SetOpacity(100);
        shape->properties.m_outline.SetShow(false);
        shape->Create(nullptr, nullptr, false, 0.0);
        shape->SetItemID(CItem::GetNewUniqueID());
        shape->AssignRenderBitmap(scene.doc->NewBitmapHolder());
        scene.base->lists[ITEM_SHAPE].push_back(shape);
    }
}

// Times the drawing, the encoding and the file writing together; each iteration writes to the same
// path.
void PngExport(benchmark::State& state)
{
    RasterExportRequest request;
    request.path = folder + "/map.png";
    request.output = wxSize(kSize, kSize);
    for (auto _ : state) {
        const ExportResult result = ExportRaster(request, [](Gdiplus::Graphics* g) {
            return scene.view->RenderMap(g, 1.0, kMask, true, "png", nullptr, false);
        });
        if (result != ExportResult::Written)
            state.SkipWithError("the PNG export failed");
    }
}

// The same export in 4 x 4 tiles of their own files: cut from one drawing of the output (range 0)
// or from drawings of their rows (range 1).
void TiledPngExport(benchmark::State& state)
{
    // At 4 bytes a pixel the whole output takes 64 MiB, which fits the 512 MiB budget of range 0;
    // the zero budget of range 1 leaves no room for one drawing, so the rows are drawn separately.
    SetTilesFromOneDrawingBudget(state.range(0) == 0 ? 512LL * 1024 * 1024 : 0);
    RasterExportRequest request;
    request.path = folder + "/tiles.png";
    request.output = wxSize(kSize, kSize);
    request.tiled = true;
    request.tileSize = wxSize(kSize / 4, kSize / 4);
    for (auto _ : state) {
        const ExportResult result = ExportRaster(request, [](Gdiplus::Graphics* g) {
            return scene.view->RenderMap(g, 1.0, kMask, true, "png", nullptr, false);
        });
        if (result != ExportResult::Written)
            state.SkipWithError("the tiled PNG export failed");
    }
    // The budget outlives this function, so it is put back here; otherwise the zero of range 1
    // would carry over to later exports.
    SetTilesFromOneDrawingBudget(512LL * 1024 * 1024);
}

void RsvgRender(benchmark::State& state)
{
    // Made once outside the timing and not cleared between iterations, so the loop times parsing
    // and drawing, with no PNG encoding.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    for (auto _ : state) {
        GError* error = nullptr;
        RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
        if (handle == nullptr) {
            state.SkipWithError("librsvg cannot read our SVG");
            g_clear_error(&error);
            break;
        }
        cairo_t* cr = cairo_create(surface);
        const RsvgRectangle viewport = {0, 0, double(kSize), double(kSize)};
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error))
            state.SkipWithError("librsvg cannot render our SVG");
        // Does nothing when no error was set, so success and failure share this cleanup.
        g_clear_error(&error);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        g_object_unref(handle);
    }
    cairo_surface_destroy(surface);
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithToolkit(
        argc, argv,
        [] {
            // CreateTempFileName creates a real file to reserve the name, so it must be removed
            // before a folder can take that name.
            folder = wxFileName::CreateTempFileName("vlt-bench-export");
            wxRemoveFile(folder);
            wxFileName::Mkdir(folder);
            scene.Begin(kSize);
            AddShapes();
            scene.Show();
            const wxString svg = folder + "/map.svg";
            // Uses the same scale and layer mask as the PNG benchmarks, so both renderers draw the
            // same items.
            if (ExportSvg(svg, wxSize(kSize, kSize),
                          [](SvgGraphics* w) { scene.view->CreateVectorMap(w, 1.0, kMask, true); },
                          CVersionInformation()) != ExportResult::Written) {
                std::fprintf(stderr, "the SVG export failed\n");
                return false;
            }
            wxFFile file(svg, "rb");
            svgText.resize(size_t(file.Length()));
            // Finding the id of the last shape shows that the export reached it. The number in the
            // text must follow kShapes when that changes.
            if (file.Read(svgText.data(), svgText.size()) != svgText.size() ||
                svgText.find("id=\"path1000\"") == std::string::npos) {
                std::fprintf(stderr, "the SVG export does not hold the %d shapes\n", kShapes);
                return false;
            }
            // Registered only once svgText has been checked, since RsvgRender parses it. The Arg
            // values become the /0 and /1 in the names the ratios below ask for.
            for (auto* bench : {benchmark::RegisterBenchmark("PngExport", PngExport),
                                benchmark::RegisterBenchmark("TiledPngExport", TiledPngExport)->Arg(0)->Arg(1),
                                benchmark::RegisterBenchmark("RsvgRender", RsvgRender)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("PNG export (render and encode) / librsvg rendering our SVG", "PngExport",
                                "RsvgRender");
            reporter.PrintRatio("Tiled PNG export from one drawing / whole PNG export", "TiledPngExport/0",
                                "PngExport");
            reporter.PrintRatio("Tiled PNG export from rows / whole PNG export", "TiledPngExport/1", "PngExport");
            scene.End();
            // Recursive because the folder still holds the SVG and the exported PNG files.
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        });
}
