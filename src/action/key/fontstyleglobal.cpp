#include "fontstyleglobal.h"

#include "configfile.h"
#include "fontfamilyselectbutton.h"
#include "keytitles.h"
#include "languageutilities.h"
#include "titlestylecontrols.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

QMap<QString, FontStyleGlobal> FontStyleGlobalWidget::deviceFontStyleGlobal;

namespace {
QString groupOf(const QString &model, const QString &serialNumber)
{
    return QString("%1-%2-TitleStyle").arg(model, serialNumber);
}

QString translation(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}
} // namespace

void FontStyleGlobalWidget::insertDeviceFontStyleGlobal(const QString &model, const QString &serialNumber)
{
    const QString group = groupOf(model, serialNumber) + "/";
    FontStyleGlobal style;
    style.FontStyle = ConfigFile::value(group + "FontStyle", QString()).toString();
    style.TitleAlignment = ConfigFile::value(group + "TitleAlignment", "bottom").toString();
    style.FontUnderline = ConfigFile::value(group + "FontUnderline", false).toBool();
    style.FontFamily = ConfigFile::value(group + "FontFamily", Utilities::getSoftwareDefaultFontFamily()).toString();
    style.FontSize = ConfigFile::value(group + "FontSize", 10).toInt();
    style.ShowTitle = ConfigFile::value(group + "ShowTitle", true).toBool();
    style.TitleColor = ConfigFile::value(group + "TitleColor", "#ffffff").toString();
    deviceFontStyleGlobal.insert(model + serialNumber, style);
}

FontStyleGlobal FontStyleGlobalWidget::styleOf(const QString &model, const QString &serialNumber)
{
    const QString key = model + serialNumber;
    auto known = std::as_const(deviceFontStyleGlobal).constFind(key);
    if (known == deviceFontStyleGlobal.cend()) {
        insertDeviceFontStyleGlobal(model, serialNumber);
        known = std::as_const(deviceFontStyleGlobal).constFind(key);
    }
    return *known;
}

FontStyleGlobalWidget::FontStyleGlobalWidget(QWidget *parent)
    : QWidget(parent)
    , titleLabel(new QLabel(translation("GlobalFontSettings", "全局字体设置") + LanguageUtilities::instance()->colon(), this))
    , container(new QWidget(this))
    , preview(new QLabel(this))
{
    defaults.family = Utilities::getSoftwareDefaultFontFamily();
    current.family = defaults.family;

    preview->setObjectName(QStringLiteral("titlePreview"));
    preview->setFixedSize(80, 80);
    preview->setAlignment(Qt::AlignCenter);
    preview->setStyleSheet(QStringLiteral("QLabel {    border-width: 3px;   border-style: solid;   border-color: "
                                          "rgb(%1, %2, %3);   border-radius: %4px;   background-color: rgb(35, 35, "
                                          "35);}")
                               .arg(71)
                               .arg(71)
                               .arg(71)
                               .arg(preview->width() / 4));
    basePicture = QPixmap(preview->size());
    basePicture.fill(Qt::blue);
    addRoundedCorners(basePicture, preview->width() / 4 + 2, preview->width() / 4 + 2);
    preview->setPixmap(basePicture);

    setStyleSheet(QStringLiteral("QWidget { background-color: rgb(61, 61, 61); }"));
    container->setFixedSize(300, 150);
    container->show();
    titleControls = new TitleStyleControls(false, defaults.size, container);
    auto *containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->addWidget(titleControls);
    current.family = titleControls->familyButton()->text();

    // Each user change sets its value of the shown record, then the buttons and the preview follow.
    const auto follow = [this](auto signal, auto field) {
        connect(titleControls, signal, this, [this, field](const auto &value) {
            current.*field = value;
            changeTitleStyle();
        });
    };
    follow(&TitleStyleControls::showTitleEdited, &TitleStyleValues::showTitle);
    follow(&TitleStyleControls::alignmentEdited, &TitleStyleValues::alignment);
    follow(&TitleStyleControls::familyEdited, &TitleStyleValues::family);
    follow(&TitleStyleControls::sizeEdited, &TitleStyleValues::size);
    follow(&TitleStyleControls::boldEdited, &TitleStyleValues::bold);
    follow(&TitleStyleControls::italicEdited, &TitleStyleValues::italic);
    follow(&TitleStyleControls::underlineEdited, &TitleStyleValues::underline);
    follow(&TitleStyleControls::colourEdited, &TitleStyleValues::colour);

    getFontStyleGlobal();

    applyButton = new QPushButton(translation("Apply", "应用"), this);
    restoreButton = new QPushButton(translation("Restore", "恢复"), this);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    for (QPushButton *button : {applyButton, restoreButton}) {
        button->setFixedWidth(100);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: rgb(255, 255, 255); background-color: rgb(50, 50, 50); border: 1px solid rgb(122, "
            "122, 122);  padding: 2px; }QPushButton:hover { background-color: rgb(70, 70, 70); }QPushButton:focus { "
            "outline: none; }"));
    }
    connect(applyButton, &QPushButton::clicked, this, &FontStyleGlobalWidget::applyGlobalFontStyle);
    connect(restoreButton, &QPushButton::clicked, this, &FontStyleGlobalWidget::RecoveryDefautGlobalFontStyle);

    changeTitleStyle();

    auto *firstRow = new QHBoxLayout;
    firstRow->setContentsMargins(0, 0, 0, 0);
    firstRow->setSpacing(0);
    firstRow->addStretch();
    firstRow->addWidget(titleLabel, 0, Qt::AlignTop);
    firstRow->addWidget(container);
    firstRow->addWidget(preview);
    firstRow->addStretch();
    auto *secondRow = new QHBoxLayout;
    secondRow->setContentsMargins(0, 0, 0, 0);
    secondRow->setSpacing(6);
    secondRow->addStretch();
    secondRow->addWidget(applyButton);
    secondRow->addWidget(restoreButton);
    secondRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(firstRow);
    layout->addLayout(secondRow);
    layout->addStretch();
}

