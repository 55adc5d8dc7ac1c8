#include "ovskintransferwidget.h"

#include "custommessagebox.h"
#include "devicemedialog.h"
#include "imagestruct.h"
#include "keypadskinslots.h"
#include "languageutilities.h"
#include "mediatext.h"
#include "ovdevice.h"
#include "programfolders.h"
#include "skinpanelhost.h"
#include "utilities.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSkinPanel, "orvane.devicemedia.skin", QtInfoMsg)

namespace {
constexpr int numberPadMode = 187;
constexpr int calculatorMode = 204;
constexpr int numberPadKeys = 36;
constexpr int calculatorKeys = 30;
constexpr int keyboardKeys = 22;
// Two previews, then the number-pad images, then the calculator images.
constexpr int firstNumberPadImage = 2;
constexpr int firstCalculatorImage = firstNumberPadImage + numberPadKeys;
constexpr int fullKeyFolder = firstCalculatorImage + calculatorKeys;
const QString zeroWidthSpace = QString(QChar(0x200B));

// The image hand-overs and style commands of every panel, one at a time.
QRecursiveMutex &transferLock()
{
    static QRecursiveMutex lock;
    return lock;
}

OVSKinTransferWidget::Pacing &pacing()
{
    static OVSKinTransferWidget::Pacing values;
    return values;
}

QString &builtInSkinRoot()
{
    static QString folder;
    return folder;
}

const QRegularExpression &numberRuns()
{
    static const QRegularExpression expression(QStringLiteral("(\\d+)"));
    return expression;
}

QList<int> numbersIn(const QString &name)
{
    QList<int> numbers;
    QRegularExpressionMatchIterator it = numberRuns().globalMatch(name);
    while (it.hasNext()) {
        bool ok = false;
        const int number = it.next().captured(1).toInt(&ok);
        numbers.append(ok ? number : 0);
    }
    return numbers;
}

// The folder's files in sending order.
QFileInfoList sortedFiles(const QString &folder)
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    std::sort(files.begin(), files.end(), myCompareFileNames);
    return files;
}

// The 1024-byte "LOG" header of one key image.
QByteArray keyImageHeader(int length, quint8 kind, int style, int half, int position)
{
    QByteArray header(1024, '\0');
    const char start[] = {0x43, 0x52, 0x54, 0x00, char(0xFF), 0x4C, 0x4F, 0x47};
    std::copy(std::begin(start), std::end(start), header.begin());
    header[8] = char((length >> 24) & 0xFF);
    header[9] = char((length >> 16) & 0xFF);
    header[10] = char((length >> 8) & 0xFF);
    header[11] = char(length & 0xFF);
    header[12] = char(kind);
    header[13] = char(style);
    header[14] = char(half);
    header[15] = char(position);
    return header;
}

ImageStruct commandRecord(int style, const QByteArray &payload)
{
    ImageStruct record;
    record.type = ImageStruct::Command;
    record.flag = 0;
    record.location = style;
    record.payload = payload;
    return record;
}

void pause(int ms)
{
    if (ms > 0)
        QThread::msleep(ms);
}

const char *const comboStyle =
    "QComboBox { border: 1px solid #2D2D2D; border-radius: 6px; background: #3d3d3d; color: white; padding: 2px; "
    "padding-left: 25px; }"
    "QComboBox QAbstractItemView { background: #2D2D2D; color: #FFFFFF; border-radius: 6px; font-size: 12px; "
    "outline: none; padding-left: 23px; padding-right: 2px; }"
    "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 15px; }"
    "QScrollBar:vertical { width: 13px; background: #3D3D3D; }"
    "QScrollBar::handle:vertical { background: #888888; border-radius: 2px; min-height: 20px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }";

