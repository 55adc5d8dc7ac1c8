#include "kivvelcalibrationdialog.h"

#include "centredlayout.h"
#include "kivvelkeypadpreview.h"
#include "languageutilities.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QString text(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

QLabel *label(const QString &content, const char *objectName, QWidget *parent)
{
    auto *made = new QLabel(content, parent);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setWordWrap(true);
    return made;
}

QWidget *numberedStep(int number, const QString &content, QWidget *parent)
{
    auto *step = new QWidget(parent);
    auto *row = new QHBoxLayout(step);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto *badge = new QLabel(QString::number(number), step);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(24, 24);
    badge->setStyleSheet(QStringLiteral("color:white;background:#5965f2;border-radius:12px;font-size:13px;font-weight:600;"));
    const bool english = LanguageUtilities::instance()->languageString == QLatin1String("en");
    row->addWidget(badge, 0, Qt::AlignTop);
    row->addWidget(label(content, english ? "instructionText" : "instructionTitle", step), 1);
    return step;
}

const char *calibrationStyleSheet()
{
    return "QDialog#KivvelCalibrationDialog { background: transparent; }"
           "QStackedWidget { background: #ffffff; border: 1px solid #9ca1a9; border-radius: 9px; }"
           "QWidget { background: #ffffff; }"
           "QWidget#calibrationPage { background: transparent; border: none; }"
           "QLabel { color: #2d3036; background: transparent; border: none; }"
           "QLabel#pageTitle { font-size: 20px; font-weight: 600; }"
           "QLabel#instructionTitle { font-size: 17px; font-weight: 600; }"
           "QLabel#instructionText { font-size: 17px; font-weight: 400; }"
           "QLabel#bodyText { color: #3d4148; font-size: 14px; }"
           "QLabel#introBody { color: #30343a; font-size: 15px; font-weight: 600; }"
           "QLabel#hintBox { color: #5263f5; background: #edf7ff; border: none; border-radius: 7px; font-size: 16px;"
           " font-weight: 600; padding: 9px 14px; }"
           "QLabel#successBox { color: #10ad5b; background: #effaf4; border: none; border-radius: 7px; font-size: 16px;"
           " font-weight: 600; padding: 9px 16px; }"
           "QPushButton#primary { color: white; background: #5965f2; border: none; border-radius: 6px; min-width: 164px;"
           " min-height: 48px; font-size: 16px; }"
           "QPushButton#primary:hover { background: #4d58df; }"
           "QPushButton#primary:pressed { background: #414ccc; }"
           "QProgressBar { background: #e7eaf0; border: none; min-height: 3px; max-height: 3px; }"
           "QProgressBar::chunk { background: #5965f2; border: none; }";
}
}

KivvelCalibrationDialog::KivvelCalibrationDialog(QWidget *parent)
    : QDialog(parent)
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("KivvelCalibrationDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QString::fromLatin1(calibrationStyleSheet()));
    if (parent && parent->window())
        setWindowIcon(parent->window()->windowIcon());
    m_pages->setObjectName(QStringLiteral("calibrationPages"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    m_pages->addWidget(createIntroPage());
    m_pages->addWidget(createReadyPage());
    m_pages->addWidget(createCalibratingPage());
    m_pages->addWidget(createCompletedPage());
    m_pages->setCurrentIndex(IntroPage);
    fitHeight();
}

void KivvelCalibrationDialog::fitHeight()
{
    constexpr int width = 620;
    constexpr int designedHeight = 368;
    // The style sheet's fonts decide how many lines a text takes.
    ensurePolished();
    int height = designedHeight;
    for (int index = 0; index < m_pages->count(); ++index) {
        QLayout *layout = m_pages->widget(index)->layout();
        height = qMax(height, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                          : layout->totalSizeHint().height());
    }
    setFixedSize(width, height);
}

QWidget *KivvelCalibrationDialog::newPage(const QMargins &margins, const QString &title, QVBoxLayout **layout)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("calibrationPage"));
    *layout = new QVBoxLayout(page);
    (*layout)->setContentsMargins(margins);
    (*layout)->setSpacing(0);
    auto *titleRow = new QWidget(page);
    auto *row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    auto *icon = new QLabel(titleRow);
    icon->setFixedSize(20, 20);
    icon->setScaledContents(true);
    const QIcon windowIcon = window()->windowIcon();
    icon->setPixmap(windowIcon.isNull() ? QPixmap(QStringLiteral(":/images/title_icon.png")) : windowIcon.pixmap(20, 20));
    auto *titleLabel = new QLabel(title, titleRow);
    titleLabel->setObjectName(QStringLiteral("pageTitle"));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(titleLabel, 0, Qt::AlignVCenter);
    row->addStretch();
    (*layout)->addWidget(titleRow);
    return page;
}

