#pragma once
// The user's preferences and their keys in the configuration store.
//
// Both CAppSettings and CAdvancedSettings are kept under the group "/Settings" of the toolkit's
// configuration store (31 keys). A key that is missing, holds something that is not a number, or
// holds a value outside the field's accepted range leaves the field at its default, silently.
#include <wx/string.h>

class wxConfigBase;
class CAdvancedSettings;

// Colour theme of the interface.
enum AppColorTheme : int {
    APP_THEME_LIGHT = 0,
    APP_THEME_DARK = 1
};

// Colour temperature of button images.
enum AppColorTemp : int {
    APP_COLOR_COOL = 0,   // the "Blue" image set
    APP_COLOR_WARM = 1    // the "Orange" image set
};

// Size of interface images and previews.
enum UISize : int {
    UI_SIZE_SMALL = 0,
    UI_SIZE_MEDIUM = 1,   // image suffix "MD"
    UI_SIZE_LARGE = 2     // image suffix "LG"
};

// The preferences record, copied by value between the main frame, views and dialogs.
class CAppSettings
{
public:
    // The defaults, with today's local date as the date of the last update check.
    CAppSettings();

    int previewMode = 1;                  // 0 or 1
    int zoomMode = 0;                     // 0 or 1
    int previewQuality = 2;               // drawing quality 0 (lowest) to 3 (highest)
    AppColorTheme appTheme = APP_THEME_LIGHT;
    AppColorTemp appColor = APP_COLOR_COOL;
    int appLanguage = 0;                  // 0 English, 1 Spanish, 2 German, 3 French
    UISize menuToolUISize = UI_SIZE_SMALL;
    UISize featureUISize = UI_SIZE_MEDIUM;
    UISize presetUISize = UI_SIZE_LARGE;
    int lastUpdateDay = 1;                // 1 to 31
    int lastUpdateMonth = 0;              // 0 (January) to 11
    int lastUpdateYear = 0;
    int angleSnapStep = 45;               // degrees; lives only while the program runs
    bool angleSnap = false;               // lives only while the program runs
    bool hideTips = false;
    bool tutorialMode = false;
    bool showStartup = true;
    bool askAboutFolder = true;
    bool copyToFolder = false;
    bool autoReducePoints = true;
    bool exportVisibility = true;
    bool autoUpdate = true;
    bool confirmColorDelete = true;
    bool confirmPaletteDelete = true;
};

// The group that holds every preference.
extern const char* const kSettingsGroup;     // "/Settings"

// Reads every key of "/Settings" into the two records, using each field's current value as its
// default, then sets the configuration path back to "/". The angle snap fields are not read.
void ReadAppSettings(wxConfigBase& config, CAppSettings& settings, CAdvancedSettings& advanced);

// Writes every key of "/Settings" from the two records, then sets the path back to "/".
// The angle snap fields are not written.
void WriteAppSettings(wxConfigBase& config, const CAppSettings& settings, const CAdvancedSettings& advanced);

// Deletes the whole "/Settings" group (the reset to defaults).
void DeleteAppSettings(wxConfigBase& config);
