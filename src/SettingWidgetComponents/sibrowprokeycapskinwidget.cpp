#include "sibrowprokeycapskinwidget.h"

#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "imagestruct.h"
#include "keycapstyletransfer.h"
#include "ovdevice.h"
#include "settingswindowlog.h"
#include "settingtext.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
constexpr int keycapFamily = 9;
constexpr int keycapPreviews = 6;
const QString keycapDialogTitle = QString(QChar(0x200B));

QString tips()
{
    return settingText("Tips", QString::fromUtf8("提示"));
}

QString countText()
{
    const QString text = QStringLiteral("keycaps size is not") + QString::number(KeycapSkinSets::imagesPerStyle);
    return settingText(text, text);
}

QString notConnectedText()
{
    return settingText("TransferNotConnTipsSibrow", QString::fromUtf8("当前设备不是 Sibrow 系列或者未连接"));
}

const char *invalidRow = "skinComboBox_, QOverload<int>::of(&QComboBox::activated) failed, skinInfo_ptr is invaild.";
}

SibrowProKeycapSkinWidget::SibrowProKeycapSkinWidget(QPointer<OVDevice> &device, std::unique_ptr<SettingPrompts> &prompts,
                                                     QWidget *parent, const KeycapSkinSets &sets)
    : QWidget(parent)
    , device_(device)
    , prompts_(prompts)
    , sets_(sets)
    , transfer_(new KeycapStyleTransfer(this))
{
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet("QWidget { background-color: rgb(48, 48, 48); }"
                  "QPushButton { color: white; background-color: rgb(50, 50, 50); border: 1px solid rgb(122, 122, 122);"
                  " border-top-left-radius: 5px; border-top-right-radius: 5px; padding: 2px; outline: none; }"
                  "QPushButton:hover { background-color: rgb(70, 70, 70); }");

    auto *layout = new QVBoxLayout(this);
    auto *preview = new QWidget(this);
    auto *grid = new QGridLayout(preview);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    for (int index = 0; index < keycapPreviews; ++index) {
        auto *label = new QLabel(preview);
        label->setObjectName(QStringLiteral("keycapPreview%1").arg(index));
        label->setFixedSize(54, 54);
        label->setScaledContents(true);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("background-color: rgb(60,60,60); border: none; border-radius: 10px;");
        grid->addWidget(label, index / 3, index % 3, Qt::AlignCenter);
        skinLabels_.append(label);
    }
    layout->addStretch();
    layout->addWidget(preview, 0, Qt::AlignHCenter);
    layout->addStretch();

    initCombox();
    initTransferBtn();
    initProgressDialog();
    auto *controls = new QWidget(this);
    auto *row = new QHBoxLayout(controls);
    row->setSpacing(10);
    row->addStretch();
    row->addWidget(skinComboBox_);
    row->addWidget(transferBtn_);
    row->addStretch();
    layout->addWidget(controls);
    connect(transfer_, &KeycapStyleTransfer::progress, progressDialog_, &QProgressDialog::setValue);
    connect(transfer_, &KeycapStyleTransfer::finished, this, [this](bool ok) { onTransferFinished(ok); });
    hide();
}

SibrowProKeycapSkinWidget::~SibrowProKeycapSkinWidget()
{
    delete progressDialog_;
}

QStringList &SibrowProKeycapSkinWidget::ListCurrSkinImgAbsolutePaths()
{
    static QStringList CurrSkinPaths;
    return CurrSkinPaths;
}

void SibrowProKeycapSkinWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

void SibrowProKeycapSkinWidget::initCombox()
{
    skinComboBox_ = new SubCombobox<ComboxItemData>(slotCount, this);
    skinComboBox_->setObjectName(QStringLiteral("keycapStyleBox"));
    for (int slot = 0; slot < slotCount; ++slot) {
        const QString dir = sets_.builtinStyleDir(slot + 1);
        if (QFileInfo(dir).isDir())
            skinComboBox_->set_item(quint32(slot), {QStringLiteral("style%1").arg(slot + 1), dir, true});
    }
    // A store skin takes its slot over from the built-in style.
    for (int slot = 0; slot < slotCount; ++slot) {
        const QString folder = sets_.getKeycapSkinIni(qint8(slot));
        if (!KeycapSkinSets::isPlainFolderName(folder)
            || sets_.listRoamingSkinImgAbsolutePaths(folder).size() != KeycapSkinSets::imagesPerStyle)
            continue;
        QString name = sets_.getManifestObject(folder).value(QStringLiteral("Name")).toString();
        if (name.isEmpty())
            name = QStringLiteral("style%1").arg(slot + 1);
        skinComboBox_->set_item(quint32(slot), {name, QDir(sets_.roamingSkinDir()).filePath(folder), false});
    }
    connect(skinComboBox_, &QComboBox::activated, this, &SibrowProKeycapSkinWidget::onActivated);
    selectStoredRow(true);
}

