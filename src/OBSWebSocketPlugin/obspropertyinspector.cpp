#include "obspropertyinspector.h"

#include "obsconnectinfowindow.h"
#include "obsconnection.h"
#include "obsdropdownselectbutton.h"
#include "obssettingsrename.h"
#include "obstext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const viewButtonStyle =
        "QPushButton { background-color: rgb(61, 61, 61); border: 1px solid rgb(122, 122, 122); color: rgb(230, 230, "
        "230); }QPushButton:hover { background-color: rgb(71, 71, 71); }";

QHBoxLayout *row()
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
}

OBSPropertyInspector::OBSPropertyInspector(OBSConnection *connection, QWidget *parent)
    : QWidget(parent)
    , m_connection(connection)
    , m_connectInfoWindow(new OBSConnectInfoWindow(connection))
    , statusCaptionLabel(caption("Status_", "状态：", this))
    , viewConnectInfoButton(new QPushButton(obsText("ViewConnectInfo", "查看连接信息"), this))
    , connectionStateLabel(new QLabel(obsText("NotConnectWithOBS", "未与 OBS Studio 建立连接"), this))
    , selectionWidget(new QWidget(this))
    , sceneCollectionCaptionLabel(caption("SceneCollection_", "场景集合：", selectionWidget))
    , sceneCollectionNameLabel(new QLabel(selectionWidget))
    , sceneCaptionLabel(caption("Scene_", "场景：", selectionWidget))
    , sceneSelectButton(dropDown())
    , sourceCaptionLabel(caption("Source_", "来源：", selectionWidget))
    , sourceSelectButton(dropDown())
    , mixerSourceSelectButton(dropDown())
{
    setObjectName(QStringLiteral("obsPropertyInspector"));
    viewConnectInfoButton->setObjectName(QStringLiteral("obsViewConnectInfo"));
    viewConnectInfoButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewConnectInfoButton->setFixedHeight(24);
    viewConnectInfoButton->setToolTip(obsText("ViewConnectInfoToolTips", "查看与 OBS Studio 连接的相关信息"));
    viewConnectInfoButton->setStyleSheet(QLatin1String(viewButtonStyle));
    connectionStateLabel->setObjectName(QStringLiteral("obsConnectionState"));
    connectionStateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connectionStateLabel->setWordWrap(true);
    sceneCollectionNameLabel->setObjectName(QStringLiteral("obsSceneCollectionName"));
    sceneCollectionNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sceneCollectionNameLabel->setFixedHeight(24);
    sceneCollectionNameLabel->setWordWrap(true);
    sceneSelectButton->setObjectName(QStringLiteral("obsSceneSelect"));
    sourceSelectButton->setObjectName(QStringLiteral("obsSourceSelect"));
    mixerSourceSelectButton->setObjectName(QStringLiteral("obsMixerSourceSelect"));

    auto *status = row();
    status->addWidget(statusCaptionLabel);
    status->addWidget(viewConnectInfoButton);
    auto *sceneCollection = row();
    sceneCollection->addWidget(sceneCollectionCaptionLabel);
    sceneCollection->addWidget(sceneCollectionNameLabel, 1);
    auto *scene = row();
    scene->addWidget(sceneCaptionLabel);
    scene->addWidget(sceneSelectButton);
    auto *source = row();
    source->addWidget(sourceCaptionLabel);
    source->addWidget(sourceSelectButton);
    source->addWidget(mixerSourceSelectButton);
    selectionWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *selection = new QVBoxLayout(selectionWidget);
    selection->setContentsMargins(0, 0, 0, 0);
    selection->addLayout(sceneCollection);
    selection->addLayout(scene);
    selection->addLayout(source);
    selectionWidget->hide();
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    rows->addLayout(status);
    rows->addWidget(selectionWidget);
    rows->addWidget(connectionStateLabel);

    connect(viewConnectInfoButton, &QPushButton::clicked, this, &OBSPropertyInspector::showConnectInformation);
    connect(sceneSelectButton, &OBSDropDownSelectButton::selectChange, this, &OBSPropertyInspector::onSelectOBSScene);
    connect(sourceSelectButton, &OBSDropDownSelectButton::selectChange, this,
            &OBSPropertyInspector::onSelectOBSSceneItem);
    connect(mixerSourceSelectButton, &OBSDropDownSelectButton::selectChange, this,
            &OBSPropertyInspector::onSelectOBSMixerSource);
    OBSWebSocketClient *client = connection->client();
    connect(client, &OBSWebSocketClient::sigConnectStateChanged, this, &OBSPropertyInspector::onConnectStateChanged);
    OBSSceneCache *scenes = connection->sceneCache();
    connect(scenes, &OBSSceneCache::scenesChanged, this, &OBSPropertyInspector::updateSceneList);
    connect(scenes, &OBSSceneCache::sceneItemsChanged, this, &OBSPropertyInspector::onSceneItemsChanged);
    connect(scenes, &OBSSceneCache::sceneCollectionChanged, this,
            &OBSPropertyInspector::onCurrentSceneCollectionChanged);
    connect(scenes, &OBSSceneCache::sceneRenamed, this, &OBSPropertyInspector::onSceneRenamed);
    OBSInputCache *inputs = connection->inputCache();
    connect(inputs, &OBSInputCache::inputsChanged, this, &OBSPropertyInspector::updateInputList);
    connect(inputs, &OBSInputCache::inputRenamed, this, &OBSPropertyInspector::onInputRenamed);
    onConnectStateChanged(client->isConnected());
    updateSceneList();
    updateInputList();
}

