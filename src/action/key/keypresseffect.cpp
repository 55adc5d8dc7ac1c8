#include "keypresseffect.h"

#include "actionkeylog.h"
#include "keymodelgroups.h"
#include "languageutilities.h"
#include "motioneffectchoice.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QMovie>
#include <QRandomGenerator>

KeyPressEffect::KeyPressEffect(OVActionCanvasLabel &key) : m_key(key), m_movie(new QMovie(&key)) {}

KeyPressEffect::~KeyPressEffect() = default;

// A movie without a file would try to open its empty name at every step.
QMovie *KeyPressEffect::movie() const { return m_movie->fileName().isEmpty() ? nullptr : m_movie; }

void KeyPressEffect::keyChanged(bool pressed)
{
    OVDevice *device = m_key.getCurrentDevice();
    if (!device) {
        qCWarning(lcActionKey) << "OVActionCanvasLabel-  ovCurrentDevice is null!";
        return;
    }
    if (m_key.getActionSendImageState() != OVActionCanvasLabel::SendToDevice
        || !KeyModelGroups::isFullScreen(device->getCurrentDeviceUUID()))
        return;
    QObject *view = m_key.deviceView();
    if (!view)
        return;
    QObject *key = &m_key;
    const auto tellView = [key, view](bool down) {
        QMetaObject::invokeMethod(view, "motionEffectKeyChanged", Qt::DirectConnection, Q_ARG(QObject *, key),
                                  Q_ARG(bool, down));
    };
    if (!pressed) {
        tellView(false);
        return;
    }
    loadForPress();
    tellView(true);
}

void KeyPressEffect::loadForPress()
{
    const QString currentProfilePath = m_key.getCurrentProfilePath();
    const QJsonObject page =
        OVProfileManager::instance()->getProfileData(m_key.getCurrentProfileName(), currentProfilePath).manifest.object();
    MotionEffectChoice::Page effects;
    effects.useAll = page.value("useAllKey").toBool(false);
    effects.random = page.value("motionGraphModeRandom").toInt(0);
    effects.effect = page.value("allMotionEffects").toString();
    effects.mode = page.value("motionGraphModeAllorKey").toInt(0);
    m_modeAllOrKey = effects.mode;
    const QJsonObject settings = m_key.getThisSettings();
    const int keyRandom = settings.value("motionGraphModeRandom").toInt(0);
    QStringList library;
    if (MotionEffectChoice::drawsRandom(effects, keyRandom))
        library = MotionEffectChoice::library(
            MotionEffectChoice::libraryFolders(MotionEffectChoice::fullScreenLibrary(effects)));
    const QString path =
        MotionEffectChoice::effectPath(effects, keyRandom, settings.value("motionEffects").toString(),
                                       currentProfilePath, QRandomGenerator::global()->bounded(1000), library);
    QMutexLocker locker(&m_mutex);
    m_movie->stop();
    m_movie->setFileName(path);
    if (path.isEmpty())
        return;
    m_movie->start();
    m_movie->setCacheMode(QMovie::CacheAll);
    m_movie->stop();
}

void KeyPressEffect::takeLibraryPick(const QString &path, int randomMode, int allOrKey, bool useAllKey)
{
    if (path.isEmpty())
        return;
    Utilities::saveOpenFilePath(QFileInfo(path).absolutePath());
    // A pick not stored keeps the effect the key and its page had.
    const QString name = copyIn(path);
    if (name.isEmpty())
        return;
    const QString currentProfilePath = m_key.getCurrentProfilePath();
    const QString destination = MotionEffectChoice::pageFile(currentProfilePath, name);
    OVProfileManager *store = OVProfileManager::instance();
    ProfileData page = store->getProfileData(m_key.getCurrentProfileName(), currentProfilePath);
    QString old = m_key.getThisSettings().value("motionEffects").toString();
    if (!page.isEmpty()) {
        QJsonObject manifest = page.manifest.object();
        manifest.insert("useAllKey", useAllKey);
        manifest.insert("motionGraphModeRandom", randomMode);
        manifest.insert("motionGraphModeAllorKey", allOrKey);
        if (allOrKey == 1 || useAllKey) {
            old = manifest.value("allMotionEffects").toString();
            manifest.insert("allMotionEffects", name);
        }
        page.manifest.setObject(manifest);
        store->saveProfileData(page);
    }
    const QString oldFile = MotionEffectChoice::pageFile(currentProfilePath, old);
    if (!oldFile.isEmpty() && oldFile != destination)
        Utilities::deleteFile(oldFile);
    QJsonObject settings = m_key.getThisSettings();
    settings.insert("motionEffects", name);
    settings.insert("motionGraphModeRandom", randomMode);
    m_key.setSettings(settings);
    QMutexLocker locker(&m_mutex);
    m_movie->setFileName(destination);
}

