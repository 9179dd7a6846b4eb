// Labels: pre-rendering a path label of 2,000 characters along a 20,000-pixel curve, against the
// same text pre-rendered as a point label (one line); placing the caret after the last of 1,000
// characters (one box per character up to the click), clicked again in the same text and clicked
// just after an edit, against one measurement of the whole text's layout rectangle made afresh;
// 2,500 point labels as a map has them (a few names at a few sizes) pre-rendered on the worker
// threads with their layouts kept, against the same labels laid out afresh each, and 2,500 labels
// of distinct names the same way; and the map form of the map's labels, as an export or a print
// page draws them, its layouts shared among labels alike or laid out afresh, against drawing
// them. Each pair runs in the same process; the ratios are printed at the end.
#include "BenchMain.h"

#include <cmath>
#include <memory>
#include <vector>

#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "items/core/parent/ConcurrentPreRender.h"

using namespace Gdiplus;

namespace {

wxString Letters(int count)
{
    static const wchar_t* const words = L"harbour gate mill ford ";
    wxString text;
    for (int i = 0; i < count; ++i)
        text += words[i % 23];
    return text;
}

void Style(CLabelItem& label)
{
    label.properties.m_font.SetFace(wxS("DejaVu Sans"));
    label.properties.m_font.SetSize(14.0);
    label.properties.m_stroke.SetShow(false);
}

struct Workload {
    Bitmap* pathBitmap = nullptr;
    Bitmap* pointBitmap = nullptr;
    CLabelItem path;
    CLabelItem point;
    CLabelItem typed;
    PointF afterLast;
    std::vector<std::unique_ptr<CLabelItem>> map;
    std::vector<Bitmap*> mapBitmaps;
    std::vector<CItem*> mapItems;

    Workload()
    {
        const wxString text = Letters(2000);
        CLabelToolSettings settings;
        settings.LabelKind = LABEL_TYPE_PATH;
        settings.PenType = PEN_LINE;
        path.SetToolSettings(&settings);
        Style(path);
        // A gentle wave 20,000 pixels long.
        path.AddPoint(PointF(0, 300));
        for (int x = 100; x <= 20000; x += 100)
            path.AddPoint(PointF(float(x), float(300 + 150 * std::sin(x / 1500.0))));
        path.SetLabelPathFinished();
        path.SetText(text);
        path.CreateLabel(&pathBitmap, false);

        Style(point);
        point.position = PointF(10, 10);
        point.SetText(text);
        point.CreateLabel(&pointBitmap, false);

        Style(typed);
        typed.position = PointF(10, 10);
        typed.SetText(Letters(1000));
        const RectF r = typed.GetTextRectangle();
        afterLast = PointF(r.X + r.Width + 5, r.Y + r.Height / 2);

        static const wchar_t* const names[] = {L"Portsalt", L"Kettle Cross", L"Ashford", L"Greymere",
                                               L"Hollow Reach", L"Tern Isle", L"Marrow", L"Saltwick"};
        mapBitmaps.assign(2500, nullptr);
        for (int i = 0; i < 2500; ++i) {
            auto label = std::make_unique<CLabelItem>();
            label->SetText(names[i % 8]);
            label->properties.m_font.SetSize(10 + (i * 7) % 14);
            label->SetPosition(PointF(float(40 + (i * 131) % 4000), float(40 + (i * 257) % 4000)), true);
            label->CreateLabel(&mapBitmaps[size_t(i)], false);
            mapItems.push_back(label.get());
            map.push_back(std::move(label));
        }
    }
    ~Workload()
    {
        delete pathBitmap;
        delete pointBitmap;
        for (Bitmap* b : mapBitmaps)
            delete b;
    }
};

std::unique_ptr<Workload>& Work()
{
    static std::unique_ptr<Workload> work;
    return work;
}

void BM_PreRenderPathLabel(benchmark::State& state)
{
    for (auto _ : state) {
        Work()->path.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        benchmark::ClobberMemory();
    }
}

void BM_PreRenderPointLabel(benchmark::State& state)
{
    for (auto _ : state) {
        Work()->point.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        benchmark::ClobberMemory();
    }
}

void BM_CaretAfterLast(benchmark::State& state)
{
    CLabelItem& label = Work()->typed;
    for (auto _ : state) {
        label.selectionPosition = label.selectionAnchor = 0;
        label.SetEditPoint(Work()->afterLast, false, MOUSE_ACTION_DOWN, false);
        benchmark::DoNotOptimize(label.selectionPosition);
    }
}

// The same click after each edit of the text (its last letter changed, as typing changes it):
// every box up to the click measured again.
void BM_CaretAfterLastEdited(benchmark::State& state)
{
    CLabelItem& label = Work()->typed;
    const wxString text = label.text;
    wxString edited = text;
    edited.Last() = wxUniChar('x');
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        label.text = (flip = !flip) ? edited : text;
        state.ResumeTiming();
        label.selectionPosition = label.selectionAnchor = 0;
        label.SetEditPoint(Work()->afterLast, false, MOUSE_ACTION_DOWN, false);
        benchmark::DoNotOptimize(label.selectionPosition);
    }
    label.text = text;
}

