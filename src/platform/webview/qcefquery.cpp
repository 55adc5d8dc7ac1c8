/*
 * A plain value that carries a page's request out and the answer back; a receiver fills in a copy,
 * and the id ties it to the open query.
 */
#include "qcefquery.h"

QCefQuery::QCefQuery(qint64 id, const QString &request)
    : m_id(id)
    , m_request(request)
{
}

qint64 QCefQuery::id() const
{
    return m_id;
}

QString QCefQuery::request() const
{
    return m_request;
}

void QCefQuery::setResponseResult(bool success, const QString &response, int error)
{
    m_success = success;
    m_response = response;
    m_error = error;
}

bool QCefQuery::result() const
{
    return m_success;
}

QString QCefQuery::response() const
{
    return m_response;
}

int QCefQuery::error() const
{
    return m_error;
}
