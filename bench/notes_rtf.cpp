// RTF notes at doubling sizes: the rich-text round trip of the exports (RtfNoteToRichXml) and the
// note editor's load (its init-dialog step: conversion, loading into the editor, layout), for a
// note of N bold runs in one paragraph (50,000 to 400,000 for the round trip; for the editor also
// twenty to a paragraph) and for a note of N ordinary paragraphs (about 300 bytes each, so 14,000
// are a note of 4 MB); and the editor's load of a note of 0.5 to 4 MB of picture data (pictures
// whose properties come first in nested groups). References measured in the same run: the RTF
// reader with its converter alone, and the toolkit's own XML writer on the same buffer (small
// sizes only). Printed at the end: each size's time over the size half as big (near 2 for linear
// time). The editor's load of one paragraph of many thousand runs grows faster: the toolkit's
// layout wraps a paragraph by walking all of its runs for every line (the same runs in paragraphs
// of twenty load in linear time).
#include <benchmark/benchmark.h>
#include "BenchProgram.h"
#include "RatioReporter.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include "dialogs/notes/NotesEditDlg.h"
#include "dialogs/notes/NotesHtml.h"
#include "dialogs/notes/RTFToWxXML.h"

namespace {

std::string g_home;

std::string BoldRuns(int n)
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}}\\f0\\fs24 ";
    for (int i = 0; i < n; ++i)
        rtf += "\\b bold\\b0  plain ";
    return rtf + "\\par}";
}

// The same runs, twenty to a paragraph.
std::string BoldRunParagraphs(int n)
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}}\\f0\\fs24 ";
    for (int i = 0; i < n; ++i)
        rtf += (i % 20 == 19) ? "\\b bold\\b0  plain\\par\n" : "\\b bold\\b0  plain ";
    return rtf + "\\par}";
}

std::string Paragraphs(int n)
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}}\\f0\\fs24 ";
    for (int i = 0; i < n; ++i)
        rtf += "\\pard\\plain\\s0\\fs24 The road climbs from the harbour past the mill and the old gate; "
               "{\\b the ford} lies beyond, where the river bends twice before it reaches the marsh and "
               "the salt flats. Travellers rest at the inn by the bridge, whose keeper keeps a map of "
               "every path in the hills\\par\n";
    return rtf + "}";
}

// A word processor's note: a heading and n kilobytes of picture data whose properties come first
// in nested groups.
std::string Pictures(int kilobytes)
{
    std::string rtf = "{\\rtf1\\ansi{\\pard\\b Map of the coast\\par}";
    for (int k = 0; k < kilobytes; k += 256) {
        rtf += "{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv Logo}}}\\picw100\\pich100\\pngblip\n";
        for (int line = 0; line < 256 * 1024 / 128; ++line)
            rtf += std::string(128, "0123456789abcdef"[line % 16]) + "\n";
        rtf += "}\\par\n";
    }
    return rtf + "}";
}

enum class Shape { bold, boldParagraphs, paragraphs, pictures };

const std::string& Note(Shape shape, int n)
{
    static std::map<std::pair<Shape, int>, std::string> notes;
    std::string& note = notes[{shape, n}];
    if (note.empty())
        note = shape == Shape::bold             ? BoldRuns(n)
               : shape == Shape::boldParagraphs ? BoldRunParagraphs(n)
               : shape == Shape::paragraphs     ? Paragraphs(n)
                                                : Pictures(n);
    return note;
}

