#pragma once

#include <QByteArray>
#include <QString>

// Fixture files as tests write them and read them back.

// Writes the content, creating the folder; executable adds the owner's read and execute rights.
void writeFile(const QString &path, const QByteArray &content, bool executable = false);
// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
