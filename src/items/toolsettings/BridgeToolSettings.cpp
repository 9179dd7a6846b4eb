#include "items/toolsettings/BridgeToolSettings.h"

#include "archive/settings/Defaults.h"

namespace {

// The factory values, read once: every bridge holds a record.
const CToolSettings& FactoryBridgeSettings()
{
    static const CToolSettings factory = [] {
        CToolSettings s;
        const CDefaults d;
        s.PenType = static_cast<MapPenType>(d.bridgeToolPenType);
        s.Merge = d.bridgeToolMerge;
        return s;
    }();
    return factory;
}

} // namespace

CBridgeToolSettings::CBridgeToolSettings() : CToolSettings(FactoryBridgeSettings()) {}