QWidget *KivvelCalibrationDialog::createIntroPage()
{
    QVBoxLayout *layout = nullptr;
    QWidget *page = newPage(QMargins(19, 14, 17, 27), text("KivvelCalibration_Title", "磁场校准"), &layout);
    layout->addSpacing(22);
    m_introBody = label(QString(), "introBody", page);
    m_introBody->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_introBody, 1);
    layout->addSpacing(16);
    auto *acknowledge = new QPushButton(text("KivvelCalibration_Acknowledge", "我已知晓"), page);
    acknowledge->setObjectName(QStringLiteral("primary"));
    connect(acknowledge, &QPushButton::clicked, this, &KivvelCalibrationDialog::showReady);
    layout->addLayout(CentredLayout::row(acknowledge));
    return page;
}

QWidget *KivvelCalibrationDialog::createReadyPage()
{
    QVBoxLayout *layout = nullptr;
    QWidget *page = newPage(QMargins(19, 14, 17, 27), text("KivvelCalibration_Title", "磁场校准"), &layout);
    layout->addSpacing(26);
    auto *row = new QHBoxLayout;
    row->setSpacing(38);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->addWidget(new KivvelKeypadPreview(page), 0, Qt::AlignHCenter);
    auto *steps = new QVBoxLayout;
    steps->setSpacing(13);
    steps->addWidget(numberedStep(1, text("KivvelCalibration_KeepConnected", "请保持设备连接"), page));
    steps->addWidget(numberedStep(2, text("KivvelCalibration_FollowDevice", "请按照设备提示，依次长按每颗按键2秒"), page));
    steps->addWidget(numberedStep(3, text("KivvelCalibration_AutoFinish", "磁场校准完成后将自动结束"), page));
    row->addLayout(previewColumn);
    row->addLayout(steps, 1);
    layout->addLayout(row);
    layout->addSpacing(39);
    layout->addWidget(label(QString::fromUtf8("ⓘ  %1").arg(text("KivvelCalibration_StartHint",
                                                                "点击开始校准后，请您在实体设备上完成接下来的操作。")),
                            "hintBox", page));
    layout->addSpacing(10);
    layout->addStretch();
    auto *start = new QPushButton(text("KivvelCalibration_Start", "开始校准"), page);
    start->setObjectName(QStringLiteral("primary"));
    connect(start, &QPushButton::clicked, this, &KivvelCalibrationDialog::startCalibrationRequested);
    layout->addLayout(CentredLayout::row(start));
    return page;
}

QWidget *KivvelCalibrationDialog::createCalibratingPage()
{
    QVBoxLayout *layout = nullptr;
    QWidget *page = newPage(QMargins(19, 14, 17, 25), text("KivvelCalibration_InProgressTitle", "磁场校准中"), &layout);
    layout->addSpacing(27);
    auto *row = new QHBoxLayout;
    row->setSpacing(38);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->setContentsMargins(0, 0, 0, 0);
    m_preview = new KivvelKeypadPreview(page);
    previewColumn->addWidget(m_preview, 0, Qt::AlignTop | Qt::AlignHCenter);
    previewColumn->addStretch();
    auto *instructions = new QVBoxLayout;
    instructions->setContentsMargins(0, 2, 0, 0);
    instructions->setSpacing(8);
    instructions->addWidget(label(text("KivvelCalibration_HoldLitKey", "长按设备上亮起的按键"), "instructionTitle", page));
    instructions->addWidget(label(text("KivvelCalibration_HoldInstruction",
                                       "保持按压2秒，直到当前按键变成绿色，提示您进行下一个按键"),
                                  "bodyText", page));
    instructions->addSpacing(12);
    instructions->addWidget(label(text("KivvelCalibration_ReleaseNext", "松开后，再按下一个亮起的按键"), "instructionTitle", page));
    instructions->addStretch();
    row->addLayout(previewColumn);
    row->addLayout(instructions, 1);
    layout->addLayout(row);
    layout->addSpacing(34);
    QLabel *hint = label(text("KivvelCalibration_OperateDevice", "请您在实体设备上操作。"), "hintBox", page);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    layout->addStretch();
    m_progressBar = new QProgressBar(page);
    m_progressBar->setRange(0, keyCount);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);
    layout->addSpacing(17);
    auto *progressRow = new QHBoxLayout;
    progressRow->addStretch();
    progressRow->addWidget(label(text("KivvelCalibration_CurrentProgress", "当前进度"), "instructionTitle", page));
    progressRow->addSpacing(12);
    m_progressLabel = new QLabel(QStringLiteral("0/15"), page);
    m_progressLabel->setStyleSheet(QStringLiteral("color:#5965f2;font-size:18px;font-weight:600;"));
    progressRow->addWidget(m_progressLabel);
    progressRow->addStretch();
    layout->addLayout(progressRow);
    return page;
}

