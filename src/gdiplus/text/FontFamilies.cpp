#include "gdiplus/text/FontFamilies.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <set>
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

bool IsFontFamilyAvailable(const std::wstring& name)
{
    if (name.empty())
        return false;
    const std::string utf8(wxString(name).ToUTF8());
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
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
