#include "multiactioncontrols.h"

#include "customselectbutton.h"
#include "inspectortext.h"
#include "multiactionkind.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
const QString routineKind = MultiActionKind::actionType(MultiActionKind::Routine);
const QString randomKind = QStringLiteral("com.verrow.orvane.multiactions.random");
const QString carouselKind = MultiActionKind::actionType(MultiActionKind::Carousel);
const QString toggleKind = MultiActionKind::actionType(MultiActionKind::Toggle);
const QString wheelKind = MultiActionKind::actionType(MultiActionKind::ActionWheel);
const QString triggerKind = MultiActionKind::actionType(MultiActionKind::ActionTrigger);
const QString knobGroupKind = MultiActionKind::actionType(MultiActionKind::KnobOperationGroup);
constexpr int defaultStepTimeMs = 1500;
constexpr int stepTimeSettleMs = 1000;

QLineEdit *numberEdit(QWidget *parent, const QString &name, const QString &placeholder, const QString &pattern)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedHeight(24);
    edit->setPlaceholderText(placeholder);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

QHBoxLayout *bareRow(QWidget *owner)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

int textNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The edition whose Spanish loop caption names the loop's state.
bool spanishZorbelOne()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    return edition == QLatin1String("Zorbel-ONE") && Utilities::getLanguageString(edition) == QLatin1String("es");
}
}

