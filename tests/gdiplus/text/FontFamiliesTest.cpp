// The family listing against fontconfig's command-line listing of the same fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "VltPaths.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/text/FontFamilies.h"

namespace {

// Family (first name of each font) -> monospace, as `fc-list` prints them.
std::map<std::string, bool> CommandLineFamilies()
{
    std::map<std::string, bool> families;
    FILE* pipe = popen("fc-list --format '%{family[0]}|%{spacing}\\n' 2>/dev/null", "r");
    if (!pipe)
        return families;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const size_t bar = text.rfind('|');
        if (bar == std::string::npos || bar == 0)
            continue;
        const std::string spacing = text.substr(bar + 1);
        const bool mono = spacing == "100" || spacing == "110";
        families.emplace(text.substr(0, bar), mono);
    }
    pclose(pipe);
    return families;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

TEST(FontFamiliesTest, ListsEachFamilyOfTheConfigurationOnce)
{
    const auto expected = CommandLineFamilies();
    ASSERT_FALSE(expected.empty()) << "fc-list printed nothing";
    const auto families = ListFontFamilies();

    std::set<std::string> seen;
    for (const auto& family : families) {
        const std::string name = Narrow(family.name);
        EXPECT_TRUE(seen.insert(name).second) << "repeated: " << name;
        const auto it = expected.find(name);
        ASSERT_NE(expected.end(), it) << "not a family of the fonts: " << name;
        EXPECT_EQ(it->second, family.monospace) << name;
    }
    EXPECT_EQ(expected.size(), families.size());
    EXPECT_EQ(1u, seen.count("Liberation Sans"));
    EXPECT_EQ(1u, seen.count("Liberation Mono"));
    // The toolkit's aliases are not families.
    for (const char* alias : {"Sans", "Serif", "Monospace", "System-ui"})
        EXPECT_EQ(0u, seen.count(alias)) << alias;
}

TEST(FontFamiliesTest, MonospaceFollowsTheFontsSpacing)
{
    std::map<std::string, bool> mono;
    for (const auto& family : ListFontFamilies())
        mono[Narrow(family.name)] = family.monospace;
    ASSERT_TRUE(mono.count("Liberation Mono") && mono.count("Liberation Sans") && mono.count("Liberation Serif"));
    EXPECT_TRUE(mono["Liberation Mono"]);
    EXPECT_FALSE(mono["Liberation Sans"]);
    EXPECT_FALSE(mono["Liberation Serif"]);
    if (mono.count("DejaVu Sans Mono")) {
        EXPECT_TRUE(mono["DejaVu Sans Mono"]);
    }
}

// The test entry loads the shipped configuration: names its aliases or the system's bind to an
// installed font count as available, names that only reach the generic defaults do not.
TEST(FontFamiliesTest, AvailableThroughTheFontOrAnAliasOnly)
{
    struct Case { const wchar_t* name; bool available; };
    const Case cases[] = {
        {L"Liberation Sans", true},
        {L"liberation  SANS", true},          // fontconfig ignores case and blanks
        {L"Arial", true},                     // the system's metric alias
        {L"Times New Roman", true},
        {L"Consolas", true},                  // only the shipped file's alias
        {L"Zqxv Unheard Of Face", false},     // the generic sans default
        {L"Comic Sans MS", false},            // a weak alias to a generic family
        {L"Sans", false},                     // a generic family itself
        {L"Arial:bold", false},               // taken as a name, never parsed as a pattern
        {L"", false},
    };
    std::set<std::wstring> installed;
    for (const auto& family : ListFontFamilies())
        installed.insert(family.name);
    for (const Case& c : cases)
        if (!installed.count(c.name)) {   // a machine may have one of the "missing" faces
            EXPECT_EQ(c.available, IsFontFamilyAvailable(c.name)) << Narrow(c.name);
        }
    // every listed family is available under its own name
    for (const auto& family : ListFontFamilies())
        EXPECT_TRUE(IsFontFamilyAvailable(family.name)) << Narrow(family.name);
}

// Answers are kept between questions (every open of a map asks for the same names), but only
// while the configuration they were given under is the current one: a configuration loaded later
// answers for itself, and so does the first one loaded again.
TEST(FontFamiliesTest, KeptAnswersFollowTheCurrentConfiguration)
{
    const std::string shipped = std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf";
    struct Restore {
        std::string file;
        ~Restore() { GdiplusLoadFontConfig(file.c_str()); }
    } restore{shipped};
    struct Case { const wchar_t* name; bool shipped, system; };
    // Consolas resolves to an installed font only through the shipped file.
    const Case cases[] = {
        {L"Consolas", true, false},
        {L"Liberation Sans", true, true},
        {L"Arial", true, true},
        {L"Zqxv Unheard Of Face", false, false},
    };
    std::set<std::wstring> installed;
    for (const auto& family : ListFontFamilies())
        installed.insert(family.name);
    ASSERT_EQ(0u, installed.count(L"Consolas")) << "the machine has Consolas itself";
    for (const char* file : {shipped.c_str(), static_cast<const char*>(nullptr), shipped.c_str()}) {
        ASSERT_NE(0, GdiplusLoadFontConfig(file));
        for (int ask = 0; ask < 2; ++ask)   // the second answer is the kept one
            for (const Case& c : cases)
                EXPECT_EQ(file != nullptr ? c.shipped : c.system, IsFontFamilyAvailable(c.name))
                    << Narrow(c.name) << (file != nullptr ? " (shipped)" : " (system)") << " ask " << ask;
    }
}
