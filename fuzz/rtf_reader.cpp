// Arbitrary bytes as an RTF note: the reader runs into the rich-text XML converter, whose output
// must be well-formed XML whatever the input (unbalanced groups, deep nesting, pictures, huge
// keywords and numbers). Seeds: the shipped tutorial texts and small notes of every feature.
#include <cstring>
#include <filesystem>
#include <sstream>
#include <tinyxml2.h>
#include "ArchiveFuzzDriver.h"
#include "RecordFuzzDriver.h"
#include "VltPaths.h"
#include "dialogs/notes/RTFToWxXML.h"

namespace {

// Swallows the reader's diagnostics: malformed input is the normal case here, and a message for
// each would flood the run.
class Quiet : public format::observer
{
public:
    void debug(const char*) override {}
    void warning(int, const char*) override {}
    void error(int, const char*) override {}
};

// The counter n runs on through both loops so that no seed overwrites another: with three shipped
// texts as seed0 to seed2, the nine notes below become seed3 to seed11.
void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    int n = 0;
    // The directory order is unspecified, so a text's number can differ between machines;
    // subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VLT_RESOURCES_DIR) + "/Text Files"))
        if (entry.path().extension() == ".rtf")
            RecordFuzzWriteSeed(folder, "seed" + std::to_string(n++) + ".rtf",
                                ArchiveFuzzReadFile(entry.path().string()));
    // The first two literals have no comma between them and join into one note.
    const char* const notes[] = {
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\froman Times;}{\\f1 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\f0\\fs24 Plain \\b bold\\b0 , \\i\\cf1 red\\i0\\cf0\\par\\qc Centred\\par}",
        "{\\rtf1{\\stylesheet{\\s1\\b\\fs28 Heading;}{\\cs2\\i Emphasis;}}\\s1 Title\\par\\cs2 word}",
        "{\\rtf1{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt}\\li720 Item\\par\\pard After}",
        "{\\rtf1{\\info{\\title T}{\\author A}}{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt{link}}}}",
        "{\\rtf1 caf\\'e9 \\u8364? \\uc0\\u233 \\lquote q\\rquote\\emdash\\~\\_\\-}",
        "{\\rtf1 a{\\pict\\pngblip\\picw2\\pich2 89504e470d0a1a0a}b\\cell c\\row}",
        "{\\rtf1 a{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv Logo}}}\\picw2\\pich2\\wmetafile8 0100ff\\bin2 {}}b}",
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'01\\u8226 ?;}}}}{\\*\\bkmkstart TOC_0}x\\line y}",
        "{\\rtf1\\mac\\ansicpg10000 caf\\'8e\\pard\\intbl one\\cell\\pard\\intbl two\\cell\\row\\b{\\loch n}}",
    };
    // strlen leaves out the closing zero and would cut a note at an embedded one, so bytes belong
    // here as RTF escapes such as \'01.
    for (const char* note : notes)
        RecordFuzzWriteSeed(folder, "seed" + std::to_string(n++) + ".rtf",
                            std::vector<std::uint8_t>(note, note + std::strlen(note)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // The explicit size keeps zero bytes inside the input.
    std::stringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::stringstream out;
    {
        // The inner scope destroys the converter before out is read, so output written as late as
        // its destructor still counts.
        format::utils::stream_source source(in);
        CRTFToWxXML converter(out);
        Quiet quiet;
        rtf_process(source.internal_init(), converter.internal_init(), quiet.internal_init());
    }
    const std::string xml = out.str();
    tinyxml2::XMLDocument document;
    // tinyxml2 reports an empty document as an error, so even empty input must yield an element.
    // The abort makes libFuzzer keep the input as a crash.
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS)
        std::abort();
    return 0;
}