MultiActionControls::MultiActionControls(InspectorFormHost *host, QWidget *safeHotkeyRow, QWidget *parent)
    : InspectorForm(host, parent)
    , m_loop(new CustomSelectButton(this))
    , m_loopRow(new QWidget(this))
    , m_stepByRow(new QWidget(this))
    , m_stepBy(new QCheckBox(m_stepByRow))
    , m_cycleBox(new QWidget(this))
    , m_cycleMode(new QButtonGroup(this))
    , m_includeCount(new QLabel(this))
    , m_dirButton(new QPushButton(this))
    , m_stepTimeRow(new QWidget(this))
    , m_currentStep(new QLabel(this))
{
    setObjectName(QStringLiteral("multiActionControls"));
    auto *rows = static_cast<QVBoxLayout *>(layout());
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    if (safeHotkeyRow)
        rows->addWidget(safeHotkeyRow);

    QHBoxLayout *loopLine = bareRow(m_loopRow);
    const QString loopText = text("EnablingLoops", "开启循环") + QStringLiteral(":");
    m_loopCaption = InspectorText::caption(QString(), m_loopRow);
    m_loopCaption->setObjectName(QStringLiteral("loopCaption"));
    m_loopCaption->setContentsMargins(5, 5, 5, 5);
    if (edition == QLatin1String("KALVETTI")) {
        QFont font = m_loopCaption->font();
        font.setPointSize(9);
        m_loopCaption->setFont(font);
    }
    m_loopCaption->setText(m_loopCaption->fontMetrics().elidedText(loopText, Qt::ElideLeft, 80));
    m_loopCaption->setToolTip(loopText);
    const QString yesWord = text("LoopYes", "YES") + QStringLiteral("  ");
    QString yes = yesWord + text("loopTips", "");
    if (edition == QLatin1String("KALVETTI"))
        yes = yesWord;
    else if (edition == QLatin1String("Zorbel-ONE"))
        yes = text("loopTips", "");
    m_loop->setObjectName(QStringLiteral("loopSelector"));
    m_loop->setFixedHeight(24);
    m_loop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_loop->setItems({text("LoopNo", "NO"), yes});
    m_loop->setDefaultItem(0);
    loopLine->addWidget(m_loopCaption);
    loopLine->addWidget(m_loop, 1);
    rows->addWidget(m_loopRow);

    QHBoxLayout *stepByLine = bareRow(m_stepByRow);
    auto *stepByCaption = new QLabel(text("StepBy", "单步："), m_stepByRow);
    stepByCaption->setFixedSize(80, 24);
    stepByCaption->setContentsMargins(45, 0, 0, 0);
    m_stepBy->setObjectName(QStringLiteral("stepByBox"));
    stepByLine->addWidget(stepByCaption);
    stepByLine->addWidget(m_stepBy);
    stepByLine->addStretch();
    m_stepByRow->hide();
    rows->addWidget(m_stepByRow);

    auto *cycles = new QVBoxLayout(m_cycleBox);
    cycles->setContentsMargins(0, 0, 0, 0);
    const QString number = text("CycleNumber", "循环次数");
    const QString delay = text("CycleDelay", "循环延时");
    m_cycleNumber = numberEdit(m_cycleBox, QStringLiteral("cycleNumber"), number, QStringLiteral("[0-9]+$"));
    m_cycleDelay = numberEdit(m_cycleBox, QStringLiteral("cycleDelay"), delay, QStringLiteral("[0-9]+$"));
    for (auto [label, edit] : {std::pair{number, m_cycleNumber}, std::pair{delay, m_cycleDelay}}) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(InspectorText::caption(label + QStringLiteral(":"), m_cycleBox));
        line->addWidget(edit, 1);
        if (edit == m_cycleDelay)
            line->addWidget(new QLabel(QStringLiteral("ms"), m_cycleBox));
        cycles->addLayout(line);
    }
    auto *modes = new QHBoxLayout;
    modes->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, const char *> modeTexts[] = {{"CycleMode1", "按下循环/再按停止"},
                                                               {"CycleMode2", "按下循环/松开停止"}};
    for (int id = 0; id < 2; ++id) {
        auto *button = new QRadioButton(text(modeTexts[id].first, modeTexts[id].second), m_cycleBox);
        button->setObjectName(QStringLiteral("cycleMode%1").arg(id));
        m_cycleMode->addButton(button, id);
        modes->addStretch();
        if (edition == QLatin1String("Zorbel-ONE"))
            button->hide();
        else
            modes->addWidget(button);
    }
    modes->addStretch();
    cycles->addLayout(modes);
    m_cycleBox->hide();
    rows->addWidget(m_cycleBox);

    m_currentStep->setObjectName(QStringLiteral("currentStepLabel"));
    m_currentStep->setFixedSize(200, 24);
    m_currentStep->setContentsMargins(45, 0, 0, 0);
    m_currentStep->setText(text("CurrentStepBy", "当前执行：%1步").arg(0));
    m_currentStep->hide();
    rows->addWidget(m_currentStep);
    // A running multi-action of the previewed key rewrites it with its step.
    if (OVActionPropertyInspectorLabel *keyPreview = preview())
        keyPreview->SetCurrentStepLabel(m_currentStep);

    auto *include = new QHBoxLayout;
    include->setContentsMargins(0, 0, 0, 0);
    include->setAlignment(Qt::AlignLeft);
    include->addWidget(caption("Include_", "内含："));
    m_includeCount->setObjectName(QStringLiteral("includeCount"));
    m_includeCount->setFixedHeight(24);
    m_dirButton->setObjectName(QStringLiteral("dirButton"));
    m_dirButton->setFixedSize(16, 16);
    m_dirButton->setText(QStringLiteral("›"));
    include->addWidget(m_includeCount);
    include->addWidget(m_dirButton);
    include->addStretch();
    rows->addLayout(include);

    QHBoxLayout *stepLine = bareRow(m_stepTimeRow);
    stepLine->addWidget(new QLabel(text("StepTime", "轮播切换时间(ms)："), m_stepTimeRow));
    m_stepTime = numberEdit(m_stepTimeRow, QStringLiteral("stepTimeEdit"), QString(), QStringLiteral("^[1-9]\\d*$"));
    stepLine->addWidget(m_stepTime, 1);
    m_stepTimeRow->hide();
    rows->addWidget(m_stepTimeRow);

    m_stepTimeTimer.setSingleShot(true);
    m_stepTimeTimer.setInterval(stepTimeSettleMs);
    connect(&m_stepTimeTimer, &QTimer::timeout, this, &MultiActionControls::restartCarousel);
    connect(m_loop, &CustomSelectButton::sigIndexChanged, this, &MultiActionControls::loopChosen);
    connect(m_stepBy, &QCheckBox::toggled, this, &MultiActionControls::stepByToggled);
    connect(m_cycleNumber, &QLineEdit::textEdited, this,
            [this](const QString &value) { writeSettings({{QStringLiteral("cycleNumber"), textNumber(value)}}); });
    connect(m_cycleDelay, &QLineEdit::textEdited, this,
            [this](const QString &value) { writeSettings({{QStringLiteral("cycleDelay"), textNumber(value)}}); });
    connect(m_cycleMode, &QButtonGroup::idClicked, this,
            [this](int id) { writeSettings({{QStringLiteral("cycleMode"), id}}); });
    connect(m_stepTime, &QLineEdit::textEdited, this, &MultiActionControls::stepTimeChanged);
    connect(m_dirButton, &QPushButton::clicked, this, &MultiActionControls::showDirWidget);
}

