#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <memory>
#include <mutex>
#include <optional>

// A profile's manifest as the store holds it: a QJsonDocument, or the bytes of a manifest read at load
// and parsed into one at its first use. Copies share the bytes and the parse, which is done once even
// when copies on several threads ask at the same time.
class ProfileManifest
{
public:
    ProfileManifest() = default;
    ProfileManifest(const QJsonDocument &document);
    // Bytes that Qt's reader reads to a non-empty object (see ManifestScan::isReadyToUse), with the
    // prints of the action identifiers they hold when the scan took them (see UsedActionIds).
    static ProfileManifest fromObjectBytes(const QByteArray &bytes,
                                           std::optional<QList<quint64>> actionIdPrints = std::nullopt);
    // The prints fromObjectBytes was given; none once the manifest is set anew.
    const std::optional<QList<quint64>> &actionIdPrints() const { return m_actionIdPrints; }

    const QJsonDocument &document() const;
    operator const QJsonDocument &() const { return document(); }

    // The QJsonDocument calls the store's readers make; isEmpty and isObject need no parse.
    bool isEmpty() const { return !m_pending && m_document.isEmpty(); }
    bool isObject() const { return m_pending || m_document.isObject(); }
    QJsonObject object() const { return document().object(); }
    void setObject(const QJsonObject &object);
    QByteArray toJson(QJsonDocument::JsonFormat format = QJsonDocument::Indented) const;

private:
    struct Pending
    {
        QByteArray bytes;
        std::once_flag parsed;
        QJsonDocument document;
    };

    std::shared_ptr<Pending> m_pending;
    QJsonDocument m_document;
    std::optional<QList<quint64>> m_actionIdPrints;
};
