// The shipped fonts configuration and GdiplusLoadFontConfig. The test entry loads the shipped
// file before any test; each name resolved here is resolved nowhere else (the library keeps a
// family it has resolved once).
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "gdiplus/GdiplusAdditions.h"

namespace {

const std::string kShipped = std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf";

std::u16string Wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

std::string Narrow(const WCHAR* text)
{
    std::string result;
    for (; *text; ++text)
        result += static_cast<char>(*text);
    return result;
}

// The family GDI+ resolves a name to, or "" when it finds none.
std::string ResolvedFamily(const std::string& name)
{
    GpFontFamily* family = nullptr;
    if (GdipCreateFontFamilyFromName(Wide(name).c_str(), nullptr, &family) != Ok || !family)
        return "";
    WCHAR resolved[32] = {};
    GdipGetFamilyName(family, resolved, 0);
    GdipDeleteFontFamily(family);
    return Narrow(resolved);
}

std::set<std::string> InstalledFamilies()
{
    std::set<std::string> names;
    GpFontCollection* collection = nullptr;
    if (GdipNewInstalledFontCollection(&collection) != Ok)
        return names;
    INT count = 0;
    GdipGetFontCollectionFamilyCount(collection, &count);
    std::vector<GpFontFamily*> families(static_cast<size_t>(count), nullptr);
    INT found = 0;
    GdipGetFontCollectionFamilyList(collection, count, families.data(), &found);
    for (INT i = 0; i < found; ++i) {
        WCHAR name[32] = {};
        GdipGetFamilyName(families[static_cast<size_t>(i)], name, 0);
        names.insert(Narrow(name));
    }
    return names;
}

// The family fontconfig's current configuration matches a name to (no GDI+ cache involved).
std::string CurrentConfigMatch(const char* name)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string family;
    FcChar8* value = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<const char*>(value);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

// Tests that load another configuration put the shipped one back.
class FontConfig : public ::testing::Test {
protected:
    void TearDown() override { GdiplusLoadFontConfig(kShipped.c_str()); }
};

} // namespace

// "Lucida Console" is not installed and the system alone resolves it to a proportional sans;
// only the shipped file maps it to Liberation Mono.
TEST(FontConfigShipped, AliasOnlyTheShippedFileDefinesResolvesThroughGdiplus)
{
    EXPECT_EQ("Liberation Mono", ResolvedFamily("Lucida Console"));
}

// The shipped file parses without an error and still brings in the system's configuration.
TEST(FontConfigShipped, ParsesCleanlyAndKeepsTheSystemConfiguration)
{
    FcConfig* config = FcConfigCreate();
    EXPECT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(kShipped.c_str()), FcTrue));
    FcConfigDestroy(config);
    // The system's own metric aliases and fonts come through.
    EXPECT_EQ("Liberation Sans", ResolvedFamily("Arial"));
    EXPECT_EQ("Liberation Serif", ResolvedFamily("Times New Roman"));
}

// Every alias of the shipped file resolves to its first installed candidate.
TEST(FontConfigShipped, EveryAliasResolvesToItsFirstInstalledCandidate)
{
    struct Alias { const char* name; std::vector<std::string> candidates; };
    const Alias aliases[] = {
        {"Lucida Sans Typewriter", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Consolas", {"Liberation Mono", "DejaVu Sans Mono"}},
        {"Microsoft Sans Serif", {"Liberation Sans"}},
        {"MS Sans Serif", {"Liberation Sans"}},
        {"MS Shell Dlg", {"Liberation Sans"}},
        {"MS Shell Dlg 2", {"Liberation Sans"}},
        {"Arial Unicode MS", {"Liberation Sans"}},
        {"Calibri", {"Carlito", "Liberation Sans"}},
        {"Verdana", {"DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        {"Century Gothic", {"URW Gothic", "TeX Gyre Adventor", "DejaVu Sans"}},
        {"Cambria", {"Caladea", "Liberation Serif"}},
        {"Georgia", {"Gelasio", "DejaVu Serif"}},
        {"MS Serif", {"Liberation Serif"}},
        {"Palatino Linotype", {"P052", "TeX Gyre Pagella", "Liberation Serif"}},
        {"Book Antiqua", {"P052", "TeX Gyre Pagella", "Liberation Serif"}},
        {"Bookman Old Style", {"URW Bookman", "TeX Gyre Bonum", "Liberation Serif"}},
        {"Century Schoolbook", {"C059", "TeX Gyre Schola", "Liberation Serif"}},
        {"Garamond", {"Liberation Serif"}},
    };
    const std::set<std::string> installed = InstalledFamilies();
    ASSERT_TRUE(installed.count("Liberation Sans")) << "fonts-liberation is not installed";
    for (const Alias& alias : aliases) {
        std::string expected;
        for (const std::string& candidate : alias.candidates)
            if (installed.count(candidate)) {
                expected = candidate;
                break;
            }
        if (expected.empty())
            continue; // none of its fonts is installed here: the system's fallback applies
        EXPECT_EQ(expected, ResolvedFamily(alias.name)) << alias.name;
    }
}

// A configuration file made current by the entry point governs the families GDI+ resolves
// afterwards; an unreadable file (or none) leaves the default configuration current and is not
// reported.
TEST_F(FontConfig, LoadMakesAGivenFileCurrent)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vlt-fontconfig-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "fonts.conf";
    {
        std::ofstream out(file);
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
               "<fontconfig>\n"
               "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
               "  <alias binding=\"same\"><family>Veltrana Test Face</family>"
               "<prefer><family>Liberation Serif</family></prefer></alias>\n"
               "</fontconfig>\n";
    }
    // Given relative to the working folder.
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const int loaded = GdiplusLoadFontConfig("fonts.conf");
    std::filesystem::current_path(working);
    EXPECT_NE(0, loaded);
    EXPECT_EQ("Liberation Serif", ResolvedFamily("Veltrana Test Face"));

    EXPECT_NE(0, GdiplusLoadFontConfig((folder / "missing.conf").string().c_str()));
    EXPECT_NE("Liberation Serif", CurrentConfigMatch("Veltrana Test Face"));
    EXPECT_NE(0, GdiplusLoadFontConfig(file.string().c_str()));
    EXPECT_EQ("Liberation Serif", CurrentConfigMatch("Veltrana Test Face"));
    EXPECT_NE(0, GdiplusLoadFontConfig(nullptr));
    EXPECT_NE("Liberation Serif", CurrentConfigMatch("Veltrana Test Face"));
    EXPECT_NE("Liberation Mono", CurrentConfigMatch("Lucida Console"));
    EXPECT_EQ("Liberation Sans", CurrentConfigMatch("Arial")); // the default initialisation

    EXPECT_NE(0, GdiplusLoadFontConfig(kShipped.c_str()));
    EXPECT_EQ("Liberation Mono", CurrentConfigMatch("Lucida Console"));
    std::filesystem::remove_all(folder);
}