// The stored row, or the last one when it lies beyond the rows; -1 without rows.
int SibrowProKeycapSkinWidget::storedRow() const
{
    const int stored = Utilities::getSkinCap();
    const int rows = skinComboBox_->count();
    return stored >= 0 && stored < rows ? stored : rows - 1;
}

void SibrowProKeycapSkinWidget::selectStoredRow(bool activate)
{
    const int row = storedRow();
    if (row < 0)
        return;
    skinComboBox_->setCurrentIndex(row);
    if (activate)
        emit skinComboBox_->activated(row);
}

QStringList SibrowProKeycapSkinWidget::storedStylePictures() const
{
    const int row = storedRow();
    const int slot = row < 0 ? -1 : skinComboBox_->itemData(row, Qt::UserRole).toInt();
    if (slot < 0 || slot >= skinComboBox_->items.size())
        return {};
    return sets_.listSkinImgAbsolutePaths(skinComboBox_->items.at(slot));
}

void SibrowProKeycapSkinWidget::onActivated(int row)
{
    const int slot = skinComboBox_->itemData(row, Qt::UserRole).toInt();
    if (row < 0 || slot < 0 || slot >= skinComboBox_->items.size() || skinComboBox_->items.isEmpty()) {
        qCCritical(lcSettingsWindow) << invalidRow;
        return;
    }
    const QStringList paths = sets_.listSkinImgAbsolutePaths(skinComboBox_->items.at(slot));
    updateSkinLabels(paths);
    Utilities::saveSkinCap(row);
    ListCurrSkinImgAbsolutePaths() = paths;
    emit sigComboxIdxChanged(row, Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
    if (device_ && device_->isHidDeviceOpen()) {
        QMutexLocker locker(&KeycapStyleTransfer::sendLock());
        QList<ImageStruct> records{ImageStruct::command(DeviceCommandPacket::selectKeycapStyle(row))};
        device_->sendDataList(records, false);
    }
}

void SibrowProKeycapSkinWidget::updateSkinLabels(const QStringList &paths)
{
    if (paths.size() < keycapPreviews || skinLabels_.isEmpty())
        return;
    for (int index = 0; index < keycapPreviews && index < skinLabels_.size(); ++index) {
        QLabel *label = skinLabels_.at(index);
        const QImage scaled = QImage(paths.at(index)).scaled(label->size(), Qt::KeepAspectRatioByExpanding,
                                                             Qt::SmoothTransformation);
        QPixmap rounded(scaled.size());
        rounded.fill(Qt::transparent);
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(scaled.size())), 12, 12);
        painter.setClipPath(clip);
        painter.drawImage(0, 0, scaled);
        painter.end();
        label->setPixmap(rounded);
    }
}

void SibrowProKeycapSkinWidget::updateKeycapSkinWidget()
{
    selectStoredRow(false);
}

void SibrowProKeycapSkinWidget::alertMessage(const QString &title, const QString &text)
{
    prompts_->critical(this, title, text);
}

void SibrowProKeycapSkinWidget::onAddKeycapSkin(const QString &skinDirName, const QString &)
{
    if (DeviceDatasheet::getOriginType(Utilities::getCurrentDevice()) != keycapFamily) {
        alertMessage(tips(), notConnectedText());
        return;
    }
    // The store's folder name must name one folder inside the skins folder.
    if (!KeycapSkinSets::isPlainFolderName(skinDirName)) {
        alertMessage(tips(), settingText("DirNotExist", QString::fromUtf8("文件夹不存在")));
        return;
    }
    if (sets_.getKeycapsArray(skinDirName).size() != KeycapSkinSets::imagesPerStyle) {
        alertMessage(tips(), countText());
        return;
    }
    const ComboxItemData entry{sets_.getKeycapName(skinDirName), QDir(sets_.roamingSkinDir()).filePath(skinDirName),
                               false};
    int target = -1;
    if (skinComboBox_->filledCount() != int(skinComboBox_->capacity)) {
        target = skinComboBox_->add_item(entry);
    } else {
        if (!prompts_->confirmReplace(this, settingText("TransferSpaceTips",
                                                         QString::fromUtf8("检测到您的设备当前皮肤数\n量已达上限，请问是否要替\n换已有的皮肤风格之一？"))))
            return;
        QStringList names;
        for (const ComboxItemData &item : std::as_const(skinComboBox_->items)) {
            if (!item.isEmpty())
                names.append(item.name);
        }
        target = prompts_->chooseItem(this, settingText("ReplaceTips", QString::fromUtf8("选择您要替换的皮肤风格")), names);
        if (target < 0)
            return;
        skinComboBox_->replace_item(target, entry);
    }
    if (target < 0 || target >= skinComboBox_->filledCount()) {
        qCCritical(lcSettingsWindow) << "SibrowProKeycapSkinWidget::onAddKeycapSkin failed, selectIdx is invaild.";
        return;
    }
    sets_.setKeycapSkinIni(qint8(target), skinDirName);
    updateSkinLabels(sets_.listRoamingSkinImgAbsolutePaths(skinDirName));
    skinComboBox_->setCurrentIndex(target);
    emit skinComboBox_->activated(target);
}

