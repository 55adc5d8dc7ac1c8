#pragma once

#include "keypage.h"
#include "ovpropertyinspectorwidget.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

// A panel over a real key of a page on disk: the key holds one action with the given settings and is
// shown in the panel as a click on the canvas shows it.
class InspectorBench
{
public:
    // The action at key 0,0; false when the page could not be made.
    bool show(const QString &actionUUID, const QJsonObject &settings, const QJsonArray &states = {},
              const QJsonArray &items = {});
    // The multi-action editor opened on the key with its item at row selected.
    void selectItem(int row);
    OVActionCanvasLabel *key() const { return m_page->key(0, 0); }
    OVPropertyInspectorWidget *panel() const { return m_panel.get(); }
    // The action's Settings as written to the profile's manifest.
    QJsonObject storedSettings() const;
    QJsonObject storedAction() const;
    template<typename T>
    T *find(const QString &name) const
    {
        return m_panel->findChild<T *>(name);
    }

private:
    std::unique_ptr<KeyPage> m_page;
    std::unique_ptr<OVPropertyInspectorWidget> m_panel;
};
