#include "dwimmelstatement.h"

#include "languageutilities.h"
#include "ovcoreconfiguration.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

DwimmelStatement::DwimmelStatement(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DwimmelStatement"));
    setWindowTitle(text("ProductUsageStatement", "产品使用声明"));
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    outer->addWidget(scroll);
    outer->addStretch(0);

    auto *page = new QWidget;
    page->setFixedSize(450, 600);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setSpacing(0);
    m_statement = new QLabel(page);
    m_statement->setObjectName(QStringLiteral("statementText"));
    m_statement->setWordWrap(true);
    m_statement->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_statement->setText(statementText());
    m_statement->adjustSize();
    pageLayout->addWidget(m_statement);
    pageLayout->addStretch(0);
    scroll->setWidget(page);

    m_accept = new QPushButton(text("StatementAccept", "同意使用"), this);
    m_accept->setObjectName(QStringLiteral("statementAccept"));
    m_accept->setGeometry(130, 400, 100, 30);
    m_quit = new QPushButton(text("StatementQuit", "取消退出"), this);
    m_quit->setObjectName(QStringLiteral("statementQuit"));
    m_quit->setGeometry(280, 400, 100, 30);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::reject);

    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::WindowCloseButtonHint);
    setFixedSize(520, 450);
}

QString DwimmelStatement::statementText()
{
    // Resolving the edition's file path registers the configuration resources.
    OVCoreConfiguration::getCoreConfigurationFilePath();
    QFile file(QStringLiteral(":/CoreConfiguration/Dwimmel/UsageStatement.txt"));
    const QString edition = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    // The edition's own text, in the interface language where the tables hold it.
    return LanguageUtilities::instance()->getTranslation(QStringLiteral("DwimmelUsageStatement"), edition);
}

QString DwimmelStatement::text(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback));
}
