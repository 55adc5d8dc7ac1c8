/*
 * Looks up translated texts and builds the labels, the style sheet and the empty state that the
 * popup panels share. The styling works by object names: the panel's own, and fixed ones such as
 * panelRows, noticeRow and panelEmpty that the widgets must carry for their rules to match.
 */
#include "panelparts.h"

#include "languageutilities.h"

#include <QLabel>
#include <QVBoxLayout>

QString PanelParts::translation(const char *key, const char *defaultText)
{
    // The default text may hold Chinese characters and is read as UTF-8; the keys passed are plain
    // ASCII.
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

QLabel *PanelParts::plainLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // By default QLabel guesses whether a text is rich; with this, "<b>x</b>" appears with its
    // tags.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    label->setText(text);
    return label;
}

void PanelParts::applyPanelStyle(QWidget *panel)
{
    panel->setAttribute(Qt::WA_StyledBackground);
    // The object name is read once, here, so it must be set before this call and not changed
    // afterwards. The rules without it reach the panel's descendants, which inherit the style
    // sheet.
    panel->setStyleSheet(
        QStringLiteral("#%1 { background-color: rgb(45, 45, 45); border: 1px solid rgb(71, 71, 71); border-radius: 8px; }"
                       "QLabel { background: transparent; }"
                       "#noticeRow, #downloadRow { background-color: rgb(56, 56, 56); border-radius: 6px; }"
                       "QPushButton { color: rgb(255, 255, 255); background-color: rgb(71, 71, 71); border: none;"
                       " border-radius: 4px; padding: 3px 8px; }"
                       "QPushButton:hover { background-color: rgb(0, 120, 255); }"
                       "QScrollArea, #panelRows, #panelEmpty { background: transparent; border: none; }"
                       "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: rgb(90, 90, 90); border-radius: 4px; min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line, QScrollBar::add-page, QScrollBar::sub-page"
                       " { background: none; height: 0; }")
            .arg(panel->objectName()));
}

QWidget *PanelParts::emptyState(const QPixmap &picture, const QString &text, QWidget *parent)
{
    auto *empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("panelEmpty"));
    auto *pictureLabel = new QLabel(empty);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setPixmap(picture);
    QLabel *line = plainLabel(text, QStringLiteral("color: rgb(140, 140, 140);"), empty);
    line->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(empty);
    // Equal stretches above and below keep the picture and its line in the vertical middle.
    layout->addStretch();
    layout->addWidget(pictureLabel);
    layout->addWidget(line);
    layout->addStretch();
    return empty;
}
