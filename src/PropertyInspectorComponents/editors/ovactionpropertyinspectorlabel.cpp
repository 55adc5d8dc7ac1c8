#include "ovactionpropertyinspectorlabel.h"

#include "aipaintingsettings.h"
#include "configfile.h"
#include "doubaoaifeaturepage.h"
#include "editorslog.h"
#include "imagecropperdialog.h"
#include "keyiconfiles.h"
#include "keyiconstore.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "utilities.h"
#include "webiconfetch.h"
#include "widgetresources.h"

#include <QCheckBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QWidgetAction>

namespace {
constexpr int PreviewHeight = 76;
constexpr int WideKnobPreviewWidth = 119;
constexpr int MenuButtonSide = 30;
constexpr int CaptureDelayMs = 250;
constexpr int WebIconTimeoutMs = 10000;

const QStringList multiActionIdentifiers = {
    QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup"), QStringLiteral("com.verrow.orvane.multiactions.toggle"),
    QStringLiteral("com.verrow.orvane.multiactions.ActionTrigger"), QStringLiteral("com.verrow.orvane.multiactions.ActionWheel"),
    QStringLiteral("com.verrow.orvane.multiactions.LunBo")};
const QString carousel = QStringLiteral("com.verrow.orvane.multiactions.LunBo");

QString translation(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}
} // namespace

OVActionPropertyInspectorLabel::OVActionPropertyInspectorLabel(QWidget *parent)
    : QLabel(parent)
{
    initWidgetResources();
    setFocusPolicy(Qt::StrongFocus);
    setScaledContents(true);
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
    setFrameShape(QFrame::Box);
    setFixedSize(PreviewHeight, PreviewHeight);
    menuButton = new QPushButton(this);
    menuButton->setObjectName(QStringLiteral("iconMenuButton"));
    changeStyles(false);
    placeMenuButton();
    connect(menuButton, &QPushButton::clicked, this, [this] {
        if (clickable)
            showMenu();
    });
}

OVActionPropertyInspectorLabel::~OVActionPropertyInspectorLabel() = default;

void OVActionPropertyInspectorLabel::setActionCanvasLabel(OVActionCanvasLabel *key)
{
    changeStyles(false);
    onClickStyles = false;
    placeMenuButton();
    if (actionCanvasLabel)
        disconnect(actionCanvasLabel, nullptr, this, nullptr);
    actionCanvasLabel = key;
    if (!key) {
        webIconFetch.reset();
        return;
    }
    connect(key, &OVActionCanvasLabel::sigUpdatePropertyInspectorPixmap, this,
            &OVActionPropertyInspectorLabel::onUpdatePropertyInspectorPixmap);
    connect(key, &OVActionCanvasLabel::sigUpdatePropertyInspectorStep, this, [this](OVActionCanvasLabel *k) {
        onUpdatePropertyInspectorStep(k->getActionData().Settings.value(QStringLiteral("Index")).toInt());
    });
    connect(key, &OVActionCanvasLabel::sigHotkeySwitchRadio, this, &OVActionPropertyInspectorLabel::onHotkeySwitchRadio);
    setThisLabelSize(key->getController());
    setPixmap(key->pixmap());
}

OVActionCanvasLabel *OVActionPropertyInspectorLabel::getActionCanvasLabel() const
{
    return actionCanvasLabel;
}

void OVActionPropertyInspectorLabel::setOrvaneWidget(QWidget *widget)
{
    orvaneWidget = widget;
}

void OVActionPropertyInspectorLabel::SetCurrentStepLabel(QLabel *label)
{
    currentStepLabel = label;
}

QLabel *OVActionPropertyInspectorLabel::GetCurrentStep() const
{
    return currentStepLabel;
}

void OVActionPropertyInspectorLabel::setClickable(bool enabled)
{
    clickable = enabled;
}

