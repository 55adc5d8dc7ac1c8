#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// A running application as the monitors see it, and whether an application identifier names it.
// An identifier names it by its executable's path or file name, or by a window class or desktop id
// (any case, ".desktop" ignored).
struct RunningApplication
{
    qint64 pid = 0;
    QString executable; // absolute path of the process image; empty when unknown
    QStringList classNames; // window class names, when known

    bool isIdentifiedBy(const QString &identifier) const;
    bool isEmpty() const { return executable.isEmpty() && classNames.isEmpty(); }
};

Q_DECLARE_METATYPE(RunningApplication)
