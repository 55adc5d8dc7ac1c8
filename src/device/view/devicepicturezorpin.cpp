#include "devicepicturebuilder.h"

#include "actiondata.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "profiledata.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>

// The Zorpin picture: twelve keys between two columns of three knobs, and seven scene keys that
// switch between preconfigured scenes from a button profile of their own.

namespace {
ActionData sceneAction(const QString &actionId)
{
    ActionData action;
    action.coordinates = QStringLiteral("-1,-1");
    action.ActionID = actionId;
    action.Icon = QStringLiteral("btn_Qeltra-Zorpin");
    action.Name = QStringLiteral("Scene Shift");
    action.Settings = QJsonObject{{QStringLiteral("DeviceUUID"), QString()}, {QStringLiteral("ProfileUUID"), QString()}};
    action.State = 0;
    action.States = QJsonArray{QJsonObject{{QStringLiteral("Image"), QStringLiteral("Images/btn_switchProfile")}}};
    action.Controller = QStringLiteral("btn");
    action.SupportedInMultiActions = false;
    action.Tooltip = QStringLiteral("Switch to another preconfigured scenario");
    action.UUID = QStringLiteral("com.verrow.orvane.profile.rotate");
    return action;
}

QWidget *knobPanel(QWidget *parent, const char *style)
{
    auto *panel = new QWidget(parent);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setFixedSize(68, 228);
    panel->setStyleSheet(QString::fromLatin1(style));
    auto *box = new QVBoxLayout(panel);
    box->setAlignment(Qt::AlignCenter);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(16);
    return panel;
}
}

void DevicePictureBuilder::buildZorpin()
{
    QWidget *leftPanel = knobPanel(m_view, panelStyle());
    QWidget *rightPanel = knobPanel(m_view, panelStyle());
    auto *grid = new QGridLayout;
    grid->setSpacing(16);
    // Index row × 6 + position: position 0 a left knob, 1 to 4 keys, 5 a right knob.
    for (int row = 0; row < 3; ++row) {
        for (int position = 0; position < 6; ++position) {
            const int index = row * 6 + position;
            if (position == 0 || position == 5) {
                QWidget *panel = position == 0 ? leftPanel : rightPanel;
                panel->layout()->addWidget(indexKey(panel, index, 64, QStringLiteral("Knob")));
            } else {
                grid->addWidget(indexKey(m_view, index, 64), row, position - 1, Qt::AlignCenter);
            }
        }
    }
    const auto discColumn = [this] {
        auto *column = new QVBoxLayout;
        column->setAlignment(Qt::AlignCenter);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        for (int i = 0; i < 3; ++i) {
            column->addWidget(knobDisc(m_view));
            column->addStretch();
        }
        column->addStretch();
        return column;
    };
    QVBoxLayout *leftDiscs = discColumn();
    QVBoxLayout *rightDiscs = discColumn();

    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData buttons = store->createBtnProfile(m_model, QString());
    auto *sceneRow = new QHBoxLayout;
    sceneRow->setSpacing(32);
    for (int location = 20; location <= 26; ++location) {
        OVActionCanvasLabel *key = fixedKey(m_view, location, 32, QStringLiteral("btn"));
        key->setAcceptDrops(false);
        key->setActionData(sceneAction(store->getTheUniqueActionID()), false);
        key->setAcceptDrops(false);
        key->setCurrentProfileName(buttons.profileName);
        key->setCurrentProfilePath(buttons.profilePath);
        sceneRow->addWidget(key);
    }
    if (!buttons.isEmpty())
        m_view->updateActionData(store->getProfileData(buttons.profileName, buttons.profilePath), true);

    auto *keys = new QHBoxLayout;
    keys->setSpacing(16);
    keys->addWidget(leftPanel);
    keys->addLayout(grid);
    keys->addWidget(rightPanel);
    auto *column = new QVBoxLayout;
    column->setSpacing(64);
    column->addLayout(keys);
    column->addLayout(sceneRow);
    auto *row = new QHBoxLayout;
    row->setSpacing(32);
    row->addLayout(leftDiscs);
    row->addLayout(column);
    row->addLayout(rightDiscs);
    m_mainRow->addLayout(row);
}
