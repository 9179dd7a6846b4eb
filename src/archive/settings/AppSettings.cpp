/*
 * Loads, saves and resets the two preference records in the configuration store, one key per
 * field. Small typed readers check what is stored before they touch a field, so a record built
 * with its defaults and passed to ReadAppSettings comes back with only the acceptable stored
 * values laid over them. WriteAppSettings uses the same key names, so a key renamed or added on
 * one side has to follow on the other. All three public functions move the store's current path
 * and leave it at the root.
 */
#include "archive/settings/AppSettings.h"
#include "archive/settings/AdvancedSettings.h"
#include <wx/config.h>
#include <wx/datetime.h>
#include <climits>
#include <cmath>

// The header's extern declaration is what makes this constant visible to other files, since a
// const object at namespace scope is otherwise private to its own. The leading slash makes the
// path absolute, so it works from whatever path is current.
const char* const kSettingsGroup = "/Settings";

CAppSettings::CAppSettings()
{
    // The date is fetched once so that day, month and year belong to the same day even around
    // midnight. Months count from zero: 15 March 2024 gives 15, 2 and 2024.
    const wxDateTime today = wxDateTime::Today();
    lastUpdateDay = today.GetDay();
    lastUpdateMonth = static_cast<int>(today.GetMonth());
    lastUpdateYear = today.GetYear();
}

namespace {

// An integer key that is present, is a number and fits a 32-bit int.
bool ReadInt(wxConfigBase& config, const char* key, int& value)
{
    // The number goes through a local, so the caller's variable is untouched on every failure. The
    // limits matter where long has 64 bits: 3000000000 is refused there instead of being cut down
    // to some other int.
    long stored = 0;
    if (!config.Read(key, &stored) || stored < INT_MIN || stored > INT_MAX)
        return false;
    value = static_cast<int>(stored);
    return true;
}

// An integer key accepted only within [low, high]; anything else keeps the field's value.
template <class T>
void ReadRanged(wxConfigBase& config, const char* key, T& field, int low, int high)
{
    // The cast comes after the range test, so an enum field cannot receive a number outside its
    // limits: 7 stored for "App Theme" leaves the theme as it was.
    int value = 0;
    if (ReadInt(config, key, value) && value >= low && value <= high)
        field = static_cast<T>(value);
}

void ReadAny(wxConfigBase& config, const char* key, int& field)
{
    // The result can be dropped because ReadInt does not change the field when it fails.
    ReadInt(config, key, field);
}

// A flag stored as an integer: any non-zero number is true.
void ReadFlag(wxConfigBase& config, const char* key, bool& field)
{
    int value = 0;
    if (ReadInt(config, key, value))
        field = value != 0;
}

void ReadBool(wxConfigBase& config, const char* key, bool& field)
{
    // Uses the store's own bool overload, as the writer does for the same three keys, where
    // ReadFlag works with integers.
    bool value = field;
    if (config.Read(key, &value))
        field = value;
}

// The reduce-points range is stored as ten times the value, truncated. A value that cannot be
// converted (not finite, or beyond an int) stores the default instead.
long ReducePointsToStored(double range)
{
    // The bounds lie one beyond the int limits because truncation follows: 2147483647.5 still
    // becomes 2147483647. A range of 2.57 scales to 25.7, is stored as 25 and reads back as 2.5.
    const double scaled = range * 10.0;
    if (!std::isfinite(scaled) || scaled <= static_cast<double>(INT_MIN) - 1.0 ||
        scaled >= static_cast<double>(INT_MAX) + 1.0)
        return static_cast<long>(CAdvancedSettings().reducePointsRange * 10.0);
    return static_cast<long>(scaled);   // truncation toward zero
}

void WriteFlag(wxConfigBase& config, const char* key, bool value)
{
    config.Write(key, value ? 1L : 0L);
}

} // namespace