void FontStyleGlobalWidget::getFontStyleGlobal()
{
    const QString group = groupOf(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber()) + "/";
    TitleStyleValues loaded;
    const QString alignment = ConfigFile::value(group + "TitleAlignment", QVariant()).toString();
    loaded.alignment = alignment == QLatin1String("middle") ? TitleStyleValues::Middle
                       : alignment == QLatin1String("top")  ? TitleStyleValues::Top
                                                            : TitleStyleValues::Bottom;
    loaded.showTitle = ConfigFile::value(group + "ShowTitle", true).toBool() ? Qt::Unchecked : Qt::Checked;
    loaded.colour = QColor::fromString(ConfigFile::value(group + "TitleColor", QVariant()).toString());
    if (!loaded.colour.isValid())
        loaded.colour = Qt::white;
    loaded.size = ConfigFile::value(group + "FontSize", defaults.size).toInt();
    loaded.family = ConfigFile::value(group + "FontFamily", QVariant()).toString();
    if (loaded.family.isEmpty())
        loaded.family = Utilities::getSoftwareDefaultFontFamily();
    loaded.underline = ConfigFile::value(group + "FontUnderline", false).toBool();
    const QString style = ConfigFile::value(group + "FontStyle", QVariant()).toString();
    loaded.bold = style.contains(QLatin1String("Bold"));
    loaded.italic = style.contains(QLatin1String("Italic"));
    initControlState(loaded);
}

void FontStyleGlobalWidget::initControlState(const TitleStyleValues &values)
{
    titleControls->initControlState(values);
    current = values;
    if (!values.colour.isValid())
        current.colour = titleControls->values().colour;
    stored = current;
}

void FontStyleGlobalWidget::changeTitleStyle()
{
    isCanClickedApply();
    isCanClickedDefault();
    QPixmap picture = basePicture;
    drawTextToPixmap(picture);
    preview->setPixmap(picture);
}

bool FontStyleGlobalWidget::isCanClickedApply()
{
    const bool differs = current != stored;
    setButtonStyle(applyButton, differs);
    return differs;
}

bool FontStyleGlobalWidget::isCanClickedDefault()
{
    const bool differs = current != defaults;
    setButtonStyle(restoreButton, differs);
    return differs;
}

void FontStyleGlobalWidget::setButtonStyle(QPushButton *button, bool enabled)
{
    if (!button)
        return;
    button->setEnabled(enabled);
    button->setStyleSheet(enabled ? QStringLiteral("QPushButton { color: rgb(255, 255, 255); background-color: rgb(50, "
                                                   "50, 50); border: 1px solid rgb(122, 122, 122); padding: 2px; "
                                                   "}QPushButton:hover { background-color: rgb(70, 70, 70); "
                                                   "}QPushButton:focus { outline: none; }")
                                  : QStringLiteral("QPushButton { color: rgb(180, 180, 180); background-color: rgb(80, "
                                                   "80, 80); border: 1px solid rgb(90, 90, 90); padding: 2px; "
                                                   "}QPushButton:focus { outline: none; }"));
}

// The seven values from the controls, into the settings file and the device's table entry.
void FontStyleGlobalWidget::writeStyle(const TitleStyleValues &shown)
{
    const QString model = Utilities::getCurrentDevice();
    const QString serialNumber = Utilities::getCurrentSerialNumber();
    FontStyleGlobal style;
    style.FontStyle = KeyTitles::fontStyleText(shown.bold, shown.italic);
    style.TitleAlignment = TitleStyleValues::alignmentText(shown.alignment);
    style.FontUnderline = shown.underline;
    style.FontFamily = shown.family;
    style.FontSize = shown.size;
    style.ShowTitle = shown.showTitle != Qt::Checked;
    style.TitleColor = shown.colour.name();
    ConfigFile::setGroupValues(groupOf(model, serialNumber),
                               {{"FontStyle", style.FontStyle},
                                {"TitleAlignment", style.TitleAlignment},
                                {"FontUnderline", style.FontUnderline},
                                {"FontFamily", style.FontFamily},
                                {"FontSize", style.FontSize},
                                {"ShowTitle", style.ShowTitle},
                                {"TitleColor", style.TitleColor}});
    deviceFontStyleGlobal.insert(model + serialNumber, style);
}

void FontStyleGlobalWidget::applyGlobalFontStyle()
{
    writeStyle(titleControls->values());
    stored = current;
    changeTitleStyle();
    emit sigFontStyleGlobalChanged();
}

void FontStyleGlobalWidget::RecoveryDefautGlobalFontStyle()
{
    TitleStyleValues fresh = defaults;
    fresh.family = Utilities::getSoftwareDefaultFontFamily();
    initControlState(fresh);
    changeTitleStyle();
    writeStyle(titleControls->values());
    emit sigFontStyleGlobalChanged();
}

void FontStyleGlobalWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void FontStyleGlobalWidget::showEvent(QShowEvent *event)
{
    getFontStyleGlobal();
    QWidget::showEvent(event);
}
