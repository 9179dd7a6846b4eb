#pragma once
// Keeps the toolkit's printing to its "Print to File" printer while it lives, so that no printing
// test reaches a real printer or waits on a print server: HOME and the configuration folder point
// at a temporary folder whose gtk-3.0/settings.ini names only the file backend, and the running
// toolkit's settings take the same value (it read its settings file when it started, and it loads
// its print backends from this setting each time it lists printers or shows a print dialog).
// Everything is put back when it ends.
#include <cstdlib>
#include <string>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>

// Declared here rather than through the GTK headers, whose folders only the print layout dialog's
// source is compiled with; the test programs link the GTK libraries through the interface tier.
extern "C" {
void* gtk_settings_get_default(void);
void g_object_set(void* object, const char* first_property_name, ...);
void g_object_get(void* object, const char* first_property_name, ...);
void g_free(void* memory);
}

class PrintToFileOnly
{
public:
    PrintToFileOnly()
    {
        m_home = wxFileName::CreateTempFileName("vlt-print-home");
        wxRemoveFile(m_home);
        const wxString config = m_home + "/.config";
        wxFileName::Mkdir(config + "/gtk-3.0", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile ini(config + "/gtk-3.0/settings.ini", "w");
        ini.Write("[Settings]\ngtk-print-backends = file\n");
        ini.Close();
        Keep("HOME", m_oldHome, m_hadHome);
        Keep("XDG_CONFIG_HOME", m_oldConfig, m_hadConfig);
        setenv("HOME", m_home.utf8_str(), 1);
        setenv("XDG_CONFIG_HOME", config.utf8_str(), 1);
        if (void* settings = gtk_settings_get_default()) {
            char* backends = nullptr;
            g_object_get(settings, "gtk-print-backends", &backends, nullptr);
            m_oldBackends = backends != nullptr ? backends : "";
            g_free(backends);
            g_object_set(settings, "gtk-print-backends", "file", nullptr);
        }
    }
    ~PrintToFileOnly()
    {
        if (void* settings = gtk_settings_get_default())
            g_object_set(settings, "gtk-print-backends", m_oldBackends.c_str(), nullptr);
        Restore("HOME", m_oldHome, m_hadHome);
        Restore("XDG_CONFIG_HOME", m_oldConfig, m_hadConfig);
        wxFileName::Rmdir(m_home, wxPATH_RMDIR_RECURSIVE);
    }
    const wxString& Home() const { return m_home; }

private:
    static void Keep(const char* name, std::string& value, bool& had)
    {
        const char* current = std::getenv(name);
        had = current != nullptr;
        value = had ? current : "";
    }
    static void Restore(const char* name, const std::string& value, bool had)
    {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }

    wxString m_home;
    std::string m_oldHome, m_oldConfig, m_oldBackends;
    bool m_hadHome = false, m_hadConfig = false;
};
