#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

// The base64 texts of the last few payloads encoded, newest first: a payload that comes round again
// is not encoded again. Held here, a payload's bytes stay as they are, so the same data is the same
// payload.
class RecentBase64
{
public:
    explicit RecentBase64(qsizetype kept)
        : m_kept(kept)
    {
    }

    QByteArray of(const QByteArray &payload)
    {
        for (qsizetype at = 0; at < m_texts.size(); ++at) {
            if (m_texts.at(at).first.isSharedWith(payload)) {
                m_texts.move(at, 0);
                return m_texts.first().second;
            }
        }
        m_texts.prepend({payload, payload.toBase64()});
        if (m_texts.size() > m_kept)
            m_texts.removeLast();
        return m_texts.first().second;
    }

private:
    qsizetype m_kept;
    QList<std::pair<QByteArray, QByteArray>> m_texts; // payload and its text
};
