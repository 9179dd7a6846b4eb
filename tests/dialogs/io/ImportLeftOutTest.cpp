// What the SVG import tells it left out of a drawing whose one path's data is long, as a traced
// coastline's is: the file is scanned in one pass, as the path reader reads it. Fed to expat in
// small chunks, a cut attribute is scanned again from its start with every further chunk, which
// took the attribute's length squared: the import stood still for minutes before its dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include "dialogs/io/ImportLeftOut.h"
#include "io/ForkedChild.h"

namespace {

TEST(ImportLeftOut, ALongPathDataIsScannedInOnePass)
{
    char folderTemplate[] = "/tmp/vlt-leftout-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string file = std::string(folderTemplate) + "/coast.svg";
    {
        // 32 MB of path data, an arc at its end, and a circle after it
        std::string d = "M 0 0";
        char pair[32];
        for (long i = 0; d.size() < 32L * 1024 * 1024; ++i) {
            std::snprintf(pair, sizeof pair, " L %ld %ld", i % 997, (i * 7) % 991);
            d += pair;
        }
        const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"" + d +
                                 " A 5 5 0 0 1 9 9\"/><circle cx=\"1\" cy=\"1\" r=\"1\"/></svg>";
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    // read in one pass in about a second; the limit only ends a reading that stands still
    const std::string told = forked::Run(
        [&] {
            CImportLeftOut leftOut = ScanSvgLeftOut(file);
            return std::to_string(leftOut.arcs) + " arc, " + std::to_string(leftOut.elements["circle"]) + " circle";
        },
        30);
    EXPECT_EQ(told, "1 arc, 1 circle");
    std::remove(file.c_str());
    rmdir(folderTemplate);
}

} // namespace
