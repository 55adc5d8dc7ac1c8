#include "inspectortext.h"

#include "languageutilities.h"

#include <QFile>
#include <QLabel>

QString InspectorText::text(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

QString InspectorText::sheet(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QLabel *InspectorText::caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The captions line up at 80 pixels; a longer translation widens its own.
    label->setFixedSize(qMax(80, label->sizeHint().width()), 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