// One measurement of the whole text's layout rectangle, made afresh each time (the label keeps
// its last box, which would answer every ask but the first).
void BM_TextRectangle(benchmark::State& state)
{
    CLabelItem& label = Work()->typed;
    const std::u16string text = labeltext::Utf16(label.text);
    const int style = label.GetFontStyle();
    const double size = label.properties.m_font.GetSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(labeltext::MeasureTextBox(text, label.properties, style, size, label.position));
}

// The map's labels pre-rendered on the workers, with layouts kept (starting with none) or not.
void PreRenderMapLabels(benchmark::State& state, bool keep)
{
    for (auto _ : state) {
        labeltext::KeepOutlines(keep);
        concurrentprerender::RenderEach(Work()->mapItems,
                                        [](CItem* item) { item->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0)); });
        benchmark::ClobberMemory();
    }
    labeltext::KeepOutlines(true);
}

void BM_MapLabelsKept(benchmark::State& state)
{
    PreRenderMapLabels(state, true);
}

void BM_MapLabelsFresh(benchmark::State& state)
{
    PreRenderMapLabels(state, false);
}

// The map form's layouts of the map's labels, as an export or a print page prepares them before
// drawing (each label's own copy empty, as after opening): shared among labels alike through the
// kept table, or each laid out afresh.
void PrepareMapForms(benchmark::State& state, bool shared, double zoom)
{
    std::vector<std::unique_ptr<CLabelItem>> labels;
    for (auto _ : state) {
        state.PauseTiming();
        labels.clear();
        for (CItem* item : Work()->mapItems) {
            auto* from = static_cast<CLabelItem*>(item);
            auto label = std::make_unique<CLabelItem>();
            label->SetText(from->text);
            label->properties.m_font.SetSize(from->properties.m_font.GetSize());
            label->position = from->GetPosition();
            // measured, as an opened map's labels are
            label->GetBounds(false);
            labels.push_back(std::move(label));
        }
        labeltext::KeepOutlines(shared);
        state.ResumeTiming();
        for (auto& label : labels)
            label->PrepareMapForm(zoom);
        benchmark::ClobberMemory();
    }
    labeltext::KeepOutlines(true);
}

void BM_MapFormsShared(benchmark::State& state)
{
    PrepareMapForms(state, true, double(state.range(0)) / 72.0);
}

void BM_MapFormsAfresh(benchmark::State& state)
{
    PrepareMapForms(state, false, double(state.range(0)) / 72.0);
}

