#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Fixture files as tests write them and read them back.

// Writes the content, creating the folder; executable adds the owner's read and execute rights.
void writeFile(const QString &path, const QByteArray &content, bool executable = false);
// A picture of that many bytes, a PNG's first bytes and zeros after them, sparse: it takes no room,
// and the archive packer stores it as it is. False when it cannot be written.
bool writeSparsePicture(const QString &path, qint64 bytes);
// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
// Every file under the folder, hidden ones too, whose content holds the text.
QStringList filesHolding(const QString &folder, const QByteArray &text);
// Runs a tool that makes a fixture (its standard output to the file output, when given); true when it
// ended normally with 0 within 30 s.
bool runTool(const QString &program, const QStringList &arguments, const QString &output = QString());