QWidget *KivvelCalibrationDialog::createCompletedPage()
{
    QVBoxLayout *layout = nullptr;
    QWidget *page = newPage(QMargins(19, 14, 17, 27), text("KivvelCalibration_Title", "磁场校准"), &layout);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addStretch();
    auto *mark = new QLabel(QString::fromUtf8("✓"), page);
    mark->setAlignment(Qt::AlignCenter);
    mark->setFixedSize(68, 68);
    mark->setStyleSheet(QStringLiteral("color:white;background:#10b960;border-radius:34px;font-size:40px;font-weight:700;"));
    QLabel *summary = label(text("KivvelCalibration_CompletionSummary", "磁场校准已完成，现在您可以正常使用设备"),
                            "instructionTitle", page);
    summary->setMinimumWidth(200);
    summary->setMaximumWidth(400);
    row->addWidget(mark);
    row->addWidget(summary, 0, Qt::AlignVCenter);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    auto *done = new QPushButton(text("KivvelCalibration_Done", "完成"), page);
    done->setObjectName(QStringLiteral("primary"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(CentredLayout::row(done));
    return page;
}

void KivvelCalibrationDialog::showIntro(bool afterFirmwareUpdate)
{
    m_introBody->setText(afterFirmwareUpdate
                             ? text("KivvelCalibration_FirmwareUpdatedIntro",
                                    "设备固件升级后，原有的按键校准参数可能需要重新匹配。未经校准，可能出现按键误触发、持续触发或按下无响应等情况。\n\n为确保设备正常工作，请在固件升级完成后进行一次磁场校准。\n\n校准过程约需 1 分钟。校准期间请保持设备连接，并按照界面提示完成操作。\n\n校准完成后，即可正常使用设备。")
                             : text("KivvelCalibration_FirstConnectionIntro",
                                    "由于设备在运输过程中所处的磁场环境可能发生变化，可能导致按键出现误触发、持续触发或按下无响应等情况。\n\n为确保设备正常使用，首次使用前需要完成一次磁场校准。\n\n校准过程约需 1 分钟。校准期间请保持设备连接，并按照界面提示完成操作。\n\n校准完成后，即可正常使用设备。"));
    fitHeight();
    m_pages->setCurrentIndex(IntroPage);
}

void KivvelCalibrationDialog::showReady() { m_pages->setCurrentIndex(ReadyPage); }

void KivvelCalibrationDialog::showCalibrating()
{
    m_progress = 0;
    updateProgressStep();
    m_pages->setCurrentIndex(CalibratingPage);
    m_preview->restartSweep();
}

void KivvelCalibrationDialog::setCalibrationProgress(int step)
{
    if (step < 1 || step > keyCount || step <= m_progress)
        return;
    m_progress = step;
    updateProgressStep();
}

void KivvelCalibrationDialog::showCompleted() { m_pages->setCurrentIndex(CompletedPage); }

void KivvelCalibrationDialog::keyPressEvent(QKeyEvent *event)
{
    // The device calibrates until it reports its end: Escape does not leave it midway.
    if (m_pages->currentIndex() == CalibratingPage && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int KivvelCalibrationDialog::currentPage() const { return m_pages->currentIndex(); }

int KivvelCalibrationDialog::progress() const { return m_progress; }

void KivvelCalibrationDialog::updateProgressStep()
{
    m_progressLabel->setText(QStringLiteral("%1/15").arg(m_progress));
    m_progressBar->setValue(m_progress);
    m_preview->setCompletedKeys(m_progress);
}
