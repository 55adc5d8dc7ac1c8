#include "obsinputcache.h"

#include "obswebsocketclient.h"

namespace {
// Offered in the mixer list: the kinds of OBS on every system, then the audio kinds of OBS on Linux.
const char *const audioKinds[] = {"browser_source",          "ffmpeg_source",         "dshow_input",
                                  "wasapi_output_capture",   "wasapi_input_capture",  "wasapi_process_output_capture",
                                  "coreaudio_input_capture", "pulse_input_capture",   "pulse_output_capture",
                                  "alsa_input_capture",      "jack_output_client"};
const char *const muteQueryKinds[] = {"browser_source", "ffmpeg_source", "wasapi_output_capture"};

template <size_t N>
bool isOneOf(const QString &kind, const char *const (&kinds)[N])
{
    for (const char *k : kinds) {
        if (kind == QLatin1String(k))
            return true;
    }
    return false;
}
}

OBSInputCache::OBSInputCache(OBSWebSocketClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
    using C = OBSWebSocketClient;
    using I = OBSInputCache;
    connect(client, &C::sigConnectStateChanged, this, &I::onConnectStateChanged);
    connect(client, &C::sigRequestFailed, this, [this](const QString &requestId) { pendingRequests.take(requestId); });
    connect(client, &C::sigGetInputList, this, &I::onGetInputList);
    connect(client, &C::sigGetInputMute, this, &I::onGetInputMute);
    connect(client, &C::sigInputCreated, this, &I::onInputCreated);
    connect(client, &C::sigInputRemoved, this, &I::onInputRemoved);
    connect(client, &C::sigInputNameChanged, this, &I::onInputNameChanged);
    connect(client, &C::sigInputMuteStateChanged, this, &I::onInputMuteStateChanged);
}

bool OBSInputCache::isAudioKind(const QString &inputKind)
{
    return isOneOf(inputKind, audioKinds);
}

QStringList OBSInputCache::audioInputNames() const
{
    QStringList names;
    for (const OBSInput &input : inputList) {
        if (isAudioKind(input.inputKind()))
            names.append(input.inputName());
    }
    return names;
}

qsizetype OBSInputCache::indexOf(const QString &inputName) const
{
    for (qsizetype i = 0; i < inputList.size(); ++i) {
        if (inputList.at(i).inputName() == inputName)
            return i;
    }
    return -1;
}

void OBSInputCache::onConnectStateChanged(bool isConnected)
{
    if (!isConnected)
        pendingRequests.clear();
}

void OBSInputCache::onGetInputList(const QString &, QList<OBSInput> inputs)
{
    inputList = inputs;
    emit inputsChanged();
    for (const OBSInput &input : inputs) {
        if (!isOneOf(input.inputKind(), muteQueryKinds))
            continue;
        const QString name = input.inputName();
        pendingRequests.send({{"inputName", name}}, [&](const QString &id) { return m_client->getInputMute(name, id); });
    }
}

void OBSInputCache::onGetInputMute(const QString &requestId, bool inputMuted)
{
    const QJsonObject context = pendingRequests.take(requestId);
    const qsizetype index = context.isEmpty() ? -1 : indexOf(context.value("inputName").toString());
    if (index >= 0)
        inputList[index].setInputMuted(inputMuted);
}

void OBSInputCache::onInputCreated(OBSInput input)
{
    inputList.append(input);
    emit inputsChanged();
}

void OBSInputCache::onInputRemoved(const QString &inputName)
{
    const qsizetype index = indexOf(inputName);
    if (index >= 0)
        inputList.removeAt(index);
    emit inputsChanged();
}

void OBSInputCache::onInputNameChanged(const QString &inputName, const QString &oldInputName)
{
    const qsizetype index = indexOf(oldInputName);
    if (index >= 0)
        inputList[index].setInputName(inputName);
    emit inputRenamed(oldInputName, inputName);
    emit inputsChanged();
}

void OBSInputCache::onInputMuteStateChanged(bool inputMuted, const QString &inputName)
{
    const qsizetype index = indexOf(inputName);
    if (index >= 0)
        inputList[index].setInputMuted(inputMuted);
}