int OVActionPropertyInspectorLabel::previewWidth(const QString &controller) const
{
    const QString model = actionCanvasLabel ? actionCanvasLabel->getCurrentDeviceUUID() : QString();
    return controller == QLatin1String("Knob") && KeyIconStore::hasWideKnobs(model) ? WideKnobPreviewWidth
                                                                                   : PreviewHeight;
}

void OVActionPropertyInspectorLabel::setThisLabelSize(const QString &controller)
{
    setFixedSize(previewWidth(controller), PreviewHeight);
    placeMenuButton();
}

void OVActionPropertyInspectorLabel::placeMenuButton()
{
    menuButton->resize(MenuButtonSide, MenuButtonSide);
    menuButton->move(width() - MenuButtonSide, 0);
}

// The centred part of the picture with the preview's proportions, with rounded corners.
void OVActionPropertyInspectorLabel::setPixmap(const QPixmap &picture)
{
    if (picture.isNull() || picture.height() == 0) {
        QLabel::setPixmap(picture);
        return;
    }
    const double ratio = double(width()) / double(height());
    QSize region = picture.size();
    if (double(picture.width()) / picture.height() > ratio)
        region.setWidth(int(picture.height() * ratio));
    else
        region.setHeight(int(picture.width() / ratio));
    const QPoint offset((picture.width() - region.width()) / 2, (picture.height() - region.height()) / 2);
    QPixmap shown(region);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const int radius = 2 * region.width() / 9;
    QPainterPath clip;
    clip.addRoundedRect(shown.rect(), radius, radius);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, picture, offset.x(), offset.y(), region.width(), region.height());
    painter.end();
    QLabel::setPixmap(shown);
}

void OVActionPropertyInspectorLabel::setMultiActionItemPixmap(const QPixmap &picture)
{
    setPixmap(picture);
}

void OVActionPropertyInspectorLabel::changeStyles(bool selected)
{
    const QString border = selected ? QStringLiteral("0, 120, 255") : QStringLiteral("71, 71, 71");
    setStyleSheet(QStringLiteral("QLabel {    border-width: 3px;   border-style: solid;   border-color: rgb(%1);   "
                                 "border-radius: %2px;   background-color: rgb(35, 35, 35);    "
                                 "border-top-right-radius: 0px;}")
                      .arg(border)
                      .arg(PreviewHeight / 4));
    if (menuButton)
        menuButton->setStyleSheet(QStringLiteral(
            "   border-width: 3px;   border-style: solid;   border-color: rgb(71, 71, 71);   background-color: rgb(255, "
            "255, 255);   background-image: url(:/images/tp-2.png);   border-bottom-left-radius: 30px;"));
}

void OVActionPropertyInspectorLabel::changeToClickStyles()
{
    changeStyles(true);
    onClickStyles = true;
}

void OVActionPropertyInspectorLabel::changeToReleaseStyles()
{
    changeStyles(false);
    onClickStyles = false;
}

bool OVActionPropertyInspectorLabel::isOnClickStyles() const
{
    return onClickStyles;
}

void OVActionPropertyInspectorLabel::showOrvaneIconLibrary()
{
    emit sigShowOrvaneIconLibrary();
}

void OVActionPropertyInspectorLabel::onUpdatePropertyInspectorPixmap(OVActionCanvasLabel *key, const QPixmap &picture)
{
    if (key && key == actionCanvasLabel)
        setPixmap(picture);
}

void OVActionPropertyInspectorLabel::onUpdatePropertyInspectorStep(int step)
{
    if (currentStepLabel)
        currentStepLabel->setText(translation("CurrentStepBy", "当前执行：%1步").arg(step));
}

void OVActionPropertyInspectorLabel::onHotkeySwitchRadio(OVActionCanvasLabel *key, int index)
{
    if (key && key == actionCanvasLabel && key->isOnClickStyles())
        emit sigHotkeySwitchRadio(index);
}

