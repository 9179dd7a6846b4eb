// The SVG export of each shipped sample map, as Export Map writes it (the whole map at full size
// and at another scale, the default layers), stays byte for byte what it was. The digests were
// taken from the export before its writer was made faster, and taken again when closed figures
// gained their close (the export then differed from the earlier one by that " Z" alone), and when
// the city sample's wall ring was closed (its one path then ended in that close); a change of any
// byte fails.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <wx/docview.h>
#include "ByteDigest.h"
#include "FrameDriving.h"
#include "archive/files/VersionInformation.h"
#include "io/ExportSettings.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"
#include "view/VLTView.h"
#include "FileBytes.h"

namespace {

TEST_F(MapFrameFixture, TheSampleMapsSvgExportsAreByteForByteWhatTheyWere)
{
    MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const struct {
        const char* file;
        std::uint64_t full, scaled;
    } samples[] = {
        {"Overland - The Saltmere Isle.vltx", 0x08957726d9974489ULL, 0x9623027b4914cf96ULL},
        {"Dungeon - The Drowned Crypt.vltx", 0xdaa2279429aff7a6ULL, 0x1b8dd7d6b2c62fb7ULL},
        {"City - Harrowford.vltx", 0x95c1d8f67da37b00ULL, 0x7a9d2f4e7ee5cceeULL},
    };
    const CExportSettings settings;
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.file);
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(
            manager->CreateDocument(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample.file, wxDOC_SILENT));
        ASSERT_NE(doc, nullptr);
        auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return view->IsInitialized(); }));
        Settle();
        for (const double scale : {1.0, 0.63}) {
            const wxString path = m_folder + "/sample.svg";
            const wxSize size(int(view->GetMapSize().GetWidth() * scale), int(view->GetMapSize().GetHeight() * scale));
            ASSERT_EQ(ExportSvg(path, size,
                                [&](SvgGraphics* writer) {
                                    view->CreateVectorMap(writer, scale, settings.GetSelLayers(),
                                                          settings.GetExportChildren());
                                },
                                CVersionInformation()),
                      ExportResult::Written);
            const std::string bytes = ReadBytes(path);
            EXPECT_GT(bytes.size(), 2000u) << scale;
            EXPECT_EQ(Fnv1a(bytes), scale == 1.0 ? sample.full : sample.scaled)
                << "scale " << scale;
        }
        doc->Modify(false);
        manager->CloseDocuments(true);
        PumpFor(50);
    }
}

} // namespace
