/*
 * Vets a picked picture, settles which path and extension an image record is to hold, and keeps
 * that record and the panel's file and offset fields in step. ChooseBackgroundFile works through
 * readability, location, the question and the copy in that order and hands back a choice without
 * touching the record; TakeBackgroundFile then writes the choice to the record and the controls.
 * The folder settings belong to the caller and are changed through references. An empty result
 * means there is nothing to take.
 */
#include "panels/common/BackgroundFile.h"

#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/textctrl.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "archive/GlobalFunctions.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/common/QuestionDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/SettingsChangeEvent.h"
#include "items/art/GdiPlusBitmap.h"
#include "items/art/SVGImage.h"
#include "properties/PropertyImage.h"

namespace {

// Copies the file into the Backgrounds folder under its name without extension: asks before
// overwriting a file already there; a failed copy is reported. Whether the target now holds it.
bool CopyToBackgrounds(const wxString& picked, const wxString& name, const wxString& target)
{
    // Picked from the target itself (a file without extension in Backgrounds): nothing to copy,
    // and copying a file onto itself would empty it.
    if (wxFileName(picked).SameAs(wxFileName(target)))
        return true;
    // Also passed to wxCopyFile as its overwrite argument, so a file that appears at the target
    // after this test makes the copy fail instead of being replaced unasked.
    const bool exists = wxFileExists(target);
    if (exists) {
        const wxString text = name + _(" already exists. ") + _("Do you want to overwrite the current file?");
        if (wxMessageBox(text, "Confirm", wxYES_NO, nullptr) != wxYES)
            return false;
    }
    bool copied = false;
    {
        // the failure is reported below, not logged
        wxLogNull quiet;
        copied = wxCopyFile(picked, target, exists);
    }
    if (!copied)
        wxMessageBox(wxString::Format(_("%s could not be copied to %s."), picked, target), "Veltrana",
                     wxOK | wxICON_ERROR, nullptr);
    return copied;
}

} // namespace

bool CheckPictureFile(const wxString& path, PictureUse use)
{
    // The extension is compared in lower case: "Crest.SVG" imported as art goes to the SVG reader,
    // while the same file picked as a background goes to the raster loader. A drawing that fails
    // is not tried again as a raster.
    if (use == PictureUse::ArtImport && wxFileName(path).GetExt().Lower() == "svg") {
        SVGImage drawing;
        drawing.Load(path);
        if (!drawing.IsMissing())
            return true;
    } else {
        CGdiPlusBitmap picture;
        if (picture.Load(path) && picture.GetBitmap() != nullptr)
            return true;
    }
    const wxString undone =
        use == PictureUse::ArtImport ? _("The file was not imported.") : _("The picture was left as it was.");
    wxMessageBox(wxString::Format(_("The file %s cannot be used as a picture: it is cut short, damaged or in a "
                                    "format that cannot be read."),
                                  path) +
                     " " + undone,
                 "Veltrana", wxOK | wxICON_ERROR, nullptr);
    return false;
}

wxString BackgroundFileQuestion()
{
    return _("The file you selected is not in an Veltrana folder. Would you like Veltrana to copy the file?");
}

std::optional<BackgroundFileChoice> ChooseBackgroundFile(const wxString& picked, bool& askAboutFolder,
                                                         bool& copyToFolder, CQuestionDlg& question)
{
    // a picture the canvas or the landmass could only draw as missing is not taken
    if (!CheckPictureFile(picked))
        return std::nullopt;
    wxString name;
    wxString ext;
    // For "Old.Map.PNG" the split at the last dot gives the name "Old.Map" and, once lowered, the
    // extension "png".
    wxFileName::SplitPath(picked, nullptr, &name, &ext);
    ext.MakeLower();
    const BackgroundFileChoice inPlace{name, picked, ext};

    // an empty application path would hold every file
    const wxString application = GetApplicationPath();
    if (!application.empty() && picked.Contains(application))
        return inPlace;

    bool copy = copyToFolder;
    if (askAboutFolder) {
        question.SetMessageText(BackgroundFileQuestion());
        copy = question.ShowModal() == wxID_OK;
        // The tick counts whichever button closed the box: ticked with a refusal, it stores "do
        // not copy". The settings change here, before the copy, so they stay changed even when the
        // overwrite is then refused or the copy fails.
        if (question.GetAskCheck()) {
            askAboutFolder = false;
            copyToFolder = copy;
            wxCommandEvent told(UWM_ASK_ABOUT_FOLDER, 0);
            told.SetInt(copyToFolder ? 1 : 0);
            told.SetExtraLong(askAboutFolder ? 1 : 0);
            PostToMainFrame(told);
        }
    }
    if (!copy)
        return inPlace;
    const wxString target = GetVLTFolder(VLT_FOLDER_BACKGROUNDS) + name;
    if (!CopyToBackgrounds(picked, name, target))
        return std::nullopt;
    // The target is named without the picked file's extension, so that is carried along
    // separately.
    return BackgroundFileChoice{name, target, ext};
}

void ShowBackgroundSwitched(CPropertyImage& image, wxTextCtrl* fileName, bool on, const wxString& defaultName,
                            const wxString& defaultExt)
{
    if (!on) {
        // ChangeValue sends no text event, so blanking the field does not look like typing;
        // SetValue in TakeBackgroundFile does send one.
        fileName->ChangeValue(wxEmptyString);
        return;
    }
    if (image.GetFileName().empty()) {
        image.SetFileName(GetVLTFolder(VLT_FOLDER_BACKGROUNDS) + defaultName + defaultExt);
        image.SetFileExt(defaultExt);
        fileName->ChangeValue(defaultName + defaultExt);
    } else {
        fileName->ChangeValue(image.GetFileTitle());
    }
}

void TakeBackgroundFile(CPropertyImage& image, wxTextCtrl* fileName, wxFilePickerCtrl* picker,
                        const BackgroundFileChoice& chosen)
{
    fileName->SetValue(chosen.name);
    picker->SetPath(chosen.name);
    image.SetFileName(chosen.path);
    image.SetFileExt(chosen.ext);
}

bool TakeBackgroundOffset(CPropertyImage& image, bool x, const wxString& text)
{
    // With 12 stored and its bit set, typing 12 returns false and leaves the record untouched;
    // with the bit clear the same 12 is stored and true comes back.
    const int value = TypedInt(text);
    const unsigned int bit = x ? CPropertyImage::FLAG_X_OFFSET : CPropertyImage::FLAG_Y_OFFSET;
    // the stored value again changes nothing, but where its bit is clear it is a change
    if (value == (x ? image.GetXOffset() : image.GetYOffset()) && image.IsEditingAllowed(bit))
        return false;
    if (x)
        image.SetXOffset(value);
    else
        image.SetYOffset(value);
    return true;
}

wxString BackgroundOffsetText(const CPropertyImage& image, bool x)
{
    return wxString::Format("%d px", x ? image.GetXOffset() : image.GetYOffset());
}