const char *const replaceDialogStyle =
    "QInputDialog { background-color: #2D2D2D; color: white; border: 1px solid #555; border-radius: 8px; }"
    "QLabel { color: white; font-size: 14px; qproperty-alignment: AlignCenter; }"
    "QComboBox { background-color: #3C3C3C; color: white; border: 1px solid #555; border-radius: 4px; padding: 2px; }"
    "QComboBox QAbstractItemView { background-color: #3C3C3C; color: white; selection-background-color: #555; "
    "selection-color: white; }"
    "QPushButton { background-color: #3C3C3C; color: white; border: 1px solid #555; border-radius: 4px; "
    "padding: 4px; min-width: 60px; }"
    "QPushButton:hover { background-color: #555; }"
    "QPushButton:pressed { background-color: #666; }";
}

OVSKinTransferWidget::OVSKinTransferWidget(std::unique_ptr<SkinPanelHost> host, QWidget *parent)
    : QWidget(parent), m_host(std::move(host))
{
    Q_INIT_RESOURCE(skinpreviews);
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    m_skinSettingsPath = QDir::toNativeSeparators(appData + "/" + "skin.plist");
    m_keycapFolder = QDir::toNativeSeparators(appData + "/" + "keycap");

    m_styleList = new QComboBox(this);
    m_styleList->setFixedSize(110, 30);
    m_styleList->setEditable(false);
    m_styleList->setFocusPolicy(Qt::NoFocus);
    m_styleList->setMaxVisibleItems(KeypadSkinSlots::slotCount);
    m_styleList->setStyleSheet(QString::fromLatin1(comboStyle));

    m_progressWindow = new QProgressDialog(MediaText::tr("ImageTrans", "正在替换中，请您耐心等待..."),
                                           MediaText::tr("Cancel", "取消"), 0, 100, nullptr);
    m_progressWindow->resize(450, 150);
    m_progressWindow->setWindowFlags(m_progressWindow->windowFlags() & ~Qt::WindowContextHelpButtonHint
                                     & ~Qt::WindowCloseButtonHint);
    m_progressWindow->setModal(true);
    m_progressWindow->setWindowTitle(zeroWidthSpace);
    m_progressWindow->setCancelButton(nullptr);
    m_progressWindow->reset();
    m_progressWindow->hide();
    m_progressWindow->setStyleSheet(QStringLiteral("QProgressDialog { background-color: #2D2D2D; color: white; } "
                                                   "QLabel { color: white; } QProgressBar { color: white; } "));

    fillStyleList();
    connect(m_styleList, &QComboBox::activated, this, &OVSKinTransferWidget::onComboxCallback);
    const int stored = QSettings(m_skinSettingsPath, QSettings::IniFormat).value("ttcomboBox", 0).toInt();
    m_styleList->setCurrentIndex(stored);
    emit m_styleList->activated(stored);

    m_transferButton = new QPushButton(this);
    m_transferButton->setFixedSize(28, 30);
    m_transferButton->setIcon(QIcon(QStringLiteral(":/images/apply.png")));
    m_transferButton->setIconSize(QSize(28, 28));
    m_transferButton->setToolTip(MediaText::tr("Reload", "重新上传"));
    m_transferButton->setStyleSheet(QStringLiteral(
        "QPushButton { border-style: outset; border-radius: 3px; padding: 6px; }"
        "QPushButton:hover { background-color: #148CD2; } QPushButton:pressed { background-color: #005CA3; }"));
    connect(m_transferButton, &QPushButton::clicked, this, &OVSKinTransferWidget::onTransButttonCallback);

    m_replaceDialog.setWindowTitle(zeroWidthSpace);
    m_replaceDialog.setLabelText(MediaText::tr("ReplaceTips", "选择您要替换的皮肤风格"));
    m_replaceDialog.setOkButtonText(MediaText::tr("Ok", "确认"));
    m_replaceDialog.setCancelButtonText(MediaText::tr("Cancel", "取消"));
    m_replaceDialog.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                   | Qt::WindowCloseButtonHint);
    m_replaceDialog.setModal(true);
    m_replaceDialog.setStyleSheet(QString::fromLatin1(replaceDialogStyle));

    auto *row = new QHBoxLayout(this);
    row->setSpacing(10);
    row->addStretch();
    row->addWidget(m_styleList);
    row->addWidget(m_transferButton);
    row->addStretch();

    if (!QFile::exists(m_skinSettingsPath)) {
        QDir().mkpath(QFileInfo(m_skinSettingsPath).absolutePath());
        QFile created(m_skinSettingsPath);
        if (!created.open(QIODevice::WriteOnly))
            qCWarning(lcSkinPanel) << "cannot create" << m_skinSettingsPath;
    }
}