void MultiActionControls::fill(OVActionCanvasLabel *key)
{
    const QString kind = key->getThisActionUUID();
    const bool loops = kind == routineKind || kind == randomKind;
    m_loopRow->setVisible(loops);
    m_cycleBox->hide();
    m_stepTimeRow->setVisible(kind == carouselKind);
    setStepByShown(false);
    m_currentStep->setVisible(kind == toggleKind);
    {
        // A toggle steps through its items one by one.
        const QSignalBlocker quiet(m_stepBy);
        m_stepBy->setChecked(kind == toggleKind);
    }
    if (kind == knobGroupKind)
        host()->showPreviewCaption(text("KnobOperationGroupTip", "点击切换下一操作"));
    if (kind == triggerKind && OVCoreConfiguration::getSoftwareUUID() == QLatin1String("Zorbel-ONE"))
        host()->showNote(text("config_multiTriggerLabel", "Para configurar, hacer doble clic sobre el icono de la "
                                                          "rueda donde se ha asignado Triple acción."));
    m_includeCount->setText(text("ActionCount", "%1 个项目").arg(key->getMultiActionData().size()));
    const QJsonObject settings = key->getSettings(-2);
    if (loops) {
        // Negative values of older profiles are repaired as the key shows them.
        QJsonObject repaired;
        const int cycle = settings.value(QStringLiteral("enablingCycle")).toInt(0);
        const int mode = settings.value(QStringLiteral("cycleMode")).toInt(0);
        const int number = settings.value(QStringLiteral("cycleNumber")).toInt(1);
        const int delay = settings.value(QStringLiteral("cycleDelay")).toInt(0);
        if (cycle < 0)
            repaired.insert(QStringLiteral("enablingCycle"), 0);
        if (mode < 0)
            repaired.insert(QStringLiteral("cycleMode"), 0);
        if (number < 0)
            repaired.insert(QStringLiteral("cycleNumber"), 1);
        if (delay < 0)
            repaired.insert(QStringLiteral("cycleDelay"), 0);
        if (!repaired.isEmpty())
            writeSettings(repaired);
        m_loop->setDefaultItem(cycle == 1 ? 1 : 0);
        m_cycleBox->setVisible(cycle == 1);
        m_cycleNumber->setText(QString::number(qMax(number, 0)));
        m_cycleDelay->setText(QString::number(qMax(delay, 0)));
        if (QAbstractButton *button = m_cycleMode->button(qMax(mode, 0)))
            button->setChecked(true);
    }
    if (kind == carouselKind) {
        const int step = key->getThisSettings().value(QStringLiteral("StepTime")).toInt(defaultStepTimeMs);
        m_stepTime->setText(QString::number(step > 0 ? step : defaultStepTimeMs));
    }
    if (kind == toggleKind) {
        const int index = qMax(settings.value(QStringLiteral("Index")).toInt(0), 0);
        m_currentStep->setText(text("CurrentStepBy", "当前执行：%1步").arg(index));
    }
}

void MultiActionControls::loopChosen(int index)
{
    m_cycleBox->setVisible(index == 1);
    if (index == 1) {
        if (spanishZorbelOne())
            m_loopCaption->setText(QStringLiteral("Repetición："));
        const QSignalBlocker quiet(m_stepBy);
        m_stepBy->setChecked(false);
        writeSettings({{QStringLiteral("enablingCycle"), 1}, {QStringLiteral("Step"), 0}});
        setStepByShown(false);
    } else if (index == 0) {
        if (spanishZorbelOne())
            m_loopCaption->setText(QStringLiteral("Bucle"));
        writeSettings({{QStringLiteral("enablingCycle"), 0}});
        setStepByShown(false);
    }
}

// Step by step, a routine runs (and shows) one item per press; it does not loop meanwhile.
void MultiActionControls::stepByToggled(bool on)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    if (on) {
        m_loop->setDefaultItem(0);
        m_cycleBox->hide();
        writeSettings({{QStringLiteral("enablingCycle"), 0}, {QStringLiteral("Step"), 1}});
    } else {
        writeSettings({{QStringLiteral("Step"), 0}});
    }
    key->sendThisPixmap();
}

void MultiActionControls::setStepByShown(bool shown)
{
    m_stepByRow->setVisible(shown);
    m_currentStep->setVisible(shown);
}

void MultiActionControls::setStepTimeRowVisible(bool visible)
{
    m_stepTimeRow->setVisible(visible);
}

// An emptied or zero step time is not a step time: the carousel keeps the one it has.
void MultiActionControls::setDirButtonVisible(bool visible)
{
    m_dirButton->setVisible(visible);
}

void MultiActionControls::stepTimeChanged(const QString &text)
{
    OVActionCanvasLabel *key = editedKey();
    const int step = textNumber(text);
    if (!key || step <= 0)
        return;
    QJsonObject settings = key->getThisSettings();
    if (settings.value(QStringLiteral("StepTime")).toInt() == step)
        return;
    settings.insert(QStringLiteral("StepTime"), step);
    key->setThisSettings(settings);
    m_stepTimeTimer.start();
}

void MultiActionControls::restartCarousel()
{
    OVActionCanvasLabel *key = editedKey();
    if (key && key->isCarouselRunning())
        key->restartCarousel();
}

void MultiActionControls::showDirWidget()
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    const QString kind = key->getThisActionUUID();
    if (kind == routineKind || kind == randomKind)
        emit key->doubleClickedMultiAction(key);
    else if (kind == knobGroupKind)
        emit key->doubleClickedKnobOperatingGroupAction(key);
    else if (kind == carouselKind)
        emit key->sigDoubleClickedMultiActionLunBo(key);
    else if (kind == toggleKind)
        emit key->sigDoubleClickedMultiActionToggle(key);
    else if (kind == wheelKind)
        emit key->sigDoubleClickedMultiActionWheel(key);
    else if (kind == triggerKind)
        emit key->sigDoubleClickedMultiActionTrigger(key);
}