void OVActionPropertyInspectorLabel::mousePressEvent(QMouseEvent *event)
{
    if (!clickable) {
        event->ignore();
        return;
    }
    doubleClicked = leftPressed = rightPressed = false;
    if (event->button() == Qt::RightButton)
        rightPressed = true;
    else if (event->button() == Qt::LeftButton)
        leftPressed = true;
    event->accept();
}

void OVActionPropertyInspectorLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!clickable) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton)
        doubleClicked = true;
    event->accept();
}

void OVActionPropertyInspectorLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!clickable) {
        event->ignore();
        return;
    }
    event->accept();
    const bool ownMenu = actionCanvasLabel && actionCanvasLabel->getController() != QLatin1String("SecondaryScreen");
    if (doubleClicked) {
        doubleClicked = false;
        if (ownMenu)
            selectIconFromFile();
    } else if (leftPressed) {
        leftPressed = false;
        if (!onClickStyles)
            changeToClickStyles();
    } else if (rightPressed) {
        rightPressed = false;
        if (!onClickStyles)
            changeToClickStyles();
        if (ownMenu)
            showMenu();
    }
}

QMenu *OVActionPropertyInspectorLabel::buildMenu()
{
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("iconMenu"));
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background-color: rgb(71, 71, 71); padding: 4px; } QMenu::separator { height: 2px; } QMenu::item { "
        "color: rgb(255, 255, 255); background-color: rgb(71, 71, 71); padding: 6px 6px 6px 6px; "
        "}QMenu::item:selected { background-color: rgb(0, 120, 255); }QMenu::item QLabel { color: rgb(120, 120, "
        "120); background-color: rgb(71, 71, 71); padding: 6px 6px 6px 3px; }"));
    auto *header = new QWidgetAction(menu);
    header->setDefaultWidget(new QLabel(translation("Icon", "图标")));
    header->setEnabled(false);
    menu->addAction(header);
    QAction *file = menu->addAction(translation("SelectLocalFile", "选择本地文件"), this,
                                    &OVActionPropertyInspectorLabel::selectIconFromFile);
    file->setObjectName(QStringLiteral("selectLocalFile"));
    QAction *library = menu->addAction(translation("OpenIconLibrary", "打开图标库"), this,
                                       &OVActionPropertyInspectorLabel::showOrvaneIconLibrary);
    library->setObjectName(QStringLiteral("openIconLibrary"));
    QAction *capture = menu->addAction(translation("ScreenCapture", "截图"), this,
                                       &OVActionPropertyInspectorLabel::startScreenCapture);
    capture->setObjectName(QStringLiteral("screenCapture"));
    // The AI page is offered once its service is configured.
    if (!AiPaintingSettings::endpoint().isEmpty()) {
        QAction *ai = menu->addAction(translation("aiFeature", "豆包智能绘图"), this,
                                      &OVActionPropertyInspectorLabel::doubaoGenerateImageFeature);
        ai->setObjectName(QStringLiteral("aiFeature"));
    }
    if (OVCoreConfiguration::getSoftwareUUID() != QLatin1String("KALVETTI")) {
        QMenu *options = buildCaptureOptionsMenu(menu);
        options->menuAction()->setText(translation("ScreenSettingButton", "截图设置"));
        options->menuAction()->setObjectName(QStringLiteral("screenSettingButton"));
        menu->addMenu(options);
    }
    if (actionCanvasLabel) {
        QAction *reset = menu->addAction(translation("ResetToDefault", "重置为默认"), this,
                                         &OVActionPropertyInspectorLabel::resetToDefaultIcon);
        reset->setObjectName(QStringLiteral("resetToDefault"));
        // A key that shows its default picture has nothing to reset.
        reset->setEnabled(actionCanvasLabel->canResetImage());
    }
    return menu;
}

