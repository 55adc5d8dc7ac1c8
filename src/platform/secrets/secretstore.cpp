#include "secretstore.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

namespace {
Q_LOGGING_CATEGORY(lcSecrets, "orvane.secrets", QtInfoMsg)

// Starts the job and waits for it; the job is deleted with its owner here.
QKeychain::Error run(QKeychain::Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error();
}
}

bool SecretStore::write(const QString &account, const QString &secret)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(account);
    job.setTextData(secret);
    if (run(job) == QKeychain::NoError)
        return true;
    qCWarning(lcSecrets) << "Secret store: cannot store the entry" << account << "-" << job.errorString();
    return false;
}

std::optional<QString> SecretStore::read(const QString &account)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(account);
    const QKeychain::Error error = run(job);
    if (error == QKeychain::NoError)
        return job.textData();
    if (error != QKeychain::EntryNotFound)
        qCWarning(lcSecrets) << "Secret store: cannot read the entry" << account << "-" << job.errorString();
    return std::nullopt;
}

void SecretStore::readLater(const QString &account, QObject *context, std::function<void(std::optional<QString>)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    QObject::connect(job, &QKeychain::Job::finished, context, [job, account, done = std::move(done)] {
        if (job->error() == QKeychain::NoError) {
            done(job->textData());
            return;
        }
        if (job->error() != QKeychain::EntryNotFound)
            qCWarning(lcSecrets) << "Secret store: cannot read the entry" << account << "-" << job->errorString();
        done(std::nullopt);
    });
    job->start();
}

void SecretStore::writeLater(const QString &account, const QString &secret, QObject *context,
                             std::function<void(bool)> done)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, context, [job, account, done = std::move(done)] {
        const bool written = job->error() == QKeychain::NoError;
        if (!written)
            qCWarning(lcSecrets) << "Secret store: cannot store the entry" << account << "-" << job->errorString();
        done(written);
    });
    job->start();
}

bool SecretStore::remove(const QString &account)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(account);
    const QKeychain::Error error = run(job);
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        return true;
    qCWarning(lcSecrets) << "Secret store: cannot remove the entry" << account << "-" << job.errorString();
    return false;
}

QString SecretStore::actionAccount(const QString &profileFolder, const QString &actionID)
{
    return profileFolder + "/" + actionID;
}