OVSKinTransferWidget::~OVSKinTransferWidget()
{
    // A run on a pool thread reaches this panel until it ends; it stops at its next image.
    m_closing = true;
    while (m_running.load())
        QThread::msleep(10);
    delete m_progressWindow;
}

void OVSKinTransferWidget::fillStyleList()
{
    const QSettings settings(m_skinSettingsPath, QSettings::IniFormat);
    const QString model = m_host->model();
    for (int slot = 0; slot < KeypadSkinSlots::slotCount; ++slot) {
        const QString folder = settings.value(KeypadSkinSlots::slotKey(model, slot), QString()).toString();
        const QString path = QDir::toNativeSeparators(m_keycapFolder + "/" + folder);
        // A slot whose skin is gone, lies outside the keycap folder or has no name keeps its built-in style.
        const QString name = !folder.isEmpty() && isPlainFolderName(folder) && QDir(path).exists()
                               ? getNameByManifestFile(QDir(path).absolutePath())
                               : QString();
        if (name.isEmpty()) {
            m_styleList->addItem(KeypadSkinSlots::defaultSlotName(slot));
            setSlotFolder(slot, QString());
        } else {
            m_styleList->addItem(name);
            setSlotFolder(slot, folder);
        }
    }
}

QString OVSKinTransferWidget::getNameByManifestFile(const QString &folderPath)
{
    QJsonObject lang;
    bool found = false;
    const QFileInfoList files = QDir(folderPath).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        if (file.fileName().compare(QLatin1String("manifest.json"), Qt::CaseInsensitive) != 0)
            continue;
        QFile manifest(file.absoluteFilePath());
        if (!manifest.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(manifest.readAll());
        if (!document.isObject() || !document.object().value("lang").isObject())
            continue;
        lang = document.object().value("lang").toObject();
        found = true;
        break;
    }
    if (!found)
        return QString();
    const QString code = Utilities::getLanguageString(QStringLiteral("Verrow"));
    const QString key = code == QLatin1String("en") ? QStringLiteral("en_name") : QStringLiteral("zh_name");
    const QJsonValue name = lang.value(key);
    return name.isString() ? name.toString() : QStringLiteral("undefined");
}

void OVSKinTransferWidget::onComboxCallback(int slot)
{
    const int mode = m_host->displayMode();
    if (mode != numberPadMode && mode != calculatorMode)
        return;
    const QString folder = slotFolder(slot);
    const QString skinFolder = QDir::toNativeSeparators(m_keycapFolder + "/" + folder + "/" + "Keycap Skin");
    QString preview;
    if (mode == numberPadMode)
        preview = !folder.isEmpty() ? QDir::toNativeSeparators(skinFolder + "/" + "0.png")
                                    : QStringLiteral(":/images/Gorvat_vediv-ca/vediv%1.png").arg(slot + 1);
    else
        preview = !folder.isEmpty() ? QDir::toNativeSeparators(skinFolder + "/" + "0_0.png")
                                    : QStringLiteral(":/images/Gorvat_vediv-dig/vediv%1.png").arg(slot + 1);
    m_host->showPreview(QPixmap(preview));
    applySkinToDevice();
    QSettings(m_skinSettingsPath, QSettings::IniFormat).setValue("ttcomboBox", slot);
}

void OVSKinTransferWidget::applySkinToDevice()
{
    const int style = m_styleList->currentIndex() + 1;
    QMutexLocker locker(&transferLock());
    const QPointer<OVDevice> device = m_host->device();
    if (!device)
        return;
    QList<ImageStruct> records{commandRecord(style, QByteArray("M_V", 3) + char(style))};
    device->sendDataList(records, false);
}

