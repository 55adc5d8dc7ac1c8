#pragma once

#include "obsinput.h"
#include "obspendingrequests.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class OBSWebSocketClient;

// Keeps OBS's inputs of every kind, asked for after every handshake and followed through OBS's events,
// and offers the audio ones to the mixer keys.
class OBSInputCache : public QObject
{
    Q_OBJECT
public:
    explicit OBSInputCache(OBSWebSocketClient *client, QObject *parent = nullptr);

    QList<OBSInput> inputs() const { return inputList; }
    // Names of the inputs a mixer key can mute, in OBS's order.
    QStringList audioInputNames() const;
    static bool isAudioKind(const QString &inputKind);

signals:
    void inputsChanged();
    // The cache already uses the new name.
    void inputRenamed(const QString &oldName, const QString &newName);

private slots:
    void onConnectStateChanged(bool isConnected);
    void onGetInputList(const QString &requestId, QList<OBSInput> inputList);
    void onGetInputMute(const QString &requestId, bool inputMuted);
    void onInputCreated(OBSInput input);
    void onInputRemoved(const QString &inputName);
    void onInputNameChanged(const QString &inputName, const QString &oldInputName);
    void onInputMuteStateChanged(bool inputMuted, const QString &inputName);

private:
    // The first input of that name; -1 when there is none.
    qsizetype indexOf(const QString &inputName) const;

    OBSWebSocketClient *m_client;
    QList<OBSInput> inputList;
    OBSPendingRequests pendingRequests;
};
