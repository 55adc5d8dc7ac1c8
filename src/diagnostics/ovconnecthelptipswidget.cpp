#include "ovconnecthelptipswidget.h"

#include "inspectionreport.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "supportlinks.h"
#include "utilities.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OVConnectHelpTipsWidget *OVConnectHelpTipsWidget::s_instance = nullptr;

namespace {
// Built-in default (Simplified Chinese) of each page text; the English texts are in the tables.
const QHash<QString, QString> &pageDefaults()
{
    static const QHash<QString, QString> texts = {
        {"ConnectHelpTips0", "<span style=\"font-weight:bold;\">您似乎遇到了问题</span> ~ <br><br>"
                             "您的设备未能被正常识别，是否进入故障排查以帮助您更好地解决问题？这可能会占用您一些时间"},
        {"ConnectHelpTips2", "<span style=\"font-weight:bold;\">请根据提示进行相应检测（1）</span><br><br>"
                             "我已将设备直接连接到电脑，而不是通过扩展坞、HUB 或其他接口。<br>"
                             "为保证供电稳定，建议使用 USB 3.0 及以上接口。"},
        {"ConnectHelpTips3", "<span style=\"font-weight:bold;\">请根据提示进行相应操作（2）</span><br><br>"
                             "我已是最新的软件版本。<br>软件内更新：设置 - 通用 - 检查更新<br>"
                             "<a href=\"%1\">前往官网</a>下载。"},
        {"ConnectHelpTips3_2", "<span style=\"font-weight:bold;\">请根据提示进行相应操作（2）</span><br><br>"
                               "我已是最新的软件版本。<br>软件内更新：设置 - 通用 - 检查更新<br>"
                               "<a href=\"%1\">前往下载</a>。"},
        {"ConnectHelpTips4", "<span style=\"font-weight:bold;\">请根据提示进行相应操作（3）</span><br><br>"
                             "我已尝试更换电脑接口和 USB 线。"},
        {"ConnectHelpTips4_Step2", "<span style=\"font-weight:bold;\">请根据提示进行相应操作（2）</span><br><br>"
                                   "我已尝试更换电脑接口和 USB 线。"},
        {"ConnectHelpTips6", "请点击下方按钮进行设备检测，检测报告将生成并保存在您的电脑本地，联系技术支持时请提交。"},
        {"ConnectHelpTips7", "感谢您的配合<br>如有可能，您可以点击技术支持联系我们，我们会尽快分析并处理您的问题。"},
        {"ConnectHelpTips7_2", "感谢您的配合<br>如有可能，您可以通过软件右下角的社区联系我们，我们会尽快为您提供技术支持。"},
    };
    return texts;
}

// Only these editions have the step that checks the program's version.
bool hasUpdateStep(const QString &edition)
{
    return edition == QLatin1String("PlaskirWistel") || edition == QLatin1String("Verrow");
}

QString translated(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}
}

OVConnectHelpTipsWidget *OVConnectHelpTipsWidget::instance()
{
    if (!s_instance)
        s_instance = new OVConnectHelpTipsWidget;
    return s_instance;
}

void OVConnectHelpTipsWidget::release()
{
    delete s_instance;
    s_instance = nullptr;
}