OBSPropertyInspector::~OBSPropertyInspector()
{
    m_connectInfoWindow->close();
    m_connectInfoWindow->deleteLater();
}

bool OBSPropertyInspector::alreadySetServerInfo() const
{
    return m_connection->isConfigured();
}

QLabel *OBSPropertyInspector::caption(const char *key, const char *fallback, QWidget *parent)
{
    auto *label = new QLabel(obsText(key, fallback), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedSize(80, 24);
    label->setWordWrap(true);
    return label;
}

OBSDropDownSelectButton *OBSPropertyInspector::dropDown()
{
    auto *button = new OBSDropDownSelectButton(selectionWidget);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(24);
    return button;
}

void OBSPropertyInspector::showConnectInformation()
{
    m_connectInfoWindow->showConnectInformation();
}

bool OBSPropertyInspector::shows(const char *name) const
{
    return currentActionUUID == OBSKeyActions::actionUUID(name);
}

void OBSPropertyInspector::updatePropertyInspectorDisplay(const QString &actionUUID, const QString &context,
                                                          const QJsonObject &settings)
{
    currentActionUUID = actionUUID;
    currentContext = context;
    currentSettings = settings;
    const QList<QWidget *> rows{sceneCollectionCaptionLabel, sceneCollectionNameLabel, sceneCaptionLabel,
                                sceneSelectButton,           sourceCaptionLabel,       sourceSelectButton,
                                mixerSourceSelectButton};
    for (QWidget *widget : rows)
        widget->hide();
    const bool scene = shows("scene");
    const bool source = shows("source");
    const bool mixer = shows("mixeraudio");
    if (scene || source || mixer) {
        sceneCollectionCaptionLabel->show();
        sceneCollectionNameLabel->show();
    }
    if (scene || source) {
        sceneCaptionLabel->show();
        sceneSelectButton->setText(settings.value("scene").toString());
        sceneSelectButton->show();
    }
    if (source) {
        sourceCaptionLabel->show();
        sourceSelectButton->setText(settings.value("sourceId").toString());
        sourceSelectButton->show();
        if (obsConnected)
            updateSourceList(sceneSelectButton->text());
    }
    if (mixer) {
        sourceCaptionLabel->show();
        mixerSourceSelectButton->setText(settings.value("mixerSourceId").toString());
        mixerSourceSelectButton->show();
    }
    adjustSize();
}

void OBSPropertyInspector::hideEvent(QHideEvent *event)
{
    currentActionUUID.clear();
    currentContext.clear();
    currentSettings = QJsonObject();
    QWidget::hideEvent(event);
}

void OBSPropertyInspector::onConnectStateChanged(bool isConnected)
{
    obsConnected = isConnected;
    connectionStateLabel->setText(isConnected ? obsText("ConnectWithOBS", "已与 OBS Studio 建立连接")
                                              : obsText("NotConnectWithOBS", "未与 OBS Studio 建立连接"));
    selectionWidget->setVisible(isConnected);
}

void OBSPropertyInspector::storeChoice(const QJsonObject &changes, const QStringList &registeredAs)
{
    currentSettings.insert("sceneCollection", m_connection->sceneCache()->currentSceneCollection());
    for (auto it = changes.begin(); it != changes.end(); ++it)
        currentSettings.insert(it.key(), it.value());
    emit sigSetSettings(currentContext, currentSettings);
    if (registeredAs.contains(currentActionUUID))
        m_connection->keyActions()->updateSettings(currentActionUUID, currentContext, currentSettings);
}

void OBSPropertyInspector::onSelectOBSScene(const QString &text)
{
    sourceSelectButton->setText(QString());
    updateSourceList(text);
    // An earlier source stays in the settings until another one is chosen.
    storeChoice({{"scene", text}}, {OBSKeyActions::actionUUID("scene"), OBSKeyActions::actionUUID("source")});
}

void OBSPropertyInspector::onSelectOBSSceneItem(const QString &text)
{
    storeChoice({{"scene", sceneSelectButton->text()}, {"sourceId", text}}, {OBSKeyActions::actionUUID("source")});
}

void OBSPropertyInspector::onSelectOBSMixerSource(const QString &text)
{
    storeChoice({{"mixerSourceId", text}}, {OBSKeyActions::actionUUID("mixeraudio")});
}

void OBSPropertyInspector::updateSceneList()
{
    sceneSelectButton->clearOBSOperation();
    sceneSelectButton->insertOBSOperation(m_connection->sceneCache()->sceneNames());
}

void OBSPropertyInspector::updateSourceList(const QString &sceneName)
{
    sourceSelectButton->clearOBSOperation();
    sourceSelectButton->insertOBSOperation(m_connection->sceneCache()->sourceNames(sceneName));
}

void OBSPropertyInspector::onSceneItemsChanged(const QString &sceneName)
{
    if (sceneName.isEmpty() || sceneName == sceneSelectButton->text())
        updateSourceList(sceneSelectButton->text());
}

void OBSPropertyInspector::updateInputList()
{
    mixerSourceSelectButton->clearOBSOperation();
    mixerSourceSelectButton->insertOBSOperation(m_connection->inputCache()->audioInputNames());
    updateSourceList(sceneSelectButton->text());
}

void OBSPropertyInspector::onCurrentSceneCollectionChanged(const QString &sceneCollection)
{
    sceneCollectionNameLabel->setText(sceneCollection);
}

void OBSPropertyInspector::onSceneRenamed(const QString &oldName, const QString &newName, bool isScene)
{
    // The shown key's stored settings follow through its registered entry.
    OBSSettingsRename::sceneRenamed(currentActionUUID, currentSettings, oldName, newName, isScene);
    if (isScene && sceneSelectButton->text() == oldName)
        sceneSelectButton->setText(newName);
    if (sourceSelectButton->text() == oldName)
        sourceSelectButton->setText(newName);
    updateSourceList(sceneSelectButton->text());
}

void OBSPropertyInspector::onInputRenamed(const QString &oldName, const QString &newName)
{
    OBSSettingsRename::inputRenamed(currentActionUUID, currentSettings, oldName, newName);
    if (mixerSourceSelectButton->text() == oldName)
        mixerSourceSelectButton->setText(newName);
    if (sourceSelectButton->text() == oldName)
        sourceSelectButton->setText(newName);
    updateSourceList(sceneSelectButton->text());
}
