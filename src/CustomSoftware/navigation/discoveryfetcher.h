#pragma once

#include "abstractfetcher.h"
#include "pictureentry.h"

// The discovery list: picture cards with their links, in the order they became available.
class DiscoveryFetcher : public AbstractFetcher
{
    Q_OBJECT
public:
    explicit DiscoveryFetcher(const QString &language, QObject *parent = nullptr);

    QString requestUrl() const override;
    QString subDirectory() const override;
    void recordImageInfo(const QImage &image, const QString &link, const QJsonObject &entry) override;

    // Read after `finished()`, when nothing writes any more.
    const PictureEntryList &getResult() const;

private:
    PictureEntryList m_result;
};