void ReadAppSettings(wxConfigBase& config, CAppSettings& s, CAdvancedSettings& a)
{
    config.SetPath(kSettingsGroup);

    // The limits are written out by hand. A new enumerator or mode needs its upper limit raised
    // here, or its stored value is ignored on the next start.
    ReadRanged(config, "Preview Mode", s.previewMode, 0, 1);
    ReadRanged(config, "Zoom Mode", s.zoomMode, 0, 1);
    ReadRanged(config, "Preview Quality", s.previewQuality, 0, 3);
    ReadRanged(config, "App Theme", s.appTheme, 0, 1);
    ReadRanged(config, "App Color", s.appColor, 0, 1);
    ReadRanged(config, "App Language", s.appLanguage, 0, 3);
    ReadFlag(config, "Hide Tips", s.hideTips);
    ReadFlag(config, "Tutorial Mode", s.tutorialMode);
    ReadFlag(config, "Show Startup", s.showStartup);
    ReadFlag(config, "Ask About Folder", s.askAboutFolder);
    ReadFlag(config, "Copy To Folder", s.copyToFolder);
    ReadFlag(config, "Auto Reduce Points", s.autoReducePoints);
    ReadFlag(config, "Export Visibility", s.exportVisibility);
    ReadFlag(config, "Auto Update", s.autoUpdate);
    ReadRanged(config, "Menu and Tool UI Size", s.menuToolUISize, 0, 2);
    ReadRanged(config, "Feature UI Size", s.featureUISize, 0, 2);
    ReadRanged(config, "Preset UI Size", s.presetUISize, 0, 2);
    ReadAny(config, "Last Update Day", s.lastUpdateDay);
    ReadAny(config, "Last Update Month", s.lastUpdateMonth);
    ReadAny(config, "Last Update Year", s.lastUpdateYear);
    ReadFlag(config, "Confirm Color Delete", s.confirmColorDelete);
    ReadFlag(config, "Confirm Palette Delete", s.confirmPaletteDelete);

    ReadRanged(config, "Auto Save Time", a.autoSaveTime,
               CAdvancedSettings::kMinAutoSaveTime, CAdvancedSettings::kMaxAutoSaveTime);
    ReadRanged(config, "Undo Redo Depth", a.undoRedoDepth,
               CAdvancedSettings::kMinUndoRedoDepth, CAdvancedSettings::kMaxUndoRedoDepth);
    ReadRanged(config, "Scroll Rate", a.scrollRate,
               CAdvancedSettings::kMinScrollRate, CAdvancedSettings::kMaxScrollRate);
    int reduce = 0;
    // Undoes the scaling of ReducePointsToStored: 25 becomes 2.5. Dividing by 10.0 and not 10
    // keeps the fraction.
    if (ReadInt(config, "Reduce Points Range", reduce))
        a.reducePointsRange = reduce / 10.0;
    ReadBool(config, "Center Zoomed Out", a.centerZoomedOut);
    ReadBool(config, "Save Feature Tool Rotation", a.saveFeatureToolRotation);
    ReadRanged(config, "Arrow Move Speed", a.arrowMoveSpeed,
               CAdvancedSettings::kMinArrowMoveSpeed, CAdvancedSettings::kMaxArrowMoveSpeed);
    // the path is taken as stored: no expansion of "$NAME" or "%NAME%" in it
    const bool expanding = config.IsExpandingEnvVars();
    config.SetExpandEnvVars(false);
    wxString path;
    if (config.Read("Auto Save Path", &path))
        a.autoSavePath = path;
    // The switch belongs to the store, not to this call, so its earlier state is put back for
    // other readers.
    config.SetExpandEnvVars(expanding);
    ReadBool(config, "Use Default Save Path", a.useDefaultSavePath);

    config.SetPath("/");
}

void WriteAppSettings(wxConfigBase& config, const CAppSettings& s, const CAdvancedSettings& a)
{
    config.SetPath(kSettingsGroup);

    // Nothing is range-checked on writing; an out-of-range value is stored but then skipped by
    // ReadAppSettings. The casts select the long overload for int and enum fields alike.
    config.Write("Preview Mode", static_cast<long>(s.previewMode));
    config.Write("Zoom Mode", static_cast<long>(s.zoomMode));
    config.Write("Preview Quality", static_cast<long>(s.previewQuality));
    config.Write("App Theme", static_cast<long>(s.appTheme));
    config.Write("App Color", static_cast<long>(s.appColor));
    config.Write("App Language", static_cast<long>(s.appLanguage));
    WriteFlag(config, "Hide Tips", s.hideTips);
    WriteFlag(config, "Tutorial Mode", s.tutorialMode);
    WriteFlag(config, "Show Startup", s.showStartup);
    WriteFlag(config, "Ask About Folder", s.askAboutFolder);
    WriteFlag(config, "Copy To Folder", s.copyToFolder);
    WriteFlag(config, "Auto Reduce Points", s.autoReducePoints);
    WriteFlag(config, "Export Visibility", s.exportVisibility);
    WriteFlag(config, "Auto Update", s.autoUpdate);
    config.Write("Menu and Tool UI Size", static_cast<long>(s.menuToolUISize));
    config.Write("Feature UI Size", static_cast<long>(s.featureUISize));
    config.Write("Preset UI Size", static_cast<long>(s.presetUISize));
    config.Write("Last Update Day", static_cast<long>(s.lastUpdateDay));
    config.Write("Last Update Month", static_cast<long>(s.lastUpdateMonth));
    config.Write("Last Update Year", static_cast<long>(s.lastUpdateYear));
    WriteFlag(config, "Confirm Color Delete", s.confirmColorDelete);
    WriteFlag(config, "Confirm Palette Delete", s.confirmPaletteDelete);

    config.Write("Auto Save Time", static_cast<long>(a.autoSaveTime));
    config.Write("Undo Redo Depth", static_cast<long>(a.undoRedoDepth));
    config.Write("Scroll Rate", static_cast<long>(a.scrollRate));
    config.Write("Reduce Points Range", ReducePointsToStored(a.reducePointsRange));
    config.Write("Arrow Move Speed", static_cast<long>(a.arrowMoveSpeed));
    config.Write("Center Zoomed Out", a.centerZoomedOut);
    config.Write("Save Feature Tool Rotation", a.saveFeatureToolRotation);
    config.Write("Auto Save Path", a.autoSavePath);
    config.Write("Use Default Save Path", a.useDefaultSavePath);

    config.SetPath("/");
}

void DeleteAppSettings(wxConfigBase& config)
{
    // Leaves the group before deleting it. Records already in memory keep their values, so a
    // caller that wants the defaults must also construct new ones.
    config.SetPath("/");
    config.DeleteGroup(kSettingsGroup);
}
