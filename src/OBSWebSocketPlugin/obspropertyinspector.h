#pragma once

#include <QJsonObject>
#include <QString>
#include <QWidget>

class OBSConnectInfoWindow;
class OBSConnection;
class OBSDropDownSelectButton;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The settings form of the OBS keys: the connection state with the way to the connection window,
// and for scene, source and audio keys the lists to pick them from. Knows a key only by its action
// identifier, context and settings; a choice goes back as sigSetSettings.
class OBSPropertyInspector : public QWidget
{
    Q_OBJECT
public:
    OBSPropertyInspector(OBSConnection *connection, QWidget *parent = nullptr);
    ~OBSPropertyInspector() override;

    // Whether a connection with the stored server was ever identified.
    bool alreadySetServerInfo() const;
    void updatePropertyInspectorDisplay(const QString &actionUUID, const QString &context, const QJsonObject &settings);
    OBSConnectInfoWindow *connectInfoWindow() const { return m_connectInfoWindow; }

public slots:
    void showConnectInformation();

signals:
    void sigSetSettings(const QString &context, const QJsonObject &settings);

protected:
    void hideEvent(QHideEvent *event) override;

private slots:
    void onConnectStateChanged(bool isConnected);
    void onSelectOBSScene(const QString &text);
    void onSelectOBSSceneItem(const QString &text);
    void onSelectOBSMixerSource(const QString &text);
    void updateSceneList();
    void onSceneItemsChanged(const QString &sceneName);
    void updateInputList();
    void onCurrentSceneCollectionChanged(const QString &sceneCollection);
    void onSceneRenamed(const QString &oldName, const QString &newName, bool isScene);
    void onInputRenamed(const QString &oldName, const QString &newName);

private:
    QLabel *caption(const char *key, const char *fallback, QWidget *parent);
    OBSDropDownSelectButton *dropDown();
    void updateSourceList(const QString &sceneName);
    // Writes the choice into the shown key's settings and hands them on.
    void storeChoice(const QJsonObject &changes, const QStringList &registeredAs);
    bool shows(const char *name) const;

    OBSConnection *m_connection;
    QString currentActionUUID;
    QString currentContext;
    QJsonObject currentSettings;
    bool obsConnected = false;

    OBSConnectInfoWindow *m_connectInfoWindow;
    QLabel *statusCaptionLabel;
    QPushButton *viewConnectInfoButton;
    QLabel *connectionStateLabel;
    QWidget *selectionWidget;
    QLabel *sceneCollectionCaptionLabel;
    QLabel *sceneCollectionNameLabel;
    QLabel *sceneCaptionLabel;
    OBSDropDownSelectButton *sceneSelectButton;
    QLabel *sourceCaptionLabel;
    OBSDropDownSelectButton *sourceSelectButton;
    OBSDropDownSelectButton *mixerSourceSelectButton;
};