QString KeyPressEffect::copyIn(const QString &path)
{
    if (!path.endsWith(".gif") && !path.endsWith(".mbg") && !path.endsWith(".webp"))
        return QString();
    const QString currentProfilePath = m_key.getCurrentProfilePath();
    const QString name =
        OVProfileManager::instance()->getCustomImagesName(currentProfilePath, QFileInfo(path).suffix());
    const QString destination = MotionEffectChoice::pageFile(currentProfilePath, name);
    if (destination.isEmpty() || !Utilities::copyFileToPath(path, destination, true)) {
        qCWarning(lcActionKey) << "Press effect not stored:" << path;
        return QString();
    }
    return name;
}

QString KeyPressEffect::fileName()
{
    QMutexLocker locker(&m_mutex);
    return m_movie->fileName();
}

void KeyPressEffect::chooseFile()
{
    const LanguageUtilities *language = LanguageUtilities::instance();
    const QString chosen = QFileDialog::getOpenFileName(
        &m_key, language->getTranslation("SelectFile", "选择文件"), Utilities::getOpenFilePath(),
        QString("%1 (*.gif *.webp *.mbg)").arg(language->getTranslation("Image", "图像")));
    if (chosen.isEmpty())
        return;
    Utilities::saveOpenFilePath(QFileInfo(chosen).absolutePath());
    // A pick not stored keeps the effect the key had.
    const QString name = copyIn(chosen);
    if (name.isEmpty())
        return;
    const QString currentProfilePath = m_key.getCurrentProfilePath();
    const QString destination = MotionEffectChoice::pageFile(currentProfilePath, name);
    QJsonObject settings = m_key.getThisSettings();
    const QString old = MotionEffectChoice::pageFile(currentProfilePath, settings.value("motionEffects").toString());
    if (!old.isEmpty())
        Utilities::deleteFile(old);
    settings.insert("motionEffects", name);
    m_key.setSettings(settings);
    QMutexLocker locker(&m_mutex);
    m_movie->setFileName(destination);
}

void KeyPressEffect::empty()
{
    // The view's sender thread draws from the movie under the same lock.
    QMutexLocker locker(&m_mutex);
    m_movie->stop();
    m_movie->setFileName(QString());
}

void KeyPressEffect::stop() { m_movie->stop(); }

void KeyPressEffect::reset()
{
    empty();
    const QString currentProfilePath = m_key.getCurrentProfilePath();
    QJsonObject settings = m_key.getThisSettings();
    const QString own = MotionEffectChoice::pageFile(currentProfilePath, settings.value("motionEffects").toString());
    if (!own.isEmpty())
        Utilities::deleteFile(own);
    settings.insert("motionEffects", QString());
    settings.insert("motionGraphModeRandom", 0);
    m_key.setSettings(settings);

    OVProfileManager *store = OVProfileManager::instance();
    ProfileData page = store->getProfileData(m_key.getCurrentProfileName(), currentProfilePath);
    if (page.isEmpty())
        return;
    QJsonObject manifest = page.manifest.object();
    const QString old = manifest.value("allMotionEffects").toString();
    manifest.insert("useAllKey", false);
    manifest.insert("motionGraphModeRandom", 0);
    manifest.insert("motionGraphModeAllorKey", 0);
    manifest.insert("allMotionEffects", QString());
    page.manifest.setObject(manifest);
    store->saveProfileData(page);
    const QString pageEffect = MotionEffectChoice::pageFile(currentProfilePath, old);
    if (!pageEffect.isEmpty())
        Utilities::deleteFile(pageEffect);
}