void OVActionPropertyInspectorLabel::doubaoGenerateImageFeature()
{
    if (!aiFeaturePage) {
        aiFeaturePage = new douBaoAIFeaturePage;
        connect(aiFeaturePage, &douBaoAIFeaturePage::confirmBtnClicked, this, &OVActionPropertyInspectorLabel::printOnScreen);
        connect(this, &QObject::destroyed, aiFeaturePage, &QObject::deleteLater);
    }
    aiFeaturePage->show();
}

void OVActionPropertyInspectorLabel::printOnScreen(const QPixmap &picture)
{
    loadPixmap(picture, QStringLiteral("png"), false);
    aiFeaturePage = nullptr;
}

void OVActionPropertyInspectorLabel::setScreenCaptureOptionBoxes(QCheckBox *proportionalScaling,
                                                                 QCheckBox *roundedCorners, QCheckBox *circular)
{
    scalingOption = proportionalScaling;
    roundedOption = roundedCorners;
    circularOption = circular;
}

// The capture options, mirroring the settings window's boxes: circular clears the other two, either of
// them clears circular, in the menu and in the settings window alike.
QMenu *OVActionPropertyInspectorLabel::buildCaptureOptionsMenu(QMenu *parent)
{
    auto *options = new QMenu(translation("ScreenshotOptions", "选择项"), parent);
    const auto addBox = [options](const QString &label, const QString &name, QCheckBox *twin) {
        auto *box = new QCheckBox(label);
        box->setObjectName(name);
        box->setLayoutDirection(Qt::RightToLeft);
        box->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
        if (twin)
            box->setChecked(twin->isChecked());
        auto *item = new QWidgetAction(options);
        item->setDefaultWidget(box);
        options->addAction(item);
        return box;
    };
    QCheckBox *scaling = addBox(translation("Proportional_scaling", "等比缩放: "), QStringLiteral("proportionalScaling"),
                                scalingOption);
    QCheckBox *rounded = addBox(translation("Rounded_corners_screenshot", "圆角截图: "),
                                QStringLiteral("roundedCorners"), roundedOption);
    QCheckBox *circular = addBox(translation("Circular_screenshots", "圆形截图: "), QStringLiteral("circular"),
                                 circularOption);
    const auto follow = [this, circular](QCheckBox *menuBox, const QPointer<QCheckBox> &twin) {
        connect(menuBox, &QCheckBox::clicked, this, [this, menuBox, circular, &twin] {
            if (!twin || !circularOption)
                return;
            circularOption->setChecked(false);
            circular->setChecked(false);
            twin->setChecked(menuBox->isChecked());
        });
    };
    follow(scaling, scalingOption);
    follow(rounded, roundedOption);
    connect(circular, &QCheckBox::clicked, this, [this, scaling, rounded, circular] {
        if (!circularOption || !scalingOption || !roundedOption)
            return;
        scalingOption->setChecked(false);
        roundedOption->setChecked(false);
        scaling->setChecked(false);
        rounded->setChecked(false);
        circularOption->setChecked(circular->isChecked());
    });
    return options;
}

void OVActionPropertyInspectorLabel::showMenu()
{
    QMenu *menu = buildMenu();
    menu->exec(QCursor::pos());
    menu->clear();
    delete menu;
}

bool OVActionPropertyInspectorLabel::supportsMotionGraphs() const
{
    OVDevice *device = actionCanvasLabel ? actionCanvasLabel->getCurrentDevice() : nullptr;
    return Utilities::isSupportMotionGraphDevices(Utilities::getCurrentDevice(),
                                                  device ? device->getFirmwareVersion() : QString());
}

void OVActionPropertyInspectorLabel::selectIconFromFile()
{
    const bool motion = supportsMotionGraphs() && actionCanvasLabel;
    const QString path = QFileDialog::getOpenFileName(nullptr, translation("SelectFile", "选择文件"),
                                                      Utilities::getOpenFilePath(),
                                                      KeyIconFiles::fileDialogFilter(translation("Image", "图像"), motion));
    if (path.isEmpty())
        return;
    if (KeyIconFiles::isMotionGraphPath(path))
        loadMotionGraph(path);
    else
        loadPictureFile(path);
    Utilities::saveOpenFilePath(QFileInfo(path).absolutePath());
}

