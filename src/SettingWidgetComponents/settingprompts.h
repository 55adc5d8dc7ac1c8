#pragma once

#include <QString>

class QWidget;

// The settings window's modal questions; tests install scripted answers.
class SettingPrompts
{
public:
    virtual ~SettingPrompts() = default;
    virtual void information(QWidget *parent, const QString &title, const QString &text);
    // True when the user accepts.
    virtual bool question(QWidget *parent, const QString &title, const QString &text);
    // A file chosen in the open-file dialog, starting in the folder last used; empty when cancelled.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter);
};
