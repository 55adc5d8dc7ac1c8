#pragma once

#include <QString>

#include <functional>

class OVActionTreeWidget;
class QObject;

// A plugin or theme package handed over from outside: what it holds is read from the opened file on
// a worker, the action library asks the user with that before anything of it is written, and only
// then is the opening copied (within its size at the opening), unpacked and installed.
namespace HandedOverPackage {
using Notice = std::function<void(const QString &title, const QString &text)>;

// Offers the package at path to the user through the library; notice tells the user what became of
// it. Nothing runs once context has gone.
void offer(const QString &path, bool theme, OVActionTreeWidget *library, const QString &copyFolder, QObject *context,
           const Notice &notice);
}
