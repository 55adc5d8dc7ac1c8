#include "mprismediabackend.h"

#include "inputlog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDebug>

namespace {

const QString kPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
// How far a fast forward or rewind moves, in microseconds.
constexpr qlonglong kSeekStep = 10 * 1000 * 1000;
// A player that does not answer within this many milliseconds is given up.
constexpr int kCallTimeout = 2000;

} // namespace

QString MprisMediaBackend::choosePlayer()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    if (!names.isValid()) {
        qCWarning(lcInput) << "Media keys: cannot list the session bus names:" << names.error().message();
        return {};
    }
    QString first;
    for (const QString &name : names.value()) {
        if (!name.startsWith(kPrefix))
            continue;
        QDBusInterface player(name, kPath, kPlayer, bus);
        player.setTimeout(kCallTimeout);
        if (player.property("PlaybackStatus").toString() == QLatin1String("Playing"))
            return name;
        if (first.isEmpty())
            first = name;
    }
    return first;
}

bool MprisMediaBackend::send(MediaCommand command)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCWarning(lcInput) << "Media keys: no D-Bus session bus:" << bus.lastError().message();
        return false;
    }
    const QString service = choosePlayer();
    if (service.isEmpty()) {
        qCWarning(lcInput) << "Media keys: no MPRIS media player is running";
        return false;
    }
    QDBusInterface player(service, kPath, kPlayer, bus);
    player.setTimeout(kCallTimeout);
    QDBusMessage reply;
    switch (command) {
    case MediaCommand::PlayPause:
        reply = player.call(QStringLiteral("PlayPause"));
        break;
    case MediaCommand::Next:
        reply = player.call(QStringLiteral("Next"));
        break;
    case MediaCommand::Previous:
        reply = player.call(QStringLiteral("Previous"));
        break;
    case MediaCommand::Stop:
        reply = player.call(QStringLiteral("Stop"));
        break;
    case MediaCommand::SeekForward:
        reply = player.call(QStringLiteral("Seek"), kSeekStep);
        break;
    case MediaCommand::SeekBackward:
        reply = player.call(QStringLiteral("Seek"), -kSeekStep);
        break;
    }
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCWarning(lcInput) << "Media keys:" << service << "refused the command:" << reply.errorMessage();
        return false;
    }
    return true;
}
