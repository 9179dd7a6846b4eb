#pragma once
// A gettext catalogue built in memory, for tests that run code under a translation: the bytes of
// a .mo file holding the given pairs, and the translations object that serves it as the "VLT"
// catalogue of the language "de" while it lives.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <wx/translation.h>

// The .mo bytes: the header entry (UTF-8) and each (original, translation) pair.
inline std::vector<char> BuildCatalogue(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::vector<std::string> originals {""}, translations {"Content-Type: text/plain; charset=UTF-8\n"};
    for (const auto& [original, translation] : pairs) {
        originals.push_back(original);
        translations.push_back(translation);
    }
    const uint32_t n = uint32_t(originals.size());
    const uint32_t origTable = 28, transTable = origTable + 8 * n, strings = transTable + 8 * n;
    std::vector<char> out;
    auto put = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    put(0x950412DE);
    put(0);
    put(n);
    put(origTable);
    put(transTable);
    put(0);
    put(strings);
    uint32_t offset = strings;
    std::string blob;
    for (const auto* set : {&originals, &translations}) {
        for (const std::string& s : *set) {
            put(uint32_t(s.size()));
            put(offset + uint32_t(blob.size()));
            blob += s;
            blob += '\0';
        }
    }
    out.insert(out.end(), blob.begin(), blob.end());
    return out;
}

inline std::vector<char> BuildCatalogue(const char* msgid, const char* msgstr)
{
    return BuildCatalogue({{msgid, msgstr}});
}

class MemoryCatalogueLoader : public wxTranslationsLoader
{
public:
    explicit MemoryCatalogueLoader(std::vector<char> data) : m_data(std::move(data)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        if (!lang.StartsWith("de"))
            return nullptr;
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_data.data(), m_data.size()),
                                            domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString langs;
        langs.Add("de");
        return langs;
    }

private:
    std::vector<char> m_data;
};

// Makes the catalogue the program's translations for its lifetime; the program has none after
// it (the toolkit frees the object).
class ScopedMemoryCatalogue
{
public:
    explicit ScopedMemoryCatalogue(const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        auto* translations = new wxTranslations;
        translations->SetLoader(new MemoryCatalogueLoader(BuildCatalogue(pairs)));
        translations->SetLanguage("de");
        wxTranslations::Set(translations);
        m_loaded = translations->AddCatalog("VLT");
    }
    ~ScopedMemoryCatalogue() { wxTranslations::Set(nullptr); }
    ScopedMemoryCatalogue(const ScopedMemoryCatalogue&) = delete;
    ScopedMemoryCatalogue& operator=(const ScopedMemoryCatalogue&) = delete;
    bool Loaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};
