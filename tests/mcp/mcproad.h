#pragma once

#include "httptestserver.h"
#include "orvaneprocess.h"
#include "testdevicepeer.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QString>

#include <memory>

// The MCP road its tests and benchmark share, every part real: a fresh home with the road plugin, the
// test-device program with its MCP server on a free port, a test device whose keys 1 and 2 hold the
// plugin's actions, a secret store for the token and the Node MCP clients on the official SDK.
class McpRoad
{
public:
    // The contexts of the actions prepare() places.
    struct Contexts
    {
        QString first;       // key 1 of the first page, title "First"; also on the second profile
        QString firstActionID;
        QString second;      // key 2, title "Second"
        QString hidden;      // stored under "0,-1": not listed, still run
        QString pastStates;  // second page, its state past its states: listed without a title
        QString otherProfile; // key 2 of the second profile, title "Other"
        QString nextPage;     // key 3, the built-in "Next page", title "Next"
    };

    // What the road cannot run without; empty when all is there.
    static QString missing();

    // Two profiles of the test device's model: the current one of extraPages + 2 pages, each extra page
    // with keysPerPage plugin actions, and a second one.
    bool prepare(int extraPages = 0, int keysPerPage = 0);
    const Contexts &contexts() const;
    // What get_orvane_tool answers for what prepare() placed.
    QJsonArray expectedListing() const;

    // The program with its MCP server on (listening) or off, its plugin connected.
    bool start(bool mcpOn = true, const QString &platform = QStringLiteral("offscreen"));
    int stop();
    OrvaneProcess &program();
    // The test device attached and its keys shown to the plugin.
    bool attachDevice();
    // Drops what the program sent the test device so far.
    void drainDevice();
    void detachDevice();

    quint16 port() const;
    QString address(const QString &host = QStringLiteral("127.0.0.1")) const;
    // The token the program keeps in the secret store; empty when there is none.
    QByteArray token() const;

    // The settings window opened by the main window's gear under a window manager; empty when it
    // did not open.
    QString openSettingsWindow();
    // Where the MCP row's Renew button is on a picture of the settings window's General page: the
    // last button right of the token field, the lowest wide run of the fields' grey.
    static QPoint renewButton(const QImage &page);

    // Runs the Node client with its scenario and arguments after the address and the token; its
    // JSON line (with "error" when it failed).
    QJsonObject client(const QString &scenario, const QStringList &arguments, const QString &host = "127.0.0.1",
                       int timeoutMs = 60000);
    static QString clientScript();

    QList<QJsonObject> pluginLog() const;
    // The received messages of the event about the context, each with the time it arrived ("t", ns).
    QList<QJsonObject> pluginMessages(const QString &event, const QString &context) const;

private:
    struct Listed
    {
        QString context;
        QString describe;
    };

    HttpTestServer m_allowList;
    quint16 m_devicePort = 0;
    quint16 m_port = 0;
    QString m_pluginLog;
    Contexts m_contexts;
    QList<Listed> m_listing;
    std::unique_ptr<OrvaneProcess> m_program;
    std::unique_ptr<TestDevicePeer> m_device;
};
