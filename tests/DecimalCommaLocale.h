#pragma once
// A German locale (decimal comma) built with localedef into a temporary LOCPATH and put in force
// for the whole process while the object lives; the previous locale and LOCPATH come back after.
// Tests use it to show that numbers written to files do not follow the interface language.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class DecimalCommaLocale
{
public:
    DecimalCommaLocale()
    {
        char tmpl[] = "/tmp/vlt-locale-XXXXXX";
        if (mkdtemp(tmpl) == nullptr)
            return;
        m_dir = tmpl;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + m_dir + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        const char* oldLocpath = std::getenv("LOCPATH");
        m_hadLocpath = oldLocpath != nullptr;
        m_savedLocpath = oldLocpath ? oldLocpath : "";
        ::setenv("LOCPATH", m_dir.c_str(), 1);
        m_previous = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            RestoreLocpath();
            return;
        }
        char check[16];
        std::snprintf(check, sizeof(check), "%.1f", 0.5);
        m_active = std::string(check) == "0,5";
        if (!m_active)
            Restore();
    }
    ~DecimalCommaLocale()
    {
        if (m_active)
            Restore();
        if (!m_dir.empty())
            std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // Whether the locale is in force ("%.1f" of 0.5 gives "0,5").
    bool Active() const { return m_active; }

private:
    void Restore()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        RestoreLocpath();
        m_active = false;
    }
    void RestoreLocpath()
    {
        if (m_hadLocpath)
            ::setenv("LOCPATH", m_savedLocpath.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }

    std::string m_dir;
    std::string m_previous;
    std::string m_savedLocpath;
    bool m_hadLocpath = false;
    bool m_active = false;
};