void RoundTrip(benchmark::State& state, Shape shape)
{
    const wxString rtf = wxString::FromUTF8(Note(shape, int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfNoteToRichXml(rtf).length());
}

void Reader(benchmark::State& state, Shape shape)
{
    const std::string& rtf = Note(shape, int(state.range(0)));
    for (auto _ : state) {
        std::stringstream in(rtf);
        std::stringstream out;
        format::utils::stream_source source(in);
        CRTFToWxXML converter(out);
        format::utils::stream_logger logger(std::cerr);
        rtf_process(source.internal_init(), converter.internal_init(), logger.internal_init());
        benchmark::DoNotOptimize(out.str().size());
    }
}

// The toolkit's writer on the buffer the round trip loads (the writer the round trip used).
void ToolkitWriter(benchmark::State& state, Shape shape)
{
    std::stringstream out;
    {
        std::stringstream in(Note(shape, int(state.range(0))));
        format::utils::stream_source source(in);
        CRTFToWxXML converter(out);
        format::utils::stream_logger logger(std::cerr);
        rtf_process(source.internal_init(), converter.internal_init(), logger.internal_init());
    }
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler;
    wxStringInputStream xml(wxString::FromUTF8(out.str()));
    handler.LoadFile(&buffer, xml);
    for (auto _ : state) {
        wxStringOutputStream saved(nullptr, wxConvUTF8);
        handler.SaveFile(&buffer, saved);
        benchmark::DoNotOptimize(saved.GetString().length());
    }
}

void EditorLoad(benchmark::State& state, Shape shape)
{
    CNotesProperties note;
    note.m_text = wxString::FromUTF8(Note(shape, int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto* dialog = new CNotesEditDlg(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Item Note",
                                         wxDefaultPosition, wxSize(400, 300),
                                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        dialog->SetNoteProperties(note);
        state.ResumeTiming();
        dialog->InitDialog();
        state.PauseTiming();
        benchmark::DoNotOptimize(dialog->Editor()->GetLastPosition());
        dialog->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}

// from the 50,000 bold runs that once took minutes to eight times as many
constexpr int kRuns[] = {50000, 100000, 200000, 400000};
// the toolkit's writer counts every run from the first: small sizes only
constexpr int kWriterRuns[] = {6250, 12500};
constexpr int kParagraphs[] = {1750, 3500, 7000, 14000};
constexpr int kEditorRuns[] = {2000, 4000, 8000, 16000};
constexpr int kEditorParagraphRuns[] = {12500, 25000, 50000, 100000};
constexpr int kPictureKilobytes[] = {512, 1024, 2048, 4096};

void Register(const char* name, void (*fn)(benchmark::State&, Shape), Shape shape, const int* sizes, int count)
{
    for (int i = 0; i < count; ++i)
        benchmark::RegisterBenchmark(name, fn, shape)->Arg(sizes[i])->Unit(benchmark::kMillisecond)->Iterations(1)
            ->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
}

void PrintDoublings(const CRatioReporter& reporter, const char* name, const int* sizes, int count)
{
    for (int i = 1; i < count; ++i) {
        const std::string label = std::string(name) + " " + std::to_string(sizes[i]) + " / " + std::to_string(sizes[i - 1]);
        reporter.PrintRatio(label.c_str(), std::string(name) + "/" + std::to_string(sizes[i]),
                            std::string(name) + "/" + std::to_string(sizes[i - 1]));
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-notes-XXXXXX");
    if (g_home.empty())
        return 1;
    if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML) == nullptr)
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);

    Register("RoundTripBoldRuns", RoundTrip, Shape::bold, kRuns, 4);
    Register("ReaderBoldRuns", Reader, Shape::bold, kRuns, 4);
    Register("ToolkitWriterBoldRuns", ToolkitWriter, Shape::bold, kWriterRuns, 2);
    Register("RoundTripParagraphs", RoundTrip, Shape::paragraphs, kParagraphs, 4);
    Register("ReaderParagraphs", Reader, Shape::paragraphs, kParagraphs, 4);
    Register("ToolkitWriterParagraphs", ToolkitWriter, Shape::paragraphs, kParagraphs, 2);
    Register("EditorLoadParagraphs", EditorLoad, Shape::paragraphs, kParagraphs, 4);
    Register("EditorLoadBoldRuns", EditorLoad, Shape::bold, kEditorRuns, 4);
    Register("EditorLoadBoldRunParagraphs", EditorLoad, Shape::boldParagraphs, kEditorParagraphRuns, 4);
    Register("EditorLoadPictures", EditorLoad, Shape::pictures, kPictureKilobytes, 4);

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\ntime over the time of half the size (2 is linear):\n");
    for (const char* name : {"RoundTripBoldRuns", "ReaderBoldRuns"})
        PrintDoublings(reporter, name, kRuns, 4);
    PrintDoublings(reporter, "ToolkitWriterBoldRuns", kWriterRuns, 2);
    for (const char* name : {"RoundTripParagraphs", "ReaderParagraphs", "EditorLoadParagraphs"})
        PrintDoublings(reporter, name, kParagraphs, 4);
    PrintDoublings(reporter, "ToolkitWriterParagraphs", kParagraphs, 2);
    PrintDoublings(reporter, "EditorLoadBoldRuns", kEditorRuns, 4);
    PrintDoublings(reporter, "EditorLoadBoldRunParagraphs", kEditorParagraphRuns, 4);
    PrintDoublings(reporter, "EditorLoadPictures", kPictureKilobytes, 4);
    std::printf("\nround trip over the reader alone:\n");
    for (int n : kRuns)
        reporter.PrintRatio(("bold runs " + std::to_string(n)).c_str(), "RoundTripBoldRuns/" + std::to_string(n),
                            "ReaderBoldRuns/" + std::to_string(n));
    for (int n : kParagraphs)
        reporter.PrintRatio(("paragraphs " + std::to_string(n)).c_str(), "RoundTripParagraphs/" + std::to_string(n),
                            "ReaderParagraphs/" + std::to_string(n));
    benchmark::Shutdown();
    EndProgramForBench(g_home);
    return 0;
}
