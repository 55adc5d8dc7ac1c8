#pragma once

#include <QMetaType>
#include <QString>

// One request a page sent through the bridge object, and the answer the program gives it.
class QCefQuery
{
public:
    QCefQuery() = default;
    QCefQuery(qint64 id, const QString &request);

    qint64 id() const;
    QString request() const;

    void setResponseResult(bool success, const QString &response, int error = 0);
    bool result() const;
    QString response() const;
    int error() const;

private:
    qint64 m_id = -1;
    QString m_request;
    bool m_success = false;
    QString m_response;
    int m_error = 0;
};

Q_DECLARE_METATYPE(QCefQuery)