OVConnectHelpTipsWidget::OVConnectHelpTipsWidget()
    : QWidget(nullptr)
    , m_edition(OVCoreConfiguration::getSoftwareUUID())
{
    setObjectName(QStringLiteral("OVConnectHelpTipsWidget"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(405, 236);
    setWindowTitle(translated("Tips", "Tips"));
    initWidget();
    updatePage();
}

OVConnectHelpTipsWidget::~OVConnectHelpTipsWidget() = default;

void OVConnectHelpTipsWidget::setEdition(const QString &edition)
{
    m_edition = edition;
}

int OVConnectHelpTipsWidget::pageIndex() const
{
    return m_pageIndex;
}

void OVConnectHelpTipsWidget::initWidget()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_content = new QWidget(this);
    // Dark text on the white page, whatever the desktop's colours.
    m_content->setStyleSheet(QStringLiteral(" background-color: #FFFFFF; color: black; "));
    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("helpButtonBar"));
    m_buttonBar->setFixedHeight(64);
    // Light, as its black switch text needs, whatever the desktop's colours.
    m_buttonBar->setAttribute(Qt::WA_StyledBackground);
    m_buttonBar->setStyleSheet(QStringLiteral("QWidget#helpButtonBar { background-color: #EFEFEF; }"));
    layout->addWidget(m_content, 1);
    layout->addWidget(m_buttonBar);

    auto *contentLayout = new QHBoxLayout(m_content);
    contentLayout->setContentsMargins(20, 0, 20, 0);
    m_pageText = new QLabel(m_content);
    m_pageText->setObjectName(QStringLiteral("helpPageText"));
    m_pageText->setWordWrap(true);
    m_pageText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pageText->setOpenExternalLinks(true);
    contentLayout->addWidget(m_pageText);

    const struct
    {
        QPushButton **button;
        const char *name;
        const char *key;
        const char *fallback;
        int width;
        void (OVConnectHelpTipsWidget::*handler)();
    } buttons[] = {
        {&m_cancel, "helpCancel", "Cancel", "取消", 70, &OVConnectHelpTipsWidget::closeWidget},
        {&m_enter, "helpEnter", "Enter", "进入", 70, &OVConnectHelpTipsWidget::pageAdditions},
        {&m_problemResolved, "helpProblemResolved", "ProblemResolve", "问题已解决", 0,
         &OVConnectHelpTipsWidget::closeWidget},
        {&m_problemUnresolved, "helpProblemUnresolved", "ProblemUnresolved", "问题未解决", 0,
         &OVConnectHelpTipsWidget::pageAdditions},
        {&m_cancelDetection, "helpCancelDetection", "CancelDetection", "取消检测", 0,
         &OVConnectHelpTipsWidget::closeWidget},
        {&m_detectDevice, "helpDetectDevice", "DetectionDevice", "检测设备", 0,
         &OVConnectHelpTipsWidget::inspectionReport},
        {&m_finish, "helpFinish", "Finish", "完成", 0, &OVConnectHelpTipsWidget::closeWidget},
        {&m_openFolder, "helpOpenFolder", "openFolder", "打开文件夹", 0, &OVConnectHelpTipsWidget::openFolder},
        {&m_technicalSupport, "helpTechnicalSupport", "SUPPORT_D3", "技术支持", 0,
         &OVConnectHelpTipsWidget::openSupportUrl},
    };
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(translated(entry.key, entry.fallback), m_buttonBar);
        button->setObjectName(QLatin1String(entry.name));
        if (entry.width > 0)
            button->setFixedSize(entry.width, 36);
        else
            button->setFixedHeight(36);
        connect(button, &QPushButton::clicked, this, entry.handler);
        buttonRow->addWidget(button);
        *entry.button = button;
    }
    buttonRow->addStretch();

    m_detectBox = new QCheckBox(translated("AutomaticallyDetect", "自动检测并提示"), m_buttonBar);
    m_detectBox->setObjectName(QStringLiteral("helpAutomaticallyDetect"));
    m_detectBox->setFixedHeight(20);
    QFont small = m_detectBox->font();
    small.setPointSize(9);
    m_detectBox->setFont(small);
    // Its box drawn for the white page, whatever the desktop's colours.
    m_detectBox->setStyleSheet(QStringLiteral(
        "QCheckBox { color: black; spacing: 6px;  }"
        "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #7A7A7A; border-radius: 2px;"
        " background-color: white; }"
        "QCheckBox::indicator:checked { background-color: #0078FF; border-color: #0078FF;"
        " image: url(:/images/selected.png); }"));
    if (Utilities::isAutomaticallyDetect())
        m_detectBox->click();
    connect(m_detectBox, &QCheckBox::toggled, this, [this](bool checked) {
        Utilities::setAutomaticallyDetect(checked);
        emit sigAutomaticallyDetectChanged(checked);
    });
    auto *boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(10, 0, 0, 0);
    boxRow->addWidget(m_detectBox);
    boxRow->addStretch();

    auto *barLayout = new QVBoxLayout(m_buttonBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(4);
    barLayout->addLayout(boxRow);
    barLayout->addLayout(buttonRow);
    barLayout->addStretch();
}

