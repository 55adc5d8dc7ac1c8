#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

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
    // A colour chosen in the colour dialog (no preset when initial is invalid); invalid when cancelled.
    virtual QColor color(QWidget *parent, const QString &title, const QColor &initial);
    // A modal box with the critical icon and an OK button.
    virtual void critical(QWidget *parent, const QString &title, const QString &text);
    // The keycap page's question whether a taken slot should be replaced; true when confirmed.
    virtual bool confirmReplace(QWidget *parent, const QString &text);
    // The index of the item chosen in a list of items, -1 when cancelled.
    virtual int chooseItem(QWidget *parent, const QString &label, const QStringList &items);
};
