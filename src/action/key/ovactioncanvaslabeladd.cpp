#include "ovactioncanvaslabel.h"

#include "builtinactiondefaults.h"
#include "keyadding.h"

// Putting an action on a key: forwarded to the key's adding part.

bool OVActionCanvasLabel::fillFolderSettings(ActionData &action) { return m_adding->fillFolderSettings(action); }

void OVActionCanvasLabel::AddAction(ActionData action) { m_adding->add(std::move(action)); }

bool OVActionCanvasLabel::AddActionFromJson(const QString &, const QString &, const QString &customImagePath,
                                            const QString &stateImagePath, int keyCode, bool showInspector)
{
    return m_adding->addHotkey(customImagePath, stateImagePath, keyCode, showInspector);
}

QJsonObject OVActionCanvasLabel::defaultHotkeyEntry(int keyCode)
{
    return BuiltInActionDefaults::defaultHotkeyEntry(keyCode);
}
