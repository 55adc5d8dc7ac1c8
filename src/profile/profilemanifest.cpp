#include "profilemanifest.h"

ProfileManifest::ProfileManifest(const QJsonDocument &document)
    : m_document(document)
{
}

ProfileManifest ProfileManifest::fromObjectBytes(const QByteArray &bytes, std::optional<QList<quint64>> actionIdPrints)
{
    ProfileManifest manifest;
    manifest.m_pending = std::make_shared<Pending>();
    manifest.m_pending->bytes = bytes;
    manifest.m_actionIdPrints = std::move(actionIdPrints);
    return manifest;
}

const QJsonDocument &ProfileManifest::document() const
{
    if (!m_pending)
        return m_document;
    Pending &pending = *m_pending;
    std::call_once(pending.parsed, [&pending] {
        pending.document = QJsonDocument::fromJson(pending.bytes);
        pending.bytes = QByteArray();
    });
    return pending.document;
}

void ProfileManifest::setObject(const QJsonObject &object)
{
    m_pending.reset();
    m_actionIdPrints.reset();
    m_document.setObject(object);
}

QByteArray ProfileManifest::toJson(QJsonDocument::JsonFormat format) const
{
    return document().toJson(format);
}
