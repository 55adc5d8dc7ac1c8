/*
 * Writes two hex digits per random byte, so hex(16) gives 32 characters.
 */
#include "mcprandom.h"

#include <QByteArray>
#include <QRandomGenerator>

std::string McpRandom::hex(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(data.begin(), data.end());
    return data.toHex().toStdString();
}
