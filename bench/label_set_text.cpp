// Labels: setting the text of a point label (the text laid out again, one measured box per
// character) of 8,000 characters against the same for 1,000 characters, once as one long line
// and once as lines of about 60 characters. Linear layout gives ratios near 8; the ratios are
// printed at the end.
#include "BenchMain.h"

#include "VltPaths.h"
#include "gdiplus/GdiplusAdditions.h"
#include "items/annotation/LabelItem.h"

namespace {

// Words of a harbour town, cycled; with lineLength > 0 a line feed replaces the space that
// follows the first word ending past each multiple of lineLength.
wxString Words(int count, int lineLength)
{
    static const wchar_t* const words[] = {L"harbour", L"gate", L"Mill", L"ford", L"Tower", L"quay",
                                           L"AVENUE", L"old", L"wharf", L"lighthouse", L"Yard", L"fen"};
    std::wstring text;
    int line = 0;
    for (size_t w = 0; text.size() < size_t(count); ++w) {
        text += words[w % (sizeof(words) / sizeof(words[0]))];
        const bool feed = lineLength > 0 && int(text.size()) - line >= lineLength;
        text += feed ? L'\n' : L' ';
        if (feed)
            line = int(text.size());
    }
    text.resize(size_t(count));
    return wxString(text);
}

void Style(CLabelItem& label)
{
    label.properties.m_font.SetFace(wxS("DejaVu Sans"));
    label.properties.m_font.SetSize(14.0);
    label.properties.m_stroke.SetShow(false);
    label.position = Gdiplus::PointF(10, 10);
}

void SetText(benchmark::State& state, int lineLength)
{
    const wxString text = Words(int(state.range(0)), lineLength);
    CLabelItem label;
    Style(label);
    for (auto _ : state) {
        label.SetText(text);
        benchmark::DoNotOptimize(label.textOnPath.GetTextWidth());
    }
    state.counters["boxes"] = double(label.textOnPath.GetCharacterBoxes().size());
}

void BM_SetTextOneLine(benchmark::State& state)
{
    SetText(state, 0);
}

void BM_SetTextLines(benchmark::State& state)
{
    SetText(state, 60);
}

BENCHMARK(BM_SetTextOneLine)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetTextLines)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(
        argc, argv,
        [] {
            GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("SetText, one line: 8,000 / 1,000 characters", "BM_SetTextOneLine/8000",
                                "BM_SetTextOneLine/1000");
            reporter.PrintRatio("SetText, lines of 60: 8,000 / 1,000 characters", "BM_SetTextLines/8000",
                                "BM_SetTextLines/1000");
        });
}