void OVSKinTransferWidget::sendBytesToDevice(QString path, int key, bool numberPad, int slot, QByteArray kind)
{
    const QImage picture(path);
    if (picture.isNull()) {
        qCCritical(lcDeviceMedia) << "+++++=========" << "sendBytesToDevice" << "pixmap is not exists." << path;
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    const quint8 kindByte = kind.isEmpty() ? 0 : quint8(kind.at(0));
    const int style = slot + 1;
    QMutexLocker locker(&transferLock());
    int half = 0;
    int position = 0;
    if (kindByte == keyboardKind) {
        // The device's keyboard positions skip those the file names leave out; the folders above
        // them do not count.
        const QString previous = QFileInfo(m_previousImagePath).fileName();
        const QString current = QFileInfo(path).fileName();
        if ((previous.contains(QLatin1String("_2")) && current.contains(QLatin1String("_4")))
            || (previous.contains(QLatin1String("_7")) && current.contains(QLatin1String("_9"))))
            ++m_positionOffset;
        m_previousImagePath = path;
        half = key >= 11 ? 1 : 0;
        position = (m_positionOffset + key) % 13 + 1;
    } else {
        const int perHalf = numberPad ? 18 : 15;
        half = key >= perHalf ? 1 : 0;
        position = key % perHalf + 1;
    }
    ImageStruct record = commandRecord(style, keyImageHeader(int(png.size()), kindByte, style, half, position));
    QList<ImageStruct> records{record};
    if (const QPointer<OVDevice> device = m_host->device())
        device->sendDataList(records, false);
    record.payload = png;
    records = {record};
    if (const QPointer<OVDevice> device = m_host->device())
        device->sendDataList(records, false);
    pause(pacing().holdMs);
    locker.unlock();
    pause(pacing().afterMs);
}

void OVSKinTransferWidget::resetSendBytesToDeviceArgs()
{
    m_positionOffset = 0;
    m_previousImagePath.clear();
}

void OVSKinTransferWidget::onTransButttonCallback()
{
    if (isRunning()) {
        qCInfo(lcSkinPanel) << "a transfer of this device runs already";
        return;
    }
    const int slot = m_styleList->currentIndex();
    if (CustomMessageBox::showQuestion(LanguageUtilities::instance(), nullptr, MediaText::tr("Tips", "提示"),
                                       MediaText::tr("IsReload", "是否重新上传"), QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    if (!beginRun())
        return;
    QThreadPool::globalInstance()->start([this, slot] {
        const QPointer<OVDevice> device = m_host->device();
        if (!device || !device->isHidDeviceOpen()) {
            m_host->tickMessageError(MediaText::tr("Tips", "提示"), MediaText::tr("ConnectNotTips", "当前设备未连接"));
            endRun();
            return;
        }
        setControlsEnabled(false);
        selectSlot(slot == KeypadSkinSlots::slotCount - 1 ? 0 : slot + 1);
        gorvatLocalTransferBtnCallback(slot);
        selectSlot(slot);
        setControlsEnabled(true);
        endRun();
    });
}

void OVSKinTransferWidget::gorvatLocalTransferBtnCallback(int slot)
{
    m_host->stopKeyAnimations();
    const int mode = m_host->displayMode();
    resetSendBytesToDeviceArgs();
    const QString folder = slotFolder(slot);
    const QString keyFolder = folder.isEmpty()
                                ? builtInStyleFolder(slot + 1)
                                : QDir::toNativeSeparators(m_keycapFolder + "/" + folder + "/" + "Keycap Skin");
    const QString keyboardFolder = QDir::toNativeSeparators(keyFolder + "/" + "keyboard");
    const QFileInfoList images = sortedFiles(keyFolder);
    const int needed = mode == numberPadMode ? firstCalculatorImage : fullKeyFolder;
    if (images.isEmpty() || images.size() < needed) {
        transferFailed("TransferTips", "下载内容出现错误，请稍后重试");
        closeProgress();
        return;
    }
    const int total = numberPadKeys + keyboardKeys;
    if (mode == numberPadMode) {
        for (int key = 0; key < numberPadKeys; ++key) {
            if (!deviceReady())
                return closeProgress();
            sendBytesToDevice(images.at(key + firstNumberPadImage).filePath(), key, true, slot,
                              QByteArray(1, char(numberPadKind)));
            reportProgress(int(key / double(total) * 100));
        }
        if (!QDir(keyboardFolder).exists()) {
            transferFailed("DirNotExist", "文件夹不存在");
            return closeProgress();
        }
        const QFileInfoList keyboard = sortedFiles(keyboardFolder);
        if (keyboard.size() < keyboardKeys) {
            transferFailed("TransferTips", "下载内容出现错误，请稍后重试");
            return closeProgress();
        }
        for (int key = 0; key < keyboardKeys; ++key) {
            if (!deviceReady())
                return closeProgress();
            sendBytesToDevice(keyboard.at(key).filePath(), key, true, slot, QByteArray(1, char(keyboardKind)));
            reportProgress(int((numberPadKeys + key) / double(total) * 100));
        }
    } else {
        for (int key = 0; key < calculatorKeys; ++key) {
            if (!deviceReady())
                return closeProgress();
            sendBytesToDevice(images.at(key + firstCalculatorImage).filePath(), key, false, slot,
                              QByteArray(1, char(calculatorKind)));
            reportProgress(int(key / double(calculatorKeys) * 100));
        }
    }
    closeProgress();
}

bool OVSKinTransferWidget::gorvatOrlendaTransferBtnCallback(QString folder, int slot)
{
    m_host->stopKeyAnimations();
    const QString keyFolder = QDir::toNativeSeparators(m_keycapFolder + "/" + folder + "/" + "Keycap Skin");
    if (!isPlainFolderName(folder) || !QDir(keyFolder).exists()) {
        transferFailed("DirNotExist", "文件夹不存在");
        return false;
    }
    const QFileInfoList images = sortedFiles(keyFolder);
    if (images.size() < fullKeyFolder) {
        transferFailed("TransferTips", "下载内容出现错误，请稍后重试");
        return false;
    }
    resetSendBytesToDeviceArgs();
    const double total = 90.0;
    for (int key = 0; key < numberPadKeys; ++key) {
        if (!deviceReady())
            return false;
        sendBytesToDevice(images.at(key + firstNumberPadImage).filePath(), key, true, slot,
                          QByteArray(1, char(numberPadKind)));
        reportProgress(int((key + 2) / total * 100));
    }
    const QString keyboardFolder = QDir::toNativeSeparators(keyFolder + "/" + "keyboard");
    if (!QDir(keyboardFolder).exists()) {
        transferFailed("DirNotExist", "文件夹不存在");
        return false;
    }
    const QFileInfoList keyboard = sortedFiles(keyboardFolder);
    if (keyboard.size() < keyboardKeys) {
        transferFailed("TransferTips", "下载内容出现错误，请稍后重试");
        return false;
    }
    for (int key = 0; key < keyboardKeys; ++key) {
        if (!deviceReady())
            return false;
        sendBytesToDevice(keyboard.at(key).filePath(), key, true, slot, QByteArray(1, char(keyboardKind)));
        reportProgress(int((key + numberPadKeys + 2) / total * 100));
    }
    pause(pacing().setPauseMs);
    for (int key = 0; key < calculatorKeys; ++key) {
        if (!deviceReady())
            return false;
        sendBytesToDevice(images.at(key + firstCalculatorImage).filePath(), key, false, slot,
                          QByteArray(1, char(calculatorKind)));
        reportProgress(int((key + 60) / total * 100));
    }
    closeProgress();
    return true;
}

bool OVSKinTransferWidget::beginRun()
{
    bool idle = false;
    return m_running.compare_exchange_strong(idle, true);
}

void OVSKinTransferWidget::endRun()
{
    m_running = false;
}

bool OVSKinTransferWidget::isRunning() const
{
    return m_running.load();
}

void OVSKinTransferWidget::transferFailed(const char *textKey, const char *defaultText)
{
    m_host->tickMessageError(MediaText::tr("TransferFailed", "传输失败"), MediaText::tr(textKey, defaultText));
}

bool OVSKinTransferWidget::deviceReady()
{
    if (m_closing)
        return false;
    const QPointer<OVDevice> device = m_host->device();
    if (device && device->isHidDeviceOpen())
        return true;
    transferFailed("TransferTips", "下载内容出现错误，请稍后重试");
    return false;
}

void OVSKinTransferWidget::reportProgress(int value)
{
    QMetaObject::invokeMethod(m_progressWindow, "setValue", Qt::QueuedConnection, Q_ARG(int, value));
}

void OVSKinTransferWidget::closeProgress()
{
    QMetaObject::invokeMethod(m_progressWindow, "close", Qt::QueuedConnection);
}

void OVSKinTransferWidget::selectSlot(int slot)
{
    // The selection's style command goes first: the run waits until the GUI thread has sent it.
    auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        this,
        [this, slot, done] {
            m_styleList->setCurrentIndex(slot);
            emit m_styleList->activated(slot);
            done->release();
        },
        Qt::QueuedConnection);
    if (QThread::currentThread() == thread())
        return;
    for (int waited = 0; waited < 5000 && !m_closing && !done->tryAcquire(1, 50); waited += 50) {
    }
}

void OVSKinTransferWidget::setControlsEnabled(bool enabled)
{
    QMetaObject::invokeMethod(
        this,
        [this, enabled] {
            m_styleList->setEnabled(enabled);
            m_transferButton->setEnabled(enabled);
        },
        Qt::QueuedConnection);
}

QString OVSKinTransferWidget::builtInStyleFolder(int style) const
{
    const QString root = builtInSkinRoot().isEmpty() ? ProgramFolders::beside() + "/" + "skin"
                                                     : builtInSkinRoot();
    return QDir::toNativeSeparators(root + "/" + QStringLiteral("gorvat-style%1").arg(style));
}

QComboBox *OVSKinTransferWidget::styleList() const
{
    return m_styleList;
}

QPushButton *OVSKinTransferWidget::transferButton() const
{
    return m_transferButton;
}

QProgressDialog *OVSKinTransferWidget::progressWindow() const
{
    return m_progressWindow;
}

QInputDialog &OVSKinTransferWidget::replaceDialog()
{
    return m_replaceDialog;
}

QString OVSKinTransferWidget::slotFolder(int slot) const
{
    QMutexLocker locker(&m_slotLock);
    return m_slotFolders.value(slot);
}

void OVSKinTransferWidget::setSlotFolder(int slot, const QString &folder)
{
    QMutexLocker locker(&m_slotLock);
    m_slotFolders[slot] = folder;
}

QString OVSKinTransferWidget::skinSettingsPath() const
{
    return m_skinSettingsPath;
}

QString OVSKinTransferWidget::keycapFolder() const
{
    return m_keycapFolder;
}

QString OVSKinTransferWidget::skinPackName() const
{
    return slotFolder(m_styleList->currentIndex());
}

int OVSKinTransferWidget::skinIndex() const
{
    return m_styleList->currentIndex();
}

bool OVSKinTransferWidget::isPlainFolderName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !QDir::isAbsolutePath(name);
}

void OVSKinTransferWidget::setPacing(const Pacing &values)
{
    pacing() = values;
}

void OVSKinTransferWidget::setBuiltInSkinFolder(const QString &folder)
{
    builtInSkinRoot() = folder;
}

bool myCompareFileNames(const QFileInfo &a, const QFileInfo &b)
{
    const QString nameA = a.fileName();
    const QString nameB = b.fileName();
    const QList<int> numbersA = numbersIn(nameA);
    const QList<int> numbersB = numbersIn(nameB);
    for (qsizetype i = 0; i < numbersA.size() && i < numbersB.size(); ++i) {
        if (numbersA.at(i) != numbersB.at(i))
            return numbersA.at(i) < numbersB.at(i);
    }
    return nameA < nameB;
}
