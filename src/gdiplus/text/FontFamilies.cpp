#include "gdiplus/text/FontFamilies.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <wx/string.h>

std::vector<FontFamilyEntry> ListFontFamilies()
{
    std::vector<FontFamilyEntry> families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_CHARSET, nullptr);
    FcFontSet* fonts = (pattern && objects) ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (fonts) {
        std::map<std::wstring, std::size_t> seen;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family)
                continue;
            const std::wstring name = wxString::FromUTF8(reinterpret_cast<const char*>(family)).ToStdWstring();
            if (name.empty())
                continue;
            FcCharSet* chars = nullptr;
            bool latin = FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch && chars;
            for (FcChar32 c = 'A'; latin && c <= 'z'; ++c)
                latin = (c > 'Z' && c < 'a') || FcCharSetHasChar(chars, c);
            const auto known = seen.find(name);
            if (known != seen.end()) {
                families[known->second].latin = families[known->second].latin || latin;
                continue;
            }
            seen.emplace(name, families.size());
            int spacing = FC_PROPORTIONAL;
            FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
            families.push_back({name, spacing >= FC_MONO, latin});
        }
        FcFontSetDestroy(fonts);
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return families;
}

namespace {
// Family names compare as fontconfig compares them: letter case and blanks aside.
bool SameFamily(const FcChar8* a, const FcChar8* b)
{
    auto squeeze = [](const FcChar8* text) {
        std::string out;
        for (; *text; ++text)
            if (*text != ' ')
                out += static_cast<char>(*text);
        return out;
    };
    const std::string x = squeeze(a), y = squeeze(b);
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(x.c_str()),
                              reinterpret_cast<const FcChar8*>(y.c_str())) == 0;
}
} // namespace

std::wstring DrawnFontFamily(const std::wstring& name)
{
    const std::string utf8(wxString(name).ToUTF8());
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return std::wstring();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::wstring family;
    FcChar8* value = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch && value)
        family = wxString::FromUTF8(reinterpret_cast<const char*>(value)).ToStdWstring();
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

namespace {

// Whether the configuration matches the name to a font of its own or of a strong alias.
bool MatchesOwnFont(FcConfig* config, const std::wstring& name)
{
    const std::string utf8(wxString(name).ToUTF8());
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool available = false;
    if (match) {
        // The name and the families its aliases bind strongly (binding "same" or "strong")
        // come first; the generic fallbacks are all bound weakly.
        FcValue value;
        FcValueBinding binding;
        for (int i = 0; !available &&
                        FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch;
             ++i) {
            if (value.type != FcTypeString || binding == FcValueBindingWeak)
                continue;
            FcChar8* family = nullptr;
            for (int j = 0; !available && FcPatternGetString(match, FC_FAMILY, j, &family) == FcResultMatch; ++j)
                available = SameFamily(family, value.u.s);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return available;
}

// The answers given under one configuration: a font match takes about a third of a millisecond,
// and every open of a map asks again for the names it asked last time. The configuration is
// kept referenced while its answers are, so that no later configuration can take its address;
// its font sets are compared too (a font set rebuilt or fonts added to it in place).
struct KeptAnswers {
    std::mutex lock;
    FcConfig* config = nullptr;   // referenced
    const FcFontSet* system = nullptr;
    const FcFontSet* application = nullptr;
    int systemFonts = 0, applicationFonts = 0;
    std::unordered_map<std::wstring, bool> answers;

    bool SameAs(FcConfig* current) const
    {
        const FcFontSet* sys = FcConfigGetFonts(current, FcSetSystem);
        const FcFontSet* app = FcConfigGetFonts(current, FcSetApplication);
        return current == config && sys == system && app == application && (sys ? sys->nfont : 0) == systemFonts &&
               (app ? app->nfont : 0) == applicationFonts;
    }
    // Forgets the answers of another configuration and keeps current's (which it references).
    void Follow(FcConfig* current)
    {
        if (config != nullptr)
            FcConfigDestroy(config);
        config = FcConfigReference(current);
        system = FcConfigGetFonts(current, FcSetSystem);
        application = FcConfigGetFonts(current, FcSetApplication);
        systemFonts = system ? system->nfont : 0;
        applicationFonts = application ? application->nfont : 0;
        answers.clear();
    }
};

KeptAnswers& Kept()
{
    static KeptAnswers* kept = new KeptAnswers();   // never freed: asked until the process ends
    return *kept;
}

// Names a program asks about stay few; a flood of made-up ones is not kept without end.
constexpr std::size_t kMostKept = 4096;

} // namespace

bool IsFontFamilyAvailable(const std::wstring& name)
{
    if (name.empty())
        return false;
    FcConfig* config = FcConfigReference(nullptr);   // the current one
    if (config == nullptr)
        return false;
    KeptAnswers& kept = Kept();
    {
        const std::lock_guard<std::mutex> hold(kept.lock);
        if (kept.SameAs(config))
            if (const auto known = kept.answers.find(name); known != kept.answers.end()) {
                FcConfigDestroy(config);
                return known->second;
            }
    }
    const bool available = MatchesOwnFont(config, name);
    {
        const std::lock_guard<std::mutex> hold(kept.lock);
        if (!kept.SameAs(config))
            kept.Follow(config);
        if (kept.answers.size() >= kMostKept)
            kept.answers.clear();
        kept.answers.emplace(name, available);
    }
    FcConfigDestroy(config);
    return available;
}
