#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QThread;

// The downloads plugins ask for ("downUrlFile"): each runs on a thread of its own, so the server
// answers the plugin's later commands meanwhile; cancelling stops them and removes their files.
class PluginDownloads : public QObject
{
    Q_OBJECT
public:
    explicit PluginDownloads(QObject *parent = nullptr);
    ~PluginDownloads() override;

    void start(const QString &url, const QString &target);
    int pendingCount() const;
    // Cancels every pending download and waits until each has ended.
    void cancelAll();

private:
    struct Pending;
    QList<std::shared_ptr<Pending>> m_pending;
};
