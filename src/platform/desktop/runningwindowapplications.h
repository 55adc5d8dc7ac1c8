#pragma once

#include <QByteArray>
#include <QStringList>

// The executables of the applications with windows on the X display, as the window manager lists
// them (_NET_CLIENT_LIST, _NET_WM_PID, /proc/<pid>/exe): paths in window order, each once.
namespace RunningWindowApplications {
// Empty without an X display or a window manager that keeps the list.
QStringList executables(const QByteArray &displayName = {});
}
