/*
 * Puts one action on key 0,0 of a real page, loads the page, opens the inspector panel over that
 * key and reads the action back from disk for the tests to compare. show() has to succeed before
 * the other methods are used, because they reach through the page and panel that it creates.
 */
#include "inspectorbench.h"

#include "ovprofilemanager.h"

#include <QJsonArray>
#include <QTest>

bool InspectorBench::show(const QString &actionUUID, const QJsonObject &settings, const QJsonArray &states,
                          const QJsonArray &items)
{
    // The old panel goes before its page, since it may still be showing one of that page's keys.
    m_panel.reset();
    m_page = std::make_unique<KeyPage>();
    const QJsonArray ownStates = states.isEmpty() ? QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}} : states;
    QJsonObject action{{"UUID", actionUUID},
                             {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
                             {"Name", actionUUID.section('.', -1)},
                             {"Settings", settings},
                             {"State", 0},
                             {"States", ownStates}};
    if (!items.isEmpty())
        action.insert("Actions", items);
    if (!m_page->create({{"0,0", action}}))
        return false;
    m_page->load();
    m_panel = std::make_unique<OVPropertyInspectorWidget>();
    m_panel->resize(700, 288);
    m_panel->show();
    if (!QTest::qWaitForWindowExposed(m_panel.get()))
        return false;
    m_panel->showActionPropertyInspectorWidget(key());
    return true;
}

QJsonObject InspectorBench::storedAction() const
{
    // Pending manifest writes are flushed first, so the read sees the latest edit.
    OVProfileManager::instance()->flushManifests();
    return m_page->actionOnDisk("0,0");
}

QJsonObject InspectorBench::storedSettings() const
{
    return storedAction().value("Settings").toObject();
}

void InspectorBench::selectItem(int row)
{
    m_panel->onShowMultiActionConfigWidget();
    const QString uuid = key()->getMultiActionItemData(row).value("UUID").toString();
    m_panel->onMultiActionCurrentItemChanged(row, uuid);
}
