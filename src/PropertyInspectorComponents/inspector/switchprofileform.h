#pragma once

#include "inspectorform.h"
#include "profileinformation.h"

#include <QList>
#include <QPointer>

#include <functional>

class OVBaseSelectButton;
class OVDevice;
class QLabel;
class QWidget;

// The switch-profile action's form: the target scene (previous, next or a listed one) of the key's
// device or of a stored one, and the page it opens.
class SwitchProfileForm : public InspectorForm
{
    Q_OBJECT
public:
    // shownProfiles: the scenes of the current device as the scene panel lists them.
    SwitchProfileForm(InspectorFormHost *host, std::function<QList<ProfileInformation>()> shownProfiles,
                      QWidget *parent);

    // The main window's connected devices, listed after the stored device.
    void setConnectedDevices(std::function<QList<QPointer<OVDevice>>()> connectedDevices);

    void fill(OVActionCanvasLabel *key) override;
    // The scenes of a device that a selector lists: "Keyboard" is never one on families 9 and 14.
    static bool listsScene(const QString &model, const ProfileInformation &profile);

private:
    // The scenes the device selector's choice stands for, and its model.
    QList<ProfileInformation> candidates(QString *model) const;
    // Rebuilds the scene selector; the index of the scene whose folder holds profileUUID, -1 when none.
    int listScenes(const QList<ProfileInformation> &profiles, const QString &model, const QString &profileUUID);
    void listPages(const QString &profileName, const QString &profilePath, int selected, int minimum);
    void onSwitchProfileItemChanged(int newItemIndex);
    void onSwitchDeviceItemChanged(int newItemIndex);
    void onPageIndexChanged(int newPageIndex);

    std::function<QList<ProfileInformation>()> m_shownProfiles;
    std::function<QList<QPointer<OVDevice>>()> m_connectedDevices;
    QWidget *m_sceneRow;
    QWidget *m_pageRow;
    OVBaseSelectButton *m_device;
    OVBaseSelectButton *m_scene;
    OVBaseSelectButton *m_page;
    QLabel *m_knobTip;
    QList<ProfileInformation> m_listed; // the scenes of the scene selector, from index 3 on
};
