#pragma once
// The background image file of the panels that place a picture under their area (the canvas,
// landmasses): where a picked file is taken from. A file inside the application path is used in
// place; any other is used in place or copied into the Backgrounds data folder (under its name
// without extension), as the panel's two folder settings say or as the user answers the panel's
// question box, whose "Don't ask this again" changes the settings and tells the main frame.
//
// A file that cannot be read as a picture (cut short, damaged, of no picture format) is refused
// first, in a "Veltrana" box, and nothing is taken or copied.
//
// A copy never overwrites without asking: the overwrite question comes only when a file is
// already at the target, and a copy that fails is reported in a "Veltrana" box with nothing
// taken. The panel takes the answer into its record (SetNewBackgroundFile) and sends the record
// whether or not a file was taken.
#include <optional>
#include <wx/string.h>

class CPropertyImage;
class CQuestionDlg;
class wxFilePickerCtrl;
class wxTextCtrl;

// The file a panel takes: the name it shows (the file's name without extension), the path it
// stores and the extension it stores (lower case, without its dot).
struct BackgroundFileChoice {
    wxString name;
    wxString path;
    wxString ext;
};

// What a picture file is checked for: a background is drawn as a raster image only; artwork
// imported into the art folders may also be an ".svg" drawing, which is read as one.
enum class PictureUse
{
    Background,
    ArtImport
};

// Whether the file reads as a picture; when it does not (cut short, damaged, of no picture
// format) the user is told so in a "Veltrana" box naming the file and what was left undone.
bool CheckPictureFile(const wxString& path, PictureUse use = PictureUse::Background);

// The question asked before a file outside the application path is used.
wxString BackgroundFileQuestion();

// Decides what the panel takes for the picked file. askAboutFolder and copyToFolder are the
// panel's settings, changed by a "Don't ask this again" answer (which also posts
// UWM_ASK_ABOUT_FOLDER to the main frame, when there is one: the copy flag as its integer, the ask
// flag as its extra long). question is the panel's own box, shown modal when asking. Nothing when
// no file is taken (no picture, the overwrite refused, a failed copy).
std::optional<BackgroundFileChoice> ChooseBackgroundFile(const wxString& picked, bool& askAboutFolder,
                                                         bool& copyToFolder, CQuestionDlg& question);

// The image section switched: off blanks the file field (the path stays in the record); on, an
// image without a file takes the panel's default picture (defaultName with defaultExt, in the
// Backgrounds data folder), and the field shows the file's title.
void ShowBackgroundSwitched(CPropertyImage& image, wxTextCtrl* fileName, bool on, const wxString& defaultName,
                            const wxString& defaultExt);
// Takes a chosen file into the image and shows it in the field and the picker.
void TakeBackgroundFile(CPropertyImage& image, wxTextCtrl* fileName, wxFilePickerCtrl* picker,
                        const BackgroundFileChoice& chosen);

// A typed image offset (x or y): the number at the text's start taken into the image, where it
// differs from the stored value or the offset's bit is clear. Whether it was taken.
bool TakeBackgroundOffset(CPropertyImage& image, bool x, const wxString& text);
// The offset as its field shows it after the field is left: "%d px".
wxString BackgroundOffsetText(const CPropertyImage& image, bool x);