void OVActionPropertyInspectorLabel::loadPictureFile(const QString &path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    loadPixmap(ImageCropperDialog::getCroppedImage(LanguageUtilities::instance(), path, picture.width(),
                                                   picture.height(), CropperShape::Rect, QSize(-1, -1)),
               QStringLiteral("png"), false);
}

void OVActionPropertyInspectorLabel::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this) {
        event->ignore();
        return;
    }
    const QString path = KeyIconFiles::droppedLocalFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    dropFilePath = path;
    if (KeyIconFiles::isAcceptedSuffix(QFileInfo(path).suffix(), supportsMotionGraphs()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void OVActionPropertyInspectorLabel::dropEvent(QDropEvent *event)
{
    if (dropFilePath.isEmpty())
        return;
    event->acceptProposedAction();
    if (KeyIconFiles::isMotionGraphPath(dropFilePath))
        loadMotionGraph(dropFilePath);
    else
        loadPictureFile(dropFilePath);
    Utilities::saveOpenFilePath(QFileInfo(dropFilePath).absolutePath());
}

void OVActionPropertyInspectorLabel::startScreenCapture()
{
    if (captureWaiting || captureRun)
        return;
    captureWaiting = true;
    if (orvaneWidget)
        orvaneWidget->showMinimized();
    QTimer::singleShot(CaptureDelayMs, this, &OVActionPropertyInspectorLabel::runScreenCapture);
}

// Without a bound key there is no target size: the window comes back and nothing runs.
void OVActionPropertyInspectorLabel::runScreenCapture()
{
    captureWaiting = false;
    if (!actionCanvasLabel) {
        emit sigScreenshotCompleted();
        return;
    }
    const QSize keySize = actionCanvasLabel->size();
    const QSize target = actionCanvasLabel->multiActionItemIndex == -1 ? keySize
                                                                       : QSize(keySize.height(), keySize.height());
    auto *run = new ScreenCaptureRun;
    captureRun = run;
    connect(run, &ScreenCaptureRun::ended, this, &OVActionPropertyInspectorLabel::sigScreenshotCompleted);
    connect(run, &ScreenCaptureRun::captured, this,
            [this](const QImage &image) { loadPixmap(QPixmap::fromImage(image), QStringLiteral("png"), false); });
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    run->start(Utilities::getLanguageString(edition), edition, target, captureOptions());
}

ScreenCaptureRun::Options OVActionPropertyInspectorLabel::captureOptions() const
{
    ScreenCaptureRun::Options options;
    options.roundedCorners = roundedOption && roundedOption->isChecked();
    options.proportionalScaling = scalingOption && scalingOption->isChecked();
    options.circular = circularOption && circularOption->isChecked();
    return options;
}

void OVActionPropertyInspectorLabel::resetToDefaultIcon()
{
    if (actionCanvasLabel)
        actionCanvasLabel->resetImage();
}

void OVActionPropertyInspectorLabel::loadPixmap(const QPixmap &image, const QString &format, bool fromIconLibrary)
{
    if (image.isNull()) {
        qCCritical(lcEditors) << "The custom icon data cannot be empty!";
        return;
    }
    if (!actionCanvasLabel)
        return;
    const QString name = KeyIconStore::storeStill(actionCanvasLabel, image, format, fromIconLibrary, size());
    if (!name.isEmpty())
        applyStill(name);
}

void OVActionPropertyInspectorLabel::applyStill(const QString &name)
{
    OVActionCanvasLabel *key = actionCanvasLabel;
    if (!multiActionIdentifiers.contains(key->getThisActionUUID())) {
        key->setImage(name);
        key->updateThisPixmap();
        setPixmap(key->pixmap());
        key->sendThisPixmap();
        return;
    }
    if (pendingIconSubAction != -1) {
        const int selected = key->multiActionItemIndex;
        key->multiActionItemIndex = pendingIconSubAction;
        key->setImage(name);
        key->sendThisPixmap();
        key->multiActionItemIndex = selected;
        pendingIconSubAction = -1;
        return;
    }
    key->setImage(name);
    if (key->multiActionItemIndex == -1) {
        key->updateThisPixmap();
        setPixmap(key->pixmap());
    } else {
        setPixmap(QPixmap::fromImage(key->getThisImage(false)));
    }
    key->sendThisPixmap();
}

void OVActionPropertyInspectorLabel::loadMotionGraph(const QString &path)
{
    if (!QMovie(path).isValid() && !path.endsWith(QLatin1String(".mbg"), Qt::CaseInsensitive)) {
        qCCritical(lcEditors) << "The custom icon data cannot be empty!";
        return;
    }
    if (!actionCanvasLabel)
        return;
    const QString name = KeyIconStore::storeMotionGraph(actionCanvasLabel, path);
    if (!name.isEmpty())
        applyMotionGraph(name);
}

void OVActionPropertyInspectorLabel::applyMotionGraph(const QString &name)
{
    OVActionCanvasLabel *key = actionCanvasLabel;
    const QString action = key->getThisActionUUID();
    const bool multiAction = multiActionIdentifiers.contains(action) && action != carousel;
    key->setImage(name);
    if (multiAction && key->multiActionItemIndex != -1) {
        setPixmap(QPixmap::fromImage(key->getThisImage(false)));
    } else {
        key->updateThisPixmap();
        setPixmap(key->pixmap());
    }
    if (multiAction)
        key->sendThisPixmap();
}

void OVActionPropertyInspectorLabel::loadCustomImage(const QString &path, bool fromIconLibrary)
{
    if (KeyIconFiles::isMotionGraphPath(path) && supportsMotionGraphs()) {
        loadMotionGraph(path);
        return;
    }
    loadPixmap(QPixmap(path), QStringLiteral("png"), fromIconLibrary);
}

// A new search for the bound key, replacing the running one; its answers are dropped once the editor
// shows another key.
WebIconFetch *OVActionPropertyInspectorLabel::startWebIconFetch()
{
    if (!actionCanvasLabel || !actionCanvasLabel->isSupportGetWebIcon())
        return nullptr;
    webIconFetch = std::make_unique<WebIconFetch>(
        ConfigFile::positiveValue(QStringLiteral("WebIcon/TransferTimeoutMs"), WebIconTimeoutMs));
    const QPointer<OVActionCanvasLabel> key = actionCanvasLabel;
    connect(webIconFetch.get(), &WebIconFetch::pictureFound, this, [this, key](const QPixmap &picture, int subAction) {
        if (!key || key != actionCanvasLabel)
            return;
        pendingIconSubAction = subAction;
        loadPixmap(picture, QStringLiteral("png"), false);
        pendingIconSubAction = -1;
    });
    connect(webIconFetch.get(), &WebIconFetch::nothingFound, this, [this, key] {
        if (key && key == actionCanvasLabel)
            key->resetImage();
    });
    return webIconFetch.get();
}

void OVActionPropertyInspectorLabel::tryToGetWebUrlIconUseLink(const QString &url, const QString &previousScheme)
{
    if (WebIconFetch *fetch = startWebIconFetch())
        fetch->tryToGetWebUrlIconUseLink(url, previousScheme, actionCanvasLabel->multiActionItemIndex);
}

void OVActionPropertyInspectorLabel::tryToGetWebUrlIcon(const QString &url, const QString &previousScheme,
                                                        bool appendFavicon)
{
    if (WebIconFetch *fetch = startWebIconFetch())
        fetch->tryToGetWebUrlIcon(url, previousScheme, appendFavicon);
}