void SibrowProKeycapSkinWidget::initTransferBtn()
{
    transferBtn_ = new QPushButton(this);
    transferBtn_->setFixedSize(28, 30);
    transferBtn_->setIcon(QIcon(QStringLiteral(":/images/apply.png")));
    transferBtn_->setIconSize(QSize(28, 28));
    transferBtn_->setStyleSheet("QPushButton { border-style: outset; border-radius: 3px; padding: 6px; }"
                                "QPushButton:hover { background-color: #148CD2; }"
                                "QPushButton:pressed { background-color: #005CA3; }");
    transferBtn_->setToolTip(settingText("applySibrow", QString::fromUtf8("应用")));
    connect(transferBtn_, &QPushButton::clicked, this, &SibrowProKeycapSkinWidget::onTransButttonClicked);
    transferBtn_->hide();
}

void SibrowProKeycapSkinWidget::initProgressDialog()
{
    progressDialog_ = new QProgressDialog;
    progressDialog_->setLabelText(settingText("ImageTrans", QString::fromUtf8("正在替换中，请您耐心等待...")));
    progressDialog_->setCancelButtonText(settingText("Cancel", QString::fromUtf8("取消")));
    progressDialog_->setRange(0, 100);
    progressDialog_->resize(450, 150);
    progressDialog_->setWindowFlags(progressDialog_->windowFlags() & ~Qt::WindowContextHelpButtonHint
                                    & ~Qt::WindowCloseButtonHint);
    progressDialog_->setModal(true);
    progressDialog_->setWindowTitle(keycapDialogTitle);
    progressDialog_->setCancelButton(nullptr);
    progressDialog_->setStyleSheet("QProgressDialog { background-color: #2D2D2D; color: white; }"
                                   "QLabel { color: white; } QProgressBar { color: white; }");
    progressDialog_->hide();
    progressDialog_->reset();
}

void SibrowProKeycapSkinWidget::onTransButttonClicked(bool)
{
    OVDevice *device = device_;
    if (!device || !device->isHidDeviceOpen()
        || DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) != keycapFamily) {
        alertMessage(tips(), notConnectedText());
        return;
    }
    const int row = Utilities::getSkinCap();
    if (prompts_->question(nullptr, tips(), settingText("IsApplySibrow", QString::fromUtf8("是否应用"))))
        transferSpecifyComboxIdxSkin(row);
}

void SibrowProKeycapSkinWidget::transferSpecifyComboxIdxSkin(int row)
{
    const int slot = skinComboBox_->itemData(row, Qt::UserRole).toInt();
    if (row < 0 || row >= skinComboBox_->count() || slot < 0 || slot >= skinComboBox_->items.size()) {
        qCCritical(lcSettingsWindow) << invalidRow;
        return;
    }
    const QStringList paths = sets_.listSkinImgAbsolutePaths(skinComboBox_->items.at(slot));
    if (paths.size() != KeycapSkinSets::imagesPerStyle) {
        alertMessage(tips(), countText());
        return;
    }
    if (transfer_->isRunning()) {
        alertMessage(tips(), settingText("ImageTrans", QString::fromUtf8("正在替换中，请您耐心等待...")));
        return;
    }
    emit sigTransferSkinStarted(QString(), QString());
    if (!transfer_->start(device_, row, paths)) {
        alertMessage(tips(), notConnectedText());
        return;
    }
    progressDialog_->reset();
}

// A failed transfer closes its dialog and says so; the finished signal marks the real end.
void SibrowProKeycapSkinWidget::onTransferFinished(bool ok)
{
    progressDialog_->close();
    progressDialog_->reset();
    if (!ok)
        alertMessage(settingText("TransferFailed", QString::fromUtf8("传输失败")),
                     settingText("TransferTips", QString::fromUtf8("下载内容出现错误，请稍后重试")));
    emit sigTransferSkinFinished(QString(), QString());
}
