#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>

// The text of the last key event of each kind, kept with everything that shaped it: a key pressed
// again and again sends the same text without building and writing out its JSON each time.
class KeyEventText
{
public:
    struct Inputs
    {
        QString event;
        QString actionUUID;
        QString context;
        QString device;
        QString controller;
        QJsonObject settings;
        int column = 0;
        int row = 0;
        int state = 0;
        bool isInMultiAction = false;
        int userDesiredState = 0;

        bool operator==(const Inputs &other) const;
    };

    // The kept text (UTF-8) when the inputs are those of the last event of their kind; otherwise the
    // compact text of message(), kept from now on.
    QByteArray text(const Inputs &inputs, const std::function<QJsonObject()> &message);

private:
    struct Kept
    {
        Inputs inputs;
        QByteArray text;
    };
    QHash<QString, Kept> m_kept; // by event name
};