QString OVConnectHelpTipsWidget::pageText(const char *key) const
{
    const QString name = QLatin1String(key);
    return LanguageUtilities::instance()->getTranslation(name, pageDefaults().value(name));
}

void OVConnectHelpTipsWidget::showButtons(std::initializer_list<QPushButton *> shown)
{
    for (QPushButton *button : {m_finish, m_openFolder, m_cancel, m_enter, m_problemResolved, m_problemUnresolved,
                                m_technicalSupport, m_detectDevice, m_cancelDetection})
        button->setVisible(std::find(shown.begin(), shown.end(), button) != shown.end());
}

void OVConnectHelpTipsWidget::updatePage()
{
    const QString edition = m_edition;
    const bool verrow = edition == QLatin1String("Verrow");
    switch (m_pageIndex) {
    case 0:
        m_pageText->setText(pageText("ConnectHelpTips0"));
        showButtons({m_cancel, m_enter});
        m_pageIndex = 1;
        break;
    case 2:
        m_pageText->setText(pageText("ConnectHelpTips2"));
        showButtons({m_problemResolved, m_problemUnresolved, m_technicalSupport});
        break;
    case 3:
        if (hasUpdateStep(edition)) {
            m_pageText->setText(pageText(verrow ? "ConnectHelpTips3_2" : "ConnectHelpTips3")
                                    .arg(SupportLinks::address("pageThree", edition)));
        } else {
            ++m_pageIndex;
            updatePage();
            return;
        }
        showButtons({m_problemResolved, m_problemUnresolved, m_technicalSupport});
        break;
    case 4:
        // Without the update step (2) this one is the second.
        m_pageText->setText(pageText(hasUpdateStep(edition) ? "ConnectHelpTips4" : "ConnectHelpTips4_Step2"));
        showButtons({m_problemResolved, m_problemUnresolved, m_technicalSupport});
        ++m_pageIndex;
        break;
    case 6:
        m_pageText->setText(pageText("ConnectHelpTips6"));
        showButtons({m_cancelDetection, m_detectDevice, m_technicalSupport});
        break;
    case 7:
        m_pageText->setText(pageText(verrow ? "ConnectHelpTips7_2" : "ConnectHelpTips7"));
        showButtons({m_finish, m_openFolder, m_technicalSupport});
        break;
    default:
        break;
    }
    m_pageText->show();
    if (verrow)
        m_technicalSupport->hide();
}

void OVConnectHelpTipsWidget::showWidget()
{
    m_pageIndex = 0;
    updatePage();
    show();
    raise();
    activateWindow();
}

void OVConnectHelpTipsWidget::closeWidget()
{
    m_pageIndex = 0;
    close();
}

void OVConnectHelpTipsWidget::pageAdditions()
{
    ++m_pageIndex;
    updatePage();
}

void OVConnectHelpTipsWidget::inspectionReport()
{
    ++m_pageIndex;
    InspectionReport::write();
    updatePage();
}

void OVConnectHelpTipsWidget::openSupportUrl()
{
    Utilities::openWebUrl(QStringLiteral("mailto:") + SupportLinks::address("mailbox", m_edition));
}

void OVConnectHelpTipsWidget::openFolder()
{
    const QString folder = InspectionReport::folder();
    QDir().mkpath(folder);
    Utilities::openFileUrl(folder);
}
