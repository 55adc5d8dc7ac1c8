#pragma once

#include <QLabel>

// The badge beside a dial-pod key whose action a built-in plugin runs: a 20 x 20 picture.
class OrbelkSettingsedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OrbelkSettingsedLabel(const QString &picture, QWidget *parent = nullptr);
};