// The map's labels drawn in their map form onto a map-sized bitmap, as the export draws them
// (layouts prepared before, as the export prepares them on the workers).
void BM_MapFormDraw(benchmark::State& state)
{
    const double zoom = double(state.range(0)) / 72.0;
    const INT side = INT(4096 * zoom);
    Bitmap target(side, side, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    for (CItem* item : Work()->mapItems)
        static_cast<CLabelItem*>(item)->PrepareMapForm(zoom);
    for (auto _ : state) {
        for (CItem* item : Work()->mapItems)
            item->Draw(&graphics, false, false, zoom);
        graphics.Flush(FlushIntentionSync);
    }
}

BENCHMARK(BM_MapFormDraw)->Arg(72)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapFormsShared)->Arg(72)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapFormsAfresh)->Arg(72)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
// 2,500 point labels of distinct names (no two alike, as most maps name their places) pre-rendered
// on the workers as the first render draws them, with layouts and pictures kept or nothing kept.
void DistinctLabels(benchmark::State& state, bool keep)
{
    std::vector<std::unique_ptr<CLabelItem>> labels;
    std::vector<Bitmap*> bitmaps(2500, nullptr);
    std::vector<CItem*> items;
    for (int i = 0; i < 2500; ++i) {
        auto label = std::make_unique<CLabelItem>();
        label->SetText(wxString::Format("Place %d", i));
        label->properties.m_font.SetSize(10 + (i * 7) % 14);
        label->SetPosition(PointF(float(40 + (i * 131) % 4000), float(40 + (i * 257) % 4000)), true);
        label->AssignRenderBitmap(&bitmaps[size_t(i)]);
        items.push_back(label.get());
        labels.push_back(std::move(label));
    }
    for (auto _ : state) {
        labeltext::KeepOutlines(keep);
        labeltext::KeepPictures(keep);
        concurrentprerender::RenderEach(items,
                                        [](CItem* item) { item->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0)); });
        benchmark::ClobberMemory();
    }
    labeltext::KeepOutlines(true);
    labeltext::KeepPictures(true);
    for (Bitmap* b : bitmaps)
        delete b;
}

void BM_DistinctKept(benchmark::State& state)
{
    DistinctLabels(state, true);
}

void BM_DistinctFresh(benchmark::State& state)
{
    DistinctLabels(state, false);
}

BENCHMARK(BM_DistinctKept)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DistinctFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapLabelsKept)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapLabelsFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreRenderPointLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreRenderPathLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRectangle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaretAfterLast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaretAfterLastEdited)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(
        argc, argv,
        [] {
            Work() = std::make_unique<Workload>();
            return Work()->typed.GetTextRectangle().Width > 0.0f;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("2,000 characters: path label pre-render / point label pre-render",
                                "BM_PreRenderPathLabel", "BM_PreRenderPointLabel");
            reporter.PrintRatio("1,000 characters: caret after the last / one text rectangle", "BM_CaretAfterLast",
                                "BM_TextRectangle");
            reporter.PrintRatio("1,000 characters: caret after the last, text just edited / one text rectangle",
                                "BM_CaretAfterLastEdited", "BM_TextRectangle");
            reporter.PrintRatio("2,500 map labels on the workers: layouts kept / laid out afresh", "BM_MapLabelsKept",
                                "BM_MapLabelsFresh");
            reporter.PrintRatio("2,500 distinct labels on the workers: layouts and pictures kept / nothing kept",
                                "BM_DistinctKept", "BM_DistinctFresh");
            reporter.PrintRatio("2,500 map labels' map form: layouts laid out afresh / drawing them (prepared)",
                                "BM_MapFormsAfresh/72", "BM_MapFormDraw/72");
            reporter.PrintRatio("2,500 map labels' map form layouts (an export): shared / laid out afresh",
                                "BM_MapFormsShared/72", "BM_MapFormsAfresh/72");
            reporter.PrintRatio("2,500 map labels' map form layouts at 300 dpi (a print): shared / laid out afresh",
                                "BM_MapFormsShared/300", "BM_MapFormsAfresh/300");
            Work().reset();
        });
}
