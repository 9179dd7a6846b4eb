#pragma once
// A picture file placed over an area (the canvas): file, scale, opacity, offsets, auto fit.
#include <wx/string.h>

#include "properties/PropertyFlags.h"

class CXMLArchive;

class CPropertyImage {
public:
    static constexpr unsigned int FLAG_FILE = 0x1;  // the file name and its extension together
    static constexpr unsigned int FLAG_SHOW = 0x2;
    static constexpr unsigned int FLAG_SCALE = 0x4;
    static constexpr unsigned int FLAG_OPACITY = 0x8;
    static constexpr unsigned int FLAG_X_OFFSET = 0x10;
    static constexpr unsigned int FLAG_Y_OFFSET = 0x20;
    static constexpr unsigned int FLAG_AUTO_FIT = 0x40;

    CPropertyImage() = default;
    CPropertyImage(const CPropertyImage&) = default;

    // Guarded copy: the flag word whole, then each flagged value (bit 0x1 copies both strings).
    CPropertyImage& operator=(const CPropertyImage& source);
    // Merge: bit 0x1 stays only when file names and extensions both agree.
    CPropertyImage& operator+(const CPropertyImage& other);
    // Every value and the flag words.
    bool operator==(const CPropertyImage& other) const;

    // Several values at once, flags unchanged.
    void Set(bool show, bool autoFit, const wxString& fileName, const wxString& fileExt, int scale, int opacity,
        int xOffset, int yOffset);

    wxString GetFileName() const { return m_fileName; }
    wxString GetFileExt() const { return m_fileExt; }
    bool GetShow() const { return m_show; }
    int GetScale() const { return m_scale; }
    int GetOpacity() const { return m_opacity; }
    int GetXOffset() const { return m_xOffset; }
    int GetYOffset() const { return m_yOffset; }
    bool GetAutoFit() const { return m_autoFit; }
    // The file name with its extension: the last component of the stored path.
    wxString GetFileTitle() const;
    // The name of the folder holding the file: the text between the last two separators.
    wxString GetCurrentFolder() const;

    void SetFileName(const wxString& fileName) { m_fileName = fileName; m_flags |= FLAG_FILE; }
    void SetFileExt(const wxString& fileExt) { m_fileExt = fileExt; m_flags |= FLAG_FILE; }
    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetScale(int scale) { m_scale = scale; m_flags |= FLAG_SCALE; }
    void SetOpacity(int opacity) { m_opacity = opacity; m_flags |= FLAG_OPACITY; }
    void SetXOffset(int offset) { m_xOffset = offset; m_flags |= FLAG_X_OFFSET; }
    void SetYOffset(int offset) { m_yOffset = offset; m_flags |= FLAG_Y_OFFSET; }
    void SetAutoFit(bool autoFit) { m_autoFit = autoFit; m_flags |= FLAG_AUTO_FIT; }

    void ClearFlag(unsigned int bits) { m_flags &= ~bits; }
    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "ImageProp": "Show", "Scale", "Opacity", "XOffset", "YOffset", "AutoFit", file name
    // "Text0", extension "Text1".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

private:
    wxString m_fileName;
    wxString m_fileExt;

public:
    unsigned int m_flags = PROPERTY_FLAGS_RESET;

private:
    // Set by the owner before use.
    bool m_show = false;
    bool m_autoFit = false;
    int m_scale = 100;
    int m_opacity = 100;
    int m_xOffset = 0;
    int m_yOffset = 0;
};
