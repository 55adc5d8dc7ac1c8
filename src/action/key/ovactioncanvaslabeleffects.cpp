#include "actionkeylog.h"
#include "ovactioncanvaslabel.h"

#include "keybackgroundtools.h"
#include "keymodelgroups.h"
#include "keypress.h"
#include "languageutilities.h"
#include "motioneffectchoice.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QMovie>
#include <QRandomGenerator>

// Press effects of the full-screen models: the effect a press plays, chosen by the key's and its
// page's settings, and the commands that set and reset them.

void OVActionCanvasLabel::onKeyDown(bool pressed)
{
    m_press->setKeyDown(pressed);
    if (!pressed)
        withdrawPressedLook();
    if (!device) {
        qCWarning(lcActionKey) << "OVActionCanvasLabel-  ovCurrentDevice is null!";
        return;
    }
    if (sendImageState != SendToDevice || !KeyModelGroups::isFullScreen(device->getCurrentDeviceUUID()))
        return;
    QObject *view = deviceView();
    if (!view)
        return;
    // The view's sender plays the last frames of a released key's effect, and runs while one is held.
    const auto tellView = [this, view](bool down) {
        QMetaObject::invokeMethod(view, "motionEffectKeyChanged", Qt::DirectConnection, Q_ARG(QObject *, this),
                                  Q_ARG(bool, down));
    };
    if (!pressed) {
        tellView(false);
        return;
    }
    const QJsonObject page =
        OVProfileManager::instance()->getProfileData(currentProfileName, currentProfilePath).manifest.object();
    MotionEffectChoice::Page effects;
    effects.useAll = page.value("useAllKey").toBool(false);
    effects.random = page.value("motionGraphModeRandom").toInt(0);
    effects.effect = page.value("allMotionEffects").toString();
    effects.mode = page.value("motionGraphModeAllorKey").toInt(0);
    motionGraphModeAllorKey = effects.mode;
    const int keyRandom = actionData.Settings.value("motionGraphModeRandom").toInt(0);
    QStringList library;
    if (MotionEffectChoice::drawsRandom(effects, keyRandom))
        library = MotionEffectChoice::library(
            MotionEffectChoice::libraryFolders(MotionEffectChoice::fullScreenLibrary(effects)));
    const QString path =
        MotionEffectChoice::effectPath(effects, keyRandom, actionData.Settings.value("motionEffects").toString(),
                                       currentProfilePath, QRandomGenerator::global()->bounded(1000), library);
    {
        QMutexLocker locker(&motionEffectMutex);
        backgroundMotionMovie->stop();
        backgroundMotionMovie->setFileName(path);
        backgroundMotionMovie->start();
        backgroundMotionMovie->setCacheMode(QMovie::CacheAll);
        backgroundMotionMovie->stop();
    }
    tellView(true);
}

QMovie *OVActionCanvasLabel::getBackgroundMotionGraphMovie() const { return backgroundMotionMovie; }
QRecursiveMutex *OVActionCanvasLabel::getMotionEffectMutex() { return &motionEffectMutex; }
int OVActionCanvasLabel::getMotionGraphModeAllorKey() const { return motionGraphModeAllorKey; }

void OVActionCanvasLabel::onSelectMotionEffectsLib()
{
    if (KeyBackgroundTools *tools = KeyBackgroundTools::current())
        tools->openMotionEffectsLibrary(this);
}

void OVActionCanvasLabel::onMotionGraphSetSelected(const QString &path, int randomMode, int allOrKey, bool useAllKey)
{
    if (path.isEmpty())
        return;
    Utilities::saveOpenFilePath(QFileInfo(path).absolutePath());
    // A pick not stored keeps the effect the key and its page had.
    const QString name = copyMotionEffect(path);
    if (name.isEmpty())
        return;
    const QString destination = MotionEffectChoice::pageFile(currentProfilePath, name);
    OVProfileManager *store = OVProfileManager::instance();
    ProfileData page = store->getProfileData(currentProfileName, currentProfilePath);
    QString old = actionData.Settings.value("motionEffects").toString();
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
    QJsonObject settings = actionData.Settings;
    settings.insert("motionEffects", name);
    settings.insert("motionGraphModeRandom", randomMode);
    setSettings(settings);
    QMutexLocker locker(&motionEffectMutex);
    backgroundMotionMovie->setFileName(destination);
}

QString OVActionCanvasLabel::copyMotionEffect(const QString &path)
{
    if (!path.endsWith(".gif") && !path.endsWith(".mbg") && !path.endsWith(".webp"))
        return QString();
    const QString name =
        OVProfileManager::instance()->getCustomImagesName(currentProfilePath, QFileInfo(path).suffix());
    const QString destination = MotionEffectChoice::pageFile(currentProfilePath, name);
    if (destination.isEmpty() || !Utilities::copyFileToPath(path, destination, true)) {
        qCWarning(lcActionKey) << "Press effect not stored:" << path;
        return QString();
    }
    return name;
}

void OVActionCanvasLabel::WistelCapVedio()
{
    auto *view = qobject_cast<QWidget *>(deviceView());
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!view || !tools)
        return;
    tools->openCaptureTool(view, device, controller != QLatin1String("Knob"));
}

QString OVActionCanvasLabel::getMotionEffectFileName()
{
    QMutexLocker locker(&motionEffectMutex);
    return backgroundMotionMovie->fileName();
}

void OVActionCanvasLabel::onSelectMotionEffects()
{
    const LanguageUtilities *language = LanguageUtilities::instance();
    const QString chosen = QFileDialog::getOpenFileName(
        this, language->getTranslation("SelectFile", "选择文件"), Utilities::getOpenFilePath(),
        QString("%1 (*.gif *.webp *.mbg)").arg(language->getTranslation("Image", "图像")));
    if (chosen.isEmpty())
        return;
    Utilities::saveOpenFilePath(QFileInfo(chosen).absolutePath());
    // A pick not stored keeps the effect the key had.
    const QString name = copyMotionEffect(chosen);
    if (name.isEmpty())
        return;
    const QString destination = MotionEffectChoice::pageFile(currentProfilePath, name);
    QJsonObject settings = actionData.Settings;
    const QString old = MotionEffectChoice::pageFile(currentProfilePath, settings.value("motionEffects").toString());
    if (!old.isEmpty())
        Utilities::deleteFile(old);
    settings.insert("motionEffects", name);
    setSettings(settings);
    QMutexLocker locker(&motionEffectMutex);
    backgroundMotionMovie->setFileName(destination);
}

void OVActionCanvasLabel::emptyMotionEffect()
{
    // The view's sender thread draws from the movie under the same lock.
    QMutexLocker locker(&motionEffectMutex);
    backgroundMotionMovie->stop();
    backgroundMotionMovie->setFileName(QString());
}

void OVActionCanvasLabel::onResetMotionEffectsAction()
{
    emptyMotionEffect();
    QJsonObject settings = actionData.Settings;
    const QString own = MotionEffectChoice::pageFile(currentProfilePath, settings.value("motionEffects").toString());
    if (!own.isEmpty())
        Utilities::deleteFile(own);
    settings.insert("motionEffects", QString());
    settings.insert("motionGraphModeRandom", 0);
    setSettings(settings);

    OVProfileManager *store = OVProfileManager::instance();
    ProfileData page = store->getProfileData(currentProfileName, currentProfilePath);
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
